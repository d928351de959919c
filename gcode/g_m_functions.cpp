// G and M words: the configured function of each code changes the modal
// state; codes without a function are logged once.
#include <cmath>
#include <string>

#include "engine/messages.h"
#include "gcode/cl_writer.h"
#include "gcode/gcode_emulator.h"

namespace {

const int kDrillCycles[] = {DrillCycle, DrillDwellCycle, DrillPeckCycle, HighSpeedPeck,  RHTappingCycle,
                            RightRHTappingCycle, ReamCycle, BoreCycle, BackBoreCycle, BoreDwellCycle,
                            ReamDwellCycle};

// Cycles a controller file may name that the emulator does not expand.
const int kCyclesNotEmulated[] = {TappingCycle, CuttingCycle, LeftHandTapping, FineBoring};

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

// Codes 0 to 199 are reported once for the emulator's life; others each
// time. The range is tested before the value becomes an index.
void GcodeEmulator::ReportUnparsed(char letter, double value, std::uint8_t* reported) {
  const bool tabled = value >= 0.0 && value < kReportedCodes;
  const int index = tabled ? static_cast<int>(value) : 0;
  if (tabled && reported[index]) return;
  if (tabled) reported[index] = 1;
  Log(FormatText(letter == 'G' ? "G%g not parsed\n" : "M%g not parsed\n", value));
}

void GcodeEmulator::ExecuteG(const std::vector<BlockWord>& words, std::size_t& index, const std::string& text) {
  BlockReader& b = block_;
  if (words[index].number.empty()) return;
  const double value = words[index].value;
  for (int f : {Rapid, Linear, CircularCW, CircularCCW}) {
    if (CodeIs(value, f)) {
      b.motionProgrammed = true;
      b.positionsHeld = false;
      b.cycleActive = false;
      b.motion = f;
      b.lastG = value;
      return;
    }
  }
  if (CodeIs(value, AbsoluteUnit)) {
    b.incremental = false;
  } else if (CodeIs(value, IncrementalUnit)) {
    b.incremental = true;
  } else if (CodeIs(value, CancelCycle)) {
    b.cycleActive = false;
    b.lastG = value;
  } else if (const int cycle = FirstFunctionOf(value, kDrillCycles); cycle != FunctionNotSet) {
    StartDrillCycle(value, b.current.lineNumber);
    b.positionsHeld = false;
    b.motion = cycle;
  } else if (CodeIs(value, ReturnToStartPlane)) {
    b.returnToInitial = true;
  } else if (CodeIs(value, ReturnToRefPlane)) {
    b.returnToInitial = false;
  } else if (CodeIs(value, Dwell)) {
    b.lastG = value;
    b.motionProgrammed = true;
    b.motion = Dwell;
    ReadDwell(words, index);
  } else if (CodeIs(value, ExactStop)) {
  } else if (CodeIs(value, MachCoordSys)) {
    b.lastG = value;
    b.motionProgrammed = true;
    if (!b.incremental) {
      b.savedFixture = b.activeFixture;
      b.previousMotion = b.motion;
      b.motion = MachCoordSys;
      b.activeFixture = -1;
      b.oneShot = true;
    }
  } else if (FirstFunctionOf(value, kWorkCoordSystems) != FunctionNotSet) {
    b.lastG = value;
    b.activeFixture = FirstFunctionOf(value, kWorkCoordSystems) - WorkCoordSys1;
  } else if (CodeIs(value, ::ZeroPreset)) {
    b.lastG = value;
    b.previousMotion = b.motion;
    b.oneShot = true;
    b.motion = ::ZeroPreset;
  } else if (CodeIs(value, DataSetting)) {
    b.lastG = value;
    b.previousMotion = b.motion;
    b.motion = DataSetting;
    b.oneShot = true;
    b.dataSetting = true;
  } else if (CodeIs(value, XYPlane) || CodeIs(value, ZXPlane) || CodeIs(value, YZPlane)) {
    b.plane = CodeIs(value, XYPlane) ? Plane::kXY : CodeIs(value, ZXPlane) ? Plane::kZX : Plane::kYZ;
    b.lastG = value;
  } else if (CodeIs(value, InchUnit)) {
    SwitchUnits(0);
    if (job_->unitConversion == MetricToInch) job_->unitConversion = NoConversion;
  } else if (CodeIs(value, MetricUnit)) {
    SwitchUnits(1);
    if (job_->unitConversion == InchToMetric) job_->unitConversion = NoConversion;
  } else if (CodeIs(value, SpeedInSFM) || CodeIs(value, SpeedInRpm)) {
    b.speedMode = CodeIs(value, SpeedInSFM) ? 2 : 1;
  } else if (CodeIs(value, FeedPerMin) || CodeIs(value, FeedPerRev)) {
    b.feedMode = CodeIs(value, FeedPerMin) ? 1 : 2;
  } else if (CodeIs(value, ReturnToRef)) {
    b.referenceReturnMade = true;
    b.previousMotion = b.motion;
    b.motion = ReturnToRef;
  } else if (CodeIs(value, ReturnToRef2)) {
    if (!b.referenceReturnMade) {
      Log("A 2nd Reference Position Return was called before\n");
      Log("\ta manual or automatic Reference Position Return was made.\n");
    }
    b.previousMotion = b.motion;
    b.motion = ReturnToRef2;
  } else if (CodeIs(value, ToolCompCancel) || CodeIs(value, ToolCompLeft) || CodeIs(value, ToolCompRight)) {
    b.compensation = CodeIs(value, ToolCompCancel) ? 3 : CodeIs(value, ToolCompLeft) ? 1 : 2;
  } else if (CodeIs(value, CallMacro)) {
    CallProgram(text.substr(words[index].end), true);
    index = words.size() - 1;
  } else if (const int cycle = FirstFunctionOf(value, kCyclesNotEmulated); cycle != FunctionNotSet) {
    // Its positions must not run as moves of the motion before it (a rapid
    // to the hole bottom).
    LogBlockProblem("Error", FormatText("G%g (%s) is not emulated; no motion until the next motion code", value,
                                        GFunctionName(cycle)));
    b.motion = FunctionNotSet;
    b.positionsHeld = true;
    b.cycleActive = false;
    b.lastG = value;
  } else {
    ReportUnparsed('G', value, reportedG_);
  }
}

void GcodeEmulator::ExecuteM(const std::vector<BlockWord>& words, std::size_t& index, const std::string& text) {
  BlockReader& b = block_;
  if (words[index].number.empty()) return;
  const double value = words[index].value;
  const auto state = [&](int programState) {
    b.mSeen = true;
    b.lastM = value;
    b.programState = programState;
  };
  if (MCodeIs(value, SpindleCW) || MCodeIs(value, SpindleCCW) || MCodeIs(value, SpindleStop)) {
    const int function = MCodeIs(value, SpindleCW) ? SpindleCW : MCodeIs(value, SpindleCCW) ? SpindleCCW : SpindleStop;
    state(function);
    b.spindleDirection = function - SpindleCW;
    b.spindleChange = true;
  } else if (MCodeIs(value, ProgramEnd) || MCodeIs(value, EndProgram)) {
    state(MCodeIs(value, ProgramEnd) ? ProgramEnd : EndProgram);
  } else if (MCodeIs(value, Stop) || MCodeIs(value, OptionalStop)) {
    state(MCodeIs(value, Stop) ? Stop : OptionalStop);
  } else if (MCodeIs(value, ToolChange)) {
    b.mSeen = true;
    b.lastM = value;
    const bool tWordFollows = index + 1 < words.size() && config_.IsLetter(words[index + 1].letter, ToolCode);
    if (b.pendingTool == -1 && !tWordFollows) {
      Log("Warning:\tLine " + std::to_string(b.current.lineNumber) + " -  improper usage of load tool command\n");
    }
    if (tWordFollows) job_->useM06 = 0;
    if (job_->useM06 && b.pendingTool != -1) {
      if (config_.G28WithM06) {
        b.previousMotion = b.motion;
        b.motion = ReturnToRef;
        for (bool& axis : b.returnAxis) axis = true;
      }
      b.activeTool = b.pendingTool;
      b.pendingTool = -1;
      SelectToolSlot();
      b.toolChangePending = true;
      b.toolLoaded = true;
    }
  } else if (MCodeIs(value, CoolantMist) || MCodeIs(value, CoolantFlood) || MCodeIs(value, CoolantOff)) {
    b.mSeen = true;
    b.coolant = MCodeIs(value, CoolantMist) ? 4 : MCodeIs(value, CoolantFlood) ? 3 : 1;
    b.lastM = value;
  } else if (MCodeIs(value, TableRotCCW)) {
    b.lastM = value;
    b.mSeen = true;
  } else if (MCodeIs(value, IngM28)) {
    b.lastM = value;
    b.previousMotion = b.motion;
    b.motion = ReturnToRef;
    b.returnAxis[2] = true;
    b.mTriggeredReturn = true;
  } else if (MCodeIs(value, SubroutineCall)) {
    state(SubroutineCall);
    CallProgram(text.substr(words[index].end), false);
    index = words.size() - 1;
  } else if (MCodeIs(value, SubroutineEnd)) {
    state(SubroutineEnd);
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
  BlockReader& b = block_;
  if (b.pendingUnits == 2) b.pendingUnits = units;
  if (b.units != 2 && b.units != units) {
    const double factor = units == 1 ? 25.4 : 1.0 / 25.4;
    for (double* values : {b.target, b.previousTarget, b.toolPosition, b.startPoint, b.workOffset,
                           b.intermediateValue, b.cycleInitial}) {
      for (int i = 0; i < 3; ++i) values[i] *= factor;
    }
    for (double* value : {&b.level, &b.cycleDepth, &b.cycleDepthWord, &b.q}) *value *= factor;
  }
  b.units = units;
}

void GcodeEmulator::StartDrillCycle(double value, int lineNumber) {
  BlockReader& b = block_;
  for (double& component : b.cycleToolAxis) component = 0.0;
  if (!b.cycleActive) {
    for (int i = 0; i < 3; ++i) b.cycleInitial[i] = b.target[i];
  }
  AppendText(std::to_string(lineNumber) + " PPRINT ******************  DRILLING CYCLE  ****************** \n");
  b.lastG = value;
  b.motionProgrammed = true;
  for (int i = 0; i < 3; ++i) b.cycleToolAxis[i] = b.toolAxis[i];
  b.cycleActive = true;
}

void GcodeEmulator::ReadDwell(const std::vector<BlockWord>& words, std::size_t& index) {
  if (index + 1 >= words.size() || !config_.IsLetter(words[index + 1].letter, DwellTime)) return;
  ++index;
  block_.dwell = ConvertedValue(words[index].value);
  block_.dwellRead = true;
}

void GcodeEmulator::ZeroPreset(double value, char axis) {
  BlockReader& b = block_;
  const int a = axis == 'x' ? 0 : axis == 'y' ? 1 : 2;
  double fixture = 0.0;
  if (b.activeFixture >= 0 && b.activeFixture < 6) {
    const Vector3& o = job_->fixtureOffsets[b.activeFixture];
    fixture = a == 0 ? o.x : a == 1 ? o.y : o.z;
  }
  const bool setOffset = job_->settingWcs == ProcessAlways ||
                         (job_->settingWcs == NoProcessBeforeTC && b.toolChangePending);
  if (setOffset) {
    b.workOffset[a] = b.toolPosition[a] - fixture - value;
  } else {
    b.target[a] = value + fixture;
  }
}

void GcodeEmulator::SelectToolSlot() {
  BlockReader& b = block_;
  if (const JobTool* tool = job_->FindTool(b.activeTool)) {
    b.toolLength = tool->setLength;
    const bool turning = tool->type == kToolTurning;
    b.toolAxis[0] = turning ? 1.0 : 0.0;
    b.toolAxis[1] = 0.0;
    b.toolAxis[2] = turning ? 0.0 : 1.0;
  }
  b.toolType = job_->GetToolType(b.activeTool);
}
