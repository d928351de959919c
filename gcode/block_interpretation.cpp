// Interpreting one block: each word of the current line, by the role that
// the controller configuration gives its letter, changes the modal state.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "gcode/block_words.h"
#include "gcode/gcode_emulator.h"
#include "gcode/gcode_text.h"
#include "gcode/tool_number.h"

namespace {

bool IsReturn(int motion) { return motion == ReturnToRef || motion == ReturnToRef2; }

}  // namespace

double GcodeEmulator::ConvertedValue(double value) const {
  return block_.decimalConversion ? value / block_.divisor : value;
}

bool GcodeEmulator::IsCommentChar(char c) const {
  return c == 26 || config_.IsLetter(c, CommentStart) || config_.IsLetter(c, EndOfBlock) ||
         config_.IsLetter(c, ProgramBeginEnd) || (c != '\0' && config_.AdditionalCommentChars.find(c) != std::string::npos);
}

void GcodeEmulator::ReadAxisWord(int axis, double value) {
  BlockReader& b = block_;
  value = ConvertedValue(value);
  if (axis == 0 && b.diameterProgramming) value /= 2.0;
  const int fixture = b.activeFixture;
  if (b.dataSetting) {
    const int offset = b.dataSetOffset - 1;
    if (!b.dataSetTarget && offset >= 0 && offset < 6) {
      Vector3& o = job_->fixtureOffsets[offset];
      (axis == 0 ? o.x : axis == 1 ? o.y : o.z) = static_cast<float>(value);
      b.dataSetValueRead = true;
    }
  } else if (IsReturn(b.motion) && value == 0.0) {
    b.returnAxis[axis] = true;
  } else if (b.motion == ::ZeroPreset) {
    ZeroPreset(value, "xyz"[axis]);
  } else {
    double absolute = b.workOffset[axis] + value;
    if (b.incremental && b.motion != MachCoordSys) {
      absolute = b.previousTarget[axis] + value;
    } else if (fixture >= 0 && fixture < 6) {
      const Vector3& o = job_->fixtureOffsets[fixture];
      absolute += axis == 0 ? o.x : axis == 1 ? o.y : o.z;
    }
    if (b.firstCoordinate[axis]) {
      b.startPoint[axis] = absolute;
      b.firstCoordinate[axis] = false;
    } else {
      b.startPoint[axis] = b.previousTarget[axis];
    }
    if (IsReturn(b.motion) && !b.returnAxis[axis]) {
      b.intermediate[axis] = true;
      b.intermediateValue[axis] = absolute;
    } else if (b.cycleActive && axis == AxesOf(b.plane).w) {
      b.cycleDepth = absolute;
      b.cycleDepthWord = value;
    } else {
      b.target[axis] = absolute;
    }
  }
  if (b.motion == Rapid || b.motion == Linear) b.axisWord = true;
  b.axisRead[axis] = true;
}

void GcodeEmulator::ReadRotaryWord(int axis, double value) {
  BlockReader& b = block_;
  value = ConvertedValue(value);
  if (b.incremental && b.motion != MachCoordSys) value += b.rotary[axis];
  if (std::fabs(value - b.previousRotary[axis]) > 30.0 && job_->showToolWithRotaryTable) b.largeRotary[axis] = true;
  b.rotary[axis] = value;
  b.motionProgrammed = true;
  b.rotaryRead[axis] = true;
  b.rotaryWord = true;
}

void GcodeEmulator::ReadCentreWord(int axis, double value) {
  BlockReader& b = block_;
  value = ConvertedValue(value);
  if (config_.CircleCenterMode == 0) {
    value += b.workOffset[axis];
    if (b.activeFixture >= 0 && b.activeFixture < 6) {
      const Vector3& o = job_->fixtureOffsets[b.activeFixture];
      value += axis == 0 ? o.x : axis == 1 ? o.y : o.z;
    }
  }
  b.centre[axis] = value;
  b.centreRead[axis] = true;
}

void GcodeEmulator::ReadToolWord(int value) {
  BlockReader& b = block_;
  const int tool = ToolNumberOfTWord(value);
  b.tValue = tool;
  b.tRead = true;
  if (job_->useM06) {
    b.pendingTool = tool;
    return;
  }
  b.activeTool = tool;
  SelectToolSlot();
  b.toolChangePending = true;
  b.toolLoaded = true;
}

void GcodeEmulator::LogBlockProblem(const char* kind, const std::string& what) {
  Log(std::string(kind) + ":\tLine " + std::to_string(block_.current.lineNumber) + " -  " + what + "\n");
}

// A letter the controller gives no role is reported once for the emulator's
// life, so that a program in another dialect (or in lower case) does not
// pass silently.
void GcodeEmulator::ReportUnknownLetter(const BlockWord& word) {
  const unsigned char letter = static_cast<unsigned char>(word.letter);
  if (reportedLetters_[letter]) return;
  reportedLetters_[letter] = 1;
  LogBlockProblem("Warning", std::string("the controller defines no letter ") + word.letter + "; word " +
                                 word.letter + word.number + " skipped");
}

bool GcodeEmulator::HasRole(char letter) const {
  for (int role = 0; role < DataTypeNotSet; ++role) {
    if (config_.IsLetter(letter, role)) return true;
  }
  return letter == config_.DataSetChar;
}

void GcodeEmulator::ClearBlockFlags() {
  BlockReader& b = block_;
  for (int i = 0; i < 3; ++i) {
    b.axisRead[i] = false;
    b.centreRead[i] = false;
    b.centre[i] = 0.0;  // a centre word left out is 0, not the last arc's
  }
  b.axisWord = false;
  b.rotaryWord = false;
  b.radiusRead = false;
  b.lRead = false;
  b.repeat = 1;
  b.levelRead = false;
}

int GcodeEmulator::InterpretBlock() {
  BlockReader& b = block_;
  ClearBlockFlags();
  if (b.current.atEnd) return -1;
  const std::string& line = b.current.text;
  if (line.size() < 2) return 0;
  const std::string text = WithoutLineEnd(line);
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos >= text.size()) return 0;
  if (IsCommentChar(text[pos])) {
    AppendText("PPRINT " + text.substr(pos) + " \n");
    return 1;
  }
  if (b.current.tooLong) {
    LogBlockProblem("Error", "line longer than " + std::to_string(kBlockLineChars) + " characters; block skipped");
    return 0;
  }
  const std::string blockText = RunMacroStatements(text);
  if (blockText.empty()) return 0;
  const BlockWords read = ReadBlockWords(blockText, [this](char c) { return IsCommentChar(c); },
                                         config_.LetterOf(CommentStart), config_.LetterOf(CommentEnd));
  if (!read.error.empty()) {
    LogBlockProblem("Error", read.error + "; block skipped");
    return 0;
  }
  for (int i = 0; i < 3; ++i) {
    b.previousTarget[i] = b.target[i];
    b.previousRotary[i] = b.rotary[i];
  }
  const int compensationBefore = b.compensation;
  if (ApplyWords(read.words, blockText) < 0) return -1;
  WarnUnoffsetCompensation(compensationBefore);
  for (const std::string& comment : read.comments) AppendText("PPRINT " + comment + " \n");
  return 1;
}

// Compensation switched on with a radius of 0 would leave the path where it
// is without a word.
void GcodeEmulator::WarnUnoffsetCompensation(int before) {
  const BlockReader& b = block_;
  const bool on = b.compensation == 1 || b.compensation == 2;
  if (!on || b.compensation == before || b.compensationRadius != 0.0) return;
  LogBlockProblem("Warning", b.dNumber == 0 ? std::string("cutter compensation without a D offset; the path is not offset")
                                            : "D" + std::to_string(b.dNumber) +
                                                  " has no radius in the job; the path is not offset");
}

// Runs the line's macro statement (assignment, condition, jump, loop) and
// returns the block left to read, with its variables replaced by their
// values; empty when nothing is left.
std::string GcodeEmulator::RunMacroStatements(const std::string& text) {
  const MacroLine line = CurrentProgram().macro->ExecuteMacroLine(text);
  switch (line.kind) {
    case MacroLine::kBlock: return WithoutLineEnd(line.block);
    case MacroLine::kGoto: JumpToSequence(line.number); break;
    case MacroLine::kWhile:
    case MacroLine::kEnd: RunLoopStatement(line); break;
    case MacroLine::kError: LogBlockProblem("Error", line.error + "; line skipped"); break;
    case MacroLine::kDone: break;
  }
  return std::string();
}

int GcodeEmulator::ApplyWords(const std::vector<BlockWord>& words, const std::string& text) {
  BlockReader& b = block_;
  const auto is = [&](char c, int role) { return config_.IsLetter(c, role); };
  for (std::size_t index = 0; index < words.size(); ++index) {
    const BlockWord& word = words[index];
    const char c = word.letter;
    const bool hasNumber = !word.number.empty();
    if (is(c, LineNumber)) {
      b.current.lineNumber = IntegerOf(word);
    } else if (is(c, FunctionCode)) {
      ExecuteG(words, index, text);
    } else if (is(c, MiscFunctionCode)) {
      ExecuteM(words, index, text);
      if (b.programState == EndProgram) return -1;
    } else if (is(c, HorizontalAxis) || is(c, VerticalAxis) || is(c, SpindleAxis)) {
      if (hasNumber) ReadAxisWord(is(c, HorizontalAxis) ? 0 : is(c, VerticalAxis) ? 1 : 2, word.value);
    } else if (is(c, HorizontalRotationAxis) || is(c, VerticalRotationAxis) || is(c, SpindleRotationAxis)) {
      ReadRotaryWord(is(c, HorizontalRotationAxis) ? 0 : is(c, VerticalRotationAxis) ? 1 : 2, word.value);
    } else if (is(c, CircleHorzCenter) || is(c, CircleVerticalCenter) || is(c, CircleDepthCenter)) {
      ReadCentreWord(is(c, CircleHorzCenter) ? 0 : is(c, CircleVerticalCenter) ? 1 : 2, word.value);
    } else if (is(c, CircleRadius) || is(c, RapidClearanceLevel)) {
      const double value = ConvertedValue(word.value);
      if (CodeIs(b.lastG, CircularCW) || CodeIs(b.lastG, CircularCCW)) {
        b.radius = value;
        b.radiusRead = true;
      } else {
        b.level = value;
        b.levelRead = true;
      }
    } else if (is(c, FeedCode)) {
      b.feed = word.value;
      b.feedRead = true;
      if (b.feedMode == 0) b.feedMode = 1;
    } else if (is(c, SpeedCode)) {
      b.speed = word.value;
      b.spindleChange = true;
      if (b.speedMode == 0) b.speedMode = 1;
    } else if (is(c, ToolCode)) {
      ReadToolWord(IntegerOf(word));
    } else if (is(c, DiaCompOffset)) {
      b.dNumber = IntegerOf(word);
      b.compensationRadius = job_->GetDcodeValue(b.dNumber);
    } else if (is(c, LengthCompOffset)) {
      b.hNumber = IntegerOf(word);
    } else if (is(c, DrillRepeatCycles) || (b.dataSetting && c == config_.DataSetChar) ||
               (b.dataSetting && is(c, PeckIncrementDepth))) {
      const int value = IntegerOf(word);
      if (!b.dataSetting) {
        b.repeat = value;
        b.lRead = true;
      } else if (value == 2) {
        b.dataSetOffset = 1;
        b.dataSetTarget = false;
      }
    } else if (is(c, PeckIncrementDepth)) {
      b.q = ConvertedValue(word.value);
      b.qRead = true;
    } else if (is(c, InitialDepth) || is(c, WCSSet)) {
      if (!b.dataSetTarget) {
        b.dataSetOffset = IntegerOf(word);
        b.dataSetValueRead = true;
      }
    } else if (!HasRole(c)) {
      ReportUnknownLetter(word);
    }
  }
  return 1;
}
