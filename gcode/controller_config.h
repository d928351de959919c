// ControllerConfig: the dialect of the CNC controller that the emulator
// interprets. Word roles, G and M functions are known by name; the letters
// and code numbers that stand for them are configuration data, either the
// built-in ISO/EIA controller or a ".qvn" controller file.
#pragma once

#include <cstdint>
#include <string>

// Word roles (index into the letter and role tables).
enum WordRole : int {
  LineNumber, HorizontalAxis, VerticalAxis, SpindleAxis, HorizontalRotationAxis, VerticalRotationAxis,
  SpindleRotationAxis, Horizontal2Axis, Vertical2Axis, Spindle2Axis, FunctionCode, MiscFunctionCode, FeedCode,
  SpeedCode, ToolCode, DwellTime, CircleHorzCenter, CircleVerticalCenter, CircleDepthCenter, CircleRadius,
  DiaCompOffset, LengthCompOffset, RapidClearanceLevel, FixtureOffsetCode, InitialDepth, PeckIncrementDepth,
  DrillRepeatCycles, DiaCompHorizVec, DiaCompVerticalVec, ThreadParm, ProgramNumber, ProgramStartEnd,
  CommentStart, CommentEnd, EndOfBlock, EndOfLine, BlockSkip, ProgramBeginEnd, Delimiter, WCSSet,
  DataTypeNotSet
};

// G function ids.
enum GFunction : int {
  Rapid, Linear, CircularCW, CircularCCW, Dwell, ExactStop, DataSetting, XYPlane, ZXPlane, YZPlane, InchUnit,
  MetricUnit, ReturnToRef, ReturnToRef2, ToolCompCancel, ToolCompLeft, ToolCompRight, LengthCompOn, LengthComp,
  LengthOffsetIncr, LengthOffsetDecr, LengthOffsetIncr2X, LengthOffsetDecr2X, LengthOffsetCancel, ScalingCancel,
  ScalingOn, MachCoordSys, WorkCoordSys1, WorkCoordSys2, WorkCoordSys3, WorkCoordSys4, WorkCoordSys5,
  WorkCoordSys6, SingleDirectionPosition, ExactStop2, TappingCycle, CuttingCycle, CallMacro, HighSpeedPeck,
  LeftHandTapping, FineBoring, CancelCycle, DrillCycle, DrillDwellCycle, DrillPeckCycle, RHTappingCycle,
  RightRHTappingCycle, ReamCycle, BoreCycle, BackBoreCycle, BoreDwellCycle, ReamDwellCycle, AbsoluteUnit,
  IncrementalUnit, ZeroPreset, FeedPerMin, FeedPerRev, SpeedInSFM, SpeedInRpm, ReturnToStartPlane,
  ReturnToRefPlane, FunctionNotSet
};

// M function ids.
enum MFunction : int {
  Stop, OptionalStop, ProgramEnd, SpindleCW, SpindleCCW, SpindleStop, ToolChange, CoolantMist, CoolantFlood,
  CoolantOff, TableRotCCW, Orient, EndProgram, Macro1, Macro2, SubroutineCall, SubroutineEnd, IngM28,
  MiscFunctionNotSet
};

inline constexpr int kConfigTableSize = 200;
inline constexpr int kWordTableSize = 100;

struct GFunctionEntry {
  float code = 0.0f;
  std::int32_t function = FunctionNotSet;
  std::int16_t modalGroup = 0;
  std::uint8_t flag = 0;
};

struct MFunctionEntry {
  float code = 0.0f;
  std::int32_t function = MiscFunctionNotSet;
};

class ControllerLines;

class ControllerConfig {
 public:
  ControllerConfig();

  void SetStandardIso();
  // 0 when read, -1 when the file cannot be opened, is no regular file,
  // has a line longer than a controller line or a damaged number (one that
  // is none, followed by text or out of its bound, a code missing;
  // FileProblem says which). Option words are read by what they contain,
  // whatever their case ("no" is No). Items the file
  // gives replace the current values; everything else stays; a file not
  // read changes nothing.
  std::int16_t Read(const std::string& path);
  // The controller name of the file's General section; -1 when the file
  // cannot be opened, else 1 (name unchanged when the file has none).
  static std::int16_t ReadHeader(const std::string& path, std::string& name);
  // Why the file cannot be taken as a controller file: "" when it can;
  // else the system's reason, the kind of file ("Is a named pipe"), or that
  // it is empty, holds binary data, has a line too long or no section.
  // Read would take such a file in silence or fall back to ISO. A damaged
  // field gives its line and why ("line 12: MaxArcRadius \"nan\": not a
  // number").
  static std::string FileProblem(const std::string& path);

  bool RoleDefined(int role) const;
  // The letter of a defined role, or 0.
  char LetterOf(int role) const;
  // True when c is the letter of the defined role.
  bool IsLetter(char c, int role) const;
  bool GDefined(int function) const { return gFunctions[function].function == function; }
  bool MDefined(int function) const { return mFunctions[function].function == function; }

  std::string Name, Model, Type, Manufacturer;
  std::int32_t Operation = 0;
  std::int16_t NumAxes = 3;
  char wordLetters[kWordTableSize];
  std::int32_t wordRoles[kWordTableSize];
  std::int32_t wordCount = 0;
  GFunctionEntry gFunctions[kConfigTableSize];
  std::int32_t gCount = 0;
  MFunctionEntry mFunctions[kConfigTableSize];
  std::int32_t mCount = 0;
  std::uint8_t XInDiameter = 0;
  std::uint8_t AlwaysIncremental = 0;
  std::int32_t CircleCenterType = 0;
  std::int32_t CircleCenterMode = 0;
  std::int32_t UVCenterType = 0;
  std::int32_t UVCenterMode = 0;
  std::uint8_t RotaryAxisUnwind = 0;
  std::uint8_t DiaCompensation3D = 0;
  std::string ExtraCharForRapid;
  std::int32_t ToolIndex = 0;
  std::uint8_t ToolChangeWithM06 = 1;
  std::uint8_t ToolPreSelect = 1;
  std::uint8_t ToolOffsetInToolNumber = 1;
  std::uint8_t AddToolSetLength = 0;
  std::uint8_t G28WithM06 = 0;
  std::uint8_t ContinuedCircleStatement = 0;
  std::uint8_t CircleInQuadrants = 0;
  std::string CircularDirection[2];
  float MaxArcRadius = 9999.0f;
  std::string AdditionalCommentChars;
  std::uint16_t DecimalConversion = 3;
  std::uint8_t ReverseSign = 0;
  std::uint8_t ReverseTurret = 0;
  std::string ModalData = "X Y Z P Q R";
  char DataSetChar = 'Q';

 private:
  // Each line reader: why the line is damaged, "" when it was taken.
  std::string ReadSections(ControllerLines& lines);
  std::string ReadGeneralLine(const std::string& line);
  std::string ReadWordLine(const std::string& line);
  std::string ReadFunctionLine(const std::string& line);
  std::string ReadMiscFunctionLine(const std::string& line);
  std::string ReadOthersLine(const std::string& line);
};

// Code to name; anything out of range gives the last name of each list.
const char* MachineTypeName(int code);
const char* WordRoleName(int role);
const char* GFunctionName(int function);
const char* MFunctionName(int function);

// The id of the first function name (in the readers' test order) that the
// text contains; FunctionNotSet / MiscFunctionNotSet when none does.
int GFunctionId(const std::string& text);
int MFunctionId(const std::string& text);
