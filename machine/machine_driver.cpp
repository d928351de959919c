// The driver's course per record: movers and chain made on demand, tool
// changes, one step of every axis, then the chain's motions.
#include "machine/machine_driver.h"

#include "engine/messages.h"
#include "gcode/motion_record.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/simulator_session.h"
#include "machine/tool_libraries.h"

void MachineDriver::Attach(MachineSetup* setup) {
  setup_ = setup;
  SetMachine(setup ? setup->machine : nullptr);
  record_ = nullptr;
  done_ = true;
}

// The groups of the machine before are forgotten with its axes, so that
// none points into a freed tree.
void MachineDriver::SetMachine(Machine* machine) {
  DeleteAxes();
  collisions_.Clear();
  checkCollisions_ = false;
  machine_ = machine;
  if (AnyCollisionPair(Options())) BuildCollisionGroups();
}

const SetupOptions& MachineDriver::Options() const {
  static const SetupOptions defaults;
  const SetupOptions& options = setup_ ? setup_->options : defaults;
  if (!jumpMotion_) return options;
  jumpOptions_ = options;
  jumpOptions_.motionMode = kMotionJump;
  jumpOptions_.stepLength = 1.0f;
  return jumpOptions_;
}

std::int16_t MachineDriver::Move(const MotionRecord* record) {
  // A record already under way goes on with its steps; a new one, or the
  // same one handed in again once finished, sets new targets.
  const bool newTargets = record != record_ || done_;
  record_ = record;
  done_ = false;
  toolChanged_ = false;
  MakeMovers();
  MakeChain();
  if (record_ && record_->kind == kRecordToolChange) {
    ChangeTool();
  } else {
    if (newTargets) {
      for (auto& mover : movers_) mover->SetTarget(record_, Options());
    }
    for (auto& mover : movers_) mover->Step(Options().motionMode);
    ApplyChain();
    if (checkCollisions_ && Options().motionMode != kMotionToZero && CheckCollisions() < 0) {
      ReportCollision();
    }
  }
  done_ = true;
  for (auto& mover : movers_) done_ = done_ && mover->done;
  return 1;
}

std::int16_t MachineDriver::Reset() {
  record_ = nullptr;
  collisionReports_ = 0;
  for (auto& mover : movers_) mover->limitReports = 0;
  collisions_.ClearColliding();
  const std::int16_t status = CheckMachine();
  done_ = false;
  MakeMovers();
  MakeChain();
  for (auto& mover : movers_) {
    mover->SetTarget(nullptr, Options());
    mover->axis->ReturnToZero(mover->motion);
  }
  ApplyChain();
  done_ = true;
  return status == 1 ? 1 : 0;
}

void MachineDriver::Restart() {
  Reset();
  DeleteAxes();
}

std::int16_t MachineDriver::BuildCollisionGroups() {
  Assembly* tree = machine_ ? machine_->machineAssembly : nullptr;
  const std::int16_t built = collisions_.BuildCollisionGroups(tree, Options().sweptCheck);
  checkCollisions_ = built == 1;
  return built;
}

void MachineDriver::UpdateCollisionChecks() {
  ForgetCollisionGroups();
  if (AnyCollisionPair(Options())) BuildCollisionGroups();
}

void MachineDriver::ForgetCollisionGroups() {
  collisions_.ClearColliding();
  collisions_.Clear();
  checkCollisions_ = false;
}

std::int16_t MachineDriver::CheckCollisions() { return collisions_.CheckCollisions(Options()); }

void MachineDriver::ReportCollision() {
  const std::string line = collisions_.ReportCollision(record_ != nullptr ? record_->sequence : 0);
  if (line.empty()) return;
  // Only the first since the last Reset goes to the status bar.
  if (++collisionReports_ == 1) ShowStatusText(line);
}

std::int32_t MachineDriver::TravelLimitReports() const {
  std::int32_t reports = 0;
  for (const auto& mover : movers_) reports += mover->limitReports;
  return reports;
}

std::int16_t MachineDriver::CheckMachine() const {
  if (!machine_) return -1;
  if (machine_->axes.head == nullptr) return -2;
  if (!machine_->machineAssembly) return -3;
  return 1;
}

void MachineDriver::MakeMovers() {
  if (!machine_ || !movers_.empty()) return;
  for (ListNode* node = machine_->axes.head; node; node = node->next) {
    movers_.push_back(std::make_unique<AxisMover>(machine_->axes.AxisOf(node)));
    movers_.back()->SetTarget(record_, Options());
  }
}

void MachineDriver::MakeChain() {
  if (!chain_.empty()) return;
  for (auto& mover : movers_) chain_.push_back(std::make_unique<AxisChainNode>(mover->axis, mover.get()));
  for (auto& node : chain_) {
    const MachineAxis* parentAxis = node->axis->ParentAxis();
    for (auto& other : chain_) {
      if (parentAxis && other->axis == parentAxis) node->parent = other.get();
    }
  }
}

// The tool goes on when the session has its libraries; the axes stay. The
// groups are sorted afresh, so the new tool takes part from here on.
void MachineDriver::ChangeTool() {
  if (setup_ && machine_ && SimulatorToolLibraries) {
    machine_->ChangeTool(setup_->toolSlots, record_->tool, *SimulatorToolLibraries);
  }
  if (AnyCollisionPair(Options())) BuildCollisionGroups();
  for (auto& mover : movers_) mover->done = true;
  toolChanged_ = true;
}

void MachineDriver::ApplyChain() {
  for (auto& node : chain_) node->Apply();
  for (auto& mover : movers_) mover->motion.SetIdentity();
}

void MachineDriver::DeleteAxes() {
  chain_.clear();
  movers_.clear();
}
