#include "gcode/gcode_job.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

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

void ReadPoint(const std::vector<std::string>& words, float (&point)[3]) {
  for (int i = 0; i < 3; ++i) {
    point[i] = words.size() == 4 ? LeadingFloat(words[i + 1]) : 0.0f;
  }
}

int ZeroOrOne(const std::string& word) { return LeadingInteger(word) > 0 ? 1 : 0; }

// The numbers of a stock or fixture record after its key: a box's two
// corners, or a cylinder's base point, axis and radius (a length). Numbers
// the record lacks count as 0.
std::string StockRecordProblem(const std::vector<std::string>& words, bool box) {
  const std::size_t count = box ? 6 : 7;
  for (std::size_t n = 1; n <= count && n < words.size(); ++n) {
    float value = 0.0f;
    const std::string problem = ReadRecordNumber(words[n], !box && n == 7, value);
    if (!problem.empty()) return "value " + std::to_string(n) + " " + problem;
  }
  return {};
}

}  // namespace

GcodeJob::GcodeJob() { Reset(); }

void GcodeJob::Reset() {
  fileName.clear();
  jobFileName.clear();
  gcodeFile.clear();
  controllerName.clear();
  controllerFile.clear();
  machineFile.clear();
  machineName.clear();
  toolCount = 0;
  for (JobTool& tool : tools) {
    tool.number = 0;
    tool.secondNumber = 0;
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

  struct TextKey {
    const char* name;
    std::string* field;
  };
  const TextKey textKeys[] = {{"Gcodefile", &gcodeFile},         {"ControllerName", &controllerName},
                              {"ControllerFile", &controllerFile}, {"MachineFile", &machineFile},
                              {"IntegratedMachineFile", &integratedMachineFile}, {"MachineName", &machineName}};
  for (const TextKey& textKey : textKeys) {
    if (EqualsNoCase(key, textKey.name)) {
      *textKey.field = value;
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
    numberOfAxes = static_cast<std::int16_t>(LeadingInteger(value));
  } else if (EqualsNoCase(key, "RefLocation")) {
    ReadPoint(words, refLocation);
  } else if (EqualsNoCase(key, "RefLocation2")) {
    ReadPoint(words, refLocation2);
  } else if (EqualsNoCase(key, "UseDecimals")) {
    useDecimals = ZeroOrOne(value);
  } else if (EqualsNoCase(key, "UseG90G91")) {
    useG90G91 = ZeroOrOne(value);
  } else if (EqualsNoCase(key, "ScaleFactor")) {
    const float factor = LeadingFloat(value);
    scaleFactor = factor < 0.0f ? 1000.0f : factor;
  } else if (EqualsNoCase(key, "Tool")) {
    if (toolCount >= kJobTools) {
      problem = "more than " + std::to_string(kJobTools) + " tools";
    } else {
      problem = ReadToolLine(tools[toolCount], pieces.size() > 1 ? pieces[1] : std::string(), line);
      ++toolCount;
    }
  } else if (EqualsNoCase(key, "Dcode") || EqualsNoCase(key, "Hcode")) {
    problem = ReadOffsetLine(words, EqualsNoCase(key, "Dcode"));
  } else if (EqualsNoCase(key, "FixOffset")) {
    if (pieces.size() < 2 || pieces[1].size() < 2) return JobLine::kRead;
    const int g = LeadingInteger(pieces[1].substr(1));
    if (g < 54 || g > 59) return JobLine::kRead;
    Vector3& offset = fixtureOffsets[g - 54];
    if (pieces.size() > 3) {
      offset.x = LeadingFloat(pieces[2]);
      offset.y = LeadingFloat(pieces[3]);
    }
    if (pieces.size() > 4) offset.z = LeadingFloat(pieces[4]);
  } else if (EqualsNoCase(key, "StockBox") || EqualsNoCase(key, "FixtureBox") ||
             EqualsNoCase(key, "StockCylinder") || EqualsNoCase(key, "FixtureCylinder")) {
    problem = StockRecordProblem(words, EqualsNoCase(key, "StockBox") || EqualsNoCase(key, "FixtureBox"));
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

// "Dcode" (a radius, never negative) or "Hcode" (a length offset of either
// sign): the offset number, then its value.
std::string GcodeJob::ReadOffsetLine(const std::vector<std::string>& words, bool radius) {
  float number = 0.0f, offset = 0.0f;
  if (words.size() > 1) {
    if (std::string problem = ReadRecordNumber(words[1], false, number); !problem.empty()) return "number " + problem;
  }
  if (words.size() > 2) {
    if (std::string problem = ReadRecordNumber(words[2], radius, offset); !problem.empty()) return "value " + problem;
  }
  const int code = words.size() > 1 ? LeadingInteger(words[1]) : 0;
  if (AddOffset(radius ? dCodes : hCodes, radius ? dCount : hCount, code, offset)) return {};
  return "more than " + std::to_string(kJobOffsets) + " offsets";
}

std::string GcodeJob::PathBesideJob(const std::string& name) const {
  // Looked for without opening: a named pipe would wait for a writer.
  const auto exists = [](const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
  };
  const std::filesystem::path named(name);
  if (named.empty() || named.is_absolute() || exists(named)) return name;
  const std::filesystem::path beside = std::filesystem::path(jobFileName).parent_path() / named;
  return exists(beside) ? beside.string() : name;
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
  jobFileName = path;
  fileError_.clear();
  ReplacedFile replaced(path);
  std::FILE* f = replaced.Open();
  if (f == nullptr) {
    fileError_ = replaced.Error();
    return -1;
  }
  std::fprintf(f, "// Job File generated by Pelmora/Quorvane\n\n");
  std::fprintf(f, "ControllerFile\t%s\n", controllerFile.c_str());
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
