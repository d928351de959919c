// AxisJog: moving the axes of the loaded machine one at a time by hand, as
// the axis control panel does. Each axis has a record of where it is, the
// position the user asks for and the step of one GO; every move goes
// through a machine driver and motion record of the jog's own, so that it
// passes the same axis movers, chained assembly motions and collision
// checks as a program run, but always as one jump to its position.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/library_string.h"

class Machine;
class MachineAxis;
class MachineDriver;
class MachineSetup;
struct MotionRecord;

// What a row's buttons ask of its axis.
enum class JogAction : std::int32_t { kNone = 0, kBegin = 1, kGo = 2, kEnd = 3, kReset = 4 };

// The beep that tells the user what went wrong, by its pitch in hertz.
enum class JogBeep : int { kNone = 0, kNothingMoved = 100, kTravelLimit = 150, kNegativeStep = 200 };

struct AxisPanelRecord {
  MachineAxis* axis = nullptr;
  String name;
  std::int32_t kind = 0;  // MachineAxis::Kind
  // Where the axis is.
  float position = 0.0f;
  // The row's position: where GO heads, where BEGIN, END, Reset and the
  // knob sent the axis.
  float target = 0.0f;
  // The length of one GO.
  float step = 1.0f;
  float maxTravel = 0.0f;
  float minTravel = 0.0f;
  float home = 0.0f;
};

// The knob's scale over an axis's travel, 0 at the minimum and 100 at the
// maximum; positions beyond the travel sit at its ends.
inline constexpr int kKnobLow = 0;
inline constexpr int kKnobHigh = 100;
int KnobValueOfPosition(float position, float minTravel, float maxTravel);
float PositionOfKnobValue(int value, float minTravel, float maxTravel);

// One GO from current towards target: a step that would pass the target
// stops on it.
float GoStep(float current, float target, float step);

class AxisJog {
 public:
  // The setup's machine (its axes in list order) and collision options;
  // the setup and machine must outlive the jog.
  explicit AxisJog(MachineSetup& setup);
  ~AxisJog();
  AxisJog(const AxisJog&) = delete;
  AxisJog& operator=(const AxisJog&) = delete;

  int AxisCount() const { return static_cast<int>(axes_.size()); }
  // Index in range.
  const AxisPanelRecord& Axis(int index) const { return axes_[index]; }

  // The records of the machine's axes as they stand: position, limits and
  // home, the row's position at the axis, step 10 for a rotary axis and 1
  // for a linear one.
  void LoadAxes();

  // Entries of the user. A negative step becomes its size; a position
  // beyond the travel becomes the limit passed. Neither moves the axis.
  JogBeep EnterStep(int index, float step);
  JogBeep EnterTarget(int index, float target);

  // BEGIN to the minimum travel, END to the maximum, Reset home, GO one
  // step towards the row's position. kNothingMoved when the axis stayed
  // where it was: GO at its position, or an axis no record can move.
  JogBeep Apply(int index, JogAction action);
  // The knob let go at value: the axis goes straight to its position.
  JogBeep MoveToKnob(int index, int value);
  // Every axis home.
  void ResetAll();

 private:
  JogBeep MoveTo(int index, float position);

  MachineSetup& setup_;
  std::vector<AxisPanelRecord> axes_;
  std::unique_ptr<MotionRecord> record_;
  std::unique_ptr<MachineDriver> driver_;
};
