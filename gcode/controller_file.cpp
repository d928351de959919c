// Reading ".qvn" controller files: sections of named items, each line
// recognised by the key it contains.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/solids_list.h"
#include "foundation/bounded_line.h"
#include "foundation/decimal_number.h"
#include "foundation/regular_file.h"
#include "gcode/controller_config.h"
#include "gcode/gcode_text.h"

namespace {
// The limit handed to ReadBoundedLine, and the figure FileProblem quotes when a line goes beyond
// it.
constexpr std::size_t kControllerLineChars = 199;
}  // namespace

// A controller file open for reading, line by line. A line longer than a
// controller line ends the reading: the file is no controller file.
class ControllerLines {
 public:
  explicit ControllerLines(const std::string& path) : file_(OpenRegularTextFile(path, "r", reason_), &std::fclose) {}
  // Holds for the object's whole life, as nothing reopens the file; every reader here asks it
  // before the first Next.
  bool IsOpen() const { return file_ != nullptr; }
  // Why the file did not open.
  const std::string& Reason() const { return reason_; }
  // Next gives nothing both at the end of the file and at a line that is too long, so a reader
  // that must tell them apart asks this once its loop has ended.
  bool HadTooLongLine() const { return tooLong_; }
  // The number of the line Next gave last, from 1.
  int LineNumber() const { return lineNumber_; }
  // The next line without its line end; nothing at the end of the file.
  std::optional<std::string> Next() {
    std::string line;
    // The flag is set anew on each call, so a caller stops at the first empty answer and asks
    // HadTooLongLine then, before calling Next again.
    const LineRead read = tooLong_ ? LineRead::kEnd : ReadBoundedLine(file_.get(), line, kControllerLineChars);
    tooLong_ = read == LineRead::kTooLong;
    if (read != LineRead::kLine) return std::nullopt;
    // Counted only for a line that is handed out, so after a successful Next the number belongs to
    // the line the caller holds and can go straight into an error message.
    ++lineNumber_;
    return line;
  }

 private:
  // Must stay declared before file_: members are built in declaration order, and the initializer
  // of file_ passes reason_ to OpenRegularTextFile, which needs a string already built.
  std::string reason_;
  // Closes the file with fclose when the reader goes out of scope; a unique_ptr does not call its
  // deleter on null, so a failed open needs no special case.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  bool tooLong_ = false;
  int lineNumber_ = 0;
};

namespace {

const char* const kBlanks = " \t\n";

// A control character other than the blanks and line ends of a text.
bool HoldsBinary(const std::string& line) {
  // The cast to unsigned char matters: where char is signed, bytes from 0x80 up would be negative,
  // fall below 0x20 and make accented text look binary. A newline would count as binary too, which
  // is fine because Next strips line ends.
  return std::any_of(line.begin(), line.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t' && u != '\r' && u != '\f' && u != '\v') || u == 0x7f;
  });
}

// Commas count as separators here, so a line of blanks, tabs and commas alone is as good as blank.
// Such a line closes the current section in ReadSections and ReadHeader.
bool HoldsNoToken(const std::string& line) { return SplitTokens(line, " \t,").empty(); }

// Takes the key to be the first token and gives "" when nothing follows it. The value ends at the
// next blank: "Name Big Mill" gives "Big".
std::string SecondToken(const std::string& line) {
  std::vector<std::string> tokens = SplitTokens(line, kBlanks);
  return tokens.size() > 1 ? tokens[1] : std::string();
}

// The text after the key, leading blanks and tabs passed, up to a tab.
std::string RestAfterKey(const std::string& line, const char* key) {
  // The key must occur in the line, which callers test first with ContainsText; otherwise find
  // gives npos and the sum wraps round to a small, wrong index.
  std::size_t start = line.find(key) + std::string(key).size();
  start = line.find_first_not_of(" \t", start);
  if (start == std::string::npos) return std::string();
  // Blanks inside the value are kept, unlike in SecondToken: "ModalData  A B" followed by a tab
  // and a note gives "A B". Without a tab the count comes out huge, and substr cuts it at the end
  // of the line.
  return line.substr(start, line.find('\t', start) - start);
}

// Word roles in the order the reader tests them: a name containing another
// comes first.
const int kWordTestOrder[] = {
    LineNumber, HorizontalAxis, VerticalAxis, SpindleAxis, HorizontalRotationAxis, VerticalRotationAxis,
    SpindleRotationAxis, Horizontal2Axis, Vertical2Axis, Spindle2Axis, MiscFunctionCode, FunctionCode,
    FeedCode, SpeedCode, ToolCode, DwellTime, CircleHorzCenter, CircleVerticalCenter, CircleDepthCenter,
    CircleRadius, DiaCompOffset, LengthCompOffset, RapidClearanceLevel, FixtureOffsetCode, InitialDepth,
    PeckIncrementDepth, DrillRepeatCycles, DiaCompHorizVec, DiaCompVerticalVec, ThreadParm, ProgramStartEnd,
    CommentStart, CommentEnd, EndOfBlock, EndOfLine, BlockSkip, ProgramBeginEnd, ProgramNumber, Delimiter,
    WCSSet};

// Bounds of the numbers a controller file gives.
constexpr QuantityBound kAxisCountBound{1, 9};
// Serves G and M codes alike; both are read with whole false, so a code such as 54.1 passes.
constexpr QuantityBound kFunctionCodeBound{0, 9999};
// Read as a whole number, so the cast to 16 bits in ReadFunctionLine loses nothing.
constexpr QuantityBound kModalGroupBound{0, 99};
constexpr QuantityBound kDecimalConversionBound{0, 6};
constexpr QuantityBound kArcRadiusBound{0, kNcLargestSolidValue};

// Why a number field is damaged, "" when it is sound; whole asks for an
// integer, as the file writes it.
std::string NumberProblem(const std::string& key, const std::string& field, const QuantityBound& bound,
                          bool whole, double& value) {
  // The value may be used only when the returned text is empty; callers test that before they
  // store anything.
  NumberFault fault = ReadDecimalField(field.c_str(), bound, value);
  // The bound alone would let 3.0 or 3e0 through as 3, so an integer field is also refused for
  // holding a point or an exponent.
  if (fault == NumberFault::None && whole && field.find_first_of(".eE") != std::string::npos)
    fault = NumberFault::TrailingText;
  if (fault == NumberFault::None) return "";
  // An empty field is left out of the message rather than shown as a pair of quotes: NumAxes with
  // the field 12 reads NumAxes "12": and the fault, a missing code just the key and the fault.
  return key + (field.empty() ? ": " : " \"" + field + "\": ") + NumberFaultText(fault);
}

// None stands for a heading with no known title; ReadSections still walks through its lines but
// takes nothing from them.
enum class Section { None, General, Word, Function, MiscFunction, Others };

// The order of the tests matters: "Misc Function Definition" contains "Function Definition", so
// the longer title has to be tried first or M functions would be read as G functions.
Section SectionOf(const std::string& line) {
  if (ContainsText(line, "General")) return Section::General;
  if (ContainsText(line, "Word Definition")) return Section::Word;
  if (ContainsText(line, "Misc Function Definition")) return Section::MiscFunction;
  if (ContainsText(line, "Function Definition")) return Section::Function;
  if (ContainsText(line, "Others")) return Section::Others;
  return Section::None;
}

}  // namespace

// The first key found anywhere in the line decides, so the order of the tests is part of the
// format: a line with both Name and Type is a Name line. A text key without a value empties its
// member, while Operation and NumAxes keep theirs when nothing usable follows. Only NumAxes can
// give a problem text.
std::string ControllerConfig::ReadGeneralLine(const std::string& line) {
  if (ContainsText(line, "Name")) {
    Name = SecondToken(line);
  } else if (ContainsText(line, "Type")) {
    Type = SecondToken(line);
  } else if (ContainsText(line, "Model")) {
    Model = SecondToken(line);
  } else if (ContainsText(line, "Manufacturer")) {
    Manufacturer = SecondToken(line);
  } else if (ContainsText(line, "Operation")) {
    // A word naming no other type ("Milling" too) keeps the current value.
    const std::string word = SecondToken(line);
    // The lowest code whose type name occurs in the word wins, whatever the case.
    for (int code = 1; code <= 7; ++code) {
      if (ContainsNoCase(word, MachineTypeName(code))) {
        Operation = code;
        break;
      }
    }
  } else if (ContainsText(line, "NumAxes")) {
    const std::string field = SecondToken(line);
    double value = 0;
    if (field.empty()) return "";
    if (std::string problem = NumberProblem("NumAxes", field, kAxisCountBound, true, value); !problem.empty())
      return problem;
    // The bound of 1 to 9 has been checked, so the cast cannot overflow.
    NumAxes = static_cast<std::int16_t>(value);
  }
  return "";
}

// Gives "" in every case, since no word line can be damaged: a line naming no role is passed over
// and a missing letter becomes a blank. It returns a string so that ReadSections can treat all
// section readers alike.
std::string ControllerConfig::ReadWordLine(const std::string& line) {
  for (int role : kWordTestOrder) {
    if (!ContainsText(line, WordRoleName(role))) continue;
    const std::string letter = SecondToken(line);
    // The role is both index and content, so a filled slot names itself.
    wordRoles[role] = role;
    // Only the first character of the token is kept. The delimiter is stored as a blank whatever
    // the file gives for it.
    wordLetters[role] = role == Delimiter || letter.empty() ? ' ' : letter[0];
    // Counts recognised lines, not distinct roles: a role given twice overwrites its slot but adds
    // 2.
    ++wordCount;
    break;
  }
  return "";
}

// Expects the name, code, modal group and an optional flag as the first four tokens. Both numbers
// are checked before the entry is touched, so a damaged line leaves gFunctions as it was. A line
// naming no known function is skipped without a problem.
std::string ControllerConfig::ReadFunctionLine(const std::string& line) {
  const int id = GFunctionId(line);
  if (id == FunctionNotSet) return "";
  std::vector<std::string> tokens = SplitTokens(line, kBlanks);
  // Makes tokens[1] to tokens[3] valid on short lines; a missing one is an empty string, which
  // goes through the same number check as a written one.
  tokens.resize(std::max<std::size_t>(tokens.size(), 4));
  const std::string name = GFunctionName(id);
  double code = 0, group = 0;
  std::string problem = NumberProblem(name + " code", tokens[1], kFunctionCodeBound, false, code);
  if (problem.empty()) problem = NumberProblem(name + " modal group", tokens[2], kModalGroupBound, true, group);
  if (!problem.empty()) return problem;
  GFunctionEntry& entry = gFunctions[id];
  entry.function = id;
  entry.code = static_cast<float>(code);
  entry.modalGroup = static_cast<std::int16_t>(group);
  // The flag is only ever raised here; a line without Y leaves the entry's flag as it stood.
  if (ContainsNoCase(tokens[3], "Y")) entry.flag = 1;
  ++gCount;
  return "";
}

// Works like ReadFunctionLine, but an M function has only a code, so two tokens are enough and
// further ones are ignored.
std::string ControllerConfig::ReadMiscFunctionLine(const std::string& line) {
  const int id = MFunctionId(line);
  if (id == MiscFunctionNotSet) return "";
  std::vector<std::string> tokens = SplitTokens(line, kBlanks);
  tokens.resize(std::max<std::size_t>(tokens.size(), 2));
  double code = 0;
  if (std::string problem = NumberProblem(std::string(MFunctionName(id)) + " code", tokens[1], kFunctionCodeBound,
                                          false, code);
      !problem.empty()) {
    return problem;
  }
  mFunctions[id].function = id;
  mFunctions[id].code = static_cast<float>(code);
  ++mCount;
  return "";
}

// Option words are read by what they contain, whatever their case: Yes,
// yes and Y are all yes. A key without a value keeps its option.
std::string ControllerConfig::ReadOthersLine(const std::string& line) {
  // Each key is looked for anywhere in the line and the first match in the chain wins; a line
  // matching none changes nothing. The lambdas share value and hasValue, and a fault found by
  // number reaches the caller through problem.
  const std::string value = SecondToken(line);
  const bool hasValue = !value.empty();
  std::string problem;
  // The option is 1 when the word contains part.
  auto option = [&](auto& field, const char* part) {
    // Whatever does not contain the part gives 0, so "1" or "On" does not switch on an option that
    // looks for Y.
    if (hasValue) field = ContainsNoCase(value, part) ? 1 : 0;
  };
  // The option is 0 when the word contains "N" (No).
  auto unlessNo = [&](std::uint8_t& field) {
    // The opposite default to option: a word with no N in it gives 1, so "1" counts as yes here.
    if (hasValue) field = ContainsNoCase(value, "N") ? 0 : 1;
  };
  auto number = [&](const char* key, const QuantityBound& bound, bool whole, double& read) {
    // True only when a value was given and is sound, so the callers below store nothing for a
    // missing or damaged number.
    if (hasValue) problem = NumberProblem(key, value, bound, whole, read);
    return hasValue && problem.empty();
  };
  double read = 0;
  if (ContainsText(line, "DecimalConversion")) {
    if (number("DecimalConversion", kDecimalConversionBound, true, read))
      DecimalConversion = static_cast<std::uint16_t>(read);
  } else if (ContainsText(line, "ReverseSign")) {
    option(ReverseSign, "Y");
  } else if (ContainsText(line, "ReverseTurret")) {
    option(ReverseTurret, "Y");
  } else if (ContainsText(line, "ContinuedCircleStatement")) {
    option(ContinuedCircleStatement, "Y");
  } else if (ContainsText(line, "XInDiameter")) {
    option(XInDiameter, "Y");
  } else if (ContainsText(line, "CircleInQuadrants")) {
    option(CircleInQuadrants, "Y");
  } else if (ContainsText(line, "3DDiaCompensation")) {
    option(DiaCompensation3D, "Y");
  } else if (ContainsText(line, "CircularDirection")) {
    // The two directions are replaced one by one: a line with a single value changes the first and
    // keeps the second.
    std::vector<std::string> tokens = SplitTokens(line, kBlanks);
    if (tokens.size() > 1) CircularDirection[0] = tokens[1];
    if (tokens.size() > 2) CircularDirection[1] = tokens[2];
  } else if (ContainsText(line, "CircleCenterType")) {
    option(CircleCenterType, "R");
  } else if (ContainsText(line, "CircleCenterMode")) {
    // The whole word is looked for, in any case: "incremental" gives 1, but a shortened "Inc"
    // gives 0.
    option(CircleCenterMode, "Incremental");
  } else if (ContainsText(line, "UVCenterType")) {
    option(UVCenterType, "R");
  } else if (ContainsText(line, "UVCenterMode")) {
    option(UVCenterMode, "Incremental");
  } else if (ContainsText(line, "AlwaysIncremental")) {
    option(AlwaysIncremental, "Y");
  } else if (ContainsText(line, "MaxArcRadius")) {
    if (number("MaxArcRadius", kArcRadiusBound, false, read)) MaxArcRadius = static_cast<float>(read);
  } else if (ContainsText(line, "RotaryAxisUnwind")) {
    option(RotaryAxisUnwind, "Y");
  } else if (ContainsText(line, "ModalData")) {
    // Text items go around the hasValue test: the key alone empties the text instead of keeping
    // it.
    ModalData = RestAfterKey(line, "ModalData");
  } else if (ContainsText(line, "ToolIndex")) {
    option(ToolIndex, "Incremental");
  } else if (ContainsText(line, "ExtraCharForRapid")) {
    ExtraCharForRapid = RestAfterKey(line, "ExtraCharForRapid");
  } else if (ContainsText(line, "ToolChangeWithM06")) {
    unlessNo(ToolChangeWithM06);
  } else if (ContainsText(line, "G28WithM06")) {
    option(G28WithM06, "Y");
  } else if (ContainsText(line, "AddToolSetLength")) {
    option(AddToolSetLength, "Y");
  } else if (ContainsText(line, "ToolPreSelect")) {
    unlessNo(ToolPreSelect);
  } else if (ContainsText(line, "ToolOffsetInToolNumber")) {
    unlessNo(ToolOffsetInToolNumber);
  } else if (ContainsText(line, "AdditionalCommentChars")) {
    AdditionalCommentChars = RestAfterKey(line, "AdditionalCommentChars");
  } else if (ContainsText(line, "DataSetChar")) {
    const std::string rest = RestAfterKey(line, "DataSetChar");
    // Unlike the other text items, an empty rest keeps the present character, as there is no first
    // character to take.
    if (!rest.empty()) DataSetChar = rest[0];
  }
  return problem;
}

// The items of the file go into the configuration; the first damaged field
// ends the reading with its line and reason.
std::string ControllerConfig::ReadSections(ControllerLines& lines) {
  // One line is read ahead. The inner loop may stop on the heading of the next section, and the
  // outer loop must then look at that same line rather than fetch another, or the section would be
  // lost.
  std::optional<std::string> line = lines.Next();
  while (line) {
    if (!ContainsText(*line, "// Section")) {
      line = lines.Next();
      continue;
    }
    const Section section = SectionOf(*line);
    // Starting a section restarts its count, because the configuration may already hold counts
    // from an earlier file. The tables are not cleared: entries the new section does not name
    // stay. With two sections of one kind, the count covers the second only.
    if (section == Section::Word) wordCount = 0;
    if (section == Section::Function) gCount = 0;
    if (section == Section::MiscFunction) mCount = 0;
    // A line without tokens also ends the section; whatever follows is skipped up to the next
    // heading. The assignment is tested first, so the end of the file is never dereferenced.
    while ((line = lines.Next()) && !HoldsNoToken(*line) && !ContainsText(*line, "// Section")) {
      std::string problem;
      switch (section) {
        case Section::General: problem = ReadGeneralLine(*line); break;
        case Section::Word: problem = ReadWordLine(*line); break;
        case Section::Function: problem = ReadFunctionLine(*line); break;
        case Section::MiscFunction: problem = ReadMiscFunctionLine(*line); break;
        case Section::Others: problem = ReadOthersLine(*line); break;
        case Section::None: break;
      }
      if (!problem.empty()) return "line " + std::to_string(lines.LineNumber()) + ": " + problem;
    }
  }
  // Also reached when a line was too long, so an empty answer means success only together with
  // HadTooLongLine being false.
  return "";
}

// Gives 0 when the file was taken over and -1 when it was not. Items the file leaves out keep the
// values this configuration had, since reading starts from a copy of it. A file without any
// section is accepted and changes nothing; FileProblem is the stricter test.
std::int16_t ControllerConfig::Read(const std::string& path) {
  ControllerLines lines(path);
  if (!lines.IsOpen()) return -1;
  // A damaged file changes nothing: it is no controller as written.
  ControllerConfig read = *this;
  // ReadSections has to run first: the too-long flag means something only after the reading, and
  // || keeps that order.
  if (!read.ReadSections(lines).empty() || lines.HadTooLongLine()) return -1;
  *this = read;
  return 0;
}

// Gives "" for a usable file, otherwise the reason as text. The first pass judges the file as a
// whole, the second reads its items; no configuration in use is touched.
std::string ControllerConfig::FileProblem(const std::string& path) {
  ControllerLines lines(path);
  if (!lines.IsOpen()) return lines.Reason();
  bool empty = true, sections = false;
  while (std::optional<std::string> line = lines.Next()) {
    empty = false;
    if (HoldsBinary(*line)) return "contains binary (non-text) data";
    sections = sections || ContainsText(*line, "// Section");
  }
  // Asked before the test for emptiness, because a file whose very first line is too long has
  // handed out no line and would otherwise be reported as empty.
  if (lines.HadTooLongLine())
    return "has a line longer than " + std::to_string(kControllerLineChars) + " characters; it is no controller file";
  if (empty) return "is empty";
  if (!sections) return "has no \"// Section\" line; it is no controller file";
  ControllerLines again(path);
  ControllerConfig scratch;
  return again.IsOpen() ? scratch.ReadSections(again) : again.Reason();
}

// Gives 1 when the file opened, even if it holds no name, and -1 when it did not. The name is
// written only when found, so callers clear it first; if General holds several Name lines, the
// last one counts.
std::int16_t ControllerConfig::ReadHeader(const std::string& path, std::string& name) {
  ControllerLines lines(path);
  if (!lines.IsOpen()) return -1;
  bool inGeneral = false;
  while (std::optional<std::string> line = lines.Next()) {
    if (ContainsText(*line, "// Section")) {
      inGeneral = SectionOf(*line) == Section::General;
    } else if (HoldsNoToken(*line)) {
      // A blank line closes General here just as it closes a section in ReadSections, so both find
      // the same name.
      inGeneral = false;
    } else if (inGeneral && ContainsText(*line, "Name")) {
      name = SecondToken(*line);
    }
  }
  return 1;
}
