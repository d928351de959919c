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

// An X, Y or Z word is only noted while the block's words are read: what
// it means (a target, a fixture offset, a return's intermediate point)
// depends on the modes and offsets the whole block sets.
void GcodeEmulator::NoteAxisWord(int axis, const BlockWord& word) {
  WordsRead& w = block_.words;
  w.axisText += (w.axisText.empty() ? "" : " ") + std::string(1, word.letter) + word.number;
  w.axisValue[axis] = ConvertedValue(word.value);
  w.axisRead[axis] = true;
}

// The block's X, Y and Z words under the modes, work offset and tool
// length offset the block has left in force.
void GcodeEmulator::TakeAxisWords() {
  for (int axis = 0; axis < 3; ++axis) {
    if (block_.words.axisRead[axis]) TakeAxisWord(axis, block_.words.axisValue[axis]);
  }
}

void GcodeEmulator::TakeAxisWord(int axis, double value) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  if (m.motion == Dwell && axis == 0) {
    w.axisRead[axis] = false;  // no axis word: the dwell's time
    return ReadDwellSeconds(value);
  }
  if (axis == 0 && m.diameterProgramming) value /= 2.0;
  if (m.dataSetting) {
    const int offset = w.dataSetOffset - 1;
    if (!m.dataSetTarget && offset >= 0 && offset < 6) {
      // In incremental mode the value is added to the offset, as on the control.
      Vector3& o = job_->fixtureOffsets[offset];
      float& component = axis == 0 ? o.x : axis == 1 ? o.y : o.z;
      component = static_cast<float>(m.incremental ? component + value : value);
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
    // offset, the G92 shift nor the tool length offset applies to it (nor
    // does G91, which keeps G53 from starting).
    const double absolute = m.motion == MachCoordSys ? MachinePointTarget(axis, value)
                            : m.incremental          ? m.previousTarget[axis] + value
                                                     : m.workOffset[axis] + ActiveFixtureOffset(axis) + value;
    if (m.firstCoordinate[axis]) {
      m.startPoint[axis] = absolute;
      m.firstCoordinate[axis] = false;
    } else {
      m.startPoint[axis] = m.previousTarget[axis];
    }
    if (IsReturn(m.motion)) {
      // The return goes through the point the word gives on to the
      // reference position, as a control's G28 and G30 do.
      m.intermediate[axis] = true;
      m.intermediateValue[axis] = absolute;
      m.returnAxis[axis] = true;
    } else if (m.cycleActive && axis == AxesOf(m.plane).w) {
      m.cycleDepth = absolute;
      m.cycleDepthWord = value;
      m.cycleDepthGiven = true;
    } else {
      m.target[axis] = absolute;
    }
  }
  if (m.motion == Rapid || m.motion == Linear || m.motion == MachCoordSys) w.axisWord = true;
}

// The X of a dwell block is its time in seconds, as a control of the
// dialect reads G4 X.
void GcodeEmulator::ReadDwellSeconds(double value) {
  block_.words.dwell = value;
  block_.words.dwellRead = true;
  LogBlockNote(FormatText("%c%g in a dwell block is the dwell time in seconds; no axis moves",
                          config_.LetterOf(HorizontalAxis), value));
}

// A point of the machine's frame (G53, a reference position) is where the
// spindle goes, whatever tool length offset is in force: the target, which
// the offset moves, lies that offset below it.
double GcodeEmulator::MachinePointTarget(int axis, double value) const {
  return value - block_.modal.lengthOffset * block_.modal.toolAxis[axis];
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

void GcodeEmulator::ReadCentreWord(int axis, const BlockWord& word) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  if (!ArcBlock()) {
    const std::string repeats = CycleBlock() ? std::string("; a drilling cycle's repeat count is ") +
                                                   config_.LetterOf(DrillRepeatCycles)
                                             : "";
    return NameUnusedWord(word, "only an arc takes centre words" + repeats);
  }
  double value = ConvertedValue(word.value);
  if (config_.CircleCenterMode == 0) value += m.workOffset[axis] + ActiveFixtureOffset(axis);
  w.centre[axis] = value;
  w.centreRead[axis] = true;
}

// The tool a T word names. With the offset number in the T word, the pair
// form (T0202) names the pair's tool, unless the job holds no such tool and
// does hold the whole number's (T202 for tool 202); without it the value is
// the tool number. A tool the job does not hold is named.
int GcodeEmulator::ToolOfTWord(const BlockWord& word) {
  const int value = WholeNumber(word);
  int tool = value;
  if (config_.ToolOffsetInToolNumber) {
    const int pair = ToolNumberOfTWord(value);
    tool = job_->FindTool(pair) == nullptr && job_->FindTool(value) != nullptr ? value : pair;
  }
  // A job without tools (the emulator's own) names none.
  if (job_->toolCount > 0 && tool != 0 && job_->FindTool(tool) == nullptr) {
    LogBlockProblem("Warning", FormatText("%c%s names tool %d, which the job does not hold", word.letter,
                                          word.number.c_str(), tool));
  }
  return tool;
}

void GcodeEmulator::ReadToolWord(int tool) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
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
  w.codeNotRun = false;
  w.lengthCodeRead = false;
  w.hRead = false;
}

// Where the words after a comment that starts the line begin: after that
// comment, closed on the line, when words follow it (after further
// comments, if any). npos when the line holds comments only, written
// whole; a first comment left open is named.
std::size_t GcodeEmulator::WordsAfterLeadingComment(const std::string& text, std::size_t pos) {
  const char end = config_.LetterOf(CommentEnd);
  if (end == 0 || !config_.IsLetter(text[pos], CommentStart)) return std::string::npos;
  const std::size_t close = text.find(end, pos + 1);
  if (close == std::string::npos) {
    LogBlockProblem("Warning", std::string("comment without its closing ") + end +
                                   "; the comment runs to the end of the line");
    return std::string::npos;
  }
  const std::size_t words = text.find_first_not_of(" \t", close + 1);
  const std::size_t at = PastClosedComments(text, words, config_.LetterOf(CommentStart), end);
  if (at >= text.size() || IsCommentChar(text[at]) || text[at] == kBlockEnd) return std::string::npos;
  return words;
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
  std::size_t blockStart = 0;
  if (IsCommentChar(text[pos])) {
    const std::size_t words = WordsAfterLeadingComment(text, pos);
    if (words == std::string::npos) {
      AppendText("PPRINT " + text.substr(pos) + " \n");
      return 1;
    }
    // The comment is written as any other; the words after it run.
    std::size_t end = words;
    while (end > pos && IsBlank(text[end - 1])) --end;
    AppendText("PPRINT " + text.substr(pos, end - pos) + " \n");
    blockStart = words;
  }
  programHasText_ = true;
  if (b.current.tooLong) {
    LogBlockProblem("Error", "line longer than " + std::to_string(kBlockLineChars) + " characters; block skipped");
    return 0;
  }
  const std::string blockText = RunMacroStatements(text.substr(blockStart));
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
  ExecuteBlock(read.words, blockText);
  WarnUnoffsetCompensation(compensationBefore);
  for (const std::string& comment : read.comments) AppendText("PPRINT " + comment + " \n");
  return m.programState == EndProgram ? -1 : 1;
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

// A controller reads the whole block before it acts on it, and acts in
// one order whatever the order of its words. Each step reads only what
// the steps before it left:
//   1. the sequence number;
//   2. the modes, frame and offsets the other words are read under: the
//      distance mode and work offset first, then G53, whose axis words are
//      machine coordinates, then the other G codes in their order (motion,
//      plane, units, G92, G10, the tool length offset code);
//   3. the other words in their order: the tool, H and D, feed, speed and
//      M codes (a dwell and a macro call stay among them, beside the words
//      they take); X, Y and Z are only noted;
//   4. the tool length offset, once the block's tool and H are known;
//   5. the motion's target from the X, Y and Z words, under the modes and
//      offsets now in force (a G53 point is the spindle's under the length
//      offset the block leaves, G49 or H0 included);
// then MakeRecords makes the block's motion, and the program end acts
// once that move is made.
void GcodeEmulator::ExecuteBlock(std::vector<BlockWord>& words, const std::string& text) {
  OrderBlockWords(words);
  ApplyWords(words, text);
  TakeLengthOffset();
  TakeAxisWords();
}

// Steps 1 to 3 of ExecuteBlock as ranks of the words.
void GcodeEmulator::OrderBlockWords(std::vector<BlockWord>& words) const {
  const auto rank = [this](const BlockWord& word) {
    if (config_.IsLetter(word.letter, LineNumber)) return 0;
    if (!config_.IsLetter(word.letter, FunctionCode) || word.number.empty()) return 4;
    if (SetsDistanceOrOffset(word.value)) return 1;
    if (CodeIs(word.value, MachCoordSys)) return 2;
    return CodeIs(word.value, Dwell) || CodeIs(word.value, CallMacro) ? 4 : 3;
  };
  const auto before = [&](const BlockWord& a, const BlockWord& b) { return rank(a) < rank(b); };
  if (!std::is_sorted(words.begin(), words.end(), before)) std::stable_sort(words.begin(), words.end(), before);
}

// Numbers, tools and offsets are whole numbers: a fraction is dropped.
int GcodeEmulator::WholeNumber(const BlockWord& word) {
  const int value = IntegerOf(word);
  if (static_cast<double>(value) != word.value) {
    LogBlockProblem("Warning", FormatText("%c%s is no whole number; %c%d used", word.letter, word.number.c_str(),
                                          word.letter, value));
  }
  return value;
}

// Whether the word is applied: one without a value, and a negative feed,
// speed or number, is skipped; a second word of a letter a block gives
// once replaces the first. Each is named.
bool GcodeEmulator::TakesWord(const BlockWord& word, bool (&given)[256]) {
  const char c = word.letter;
  const auto is = [&](int role) { return config_.IsLetter(c, role); };
  if (word.number.empty() && HasRole(c)) {
    LogBlockProblem("Warning", std::string(1, c) + " without a value; word skipped");
    return false;
  }
  bool once = false;
  for (int role : {LineNumber, HorizontalAxis, VerticalAxis, SpindleAxis, HorizontalRotationAxis, VerticalRotationAxis,
                   SpindleRotationAxis, CircleHorzCenter, CircleVerticalCenter, CircleDepthCenter, CircleRadius,
                   RapidClearanceLevel, FeedCode, SpeedCode, ToolCode, DiaCompOffset, LengthCompOffset}) {
    once = once || is(role);
  }
  bool& letterGiven = given[static_cast<unsigned char>(c)];
  if (letterGiven && once) {
    LogBlockProblem("Warning", std::string(1, c) + " given twice in the block; " + c + word.number + " used");
  }
  letterGiven = true;
  // Feeds, speeds, sequence and program numbers have no sign.
  if ((is(FeedCode) || is(SpeedCode) || is(LineNumber) || is(ProgramStartEnd)) && word.value < 0.0) {
    LogBlockProblem("Warning", std::string(1, c) + word.number + " is negative; word skipped");
    return false;
  }
  return true;
}

bool GcodeEmulator::ArcBlock() const {
  return block_.modal.motion == CircularCW || block_.modal.motion == CircularCCW;
}

bool GcodeEmulator::CycleBlock() const { return block_.modal.cycleActive && IsDrillCycle(block_.modal.motion); }

// A word the block's motion has no use for, which a controller does not
// read there either. Not named in a block whose code the emulator does not
// run, whose arguments it may be, nor while a cycle not emulated holds the
// positions.
void GcodeEmulator::NameUnusedWord(const BlockWord& word, const std::string& why) {
  if (block_.modal.positionsHeld || block_.words.codeNotRun) return;
  LogBlockProblem("Warning", std::string(1, word.letter) + word.number + " skipped: " + why);
}

// R is an arc's radius in an arc block, whatever G codes follow the arc's,
// and a cycle's R level in a cycle block.
void GcodeEmulator::ReadRadiusOrLevel(const BlockWord& word) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  const double value = ConvertedValue(word.value);
  if (ArcBlock()) {
    w.radius = value;
    w.radiusRead = true;
  } else if (CycleBlock()) {
    m.level = value;
    m.levelGiven = true;
    w.levelRead = true;
  } else {
    NameUnusedWord(word, "only an arc (its radius) or a drilling cycle (its R level) takes R");
  }
}

// L (and Q, or the controller's own letter) of a data-setting block
// selects what it sets; elsewhere L repeats a cycle.
void GcodeEmulator::ReadRepeatWord(const BlockWord& word) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  const int value = WholeNumber(word);
  if (m.dataSetting) {
    if (value == 2) {
      w.dataSetOffset = 1;
      m.dataSetTarget = false;
    }
  } else if (CycleBlock() || ArcBlock()) {
    w.repeat = value;
    w.lRead = true;
    NoteCountWord(word);
  } else {
    NameUnusedWord(word, "only a drilling cycle takes a repeat count");
  }
}

void GcodeEmulator::ReadPeckWord(const BlockWord& word) {
  if (!CycleBlock()) return NameUnusedWord(word, "only a drilling cycle takes a peck depth");
  block_.modal.q = ConvertedValue(word.value);
  block_.words.qRead = true;
}

void GcodeEmulator::ReadOffsetNumberWord(const BlockWord& word, const std::vector<BlockWord>& words) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  if (!m.dataSetTarget) {
    w.dataSetOffset = WholeNumber(word);
    w.dataSetValueRead = true;
    w.offsetNumberRead = true;
  } else if (m.dataSetting) {
    LogBlockProblem("Warning", UnsetOffsetWord(word, words));
  } else if (const std::string code = WorkOffsetCode(words); !code.empty()) {
    // G54 P1 is another spelling of the extended offsets (G54.1 P1), which
    // the job does not hold.
    LogBlockProblem("Warning", FormatText("%c%s beside %s selects an extended work offset, which is not emulated; "
                                          "%s used, word skipped",
                                          word.letter, word.number.c_str(), code.c_str(), code.c_str()));
  } else {
    NoteCountWord(word);
  }
}

// The block's work offset code (G54 to G59) as written; empty without one.
std::string GcodeEmulator::WorkOffsetCode(const std::vector<BlockWord>& words) const {
  for (const BlockWord& word : words) {
    if (config_.IsLetter(word.letter, FunctionCode) && !word.number.empty() && SelectsWorkOffset(word.value)) {
      return std::string(1, word.letter) + word.number;
    }
  }
  return std::string();
}

void GcodeEmulator::ApplyWords(const std::vector<BlockWord>& words, const std::string& text) {
  bool given[256] = {};
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (TakesWord(words[index], given)) ApplyWord(words, index, text);
  }
}

// The word by the role of its letter; a function may take the words after
// it (index is left on the last one taken).
void GcodeEmulator::ApplyWord(const std::vector<BlockWord>& words, std::size_t& index, const std::string& text) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  const BlockWord& word = words[index];
  const char c = word.letter;
  const auto is = [&](int role) { return config_.IsLetter(c, role); };
  // Which of three roles in a row (X, Y, Z; A, B, C; I, J, K) the letter has; -1 none.
  const auto third = [&](int first) { return is(first) ? 0 : is(first + 1) ? 1 : is(first + 2) ? 2 : -1; };
  if (is(LineNumber)) {
    block_.current.lineNumber = WholeNumber(word);
    block_.current.place.number = block_.current.lineNumber;
  } else if (is(FunctionCode)) {
    ExecuteG(words, index, text);
  } else if (is(MiscFunctionCode)) {
    ExecuteM(words, index, text);
  } else if (const int axis = third(HorizontalAxis); axis >= 0) {
    NoteAxisWord(axis, word);
  } else if (const int rotary = third(HorizontalRotationAxis); rotary >= 0) {
    ReadRotaryWord(rotary, word);
  } else if (const int centre = third(CircleHorzCenter); centre >= 0) {
    ReadCentreWord(centre, word);
  } else if (is(CircleRadius) || is(RapidClearanceLevel)) {
    ReadRadiusOrLevel(word);
  } else if (is(FeedCode)) {
    m.feed = word.value;
    m.feedMissingReported = false;
    w.feedRead = true;
    if (m.feedMode == 0) m.feedMode = kFeedPerMinute;
  } else if (is(SpeedCode)) {
    m.speed = word.value;
    w.spindleChange = true;
    if (m.speedMode == 0) m.speedMode = kSpeedRpm;
  } else if (is(ToolCode)) {
    ReadToolWord(ToolOfTWord(word));
  } else if (is(DiaCompOffset)) {
    m.dNumber = WholeNumber(word);
    m.compensationRadius = FloatDigits(job_->GetDcodeValue(m.dNumber));
  } else if (is(LengthCompOffset)) {
    m.hNumber = WholeNumber(word);
    w.hRead = true;
  } else if (is(DrillRepeatCycles) || (m.dataSetting && (c == config_.DataSetChar || is(PeckIncrementDepth)))) {
    ReadRepeatWord(word);
  } else if (is(PeckIncrementDepth)) {
    ReadPeckWord(word);
  } else if (is(InitialDepth) || is(WCSSet)) {
    ReadOffsetNumberWord(word, words);
  } else if (is(ProgramStartEnd)) {
    WholeNumber(word);  // names a fraction; the number itself is read where calls look for it
  } else if (!HasRole(c)) {
    ReportUnknownLetter(word);
  }
}
