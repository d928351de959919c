// The block state of the emulator: the previous and the current source
// line, the words of the block being interpreted, and the modal state of
// the controller that the blocks change.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "gcode/controller_config.h"
#include "gcode/motion_record.h"
#include "gcode/plane.h"

inline constexpr std::size_t kBlockLineChars = 254;

struct BlockLine {
  // Reads one line; its text keeps at most 254 characters up to and
  // including the line end, and tooLong tells that more were passed over.
  // False at the end of the file, with the text emptied and atEnd set.
  // linesRead counts the program's lines read; a line without a given
  // number (below 1) takes the count as its number.
  bool Read(std::FILE* file, int givenNumber, int& linesRead);

  std::string text;
  std::size_t bytes = 0;  // read from the file, line end and passed-over rest included
  bool atEnd = false;
  bool tooLong = false;
  std::int32_t lineNumber = 0;
  ProgramPlace place;  // the file line read, and the block's N number once known
  std::int32_t gFunction = FunctionNotSet;
  std::int32_t mFunction = MiscFunctionNotSet;
  std::int32_t word = 0;
};

// What the block being interpreted gave: a flag for each word read, and
// the values that hold for this block only.
struct WordsRead {
  bool axisRead[3] = {};
  bool rotaryRead[3] = {};
  bool motionProgrammed = false;
  bool mSeen = false;
  bool feedRead = false;
  bool spindleChange = false;
  bool tRead = false;
  bool dwellRead = false;
  bool centreRead[3] = {};
  bool radiusRead = false;
  bool levelRead = false;
  bool qRead = false;
  bool lRead = false;
  bool dataSetValueRead = false;
  bool offsetNumberRead = false;  // the P of a data-setting block
  bool axisWord = false;  // an axis word in a rapid or feed block
  bool rotaryWord = false;
  bool codeNotRun = false;  // a G or M code without a function
  bool lengthCodeRead = false;  // G43, G44 or G49
  bool hRead = false;

  int tValue = 0;
  // The X, Y and Z words as read (decimal conversion applied): the target
  // is made from them once the block's offsets are known.
  double axisValue[3] = {};
  double dwell = 0;
  double centre[3] = {};
  double radius = 0;
  int repeat = 1;
  int dataSetOffset = 0;
  std::string axisText;  // the block's X, Y and Z words as written, for its messages
  std::string countText;  // its P and L words outside data setting, as written: an arc runs neither
};

// The controller's modal state: what the blocks set and later blocks go on
// from.
struct ModalState {
  int motion = FunctionNotSet;
  int previousMotion = FunctionNotSet;
  bool oneShot = false;
  int programState = MiscFunctionNotSet;
  Plane plane = Plane::kXY;
  int pendingUnits = kUnitsNotStated;
  int units = kUnitsNotStated;  // the program's units so far

  double target[3] = {};
  double rotary[3] = {};
  double lastG = 0, lastM = 0;
  double feed = 0, speed = 0;
  double level = 0, q = 0;  // of drilling cycles

  bool decimalConversion = false;
  double divisor = 1.0;

  // The work offset in force, 0 to 5 for G54 to G59: a control starts in
  // G54 (at power-up and reset), so a program without a G54 word runs in it.
  int activeFixture = 0;

  bool incremental = false;
  bool returnToInitial = false;
  bool toolChangePending = false;

  int feedMode = 0;          // FeedMode, 0 not set
  int speedMode = 0;         // SpeedMode, 0 not set
  int spindleDirection = kTurnClockwise;
  int coolant = 0;           // CoolantMode, 0 no change

  double workOffset[3] = {};
  double toolPosition[3] = {};
  double toolAxis[3] = {0, 0, 1};

  double startPoint[3] = {};
  double previousTarget[3] = {};
  double previousRotary[3] = {};

  bool dataSetting = false;
  bool dataSetTarget = true;
  bool cycleActive = false;
  bool positionsHeld = false;  // after a cycle not emulated: positions are not taken up
  bool diameterProgramming = false;
  bool mTriggeredReturn = false;
  double cycleDepth = 0;
  // Whether the program gave the cycle's bottom, and its R level since the
  // last cycle cancel: a cycle without them is refused.
  bool cycleDepthGiven = false;
  bool levelGiven = false;
  bool feedMissingReported = false;  // until a feed above 0 is given
  double cycleDepthWord = 0;    // the drilling-axis word as written (incremental depth)
  double cycleInitial[3] = {};  // the target when the cycle started: its initial level
  double cycleToolAxis[3] = {};
  int motionBeforeCycle = FunctionNotSet;  // the motion mode a cycle cancel goes back to
  bool firstCoordinate[3] = {true, true, true};

  int compensation = kCompCancel;
  int dNumber = 0, hNumber = 0;
  double compensationRadius = 0;
  // The tool length offset in force: +1 G43, -1 G44, 0 none (G49 or H0),
  // and the length it adds to the programmed point, its sign included.
  int lengthCompensation = 0;
  double lengthOffset = 0;

  int activeTool = -1;
  int pendingTool = -1;
  bool toolLoaded = false;
  double toolLength = 0;
  int toolType = 0;

  bool referenceReturnMade = false;
  bool intermediate[3] = {};
  double intermediateValue[3] = {};
  bool returnAxis[3] = {};
  bool largeRotary[3] = {};
};

struct BlockReader {
  // Every value starts at its reset value; both lines take lineNumber.
  void Reset(int lineNumber);
  void ApplyConfig(const ControllerConfig& config);

  BlockLine previous;
  BlockLine current;
  WordsRead words;
  ModalState modal;
};
