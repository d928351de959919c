// Reading ".qvn" controller files: sections of named items, each line
// recognised by the key it contains.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bounded_line.h"
#include "foundation/regular_file.h"
#include "gcode/controller_config.h"
#include "gcode/gcode_text.h"

namespace {

constexpr std::size_t kControllerLineChars = 199;
const char* const kBlanks = " \t\n";

// A controller file open for reading, line by line. A line longer than a
// controller line ends the reading: the file is no controller file.
class ControllerLines {
 public:
  explicit ControllerLines(const std::string& path) : file_(OpenRegularTextFile(path, "r", reason_), &std::fclose) {}
  bool IsOpen() const { return file_ != nullptr; }
  // Why the file did not open.
  const std::string& Reason() const { return reason_; }
  bool HadTooLongLine() const { return tooLong_; }
  // The next line without its line end; nothing at the end of the file.
  std::optional<std::string> Next() {
    std::string line;
    const LineRead read = tooLong_ ? LineRead::kEnd : ReadBoundedLine(file_.get(), line, kControllerLineChars);
    tooLong_ = read == LineRead::kTooLong;
    if (read != LineRead::kLine) return std::nullopt;
    return line;
  }

 private:
  std::string reason_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  bool tooLong_ = false;
};

// A control character other than the blanks and line ends of a text.
bool HoldsBinary(const std::string& line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t' && u != '\r' && u != '\f' && u != '\v') || u == 0x7f;
  });
}

bool HoldsNoToken(const std::string& line) { return SplitTokens(line, " \t,").empty(); }

std::string SecondToken(const std::string& line) {
  std::vector<std::string> tokens = SplitTokens(line, kBlanks);
  return tokens.size() > 1 ? tokens[1] : std::string();
}

// The text after the key, leading blanks and tabs passed, up to a tab.
std::string RestAfterKey(const std::string& line, const char* key) {
  std::size_t start = line.find(key) + std::string(key).size();
  start = line.find_first_not_of(" \t", start);
  if (start == std::string::npos) return std::string();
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

enum class Section { None, General, Word, Function, MiscFunction, Others };

Section SectionOf(const std::string& line) {
  if (ContainsText(line, "General")) return Section::General;
  if (ContainsText(line, "Word Definition")) return Section::Word;
  if (ContainsText(line, "Misc Function Definition")) return Section::MiscFunction;
  if (ContainsText(line, "Function Definition")) return Section::Function;
  if (ContainsText(line, "Others")) return Section::Others;
  return Section::None;
}

}  // namespace

void ControllerConfig::ReadGeneralLine(const std::string& line) {
  if (ContainsText(line, "Name")) {
    Name = SecondToken(line);
  } else if (ContainsText(line, "Type")) {
    Type = SecondToken(line);
  } else if (ContainsText(line, "Model")) {
    Model = SecondToken(line);
  } else if (ContainsText(line, "Manufacturer")) {
    Manufacturer = SecondToken(line);
  } else if (ContainsText(line, "Operation")) {
    // "Milling" keeps the current value, as does an unknown name.
    const char* const names[] = {"Turning", "MillTurn", "WireEDM", "Punching", "LaserCutting", "PlateCutting", "Other"};
    for (int i = 0; i < 7; ++i) {
      if (ContainsText(line, names[i])) {
        Operation = i + 1;
        break;
      }
    }
  } else if (ContainsText(line, "NumAxes")) {
    NumAxes = static_cast<std::int16_t>(LeadingInteger(SecondToken(line)));
  }
}

void ControllerConfig::ReadWordLine(const std::string& line) {
  for (int role : kWordTestOrder) {
    if (!ContainsText(line, WordRoleName(role))) continue;
    const std::string letter = SecondToken(line);
    wordRoles[role] = role;
    wordLetters[role] = role == Delimiter || letter.empty() ? ' ' : letter[0];
    ++wordCount;
    return;
  }
}

void ControllerConfig::ReadFunctionLine(const std::string& line) {
  const int id = GFunctionId(line);
  if (id == FunctionNotSet) return;
  std::vector<std::string> tokens = SplitTokens(line, kBlanks);
  GFunctionEntry& entry = gFunctions[id];
  entry.function = id;
  entry.code = tokens.size() > 1 ? LeadingFloat(tokens[1]) : 0.0f;
  entry.modalGroup = tokens.size() > 2 ? static_cast<std::int16_t>(LeadingInteger(tokens[2])) : 0;
  if (tokens.size() > 3 && ContainsText(tokens[3], "Y")) entry.flag = 1;
  ++gCount;
}

void ControllerConfig::ReadMiscFunctionLine(const std::string& line) {
  const int id = MFunctionId(line);
  if (id == MiscFunctionNotSet) return;
  std::vector<std::string> tokens = SplitTokens(line, kBlanks);
  mFunctions[id].function = id;
  mFunctions[id].code = tokens.size() > 1 ? LeadingFloat(tokens[1]) : 0.0f;
  ++mCount;
}

void ControllerConfig::ReadOthersLine(const std::string& line) {
  const std::string value = SecondToken(line);
  const bool hasValue = !value.empty();
  const bool yes = ContainsText(value, "Y");
  const bool no = ContainsText(value, "N");
  const bool incremental = ContainsText(value, "Incremental");
  auto flag = [&](std::uint8_t& field) {
    if (hasValue) field = yes ? 1 : 0;
  };
  if (ContainsText(line, "DecimalConversion")) {
    if (hasValue) DecimalConversion = static_cast<std::uint16_t>(LeadingInteger(value));
  } else if (ContainsText(line, "ReverseSign")) {
    flag(ReverseSign);
  } else if (ContainsText(line, "ReverseTurret")) {
    flag(ReverseTurret);
  } else if (ContainsText(line, "ContinuedCircleStatement")) {
    flag(ContinuedCircleStatement);
  } else if (ContainsText(line, "XInDiameter")) {
    flag(XInDiameter);
  } else if (ContainsText(line, "CircleInQuadrants")) {
    flag(CircleInQuadrants);
  } else if (ContainsText(line, "3DDiaCompensation")) {
    flag(DiaCompensation3D);
  } else if (ContainsText(line, "CircularDirection")) {
    std::vector<std::string> tokens = SplitTokens(line, kBlanks);
    if (tokens.size() > 1) CircularDirection[0] = tokens[1];
    if (tokens.size() > 2) CircularDirection[1] = tokens[2];
  } else if (ContainsText(line, "CircleCenterType")) {
    if (hasValue) CircleCenterType = ContainsText(value, "R") ? 1 : 0;
  } else if (ContainsText(line, "CircleCenterMode")) {
    if (hasValue) CircleCenterMode = incremental ? 1 : 0;
  } else if (ContainsText(line, "UVCenterType")) {
    if (hasValue) UVCenterType = ContainsText(value, "R") ? 1 : 0;
  } else if (ContainsText(line, "UVCenterMode")) {
    if (hasValue) UVCenterMode = incremental ? 1 : 0;
  } else if (ContainsText(line, "AlwaysIncremental")) {
    flag(AlwaysIncremental);
  } else if (ContainsText(line, "MaxArcRadius")) {
    if (hasValue) MaxArcRadius = LeadingFloat(value);
  } else if (ContainsText(line, "RotaryAxisUnwind")) {
    flag(RotaryAxisUnwind);
  } else if (ContainsText(line, "ModalData")) {
    ModalData = RestAfterKey(line, "ModalData");
  } else if (ContainsText(line, "ToolIndex")) {
    if (hasValue) ToolIndex = incremental ? 1 : 0;
  } else if (ContainsText(line, "ExtraCharForRapid")) {
    ExtraCharForRapid = RestAfterKey(line, "ExtraCharForRapid");
  } else if (ContainsText(line, "ToolChangeWithM06")) {
    if (hasValue) ToolChangeWithM06 = no ? 0 : 1;
  } else if (ContainsText(line, "G28WithM06")) {
    flag(G28WithM06);
  } else if (ContainsText(line, "AddToolSetLength")) {
    flag(AddToolSetLength);
  } else if (ContainsText(line, "ToolPreSelect")) {
    if (hasValue) ToolPreSelect = no ? 0 : 1;
  } else if (ContainsText(line, "ToolOffsetInToolNumber")) {
    if (hasValue) ToolOffsetInToolNumber = no ? 0 : 1;
  } else if (ContainsText(line, "AdditionalCommentChars")) {
    AdditionalCommentChars = RestAfterKey(line, "AdditionalCommentChars");
  } else if (ContainsText(line, "DataSetChar")) {
    const std::string rest = RestAfterKey(line, "DataSetChar");
    if (!rest.empty()) DataSetChar = rest[0];
  }
}

std::int16_t ControllerConfig::Read(const std::string& path) {
  ControllerLines lines(path);
  if (!lines.IsOpen()) return -1;
  std::optional<std::string> line = lines.Next();
  while (line) {
    if (!ContainsText(*line, "// Section")) {
      line = lines.Next();
      continue;
    }
    const Section section = SectionOf(*line);
    if (section == Section::Word) wordCount = 0;
    if (section == Section::Function) gCount = 0;
    if (section == Section::MiscFunction) mCount = 0;
    while ((line = lines.Next()) && !HoldsNoToken(*line) && !ContainsText(*line, "// Section")) {
      switch (section) {
        case Section::General: ReadGeneralLine(*line); break;
        case Section::Word: ReadWordLine(*line); break;
        case Section::Function: ReadFunctionLine(*line); break;
        case Section::MiscFunction: ReadMiscFunctionLine(*line); break;
        case Section::Others: ReadOthersLine(*line); break;
        case Section::None: break;
      }
    }
  }
  return lines.HadTooLongLine() ? -1 : 0;
}

std::string ControllerConfig::FileProblem(const std::string& path) {
  ControllerLines lines(path);
  if (!lines.IsOpen()) return lines.Reason();
  bool empty = true, sections = false;
  while (std::optional<std::string> line = lines.Next()) {
    empty = false;
    if (HoldsBinary(*line)) return "contains binary (non-text) data";
    sections = sections || ContainsText(*line, "// Section");
  }
  if (lines.HadTooLongLine())
    return "has a line longer than " + std::to_string(kControllerLineChars) + " characters; it is no controller file";
  if (empty) return "is empty";
  return sections ? "" : "has no \"// Section\" line; it is no controller file";
}

std::int16_t ControllerConfig::ReadHeader(const std::string& path, std::string& name) {
  ControllerLines lines(path);
  if (!lines.IsOpen()) return -1;
  bool inGeneral = false;
  while (std::optional<std::string> line = lines.Next()) {
    if (ContainsText(*line, "// Section")) {
      inGeneral = SectionOf(*line) == Section::General;
    } else if (HoldsNoToken(*line)) {
      inGeneral = false;
    } else if (inGeneral && ContainsText(*line, "Name")) {
      name = SecondToken(*line);
    }
  }
  return 1;
}
