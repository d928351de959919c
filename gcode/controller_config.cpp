#include "gcode/controller_config.h"

#include <string>

namespace {

const char* const kMachineTypeNames[] = {"Milling",      "Turning",      "MillTurn", "WireEDM",
                                         "Punching",     "LaserCutting", "PlateCutting", "Other"};

const char* const kWordRoleNames[] = {
    "LineNumber", "HorizontalAxis", "VerticalAxis", "SpindleAxis", "HorizontalRotationAxis",
    "VerticalRotationAxis", "SpindleRotationAxis", "Horizontal2Axis", "Vertical2Axis", "Spindle2Axis",
    "FunctionCode", "MiscFunctionCode", "FeedCode", "SpeedCode", "ToolCode", "DwellTime", "CircleHorzCenter",
    "CircleVerticalCenter", "CircleDepthCenter", "CircleRadius", "DiaCompOffset", "LengthCompOffset",
    "RapidClearanceLevel", "FixtureOffsetCode", "InitialDepth", "PeckIncrementDepth", "DrillRepeatCycles",
    "DiaCompHorizVec", "DiaCompVerticalVec", "ThreadParm", "ProgramNumber", "ProgramStartEnd", "CommentStart",
    "CommentEnd", "EndOfBlock", "EndOfLine", "BlockSkip", "ProgramBeginEnd", "Delimiter", "WCSSet",
    "DataTypeNotSet"};

const char* const kGFunctionNames[] = {
    "Rapid", "Linear", "CircularCW", "CircularCCW", "Dwell", "ExactStop", "DataSetting", "XYPlane", "ZXPlane",
    "YZPlane", "InchUnit", "MetricUnit", "ReturnToRef", "ReturnToRef2", "ToolCompCancel", "ToolCompLeft",
    "ToolCompRight", "LengthCompOn", "LengthComp", "LengthOffsetIncr", "LengthOffsetDecr", "LengthOffsetIncr2X",
    "LengthOffsetDecr2X", "LengthOffsetCancel", "ScalingCancel", "ScalingOn", "MachCoordSys", "WorkCoordSys1",
    "WorkCoordSys2", "WorkCoordSys3", "WorkCoordSys4", "WorkCoordSys5", "WorkCoordSys6",
    "SingleDirectionPosition", "ExactStop2", "TappingCycle", "CuttingCycle", "CallMacro", "HighSpeedPeck",
    "LeftHandTapping", "FineBoring", "CancelCycle", "DrillCycle", "DrillDwellCycle", "DrillPeckCycle",
    "RHTappingCycle", "RightRHTappingCycle", "ReamCycle", "BoreCycle", "BackBoreCycle", "BoreDwellCycle",
    "ReamDwellCycle", "AbsoluteUnit", "IncrementalUnit", "ZeroPreset", "FeedPerMin", "FeedPerRev", "SpeedInSFM",
    "SpeedInRpm", "ReturnToStartPlane", "ReturnToRefPlane", "FunctionNotSet"};

const char* const kMFunctionNames[] = {
    "Stop", "OptionalStop", "ProgramEnd", "SpindleCW", "SpindleCCW", "SpindleStop", "ToolChange",
    "CoolantMist", "CoolantFlood", "CoolantOff", "TableRotCCW", "Orient", "EndProgram", "Macro1", "Macro2",
    "SubroutineCall", "SubroutineEnd", "IngM28", "MiscFunctionNotSet"};

// Names that contain another name come before it.
const int kGTestOrder[] = {
    Rapid, Linear, CircularCW, CircularCCW, DrillDwellCycle, BoreDwellCycle, ReamDwellCycle, Dwell, ExactStop2,
    ExactStop, DataSetting, XYPlane, ZXPlane, YZPlane, InchUnit, MetricUnit, ReturnToRef2, ReturnToRefPlane,
    ReturnToRef, ToolCompCancel, ToolCompLeft, ToolCompRight, LengthCompOn, LengthComp, LengthOffsetIncr2X,
    LengthOffsetIncr, LengthOffsetDecr2X, LengthOffsetDecr, LengthOffsetCancel, ScalingCancel, ScalingOn,
    MachCoordSys, WorkCoordSys1, WorkCoordSys2, WorkCoordSys3, WorkCoordSys4, WorkCoordSys5, WorkCoordSys6,
    SingleDirectionPosition, CallMacro, RightRHTappingCycle, RHTappingCycle, TappingCycle, CuttingCycle,
    HighSpeedPeck, LeftHandTapping, FineBoring, CancelCycle, DrillCycle, DrillPeckCycle, ReamCycle,
    BackBoreCycle, BoreCycle, AbsoluteUnit, IncrementalUnit, ZeroPreset, FeedPerMin, FeedPerRev, SpeedInSFM,
    SpeedInRpm, ReturnToStartPlane};

const int kMTestOrder[] = {OptionalStop, SpindleStop, Stop, ProgramEnd, SpindleCW, SpindleCCW,
                           ToolChange, CoolantMist, CoolantFlood, CoolantOff, TableRotCCW, Orient,
                           EndProgram, SubroutineCall, SubroutineEnd, IngM28, Macro1, Macro2};

template <std::size_t N>
const char* NameIn(const char* const (&names)[N], int code) {
  return code >= 0 && code < static_cast<int>(N) - 1 ? names[code] : names[N - 1];
}

}  // namespace

const char* MachineTypeName(int code) { return NameIn(kMachineTypeNames, code); }
const char* WordRoleName(int role) { return NameIn(kWordRoleNames, role); }
const char* GFunctionName(int function) { return NameIn(kGFunctionNames, function); }
const char* MFunctionName(int function) { return NameIn(kMFunctionNames, function); }

int GFunctionId(const std::string& text) {
  for (int id : kGTestOrder) {
    if (text.find(kGFunctionNames[id]) != std::string::npos) return id;
  }
  return FunctionNotSet;
}

int MFunctionId(const std::string& text) {
  for (int id : kMTestOrder) {
    if (text.find(kMFunctionNames[id]) != std::string::npos) return id;
  }
  return MiscFunctionNotSet;
}

ControllerConfig::ControllerConfig() {
  for (int r = 0; r < kWordTableSize; ++r) {
    wordLetters[r] = ' ';
    wordRoles[r] = DataTypeNotSet;
  }
}

bool ControllerConfig::RoleDefined(int role) const {
  return role >= 0 && role < kWordTableSize && wordRoles[role] == role;
}

char ControllerConfig::LetterOf(int role) const { return RoleDefined(role) ? wordLetters[role] : '\0'; }

bool ControllerConfig::IsLetter(char c, int role) const {
  return RoleDefined(role) && wordLetters[role] != ' ' && wordLetters[role] == c;
}

void ControllerConfig::SetStandardIso() {
  Name = "Standard_ISO_EIA";
  Type = "ISO/EIA";
  Operation = 0;
  NumAxes = 3;
  XInDiameter = 0;
  CircleCenterType = 0;
  CircleCenterMode = 1;
  DiaCompensation3D = 1;
  ToolIndex = 0;
  ToolChangeWithM06 = 1;
  ToolPreSelect = 1;
  ToolOffsetInToolNumber = 1;
  AddToolSetLength = 1;
  G28WithM06 = 0;
  ContinuedCircleStatement = 0;
  CircleInQuadrants = 0;
  CircularDirection[0].clear();
  CircularDirection[1].clear();
  DecimalConversion = 0;
  ReverseSign = 0;
  ReverseTurret = 0;
  ModalData = "X Y Z P Q R";

  const struct {
    int role;
    char letter;
  } words[] = {{LineNumber, 'N'},       {HorizontalAxis, 'X'},      {VerticalAxis, 'Y'},
               {SpindleAxis, 'Z'},      {FunctionCode, 'G'},        {MiscFunctionCode, 'M'},
               {FeedCode, 'F'},         {SpeedCode, 'S'},           {ToolCode, 'T'},
               {CircleHorzCenter, 'I'}, {CircleVerticalCenter, 'J'}, {CircleRadius, 'R'},
               {DiaCompOffset, 'D'},    {LengthCompOffset, 'H'},    {RapidClearanceLevel, 'R'},
               {PeckIncrementDepth, 'Q'}, {ProgramStartEnd, 'O'},   {CommentStart, '('},
               {CommentEnd, ')'},       {ProgramBeginEnd, '%'}};
  for (const auto& w : words) {
    wordLetters[w.role] = w.letter;
    wordRoles[w.role] = w.role;
  }

  const struct {
    int function;
    float code;
    std::int16_t group;
    std::uint8_t flag;
  } gs[] = {{Rapid, 0, 1, 1},           {Linear, 1, 1, 1},          {CircularCW, 2, 1, 1},
            {CircularCCW, 3, 1, 1},     {Dwell, 4, 1, 0},           {XYPlane, 17, 2, 0},
            {ZXPlane, 18, 2, 0},        {YZPlane, 19, 2, 0},        {InchUnit, 20, 6, 0},
            {MetricUnit, 21, 6, 0},     {ReturnToRef, 28, 0, 0},    {ToolCompCancel, 40, 7, 0},
            {ToolCompLeft, 41, 7, 0},   {ToolCompRight, 42, 7, 0},  {LengthCompOn, 43, 8, 0},
            {LengthOffsetCancel, 49, 8, 0}, {MachCoordSys, 53, 0, 0}, {WorkCoordSys1, 54, 14, 0},
            {WorkCoordSys2, 55, 14, 0}, {WorkCoordSys3, 56, 14, 0}, {WorkCoordSys4, 57, 14, 0},
            {WorkCoordSys5, 58, 14, 0}, {WorkCoordSys6, 59, 14, 0}, {CancelCycle, 80, 9, 1},
            {DrillCycle, 81, 9, 1},     {DrillDwellCycle, 82, 9, 1}, {DrillPeckCycle, 83, 9, 1},
            {RHTappingCycle, 84, 9, 1}, {RightRHTappingCycle, 84.2f, 9, 0}, {ReamCycle, 85, 9, 1},
            {BoreCycle, 86, 9, 0},      {BackBoreCycle, 87, 9, 0},  {BoreDwellCycle, 88, 9, 0},
            {ReamDwellCycle, 89, 9, 0}, {AbsoluteUnit, 90, 3, 0},   {IncrementalUnit, 91, 3, 0},
            {ZeroPreset, 92, 0, 0},     {FeedPerMin, 94, 5, 0},     {FeedPerRev, 95, 5, 0},
            {SpeedInSFM, 96, 13, 0},    {SpeedInRpm, 97, 13, 0}};
  for (const auto& g : gs) gFunctions[g.function] = {g.code, g.function, g.group, g.flag};

  const struct {
    int function;
    float code;
  } ms[] = {{Stop, 0},         {OptionalStop, 1}, {ProgramEnd, 2},   {SpindleCW, 3},    {SpindleCCW, 4},
            {SpindleStop, 5},  {ToolChange, 6},   {CoolantMist, 7},  {CoolantFlood, 8}, {CoolantOff, 9},
            {Orient, 19},      {IngM28, 28},      {EndProgram, 30}};
  for (const auto& m : ms) mFunctions[m.function] = {m.code, m.function};
}
