// The toolpath: a singly linked list of tool groups, each with its cutter
// definition and a singly linked list of motions. A motion may carry the
// modal machining state that was in force when it was made. Motions and
// their state records come from the engine's record pools (NcNewMotion),
// the other records from nc_malloc; all belong to the toolpath list
// (FreeToolpath).
// Lengths are in the program's units; angles in degrees.
#pragma once

#include <cstdint>
#include <string>

struct ProfileNode;
struct pslist;

// Cutter kinds: 0 an APT milling cutter, 1 to 6 the turning insert kinds.
inline constexpr std::int32_t kClCutterApt = 0;
inline constexpr std::int32_t kClInsertDiamond = 1;
inline constexpr std::int32_t kClInsertCircle = 2;
inline constexpr std::int32_t kClInsertSquare = 3;
inline constexpr std::int32_t kClInsertTriangle = 4;
inline constexpr std::int32_t kClInsertGroove = 5;
inline constexpr std::int32_t kClInsertForm = 6;

// The seven APT cutter parameters D, R, E, F, A, B, H (a turning insert
// keeps its nose radius in R), and a turning insert's own values.
struct ClCutter {
  float D;
  float D2;  // set equal to D
  float R;
  float E;
  float F;
  float A;  // never negative
  float B;
  float H;
  float H2;  // set equal to H
  float inscribedCircle;
  float noseAngle;   // or a groove's width
  float mountAngle;  // or a groove's height
  std::int32_t kind;
};

// Spindle and coolant states, and feed unit codes, of ClMotionAttr.
inline constexpr std::uint16_t kClStateNone = 1;
inline constexpr std::uint16_t kClStateOn = 2;
inline constexpr std::uint16_t kClStateOff = 3;
inline constexpr std::uint16_t kClSpindleClockwise = 4;
inline constexpr std::uint16_t kClSpindleCounterClockwise = 5;
inline constexpr std::uint16_t kClCoolantFlood = 4;
inline constexpr std::uint16_t kClCoolantMist = 5;
inline constexpr std::uint16_t kClFeedNone = 1;
inline constexpr std::uint16_t kClFeedIpr = 2;
inline constexpr std::uint16_t kClFeedIpm = 3;  // also a rate without unit word
inline constexpr std::uint16_t kClFeedMmpr = 4;
inline constexpr std::uint16_t kClFeedMmpm = 5;
inline constexpr std::uint16_t kClFeedOtherWord = 6;

inline constexpr int kClTitleSize = 133;
inline constexpr int kClWipNameSize = 102;

// The texts that a motion's modal state names: the title in force and the
// WIP file name, each cut to fit its array. Motions that name the same texts
// share one record; the records stay while the program runs.
struct ClMotionTexts {
  char title[kClTitleSize];
  char wipName[kClWipNameSize];
};

// The shared record of the two texts; none when memory ran out.
const ClMotionTexts* ClInternMotionTexts(const std::string& title, const std::string& wipName);

// The modal state recorded with a motion.
struct ClMotionAttr {
  const ClMotionTexts* texts;  // none: both texts empty
  std::uint8_t rapid;
  std::uint8_t feedUnit;
  std::uint8_t spindleSeen;
  std::uint8_t spindleState;
  std::uint8_t coolantState;
  std::uint8_t breakMark;
  std::uint8_t image;
  std::uint8_t wip;
  std::int32_t color;  // 1 to 10, 0 none
  float feedRate;
  float spindleSpeed;
  float rotaryStep;  // degrees the rotary table turns before this motion
  char rotaryAxis;   // 'x', 'y' or 'z' for the A, B or C axis
};

inline const char* ClMotionTitle(const ClMotionAttr& attr) { return attr.texts != nullptr ? attr.texts->title : ""; }
inline const char* ClMotionWipName(const ClMotionAttr& attr) {
  return attr.texts != nullptr ? attr.texts->wipName : "";
}

inline constexpr std::uint16_t kClPickNone = 0xFFFF;

struct ClMotion {
  ClMotion* next;
  ClMotionAttr* attr;  // owned; none when the motion has none
  std::int32_t clId;
  std::int32_t number;
  // The statement that made the motion, counted as the program is read:
  // the motions of one statement (an arc's chords, a cycle's moves) share
  // it, two statements that carry one CL ID do not.
  std::int32_t statement;
  std::int16_t flags;
  float tip[3];
  float axis[3];
  float dwell;  // seconds
  float time;   // seconds
  std::uint8_t active;
  std::uint8_t samePoint;
  std::uint8_t sameAxis;
  std::uint8_t inTurningPlane;  // moved from the XY plane by AlignTurningSetup
  std::uint16_t pickRect[4];
};

struct ClTool {
  ClTool* next;
  ClMotion* firstMotion;
  ClCutter* cutter;  // owned; none for a form tool
  pslist* toolSolid;
  ProfileNode* profile;        // owned
  ProfileNode* holderProfile;  // owned; a turning tool's holder
  pslist* holderSolids;        // the shank part of the cutter first
  std::int32_t toolNumber;     // the tool-group counter when made
  float radius;
  float height;
  float holderValues[2];
  float fluteLength;
  std::int32_t sides;  // polygon sides of the tool solid
  char* formName;      // owned, or none
  char* holderName;    // owned, or none
  std::uint8_t turningInsert;
  std::int32_t toolId;
  std::int32_t active;
  std::int32_t colorIndex;  // the cut colour index the run gave the group
};
