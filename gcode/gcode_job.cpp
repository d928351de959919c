#include "gcode/gcode_job.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/messages.h"
#include "engine/solids_list.h"
#include "foundation/bounded_line.h"
#include "foundation/regular_file.h"
#include "foundation/replaced_file.h"
#include "gcode/controller_config.h"
#include "gcode/gcode_text.h"

namespace {

// Room for any file name a job line holds; a longer line is no job line,
// and a file of one endless line must not fill the memory.
constexpr std::size_t kJobLineChars = 8192;
const char* const kKeySeparators = " =(,)\t\n";
const char* const kBlanks = " \t\n";

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool IsSkippedLine(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return true;
  const char c = line[first];
  return c == '(' || c == '%' || c == '/' || c == 26 || c == '\n';
}

// Positions (reference locations, fixture offsets) lie within the reach
// of the solids they place the tool over.
constexpr QuantityBound kPositionBound{-kNcLargestSolidValue, kNcLargestSolidValue};
constexpr QuantityBound kRadiusBound{0.0, kNcLargestSolidValue};
// Integer fields that the job only tells apart from 0 (UseDecimals,
// UseG90G91).
constexpr QuantityBound kAnyInteger{-2147483648.0, 2147483647.0};

// Looked for without opening: a named pipe would wait for a writer.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// A path from the root, without "." and ".." steps; an empty one is the
// current directory.
std::filesystem::path AbsoluteFolderOrFile(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, error).lexically_normal();
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute;
}

// The numbers of a record from words[first] on, at most count of them,
// each within its bound (boundOf(n) for value n, from 1). Why not ("" when
// they are read).
template <class BoundOf>
std::string ReadRecordValues(const std::vector<std::string>& words, std::size_t first, std::size_t count,
                             BoundOf boundOf, float* values) {
  if (words.size() > first + count) return "more than " + std::to_string(count) + " values";
  for (std::size_t n = 0; first + n < words.size(); ++n) {
    const std::string problem = ReadRecordNumber(words[first + n], boundOf(n + 1), values[n]);
    if (!problem.empty()) return "value " + std::to_string(n + 1) + " " + problem;
  }
  return {};
}

std::string ReadPositions(const std::vector<std::string>& words, std::size_t first, float* values) {
  return ReadRecordValues(words, first, 3, [](std::size_t) { return kPositionBound; }, values);
}

// Three numbers or none: a line without exactly three leaves the point at 0.
std::string ReadPoint(const std::vector<std::string>& words, float (&point)[3]) {
  float read[3] = {};
  if (std::string problem = ReadPositions(words, 1, read); !problem.empty()) return problem;
  for (int i = 0; i < 3; ++i) point[i] = words.size() == 4 ? read[i] : 0.0f;
  return {};
}

// The one value of a record, a whole number or a number within the bound.
std::string ReadInteger(const std::vector<std::string>& words, const QuantityBound& bound, int& value) {
  if (words.size() > 2) return "more than one value";
  return ReadRecordInteger(words.size() > 1 ? words[1] : std::string(), bound, value);
}

std::string ReadNumber(const std::vector<std::string>& words, const QuantityBound& bound, float& value) {
  if (words.size() > 2) return "more than one value";
  return ReadRecordNumber(words.size() > 1 ? words[1] : std::string(), bound, value);
}

// A cylinder the engine can build: a radius above the smallest extent, end
// points apart, and its round side within the solids' reach.
std::string CylinderProblem(const float (&v)[7]) {
  float squaredLength = 0.0f;
  for (int n = 0; n < 3; ++n) squaredLength += (v[n + 3] - v[n]) * (v[n + 3] - v[n]);
  if (!(v[6] > kNcSmallestSolidExtent)) return "no cylinder: its radius is not above " + FormatText("%g", kNcSmallestSolidExtent);
  if (!(squaredLength >= kNcSmallestSolidExtent * kNcSmallestSolidExtent)) return "no cylinder: its end points are alike";
  for (int n = 0; n < 6; ++n)
    if (!(std::fabs(v[n]) + v[6] <= kNcLargestSolidValue))
      return "no cylinder: it reaches beyond " + FormatText("%g", kNcLargestSolidValue);
  return {};
}

// A box the engine can build: its corners apart along every axis.
std::string BoxProblem(const float (&v)[7]) {
  for (int n = 0; n < 3; ++n)
    if (!(std::fabs(v[n + 3] - v[n]) > kNcSmallestSolidExtent))
      return std::string("no box: it has no extent in ") + "xyz"[n];
  return {};
}

// The numbers of a stock or fixture record after its key: a box's two
// corners, or a cylinder's base point, axis and radius, all of them (a
// record cut short is no solid of the job's).
std::string StockRecordProblem(const std::vector<std::string>& words, bool box) {
  float values[7] = {};
  const std::size_t count = box ? 6 : 7;
  const auto boundOf = [](std::size_t n) { return n == 7 ? kRadiusBound : kPositionBound; };
  std::string problem = ReadRecordValues(words, 1, count, boundOf, values);
  if (problem.empty() && words.size() < count + 1) problem = "fewer than " + std::to_string(count) + " values";
  if (problem.empty()) problem = box ? BoxProblem(values) : CylinderProblem(values);
  return problem;
}

// The text of a record after its key, without the blanks around it: a
// file name may hold blanks ("my part.nc").
std::string TextAfterKey(const std::string& line) {
  const std::size_t keyStart = line.find_first_not_of(kBlanks);
  const std::size_t keyEnd = line.find_first_of(kBlanks, keyStart);
  const std::size_t start = line.find_first_not_of(kBlanks, keyEnd);
  if (start == std::string::npos) return {};
  return line.substr(start, line.find_last_not_of(kBlanks) + 1 - start);
}

}  // namespace

GcodeJob::GcodeJob() { Reset(); }

void GcodeJob::Reset() {
  fileName.clear();
  jobFileName.clear();
  readFolder_.clear();
  gcodeFile.clear();
  controllerName.clear();
  controllerFile.clear();
  standardController = false;
  machineFile.clear();
  machineName.clear();
  toolCount = 0;
  for (JobTool& tool : tools) {
    tool.number = 0;
    tool.secondNumber = 0;
    tool.madeUp = false;
  }
  useM06 = 0;
  for (int i = 0; i < 3; ++i) refLocation[i] = refLocation2[i] = 0.0f;
  useDecimals = 1;
  scaleFactor = 1000.0f;
  useG90G91 = 0;
  dCount = 0;
  hCount = 0;
  for (Vector3& offset : fixtureOffsets) offset = Vector3();
  unitConversion = NoConversion;
  settingWcs = ProcessAlways;
  showToolWithRotaryTable = 1;
  numberOfAxes = 3;
  operation = 0;
  stockLineCount = 0;
  integratedMachineFile.clear();
  programUnit = kJobUnitUnknown;
}

bool GcodeJob::AddOffset(JobOffset* table, std::int32_t& count, int number, float value) {
  if (count >= kJobOffsets) return false;
  table[count++] = {number, value};
  return true;
}

bool GcodeJob::AddStockLine(const std::string& line) {
  if (stockLineCount >= kJobStockLines) return false;
  stockLines[stockLineCount++] = line;
  return true;
}

GcodeJob::JobLine GcodeJob::ReadLine(const std::string& line, std::string& problem) {
  const std::vector<std::string> pieces = SplitTokens(line, kKeySeparators);
  if (pieces.empty()) return JobLine::kOther;
  const std::string& key = pieces[0];
  const std::vector<std::string> words = SplitTokens(line, kBlanks);
  const std::string value = words.size() > 1 ? words[1] : std::string();
  const std::vector<std::string> numbers = SplitTokens(line, kJobNumberSeparators);

  struct TextKey {
    const char* name;
    std::string* field;
  };
  const TextKey textKeys[] = {{"Gcodefile", &gcodeFile},         {"ControllerName", &controllerName},
                              {"ControllerFile", &controllerFile}, {"MachineFile", &machineFile},
                              {"IntegratedMachineFile", &integratedMachineFile}, {"MachineName", &machineName}};
  for (const TextKey& textKey : textKeys) {
    if (EqualsNoCase(key, textKey.name)) {
      *textKey.field = TextAfterKey(line);
      return JobLine::kRead;
    }
  }

  if (EqualsNoCase(key, "Operation")) {
    const char* const names[] = {"Milling", "Turning", "MillTurn", "WireEDM", "Punching"};
    for (int i = 0; i < 5; ++i) {
      if (ContainsText(value, names[i])) {
        operation = i;
        break;
      }
    }
  } else if (EqualsNoCase(key, "NumberOfAxes")) {
    int axes = 0;
    problem = ReadInteger(numbers, kJobAxesBound, axes);
    if (problem.empty()) numberOfAxes = static_cast<std::int16_t>(axes);
  } else if (EqualsNoCase(key, "RefLocation")) {
    problem = ReadPoint(numbers, refLocation);
  } else if (EqualsNoCase(key, "RefLocation2")) {
    problem = ReadPoint(numbers, refLocation2);
  } else if (EqualsNoCase(key, "UseDecimals") || EqualsNoCase(key, "UseG90G91")) {
    int flag = 0;
    problem = ReadInteger(numbers, kAnyInteger, flag);
    if (problem.empty()) (EqualsNoCase(key, "UseDecimals") ? useDecimals : useG90G91) = flag > 0 ? 1 : 0;
  } else if (EqualsNoCase(key, "ScaleFactor")) {
    float factor = 0.0f;
    problem = ReadNumber(numbers, kAnyFloat, factor);
    if (problem.empty()) scaleFactor = factor < 0.0f ? 1000.0f : factor;
  } else if (EqualsNoCase(key, "Tool")) {
    if (toolCount >= kJobTools) {
      problem = "more than " + std::to_string(kJobTools) + " tools";
    } else {
      problem = ReadToolLine(tools[toolCount], pieces.size() > 1 ? pieces[1] : std::string(), line);
      ++toolCount;
    }
  } else if (EqualsNoCase(key, "Dcode") || EqualsNoCase(key, "Hcode")) {
    problem = ReadOffsetLine(numbers, EqualsNoCase(key, "Dcode"));
  } else if (EqualsNoCase(key, "FixOffset")) {
    problem = ReadFixtureOffset(pieces);
  } else if (EqualsNoCase(key, "StockBox") || EqualsNoCase(key, "FixtureBox") ||
             EqualsNoCase(key, "StockCylinder") || EqualsNoCase(key, "FixtureCylinder")) {
    problem = StockRecordProblem(numbers, EqualsNoCase(key, "StockBox") || EqualsNoCase(key, "FixtureBox"));
    if (problem.empty() && !AddStockLine(line))
      problem = "more than " + std::to_string(kJobStockLines) + " stock and fixture records";
  } else if (EqualsNoCase(key, "UnitConversion")) {
    unitConversion = EqualsNoCase(value, "InchToMetric")   ? InchToMetric
                     : EqualsNoCase(value, "MetricToInch") ? MetricToInch
                                                           : NoConversion;
  } else if (EqualsNoCase(key, "SettingWCS")) {
    settingWcs = EqualsNoCase(value, "NoProcessBeforeTC") ? NoProcessBeforeTC
                 : EqualsNoCase(value, "NoProcess")       ? NoProcess
                                                          : ProcessAlways;
  } else if (EqualsNoCase(key, "ShowToolWithRotaryTable")) {
    showToolWithRotaryTable = EqualsNoCase(value, "Yes") ? 1 : 0;
  } else if (EqualsNoCase(key, "UseM06")) {
    useM06 = EqualsNoCase(value, "Yes") ? 1 : 0;
  } else {
    return JobLine::kOther;
  }
  if (problem.empty()) return JobLine::kRead;
  problem = key + ": " + problem;
  return JobLine::kRefused;
}

// "FixOffset", split at " =(,)": a letter and the system's number, then x,
// y and z. x and y are taken when both are there, z when it is there; a
// system other than 54 to 59 leaves the line ignored.
std::string GcodeJob::ReadFixtureOffset(const std::vector<std::string>& pieces) {
  if (pieces.size() < 2 || pieces[1].size() < 2) return {};
  int g = 0;
  if (std::string problem = ReadRecordInteger(pieces[1].substr(1), kAnyInteger, g); !problem.empty())
    return "system " + problem;
  float xyz[3] = {};
  if (std::string problem = ReadPositions(pieces, 2, xyz); !problem.empty()) return problem;
  if (g < 54 || g > 59) return {};
  Vector3& offset = fixtureOffsets[g - 54];
  if (pieces.size() > 3) {
    offset.x = xyz[0];
    offset.y = xyz[1];
  }
  if (pieces.size() > 4) offset.z = xyz[2];
  return {};
}

// "Dcode" (a radius) or "Hcode" (a length offset): the offset number, then
// its value, of either sign (a negative radius puts the tool on the other
// side of the path).
std::string GcodeJob::ReadOffsetLine(const std::vector<std::string>& words, bool radius) {
  int code = 0;
  float offset = 0.0f;
  if (words.size() > 3) return "more than 2 values";
  if (words.size() > 1) {
    if (std::string problem = ReadRecordInteger(words[1], kJobNumberBound, code); !problem.empty())
      return "number " + problem;
  }
  if (words.size() > 2) {
    if (std::string problem = ReadRecordNumber(words[2], kToolSignedBound, offset); !problem.empty())
      return "value " + problem;
  }
  if (AddOffset(radius ? dCodes : hCodes, radius ? dCount : hCount, code, offset)) return {};
  return "more than " + std::to_string(kJobOffsets) + " offsets";
}

std::string GcodeJob::PathBesideJob(const std::string& name) const {
  const std::filesystem::path named(name);
  if (named.empty() || named.is_absolute() || jobFileName.empty()) return name;
  return (std::filesystem::path(jobFileName).parent_path() / named).string();
}

std::string GcodeJob::ProgramPath() const {
  const std::filesystem::path named(gcodeFile);
  if (named.empty() || named.is_absolute() || jobFileName.empty()) return gcodeFile;
  const std::string beside = (std::filesystem::path(jobFileName).parent_path() / named).string();
  const std::string fromReadFolder = (readFolder_ / named).string();
  // The job's folder is also the one a missing program is looked for in.
  return Exists(beside) || !Exists(fromReadFolder) ? beside : fromReadFolder;
}

std::string GcodeJob::ProgramNameFor(const std::string& jobPath) const {
  if (gcodeFile.empty() || std::filesystem::path(gcodeFile).is_absolute()) return gcodeFile;
  const std::filesystem::path program = AbsoluteFolderOrFile(ProgramPath());
  const std::filesystem::path relative = program.lexically_relative(AbsoluteFolderOrFile(
      std::filesystem::path(jobPath).parent_path()));
  if (relative.empty() || *relative.begin() == "..") return program.string();
  return relative.string();
}

int GcodeJob::Read(const std::string& path) {
  fileName = path;
  jobFileName = path;
  fileError_.clear();
  FilePtr file(OpenRegularTextFile(path, "r", fileError_), &std::fclose);
  if (!file) return -1;
  Reset();
  fileName = path;
  jobFileName = path;
  std::error_code unknown;
  readFolder_ = std::filesystem::current_path(unknown);
  std::string line;
  int lineNumber = 0;
  bool anyJobLine = false;
  for (LineRead read; (read = ReadBoundedLine(file.get(), line, kJobLineChars)) != LineRead::kEnd;) {
    ++lineNumber;
    if (read == LineRead::kTooLong) {
      fileError_ = "line " + std::to_string(lineNumber) + " is longer than " + std::to_string(kJobLineChars) +
                   " characters";
      return -2;
    }
    // A zero byte would end the line's text where the reader cannot see.
    if (line.find('\0') != std::string::npos) {
      fileError_ = "line " + std::to_string(lineNumber) + " holds a zero byte";
      return -2;
    }
    if (IsSkippedLine(line)) continue;
    // Lines are kept with their line end, as the job's own lines are.
    std::string problem;
    const JobLine kind = ReadLine(line + "\n", problem);
    if (kind == JobLine::kRefused) {
      fileError_ = "line " + std::to_string(lineNumber) + ": " + problem;
      return -2;
    }
    anyJobLine = anyJobLine || kind == JobLine::kRead;
  }
  // An empty file, or one of other text or bytes, is no job to convert by.
  if (anyJobLine) return 1;
  fileError_ = "no job record in it";
  return -2;
}

int GcodeJob::Write(const std::string& path) {
  gcodeFile = ProgramNameFor(path);
  jobFileName = path;
  fileError_.clear();
  ReplacedFile replaced(path);
  std::FILE* f = replaced.Open();
  if (f == nullptr) {
    fileError_ = replaced.Error();
    return -1;
  }
  std::fprintf(f, "// Job File generated by Pelmora/Quorvane\n\n");
  // A job that named no controller still names none: the standard file
  // stands for it wherever it is opened again.
  std::fprintf(f, "ControllerFile\t%s\n", standardController ? "" : controllerFile.c_str());
  std::fprintf(f, "ControllerName\t%s\n\n", controllerName.c_str());
  std::fprintf(f, "MachineFile\t%s\n", machineFile.c_str());
  std::fprintf(f, "MachineName\t%s\n\n", machineName.c_str());
  if (!integratedMachineFile.empty()) std::fprintf(f, "IntegratedMachineFile\t%s\n", integratedMachineFile.c_str());
  std::fprintf(f, "Operation\t%s\n", MachineTypeName(operation));
  std::fprintf(f, "NumberOfAxes\t%i\n\n", numberOfAxes);
  std::fprintf(f, "Gcodefile\t%s\n\n", gcodeFile.c_str());
  std::fprintf(f, "RefLocation\t%f\t%f\t%f\n", refLocation[0], refLocation[1], refLocation[2]);
  std::fprintf(f, "RefLocation2\t%f\t%f\t%f\n", refLocation2[0], refLocation2[1], refLocation2[2]);
  WriteToolLine(f, tools, toolCount);
  for (int i = 0; i < dCount; ++i) std::fprintf(f, "Dcode\t%d\t%f\n", dCodes[i].number, dCodes[i].value);
  std::fprintf(f, "\n");
  for (int i = 0; i < hCount; ++i) std::fprintf(f, "Hcode\t%d\t%f\n", hCodes[i].number, hCodes[i].value);
  std::fprintf(f, "\n");
  for (int i = 0; i < 6; ++i) {
    const Vector3& o = fixtureOffsets[i];
    std::fprintf(f, "FixOffset\tG%d\t%f\t%f\t%f\n", 54 + i, o.x, o.y, o.z);
  }
  std::fprintf(f, unitConversion == MetricToInch   ? "\nUnitConversion\tMetricToInch\n"
                  : unitConversion == InchToMetric ? "\nUnitConversion\tInchToMetric\n"
                                                   : "\nUnitConversion\tNoConversion\n");
  std::fprintf(f, settingWcs == NoProcessBeforeTC ? "SettingWCS\tNoProcessBeforeTC\n"
                  : settingWcs == NoProcess      ? "SettingWCS\tNoProcess\n"
                                                 : "SettingWCS\tProcessAlways\n");
  std::fprintf(f, showToolWithRotaryTable == 1 ? "ShowToolWithRotaryTable\tYes\n" : "ShowToolWithRotaryTable\tNo\n");
  std::fprintf(f, useM06 == 1 ? "UseM06\tYes\n" : "UseM06\tNo\n");
  std::fprintf(f, "\n// Stock & fixture Data\n");
  for (int i = 0; i < stockLineCount; ++i) std::fprintf(f, "%s\n", stockLines[i].c_str());
  if (replaced.Commit()) return 1;
  fileError_ = replaced.Error();
  return -1;
}

const JobTool* GcodeJob::FindTool(int number) const {
  for (int i = 0; i < toolCount; ++i) {
    if (tools[i].number == number) return &tools[i];
  }
  return nullptr;
}

int GcodeJob::IsNewToolNumber(int number) const { return FindTool(number) == nullptr ? 1 : 0; }

int GcodeJob::GetToolType(int number) const {
  const JobTool* tool = FindTool(number);
  return tool != nullptr ? tool->type : kToolApt7;
}

int GcodeJob::IsNewDcode(int number) const {
  for (int i = 0; i < dCount; ++i) {
    if (dCodes[i].number == number) return 0;
  }
  return 1;
}

int GcodeJob::IsNewHcode(int number) const {
  for (int i = 0; i < hCount; ++i) {
    if (hCodes[i].number == number) return 0;
  }
  return 1;
}

float GcodeJob::GetDcodeValue(int number) const {
  for (int i = 0; i < dCount; ++i) {
    if (dCodes[i].number == number) return dCodes[i].value;
  }
  return 0.0f;
}

float GcodeJob::GetHcodeValue(int number) const {
  for (int i = 0; i < hCount; ++i) {
    if (hCodes[i].number == number) return hCodes[i].value;
  }
  return 0.0f;
}
