// MotionRecord: the emulator's unit of output, one per motion or change of
// machine settings that a block causes; MotionRecordList holds the records
// not yet written or consumed, without owning them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/linked_list.h"
#include "gcode/plane.h"

// A text record carries one finished CL line (a comment, a cycle heading)
// in its text, so that it keeps its place among the records.
enum MotionRecordKind : std::int32_t {
  kRecordMotion = 0, kRecordToolChange = 1, kRecordSettings = 4, kRecordUnits = 5, kRecordText = 6
};
enum MotionType : std::int32_t { kMotionRapid = 0, kMotionFeed = 1, kMotionCircular = 2, kMotionNone = 4 };
// The program's units, of a record or of the blocks so far.
enum ProgramUnits : std::int32_t { kUnitsInch = 0, kUnitsMetric = 1, kUnitsNotStated = 2 };
// Feed and spindle speed modes, and coolant; 0 where nothing is set or changed.
enum FeedMode : std::int32_t { kFeedPerMinute = 1, kFeedPerRevolution = 2 };
enum SpeedMode : std::int32_t { kSpeedRpm = 1, kSpeedSurface = 2 };
enum CoolantMode : std::int32_t { kCoolantOff = 1, kCoolantFlood = 3, kCoolantMist = 4 };
// The spindle's turn, or an arc's.
enum TurnDirection : std::int32_t { kTurnClockwise = 0, kTurnCounterClockwise = 1, kTurnStopped = 2 };

class GcodeJob;
class MotionRecordList;

// Whether "MULTAX / ON" and a UNITS statement have been written; both
// select the form of later statements. Each program's CL text starts them
// afresh.
struct ClWriterState {
  bool multiAxis = false;
  int units = kUnitsNotStated;  // no UNITS statement yet
};

// Compensation states of a record: 1 left and 2 right are still to be
// moved and held back from output.
enum CompensationState : std::int32_t {
  kCompNone = 0, kCompLeft = 1, kCompRight = 2, kCompCancel = 3, kCompResolved = 4
};

// Where a block stands in its program: the line of the file, and the
// block's sequence (N) number, -1 when it has none. The emulator's problem
// lines name both.
struct ProgramPlace {
  std::int32_t fileLine = 0;
  std::int32_t number = -1;
};

struct MotionRecord {
  // Sets the value of the word of that address letter (X, Y, Z end point;
  // A B C U V W D E F P Q R address values); other letters change nothing.
  void SetAxis(char letter, double value);
  // The lines of APT CL text the record stands for, in the form the
  // statements written before it chose (state, which the record may
  // change); job gives the tool statement of a tool change and may be null.
  std::int16_t FormatCl(std::vector<std::string>& lines, const GcodeJob* job, ClWriterState& state);
  // Cutter compensation (the pair (u, v) of the plane's axes): the end
  // point takes (u, v) and the record counts as resolved; a circular
  // following record starts there.
  void SetPlanePoint(double u, double v, Plane plane, MotionRecord* following);
  // A resolved feed record after this one in the list, from this end point
  // to it with (u, v) written in; null when this record is not in list.
  MotionRecord* InsertLinearAfter(double u, double v, Plane plane, MotionRecordList& list, MotionRecord* following);

  std::int32_t sequence = 0;
  ProgramPlace place;  // of the block that made the record
  std::string text;
  std::int32_t kind = kRecordMotion;
  std::int32_t motionType = kMotionFeed;
  std::int32_t direction = 0;  // spindle direction, or the arc direction of a circular record
  std::int32_t feedChange = 0;
  double feed = 0;
  std::int32_t spindleChange = 0;
  double speed = 0;
  std::int32_t coolant = 0;
  std::int32_t tool = 0;
  std::int32_t units = kUnitsNotStated;
  double address[12] = {};      // A B C U V W D E F P Q R
  double end[3] = {};
  double arcStart[3] = {};
  double centre[3] = {};
  double start[3] = {};
  double toolAxis[3] = {0, 0, 1};
  double circleAxis[3] = {0, 0, 1};
  std::int32_t compensation = 0;
  // Where the programmed point (the spindle's gauge point, which a
  // machine's linear axes carry) lies from the end point (the tool tip the
  // verifier cuts with): the tool's set length along its axis.
  double toolOffset[3] = {};
};

class MotionRecordList : public LinkedList {
 public:
  void Append(MotionRecord* record);
  // Unlinks the record's node; the record stays.
  void Remove(MotionRecord* record);
  // Sets current on the record's node; false when it is not in the list.
  bool Find(MotionRecord* record);
  // Deletes every record; the nodes stay.
  void DeleteAll();
  MotionRecord* First() const { return head != nullptr ? static_cast<MotionRecord*>(head->item) : nullptr; }
  MotionRecord* Last() const { return tail != nullptr ? static_cast<MotionRecord*>(tail->item) : nullptr; }
};
