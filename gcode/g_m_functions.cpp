// G and M words: the configured function of each code changes the modal
// state; codes without a function are logged once.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/messages.h"
#include "gcode/cl_writer.h"
#include "gcode/gcode_emulator.h"
#include "gcode/gcode_text.h"

namespace {

const int kDrillCycles[] = {DrillCycle, DrillDwellCycle, DrillPeckCycle, HighSpeedPeck,  RHTappingCycle,
                            RightRHTappingCycle, ReamCycle, BoreCycle, BackBoreCycle, BoreDwellCycle,
                            ReamDwellCycle};

// Cycles a controller file may name that the emulator does not expand.
const int kCyclesNotEmulated[] = {TappingCycle, CuttingCycle, LeftHandTapping, FineBoring};

// Codes whose only effect a tool-tip path does not show: exact stop,
// scaling cancelled, and the look-ahead modes high-speed posts write (G5.1
// Q1, G8 P1). A code the controller gives no function is taken by its ISO
// number (G64, the cutting mode after exact stop, has no function of its
// own).
const int kFunctionsLeavingPath[] = {ExactStop2, ScalingCancel};
const double kIsoCodesLeavingPath[] = {5.1, 8, 50, 61, 64};
// Tool length offsets by ISO number: G43 adds the H length, G44 takes it
// away, G49 cancels.
constexpr double kIsoLengthPlus = 43;
constexpr double kIsoLengthMinus = 44;
constexpr double kIsoLengthCancel = 49;
// The arc centre modes: absolute (G90.1) and incremental (G91.1) centre words.
constexpr double kIsoAbsoluteCentres = 90.1;
constexpr double kIsoIncrementalCentres = 91.1;

const int kMotionModes[] = {Rapid, Linear, CircularCW, CircularCCW};

const int kWorkCoordSystems[] = {WorkCoordSys1, WorkCoordSys2, WorkCoordSys3,
                                 WorkCoordSys4, WorkCoordSys5, WorkCoordSys6};

}  // namespace

bool GcodeEmulator::CodeIs(double value, int function) const {
  return config_.GDefined(function) && static_cast<float>(value) == config_.gFunctions[function].code;
}

bool GcodeEmulator::MCodeIs(double value, int function) const {
  return config_.MDefined(function) && static_cast<float>(value) == config_.mFunctions[function].code;
}

template <std::size_t N>
int GcodeEmulator::FirstFunctionOf(double value, const int (&functions)[N]) const {
  for (int f : functions) {
    if (CodeIs(value, f)) return f;
  }
  return FunctionNotSet;
}

bool GcodeEmulator::IsDrillCycle(int function) const {
  for (int cycle : kDrillCycles) {
    if (function == cycle) return true;
  }
  return false;
}

bool GcodeEmulator::SelectsWorkOffset(double value) const {
  return FirstFunctionOf(value, kWorkCoordSystems) != FunctionNotSet;
}

bool GcodeEmulator::SetsDistanceOrOffset(double value) const {
  return CodeIs(value, AbsoluteUnit) || CodeIs(value, IncrementalUnit) || SelectsWorkOffset(value);
}

bool GcodeEmulator::LeavesPathAsWritten(double value) const {
  if (const int f = GFunctionOf(value); f != FunctionNotSet) {
    return std::find(std::begin(kFunctionsLeavingPath), std::end(kFunctionsLeavingPath), f) !=
           std::end(kFunctionsLeavingPath);
  }
  // A centre mode the controller reads the centre words in already.
  if (value == kIsoAbsoluteCentres || value == kIsoIncrementalCentres) {
    return (value == kIsoAbsoluteCentres) == (config_.CircleCenterMode == 0);
  }
  return std::find(std::begin(kIsoCodesLeavingPath), std::end(kIsoCodesLeavingPath), value) !=
         std::end(kIsoCodesLeavingPath);
}

// Codes from 0 to 199 are reported once in a program: whole ones in the
// table, fractions (77.5 apart from 77) among the fractions reported.
// Others each time. The range is tested before the value becomes an index.
// A code that may change the path is a problem; one that leaves it as
// written (the spindle orientation among the M codes) is information.
void GcodeEmulator::ReportUnparsed(char letter, double value, std::uint8_t* reported) {
  block_.words.codeNotRun = true;
  const bool inRange = value >= 0.0 && value < kReportedCodes;
  if (inRange && value == std::floor(value)) {
    const int index = static_cast<int>(value);
    if (reported[index]) return;
    reported[index] = 1;
  } else if (inRange && !reportedFractions_.insert({letter, value}).second) {
    return;
  }
  const bool leavesPath = letter == 'G' ? LeavesPathAsWritten(value) : MCodeIs(value, Orient);
  LogBlockLine(FormatText(letter == 'G' ? "G%g not parsed" : "M%g not parsed", value), !leavesPath);
}

// The function acts in its block only; the motion before it goes on after.
void GcodeEmulator::BeginOneShot(int function) {
  ModalState& m = block_.modal;
  m.previousMotion = m.motion;
  m.motion = function;
  m.oneShot = true;
}

// The code acts by its group, as a controller files it: motion, the modes
// the other words are read under, the frame and offsets, then the
// returns and calls. A code of none of them is reported.
void GcodeEmulator::ExecuteG(const std::vector<BlockWord>& words, std::size_t& index, const std::string& text) {
  if (words[index].number.empty()) return;
  const double value = words[index].value;
  if (ExecuteMotionCode(value, words, index)) return;
  if (ExecuteModeCode(value)) return;
  if (ExecuteFrameCode(value)) return;
  if (ExecuteReturnOrCall(value, words, index, text)) return;
  ReportUnparsed('G', value, reportedG_);
}

bool GcodeEmulator::ExecuteMotionCode(double value, const std::vector<BlockWord>& words, std::size_t& index) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  for (int f : {Rapid, Linear, CircularCW, CircularCCW}) {
    if (CodeIs(value, f)) {
      w.motionProgrammed = true;
      m.positionsHeld = false;
      m.cycleActive = false;
      // Beside a one-shot function (G53 G0 Z0) the code is the motion that
      // goes on after the block; the block stays the one-shot's.
      (m.oneShot ? m.previousMotion : m.motion) = f;
      m.lastG = value;
      return true;
    }
  }
  if (CodeIs(value, CancelCycle)) {
    CancelDrillCycle(value);
  } else if (const int cycle = FirstFunctionOf(value, kDrillCycles); cycle != FunctionNotSet) {
    StartDrillCycle(value, block_.current.lineNumber);
    m.positionsHeld = false;
    m.motion = cycle;
  } else if (CodeIs(value, Dwell)) {
    // A one-shot: the last G, which tells an arc's R word, goes on too.
    w.motionProgrammed = true;
    BeginOneShot(Dwell);
    ReadDwell(words, index);
  } else if (const int cycle = FirstFunctionOf(value, kCyclesNotEmulated); cycle != FunctionNotSet) {
    // Its positions must not run as moves of the motion before it (a rapid
    // to the hole bottom).
    LogBlockProblem("Error", FormatText("G%g (%s) is not emulated; no motion until the next motion code", value,
                                        GFunctionName(cycle)));
    m.motion = FunctionNotSet;
    m.positionsHeld = true;
    m.cycleActive = false;
    m.lastG = value;
  } else {
    return false;
  }
  return true;
}

// The cycle ends; the motion mode in force before it (G0, G1, G2 or G3)
// goes on, so that the axis words after G80 move as they did before the
// cycle. A motion code earlier in the block stays.
void GcodeEmulator::CancelDrillCycle(double value) {
  ModalState& m = block_.modal;
  m.cycleActive = false;
  m.levelGiven = false;
  m.lastG = value;
  const bool motionBefore = std::find(std::begin(kMotionModes), std::end(kMotionModes), m.motionBeforeCycle) !=
                            std::end(kMotionModes);
  if (IsDrillCycle(m.motion) && motionBefore) m.motion = m.motionBeforeCycle;
}

bool GcodeEmulator::ExecuteModeCode(double value) {
  ModalState& m = block_.modal;
  if (CodeIs(value, AbsoluteUnit) || CodeIs(value, IncrementalUnit)) {
    m.incremental = CodeIs(value, IncrementalUnit);
  } else if (CodeIs(value, ReturnToStartPlane) || CodeIs(value, ReturnToRefPlane)) {
    m.returnToInitial = CodeIs(value, ReturnToStartPlane);
  } else if (CodeIs(value, ExactStop)) {
    // The corner is met exactly; the path is as written.
  } else if (CodeIs(value, XYPlane) || CodeIs(value, ZXPlane) || CodeIs(value, YZPlane)) {
    m.plane = CodeIs(value, XYPlane) ? Plane::kXY : CodeIs(value, ZXPlane) ? Plane::kZX : Plane::kYZ;
    m.lastG = value;
  } else if (CodeIs(value, InchUnit)) {
    SwitchUnits(kUnitsInch);
    if (job_->unitConversion == MetricToInch) job_->unitConversion = NoConversion;
  } else if (CodeIs(value, MetricUnit)) {
    SwitchUnits(kUnitsMetric);
    if (job_->unitConversion == InchToMetric) job_->unitConversion = NoConversion;
  } else if (CodeIs(value, SpeedInSFM) || CodeIs(value, SpeedInRpm)) {
    m.speedMode = CodeIs(value, SpeedInSFM) ? kSpeedSurface : kSpeedRpm;
  } else if (CodeIs(value, FeedPerMin) || CodeIs(value, FeedPerRev)) {
    m.feedMode = CodeIs(value, FeedPerMin) ? kFeedPerMinute : kFeedPerRevolution;
  } else if (CodeIs(value, ToolCompCancel) || CodeIs(value, ToolCompLeft) || CodeIs(value, ToolCompRight)) {
    m.compensation = CodeIs(value, ToolCompCancel) ? kCompCancel : CodeIs(value, ToolCompLeft) ? kCompLeft : kCompRight;
  } else {
    return false;
  }
  return true;
}

// The machine frame, work offsets, G92, G10 and tool length offsets.
bool GcodeEmulator::ExecuteFrameCode(double value) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  if (CodeIs(value, MachCoordSys)) {
    m.lastG = value;
    w.motionProgrammed = true;
    if (m.incremental) {
      LogBlockProblem("Warning", "G53 in incremental mode (G91) skipped; the block's axis words move by their "
                                 "increments from where the tool is");
    } else {
      BeginOneShot(MachCoordSys);
    }
  } else if (const int fixture = FirstFunctionOf(value, kWorkCoordSystems); fixture != FunctionNotSet) {
    m.lastG = value;
    m.activeFixture = fixture - WorkCoordSys1;
  } else if (CodeIs(value, ::ZeroPreset)) {
    m.lastG = value;
    BeginOneShot(::ZeroPreset);
  } else if (CodeIs(value, DataSetting)) {
    m.lastG = value;
    BeginOneShot(DataSetting);
    m.dataSetting = true;
  } else if (const int sign = LengthCodeSign(value); sign != kNoLengthCode) {
    m.lengthCompensation = sign;
    w.lengthCodeRead = true;
  } else {
    return false;
  }
  return true;
}

bool GcodeEmulator::ExecuteReturnOrCall(double value, const std::vector<BlockWord>& words, std::size_t& index,
                                        const std::string& text) {
  ModalState& m = block_.modal;
  if (CodeIs(value, ReturnToRef)) {
    m.referenceReturnMade = true;
    m.previousMotion = m.motion;
    m.motion = ReturnToRef;
  } else if (CodeIs(value, ReturnToRef2)) {
    if (!m.referenceReturnMade) {
      Log("A 2nd Reference Position Return was called before\n");
      Log("\ta manual or automatic Reference Position Return was made.\n");
    }
    m.previousMotion = m.motion;
    m.motion = ReturnToRef2;
  } else if (CodeIs(value, CallMacro)) {
    CallProgram(text.substr(words[index].end), true);
    index = words.size() - 1;
  } else {
    return false;
  }
  return true;
}

// +1 for G43, -1 for G44, 0 for G49, by the function the controller gives
// the code, else by its ISO number when it gives the code none.
int GcodeEmulator::LengthCodeSign(double value) const {
  if (CodeIs(value, LengthCompOn)) return 1;
  if (CodeIs(value, LengthComp)) return -1;
  if (CodeIs(value, LengthOffsetCancel)) return 0;
  if (GFunctionOf(value) != FunctionNotSet) return kNoLengthCode;
  return value == kIsoLengthPlus ? 1 : value == kIsoLengthMinus ? -1 : value == kIsoLengthCancel ? 0 : kNoLengthCode;
}

int GcodeEmulator::GFunctionOf(double value) const {
  for (int f = 0; f < FunctionNotSet; ++f) {
    if (CodeIs(value, f)) return f;
  }
  return FunctionNotSet;
}

// The length G43 adds to the programmed point (G44 takes away), taken
// when the block sets G43, G44 or H, as a controller takes the offset
// then; H0 and G49 end it. Without set lengths (AddToolSetLength No) the
// programmed point is the tip already.
void GcodeEmulator::TakeLengthOffset() {
  ModalState& m = block_.modal;
  const WordsRead& w = block_.words;
  if (!w.lengthCodeRead && !(w.hRead && m.lengthCompensation != 0)) return;
  if (m.hNumber == 0) m.lengthCompensation = 0;
  if (!config_.AddToolSetLength) {
    m.lengthOffset = 0.0;
    return;
  }
  const double length = HLength(m.hNumber);
  if (m.lengthCompensation > 0 && m.toolLength == 0.0 && length != 0.0) TakeHLengthAsToolLength(length);
  m.lengthOffset = m.lengthCompensation * length;
}

// The job's Hcode length; for an H it gives none (or 0, as a job filled
// from the program holds), the set length of the job's tool of that
// number, as a shop's offset page holds it (H1 is tool 1's length), so
// that a wrong H shows; only where the job holds no such tool, the active
// tool's, whose tip then lies on the programmed point.
double GcodeEmulator::HLength(int h) const {
  if (const double entry = FloatDigits(job_->GetHcodeValue(h)); entry != 0.0) return entry;
  if (const JobTool* tool = job_->FindTool(h)) return FloatDigits(tool->setLength);
  return block_.modal.toolLength;
}

// A tool without a set length (a new tool's 0 in the job) under G43 with
// an H length: the H length is the tool's length, as on the machine whose
// offset page holds it, so the tip lies on the programmed point rather
// than that length above it.
void GcodeEmulator::TakeHLengthAsToolLength(double length) {
  ModalState& m = block_.modal;
  m.toolLength = length;
  const std::string tool = m.activeTool >= 0 ? FormatText("T%d", m.activeTool) : std::string("the tool");
  LogBlockNote(FormatText("%s has no set length; the H%d length %g is taken as its length, so the tip is on the "
                          "programmed point",
                          tool.c_str(), m.hNumber, length));
}

void GcodeEmulator::ExecuteM(const std::vector<BlockWord>& words, std::size_t& index, const std::string& text) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  if (words[index].number.empty()) return;
  const double value = words[index].value;
  const auto state = [&](int programState) {
    w.mSeen = true;
    m.lastM = value;
    m.programState = programState;
  };
  if (MCodeIs(value, SpindleCW) || MCodeIs(value, SpindleCCW) || MCodeIs(value, SpindleStop)) {
    const int function = MCodeIs(value, SpindleCW) ? SpindleCW : MCodeIs(value, SpindleCCW) ? SpindleCCW : SpindleStop;
    state(function);
    m.spindleDirection = function - SpindleCW;
    w.spindleChange = true;
  } else if (MCodeIs(value, ProgramEnd) || MCodeIs(value, EndProgram)) {
    state(MCodeIs(value, ProgramEnd) ? ProgramEnd : EndProgram);
  } else if (MCodeIs(value, Stop) || MCodeIs(value, OptionalStop)) {
    state(MCodeIs(value, Stop) ? Stop : OptionalStop);
  } else if (MCodeIs(value, ToolChange)) {
    w.mSeen = true;
    m.lastM = value;
    const bool tWordFollows = index + 1 < words.size() && config_.IsLetter(words[index + 1].letter, ToolCode);
    // Without a tool to load, M6 changes nothing: no problem when a T word
    // has loaded the tool already.
    if (m.pendingTool == -1 && !tWordFollows) {
      LogBlockLine(FormatText("Warning:\tLine %i -  improper usage of load tool command", Sequence()), !m.toolLoaded);
    }
    if (tWordFollows) job_->useM06 = 0;
    if (job_->useM06 && m.pendingTool != -1) {
      if (config_.G28WithM06) {
        m.previousMotion = m.motion;
        m.motion = ReturnToRef;
        for (bool& axis : m.returnAxis) axis = true;
      }
      m.activeTool = m.pendingTool;
      m.pendingTool = -1;
      SelectToolSlot();
      m.toolChangePending = true;
      m.toolLoaded = true;
    }
  } else if (MCodeIs(value, CoolantMist) || MCodeIs(value, CoolantFlood) || MCodeIs(value, CoolantOff)) {
    w.mSeen = true;
    m.coolant = MCodeIs(value, CoolantMist) ? kCoolantMist : MCodeIs(value, CoolantFlood) ? kCoolantFlood : kCoolantOff;
    m.lastM = value;
  } else if (MCodeIs(value, TableRotCCW)) {
    m.lastM = value;
    w.mSeen = true;
  } else if (MCodeIs(value, IngM28)) {
    m.lastM = value;
    m.previousMotion = m.motion;
    m.motion = ReturnToRef;
    m.returnAxis[2] = true;
    m.mTriggeredReturn = true;
  } else if (MCodeIs(value, SubroutineCall)) {
    state(SubroutineCall);
    CallProgram(text.substr(words[index].end), false);
    index = words.size() - 1;
  } else if (MCodeIs(value, SubroutineEnd) && calls_.empty()) {
    // A main program may end with M99 where a control would run it again
    // from its start; it ends here as with M30.
    state(EndProgram);
    LogBlockNote(FormatText("M%g ends the main program as M30 does", value));
  } else if (MCodeIs(value, SubroutineEnd)) {
    state(SubroutineEnd);
    returnSequence_ = ReturnSequence(words, index);
  } else if (MCodeIs(value, Macro1) || MCodeIs(value, Macro2)) {
    state(MCodeIs(value, Macro1) ? Macro1 : Macro2);
    CallProgram((MCodeIs(value, Macro1) ? "P9021 " : "P9023 ") + text.substr(words[index].end), true);
    index = words.size() - 1;
  } else {
    ReportUnparsed('M', value, reportedM_);
  }
}

// Lengths are held in the program's current unit: a switch converts the
// positions the block state holds.
void GcodeEmulator::SwitchUnits(int units) {
  ModalState& m = block_.modal;
  if (m.pendingUnits == kUnitsNotStated) m.pendingUnits = units;
  if (m.units != kUnitsNotStated && m.units != units) {
    const double factor = units == kUnitsMetric ? 25.4 : 1.0 / 25.4;
    for (double* values : {m.target, m.previousTarget, m.toolPosition, m.startPoint, m.workOffset,
                           m.intermediateValue, m.cycleInitial}) {
      for (int i = 0; i < 3; ++i) values[i] *= factor;
    }
    for (double* value : {&m.level, &m.cycleDepth, &m.cycleDepthWord, &m.q}) *value *= factor;
  }
  m.units = units;
}

void GcodeEmulator::StartDrillCycle(double value, int lineNumber) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  for (double& component : m.cycleToolAxis) component = 0.0;
  if (!m.cycleActive) {
    for (int i = 0; i < 3; ++i) m.cycleInitial[i] = m.target[i];
    m.motionBeforeCycle = m.motion;
  }
  AppendText(std::to_string(lineNumber) + " PPRINT ******************  DRILLING CYCLE  ****************** \n");
  m.lastG = value;
  w.motionProgrammed = true;
  for (int i = 0; i < 3; ++i) m.cycleToolAxis[i] = m.toolAxis[i];
  m.cycleActive = true;
}

int GcodeEmulator::ReturnSequence(const std::vector<BlockWord>& words, std::size_t& index) const {
  if (index + 1 >= words.size() || words[index + 1].number.empty()) return -1;
  const char letter = words[index + 1].letter;
  if (!config_.IsLetter(letter, InitialDepth) && !config_.IsLetter(letter, WCSSet)) return -1;
  ++index;
  return IntegerOf(words[index]);
}

void GcodeEmulator::ReadDwell(const std::vector<BlockWord>& words, std::size_t& index) {
  if (index + 1 >= words.size() || !config_.IsLetter(words[index + 1].letter, DwellTime) ||
      words[index + 1].number.empty()) {
    return;
  }
  ++index;
  block_.words.dwell = ConvertedValue(words[index].value);
  block_.words.dwellRead = true;
}

void GcodeEmulator::ZeroPreset(double value, char axis) {
  ModalState& m = block_.modal;
  const int a = axis == 'x' ? 0 : axis == 'y' ? 1 : 2;
  const double fixture = ActiveFixtureOffset(a);
  const bool setOffset = job_->settingWcs == ProcessAlways ||
                         (job_->settingWcs == NoProcessBeforeTC && m.toolChangePending);
  // The shift is taken at the programmed point, not at the tool's tip (a
  // set length below it), so that the tip keeps its one set length. A G92
  // the job leaves unprocessed says where the tool stands: the value is
  // the point the next move starts from.
  if (setOffset) {
    m.workOffset[a] = m.target[a] - fixture - value;
  } else {
    m.target[a] = value + fixture;
  }
}

void GcodeEmulator::SelectToolSlot() {
  ModalState& m = block_.modal;
  if (const JobTool* tool = job_->FindTool(m.activeTool)) {
    m.toolLength = FloatDigits(tool->setLength);
    const bool turning = tool->type == kToolTurning;
    m.toolAxis[0] = turning ? 1.0 : 0.0;
    m.toolAxis[1] = 0.0;
    m.toolAxis[2] = turning ? 0.0 : 1.0;
  }
  m.toolType = job_->GetToolType(m.activeTool);
}
