// Jogging by hand: the axes' records, the checks of what the user enters,
// GO's steps, the knob's scale and the moves sent through the jog's driver.
#include "machine/axis_jog.h"

#include <algorithm>
#include <cmath>

#include "gcode/motion_record.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/machine_driver.h"
#include "machine/machine_setup.h"

namespace {

// Closer than this, GO counts as there.
constexpr float kAtTarget = 0.0001f;

}  // namespace

int KnobValueOfPosition(float position, float minTravel, float maxTravel) {
  if (!(maxTravel > minTravel)) return kKnobLow;
  const double share = (static_cast<double>(position) - minTravel) / (static_cast<double>(maxTravel) - minTravel);
  return std::clamp(static_cast<int>(share * kKnobHigh), kKnobLow, kKnobHigh);
}

float PositionOfKnobValue(int value, float minTravel, float maxTravel) {
  const int clamped = std::clamp(value, kKnobLow, kKnobHigh);
  return static_cast<float>(minTravel + (static_cast<double>(maxTravel) - minTravel) * clamped / kKnobHigh);
}

float GoStep(float current, float target, float step) {
  return current < target ? std::min(current + step, target) : std::max(current - step, target);
}

AxisJog::AxisJog(MachineSetup& setup)
    : setup_(setup), record_(std::make_unique<MotionRecord>()), driver_(std::make_unique<MachineDriver>()) {
  driver_->Attach(&setup_);
  driver_->UseJumpMotion();
  LoadAxes();
}

AxisJog::~AxisJog() { driver_->SetMachine(nullptr); }

void AxisJog::LoadAxes() {
  axes_.clear();
  if (!setup_.machine) return;
  const MachineAxisList& list = setup_.machine->axes;
  for (ListNode* node = list.head; node; node = node->next) {
    MachineAxis* axis = list.AxisOf(node);
    AxisPanelRecord record;
    record.axis = axis;
    record.name = axis->name;
    record.kind = axis->kind;
    record.position = record.target = axis->position;
    record.step = axis->kind == MachineAxis::kRotary ? 10.0f : 1.0f;
    record.maxTravel = axis->maxTravel;
    record.minTravel = axis->minTravel;
    record.home = axis->home;
    axes_.push_back(record);
  }
}

JogBeep AxisJog::EnterStep(int index, float step) {
  AxisPanelRecord& axis = axes_[index];
  axis.step = std::fabs(step);
  return step < 0.0f ? JogBeep::kNegativeStep : JogBeep::kNone;
}

JogBeep AxisJog::EnterTarget(int index, float target) {
  AxisPanelRecord& axis = axes_[index];
  axis.target = std::clamp(target, axis.minTravel, std::max(axis.minTravel, axis.maxTravel));
  return axis.target != target ? JogBeep::kTravelLimit : JogBeep::kNone;
}

JogBeep AxisJog::Apply(int index, JogAction action) {
  AxisPanelRecord& axis = axes_[index];
  switch (action) {
    case JogAction::kNone:
      return JogBeep::kNothingMoved;
    case JogAction::kGo:
      if (std::fabs(axis.position - axis.target) < kAtTarget) {
        axis.position = axis.target;
        return JogBeep::kNothingMoved;
      }
      if (const float next = GoStep(axis.position, axis.target, axis.step); next != axis.position) {
        return MoveTo(index, next);
      }
      return JogBeep::kNothingMoved;
    case JogAction::kBegin:
      axis.target = axis.minTravel;
      break;
    case JogAction::kEnd:
      axis.target = axis.maxTravel;
      break;
    case JogAction::kReset:
      axis.target = axis.home;
      break;
  }
  return MoveTo(index, axis.target);
}

JogBeep AxisJog::MoveToKnob(int index, int value) {
  AxisPanelRecord& axis = axes_[index];
  axis.target = PositionOfKnobValue(value, axis.minTravel, axis.maxTravel);
  return MoveTo(index, axis.target);
}

void AxisJog::ResetAll() {
  for (int i = 0; i < AxisCount(); ++i) Apply(i, JogAction::kReset);
}

// The axis goes where it is sent; the record then holds where it got to.
JogBeep AxisJog::MoveTo(int index, float position) {
  AxisPanelRecord& axis = axes_[index];
  if (!MakeSingleAxisRecord(*record_, axis.name, position)) return JogBeep::kNothingMoved;
  driver_->Move(record_.get());
  axis.position = axis.axis->position;
  return JogBeep::kNone;
}
