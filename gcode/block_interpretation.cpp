// Interpreting one block: each word of the current line, by the role that
// the controller configuration gives its letter, changes the modal state.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/messages.h"
#include "gcode/block_words.h"
#include "gcode/gcode_emulator.h"
#include "gcode/gcode_text.h"
#include "gcode/tool_number.h"

namespace {

bool IsReturn(int motion) { return motion == ReturnToRef || motion == ReturnToRef2; }

}  // namespace

double GcodeEmulator::ConvertedValue(double value) const {
  return block_.modal.decimalConversion ? value / block_.modal.divisor : value;
}

bool GcodeEmulator::IsCommentChar(char c) const {
  return c == 26 || config_.IsLetter(c, CommentStart) || config_.IsLetter(c, EndOfBlock) ||
         config_.IsLetter(c, ProgramBeginEnd) ||
         (c != '\0' && config_.AdditionalCommentChars.find(c) != std::string::npos);
}

double GcodeEmulator::ActiveFixtureOffset(int axis) const {
  const int fixture = block_.modal.activeFixture;
  if (fixture < 0 || fixture >= 6) return 0.0;
  const Vector3& o = job_->fixtureOffsets[fixture];
  return axis == 0 ? o.x : axis == 1 ? o.y : o.z;
}

void GcodeEmulator::ReadAxisWord(int axis, double value) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  value = ConvertedValue(value);
  if (axis == 0 && m.diameterProgramming) value /= 2.0;
  if (m.dataSetting) {
    const int offset = w.dataSetOffset - 1;
    if (!m.dataSetTarget && offset >= 0 && offset < 6) {
      Vector3& o = job_->fixtureOffsets[offset];
      (axis == 0 ? o.x : axis == 1 ? o.y : o.z) = static_cast<float>(value);
      w.dataSetValueRead = true;
    } else {
      const int roles[] = {HorizontalAxis, VerticalAxis, SpindleAxis};
      LogBlockProblem("Warning", FormatText("%c%g sets no fixture offset without L2 and a P of 1 to 6; word skipped",
                                            config_.LetterOf(roles[axis]), value));
    }
  } else if (IsReturn(m.motion) && value == 0.0) {
    m.returnAxis[axis] = true;
  } else if (m.motion == ::ZeroPreset) {
    ZeroPreset(value, "xyz"[axis]);
  } else {
    // G53 names a point of the machine's own frame: neither the fixture
    // offset nor the G92 shift applies to it (nor does G91, which keeps G53
    // from starting).
    const double absolute = m.motion == MachCoordSys ? value
                            : m.incremental          ? m.previousTarget[axis] + value
                                                     : m.workOffset[axis] + ActiveFixtureOffset(axis) + value;
    if (m.firstCoordinate[axis]) {
      m.startPoint[axis] = absolute;
      m.firstCoordinate[axis] = false;
    } else {
      m.startPoint[axis] = m.previousTarget[axis];
    }
    if (IsReturn(m.motion) && !m.returnAxis[axis]) {
      m.intermediate[axis] = true;
      m.intermediateValue[axis] = absolute;
    } else if (m.cycleActive && axis == AxesOf(m.plane).w) {
      m.cycleDepth = absolute;
      m.cycleDepthWord = value;
      m.cycleDepthGiven = true;
    } else {
      m.target[axis] = absolute;
    }
  }
  if (m.motion == Rapid || m.motion == Linear || m.motion == MachCoordSys) w.axisWord = true;
  w.axisRead[axis] = true;
}

void GcodeEmulator::ReadRotaryWord(int axis, const BlockWord& word) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  NoteRotaryWordDropped(axis, word);
  double value = ConvertedValue(word.value);
  if (m.incremental && m.motion != MachCoordSys) value += m.rotary[axis];
  if (std::fabs(value - m.previousRotary[axis]) > 30.0 && job_->showToolWithRotaryTable) m.largeRotary[axis] = true;
  m.rotary[axis] = value;
  w.motionProgrammed = true;
  w.rotaryRead[axis] = true;
  w.rotaryWord = true;
}

// The CL file carries the tool's point and axis only: without a machine
// whose kinematics turn the tool (a job of more than three axes), a turn of
// the table is lost from it. Named once a letter in a program; a word for an
// axis the job's machine lacks is named each time.
void GcodeEmulator::NoteRotaryWordDropped(int axis, const BlockWord& word) {
  if (output_ == nullptr) return;
  const std::string text = std::string(1, word.letter) + word.number;
  if (machine_ != nullptr) {
    static const char* const kRotaryNames[] = {"A", "B", "C"};
    if (machine_->HasAxis(kRotaryNames[axis])) return;
    LogBlockProblem("Warning", text + " turns no axis in the CL: the machine of the job's MachineFile has no " +
                                   kRotaryNames[axis] + " axis; the word is left out of the CL");
    return;
  }
  const unsigned char letter = static_cast<unsigned char>(word.letter);
  if (reportedLetters_[letter]) return;
  reportedLetters_[letter] = 1;
  LogBlockProblem("Warning", text + " turns no axis in the CL: no machine kinematics (a job of more than three axes "
                                    "and its MachineFile); " + word.letter + " words are left out of the CL");
}

void GcodeEmulator::ReadCentreWord(int axis, double value) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  value = ConvertedValue(value);
  if (config_.CircleCenterMode == 0) value += m.workOffset[axis] + ActiveFixtureOffset(axis);
  w.centre[axis] = value;
  w.centreRead[axis] = true;
}

void GcodeEmulator::ReadToolWord(int value) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  const int tool = ToolNumberOfTWord(value);
  w.tValue = tool;
  w.tRead = true;
  if (job_->useM06) {
    m.pendingTool = tool;
    return;
  }
  m.activeTool = tool;
  SelectToolSlot();
  m.toolChangePending = true;
  m.toolLoaded = true;
}

// A letter the controller gives no role is reported once in a program, so
// that a program in another dialect (or in lower case) does not
// pass silently.
void GcodeEmulator::ReportUnknownLetter(const BlockWord& word) {
  const unsigned char letter = static_cast<unsigned char>(word.letter);
  if (reportedLetters_[letter]) return;
  reportedLetters_[letter] = 1;
  LogBlockProblem("Warning", std::string("the controller defines no letter ") + word.letter + "; word " +
                                 word.letter + word.number + " skipped");
}

// Why a data-setting block's P names no offset: only an L2 before it
// makes P the offset's number. Named by the L the block holds.
std::string GcodeEmulator::UnsetOffsetWord(const BlockWord& p, const std::vector<BlockWord>& words) const {
  const auto l = std::find_if(words.begin(), words.end(), [this](const BlockWord& word) {
    return !word.number.empty() && (config_.IsLetter(word.letter, DrillRepeatCycles) || word.letter == config_.DataSetChar);
  });
  const std::string lText = l == words.end() ? std::string() : std::string(1, l->letter) + l->number;
  const std::string why = l == words.end() ? " without L2" : IntegerOf(*l) == 2 ? " before " + lText : " with " + lText;
  return std::string(1, p.letter) + p.number + why + " names no offset; word skipped";
}

void GcodeEmulator::NoteCountWord(const BlockWord& word) {
  std::string& text = block_.words.countText;
  text += (text.empty() ? "" : " ") + std::string(1, word.letter) + word.number;
}

bool GcodeEmulator::HasRole(char letter) const {
  for (int role = 0; role < DataTypeNotSet; ++role) {
    if (config_.IsLetter(letter, role)) return true;
  }
  return letter == config_.DataSetChar;
}

void GcodeEmulator::ClearBlockFlags() {
  WordsRead& w = block_.words;
  for (int i = 0; i < 3; ++i) {
    w.axisRead[i] = false;
    w.centreRead[i] = false;
    w.centre[i] = 0.0;  // a centre word left out is 0, not the last arc's
  }
  w.axisWord = false;
  w.axisText.clear();
  w.countText.clear();
  w.rotaryWord = false;
  w.radiusRead = false;
  w.lRead = false;
  w.repeat = 1;
  w.levelRead = false;
  w.offsetNumberRead = false;
}

int GcodeEmulator::InterpretBlock() {
  BlockReader& b = block_;
  ModalState& m = block_.modal;
  ClearBlockFlags();
  if (b.current.atEnd) return -1;
  const std::string& line = b.current.text;
  if (line.size() < 2) return 0;
  const std::string text = WithoutLineEnd(line);
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos >= text.size()) return 0;
  if (IsCommentChar(text[pos])) {
    const char end = config_.LetterOf(CommentEnd);
    if (config_.IsLetter(text[pos], CommentStart) && end != 0 && text.find(end, pos + 1) == std::string::npos) {
      LogBlockProblem("Warning", std::string("comment without its closing ") + end +
                                     "; the comment runs to the end of the line");
    }
    AppendText("PPRINT " + text.substr(pos) + " \n");
    return 1;
  }
  programHasText_ = true;
  if (b.current.tooLong) {
    LogBlockProblem("Error", "line longer than " + std::to_string(kBlockLineChars) + " characters; block skipped");
    return 0;
  }
  const std::string blockText = RunMacroStatements(text);
  if (blockText.empty()) return 0;
  BlockWords read = ReadBlockWords(blockText, [this](char c) { return IsCommentChar(c); },
                                   config_.LetterOf(CommentStart), config_.LetterOf(CommentEnd),
                                   config_.LetterOf(BlockSkip));
  if (!read.error.empty()) {
    LogBlockProblem("Error", read.error + "; block skipped");
    return 0;
  }
  for (const std::string& note : read.notes) LogBlockProblem("Warning", note);
  for (int i = 0; i < 3; ++i) {
    m.previousTarget[i] = m.target[i];
    m.previousRotary[i] = m.rotary[i];
  }
  const int compensationBefore = m.compensation;
  PutBlockSettingsFirst(read.words);
  if (ApplyWords(read.words, blockText) < 0) return -1;
  WarnUnoffsetCompensation(compensationBefore);
  for (const std::string& comment : read.comments) AppendText("PPRINT " + comment + " \n");
  return 1;
}

// Compensation switched on with a radius of 0 would leave the path where it
// is without a word.
void GcodeEmulator::WarnUnoffsetCompensation(int before) {
  const ModalState& m = block_.modal;
  const bool on = m.compensation == kCompLeft || m.compensation == kCompRight;
  if (!on || m.compensation == before || m.compensationRadius != 0.0) return;
  LogBlockProblem("Warning", m.dNumber == 0 ? std::string("cutter compensation without a D offset; the path is not offset")
                                            : "D" + std::to_string(m.dNumber) +
                                                  " has no radius in the job; the path is not offset");
}

// Runs the line's macro statement (assignment, condition, jump, loop) and
// returns the block left to read, with its variables replaced by their
// values; empty when nothing is left.
std::string GcodeEmulator::RunMacroStatements(const std::string& text) {
  const MacroLine line = CurrentProgram().macro->ExecuteMacroLine(text);
  for (const std::string& note : line.notes) LogBlockProblem("Warning", note);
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

// A controller sets a block's distance mode (G90, G91) and work offset
// (G54 to G59) for the whole block before it moves, and a G53 makes all of
// the block's axis words machine coordinates, wherever these stand among
// its words: Z0 G53 G90 is G90 G53 Z0. So they are applied first, in that
// order; the other words keep theirs.
void GcodeEmulator::PutBlockSettingsFirst(std::vector<BlockWord>& words) const {
  const auto rank = [this](const BlockWord& word) {
    if (!config_.IsLetter(word.letter, FunctionCode) || word.number.empty()) return 2;
    if (SetsDistanceOrOffset(word.value)) return 0;
    return CodeIs(word.value, MachCoordSys) ? 1 : 2;
  };
  const auto before = [&](const BlockWord& a, const BlockWord& b) { return rank(a) < rank(b); };
  if (!std::is_sorted(words.begin(), words.end(), before)) std::stable_sort(words.begin(), words.end(), before);
}

int GcodeEmulator::ApplyWords(const std::vector<BlockWord>& words, const std::string& text) {
  BlockReader& b = block_;
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  const auto is = [&](char c, int role) { return config_.IsLetter(c, role); };
  // Numbers, tools and offsets are whole numbers: a fraction is dropped.
  const auto integer = [&](const BlockWord& word) {
    const int value = IntegerOf(word);
    if (static_cast<double>(value) != word.value) {
      LogBlockProblem("Warning", FormatText("%c%s is no whole number; %c%d used", word.letter, word.number.c_str(),
                                            word.letter, value));
    }
    return value;
  };
  // Letters a block gives one value: a second one replaces the first.
  const auto once = [&](char c) {
    for (int role : {LineNumber, HorizontalAxis, VerticalAxis, SpindleAxis, HorizontalRotationAxis, VerticalRotationAxis,
                     SpindleRotationAxis, CircleHorzCenter, CircleVerticalCenter, CircleDepthCenter, CircleRadius,
                     RapidClearanceLevel, FeedCode, SpeedCode, ToolCode, DiaCompOffset, LengthCompOffset}) {
      if (is(c, role)) return true;
    }
    return false;
  };
  bool given[256] = {};
  for (std::size_t index = 0; index < words.size(); ++index) {
    const BlockWord& word = words[index];
    const char c = word.letter;
    if (word.number.empty() && HasRole(c)) {
      LogBlockProblem("Warning", std::string(1, c) + " without a value; word skipped");
      continue;
    }
    bool& letterGiven = given[static_cast<unsigned char>(c)];
    if (letterGiven && once(c)) {
      LogBlockProblem("Warning", std::string(1, c) + " given twice in the block; " + c + word.number + " used");
    }
    letterGiven = true;
    // Feeds, speeds, sequence and program numbers have no sign.
    if ((is(c, FeedCode) || is(c, SpeedCode) || is(c, LineNumber) || is(c, ProgramStartEnd)) && word.value < 0.0) {
      LogBlockProblem("Warning", std::string(1, c) + word.number + " is negative; word skipped");
    } else if (is(c, LineNumber)) {
      b.current.lineNumber = integer(word);
      b.current.place.number = b.current.lineNumber;
    } else if (is(c, FunctionCode)) {
      ExecuteG(words, index, text);
    } else if (is(c, MiscFunctionCode)) {
      ExecuteM(words, index, text);
      if (m.programState == EndProgram) return -1;
    } else if (is(c, HorizontalAxis) || is(c, VerticalAxis) || is(c, SpindleAxis)) {
      w.axisText += (w.axisText.empty() ? "" : " ") + std::string(1, c) + word.number;
      ReadAxisWord(is(c, HorizontalAxis) ? 0 : is(c, VerticalAxis) ? 1 : 2, word.value);
    } else if (is(c, HorizontalRotationAxis) || is(c, VerticalRotationAxis) || is(c, SpindleRotationAxis)) {
      ReadRotaryWord(is(c, HorizontalRotationAxis) ? 0 : is(c, VerticalRotationAxis) ? 1 : 2, word);
    } else if (is(c, CircleHorzCenter) || is(c, CircleVerticalCenter) || is(c, CircleDepthCenter)) {
      ReadCentreWord(is(c, CircleHorzCenter) ? 0 : is(c, CircleVerticalCenter) ? 1 : 2, word.value);
    } else if (is(c, CircleRadius) || is(c, RapidClearanceLevel)) {
      const double value = ConvertedValue(word.value);
      if (CodeIs(m.lastG, CircularCW) || CodeIs(m.lastG, CircularCCW)) {
        w.radius = value;
        w.radiusRead = true;
      } else {
        m.level = value;
        m.levelGiven = true;
        w.levelRead = true;
      }
    } else if (is(c, FeedCode)) {
      m.feed = word.value;
      m.feedMissingReported = false;
      w.feedRead = true;
      if (m.feedMode == 0) m.feedMode = kFeedPerMinute;
    } else if (is(c, SpeedCode)) {
      m.speed = word.value;
      w.spindleChange = true;
      if (m.speedMode == 0) m.speedMode = kSpeedRpm;
    } else if (is(c, ToolCode)) {
      ReadToolWord(integer(word));
    } else if (is(c, DiaCompOffset)) {
      m.dNumber = integer(word);
      m.compensationRadius = job_->GetDcodeValue(m.dNumber);
    } else if (is(c, LengthCompOffset)) {
      m.hNumber = integer(word);
    } else if (is(c, DrillRepeatCycles) || (m.dataSetting && c == config_.DataSetChar) ||
               (m.dataSetting && is(c, PeckIncrementDepth))) {
      const int value = integer(word);
      if (!m.dataSetting) {
        w.repeat = value;
        w.lRead = true;
        NoteCountWord(word);
      } else if (value == 2) {
        w.dataSetOffset = 1;
        m.dataSetTarget = false;
      }
    } else if (is(c, PeckIncrementDepth)) {
      m.q = ConvertedValue(word.value);
      w.qRead = true;
    } else if (is(c, InitialDepth) || is(c, WCSSet)) {
      if (!m.dataSetTarget) {
        w.dataSetOffset = integer(word);
        w.dataSetValueRead = true;
        w.offsetNumberRead = true;
      } else if (m.dataSetting) {
        LogBlockProblem("Warning", UnsetOffsetWord(word, words));
      } else {
        NoteCountWord(word);
      }
    } else if (is(c, ProgramStartEnd)) {
      integer(word);  // names a fraction; the number itself is read where calls look for it
    } else if (!HasRole(c)) {
      ReportUnknownLetter(word);
    }
  }
  return 1;
}
