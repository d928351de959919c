// MachineDriver: moves a loaded machine by the emulator's motion records.
// Each record sets a target on every axis it names; the axes get there in
// one jump or in equal steps (one step per Move), and each axis's motion is
// carried down the chain of axes mounted on it to the assemblies they
// drive. A move past an axis's travel limits is still made; the driver
// writes the axis's message to the error log as the axis passes the limit,
// with the CL ID of the record that took it there.
// After each step the pairs of collision groups the setup selects are
// tested, and the colliding components highlighted and reported.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/library_string.h"
#include "foundation/matrix4.h"
#include "machine/collision_groups.h"
#include "machine/machine_setup.h"

class Machine;
class MachineAxis;
struct MotionRecord;

// The setup's motion modes.
inline constexpr std::int32_t kMotionJump = 0;
inline constexpr std::int32_t kMotionSteps = 1;
inline constexpr std::int32_t kMotionToZero = 5;
// Most steps one record is split into.
inline constexpr std::int32_t kMaxMotionSteps = 1000;

// The record's value for an axis of that name: X, Y, Z the programmed
// point (the end point, the tool tip, moved by the record's tool offset up
// to the spindle), A, B, C the rotary addresses, I, J, K the tool axis. False when the record
// does not move the axis: another name, a record that carries no position
// (tool changes, settings), or a value below -9000.
bool RecordAxisValue(const MotionRecord& record, const String& name, float& value);
// Makes record a move of the one axis of that name to value, every other
// axis staying where it is. False, leaving the record alone, for a name
// that no record field carries.
bool MakeSingleAxisRecord(MotionRecord& record, const String& name, float value);

// The motion of one axis towards the target of the current record. Each
// driver keeps movers of its own, so two drivers never share axis state.
class AxisMover {
 public:
  explicit AxisMover(MachineAxis* axis) : axis(axis) {}

  void SetTarget(const MotionRecord* record, const SetupOptions& options);
  void Step(std::int32_t mode);

  MachineAxis* axis;
  float start = 0.0f;
  float target = 0.0f;
  float increment = 0.0f;
  std::int32_t steps = 1;
  std::int32_t stepsMade = 0;
  // The axis's motion of this step, for its assembly.
  Matrix4 motion;
  bool done = true;
  // The record carries a value for this axis.
  bool active = false;
  // The CL ID of the record, which a travel-limit report names.
  std::int32_t clId = 0;
  // Travel-limit messages written since the driver's last Reset.
  std::int32_t limitReports = 0;

 private:
  void ReportTravelLimit();

  // The last travel-limit message written, empty within the limits.
  String reportedLimit;
};

// One axis in the chain of axes: its assembly moves by the motions of the
// axes above it, then by its own.
class AxisChainNode {
 public:
  AxisChainNode(MachineAxis* axis, AxisMover* mover) : axis(axis), mover(mover) {}

  // The ancestors' motions, then this axis's.
  Matrix4 Composed() const;
  void Apply();

  MachineAxis* axis;
  AxisMover* mover;
  AxisChainNode* parent = nullptr;
  Matrix4 matrix;
};

class MachineDriver {
 public:
  MachineDriver() = default;
  MachineDriver(const MachineDriver&) = delete;
  MachineDriver& operator=(const MachineDriver&) = delete;

  // Takes the setup's options and machine; the setup must outlive the
  // driver or be detached by another Attach.
  void Attach(MachineSetup* setup);
  // Every record becomes one absolute move of its axes, whatever motion
  // mode the setup holds; its collision options still hold. For moves
  // made by hand, which go where they are sent at once.
  void UseJumpMotion() { jumpMotion_ = true; }
  // Forgets the axes of the machine before; call it before that machine
  // is freed.
  void SetMachine(Machine* machine);
  // One step of the record. 1.
  std::int16_t Move(const MotionRecord* record);
  // Every axis back to zero and the colliding components cleared. 1 when
  // the machine is ready, else 0.
  std::int16_t Reset();
  // Reset, and the axes' movers made afresh at the next move.
  void Restart();
  // -1 no machine, -2 no axes, -3 no machine assembly, 1 ready.
  std::int16_t CheckMachine() const;

  // The collision groups of the machine's current tree: 1 when built, -1
  // when there is nothing to check, which switches checking off.
  std::int16_t BuildCollisionGroups();
  // The selected pairs at the current position: 1 clear, -1 colliding.
  std::int16_t CheckCollisions();
  // Reports the colliding components at the current record's CL ID; the
  // first report since the last Reset is shown in the status bar too.
  void ReportCollision();
  // The collision and travel-limit reports written since the last Reset:
  // what the run's end says is waiting in the error log.
  std::int32_t CollisionReports() const { return collisionReports_; }
  std::int32_t TravelLimitReports() const;
  bool ChecksCollisions() const { return checkCollisions_; }
  // The setup's collision options changed: the groups are built for the
  // pairs now selected, or forgotten when none is.
  void UpdateCollisionChecks();
  // Before models of the machine's tree are deleted: the colliding ones
  // unhighlighted and every group forgotten, so none points at them.
  void ForgetCollisionGroups();
  const CollisionGroups& Collisions() const { return collisions_; }

  // Every axis has reached its target.
  bool Done() const { return done_; }
  // The last record changed the tool.
  bool ToolChanged() const { return toolChanged_; }

 private:
  const SetupOptions& Options() const;
  void MakeMovers();
  void MakeChain();
  void ChangeTool();
  void ApplyChain();
  void DeleteAxes();

  MachineSetup* setup_ = nullptr;
  Machine* machine_ = nullptr;
  const MotionRecord* record_ = nullptr;
  bool done_ = true;
  bool toolChanged_ = false;
  std::vector<std::unique_ptr<AxisMover>> movers_;
  std::vector<std::unique_ptr<AxisChainNode>> chain_;
  CollisionGroups collisions_;
  bool checkCollisions_ = false;
  std::int32_t collisionReports_ = 0;
  bool jumpMotion_ = false;
  // The setup's options with the jump motion, when that is in use.
  mutable SetupOptions jumpOptions_;
};
