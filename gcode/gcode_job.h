// GcodeJob: everything a G-code run needs besides the program text: the
// program, controller and machine files, the tools, the D and H offset
// tables, fixture offsets G54 to G59, reference locations, conversion
// options and the stock and fixture lines. Kept in ".job" files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/vector3.h"
#include "gcode/job_tool.h"

inline constexpr int kJobTools = 200;
inline constexpr int kJobOffsets = 200;
inline constexpr int kJobStockLines = 50;
// The numbers of a record are its words between blanks, commas and
// parentheses: "1,5" is two numbers and "(1)" is 1, as in every data file
// of the system.
inline constexpr const char* kJobNumberSeparators = " \t\n,()";
// The axes a job's machine may have, as the NC Job Data sheet offers them.
inline constexpr QuantityBound kJobAxesBound{2.0, 6.0};

enum UnitConversion : std::int32_t { MetricToInch = 0, InchToMetric = 1, NoConversion = 2 };
enum SettingWcs : std::int32_t { NoProcess = 0, NoProcessBeforeTC = 1, ProcessAlways = 2 };

struct JobOffset {
  std::int32_t number = 0;
  float value = 0.0f;
};

enum JobProgramUnit : std::int32_t { kJobUnitUnknown = -1, kJobUnitInch = 0, kJobUnitMillimetre = 1 };

class GcodeJob {
 public:
  GcodeJob();

  void Reset();
  // 1 when read to its end, -1 when the file cannot be opened (FileError
  // tells why; a file that is not a regular file is not opened), -2, with
  // the line and the reason in FileError, at a line too long for a job
  // file, at a record whose numbers cannot be taken (no number, text after
  // it, outside its quantity's bound, more values than the record has), at
  // a cylinder record no solid can be built from, at more records than the
  // job holds, and for a file without any job record.
  int Read(const std::string& path);
  // 1, or -1 when the file cannot be written (FileError tells why). The old
  // file is replaced only by a complete new one. The job is from then on
  // the one at path, its program named as ProgramNameFor gives it.
  int Write(const std::string& path);
  // The system's reason for the last failed Read or Write.
  const std::string& FileError() const { return fileError_; }
  // Refuses the job read with the reason (its solids could not be built).
  void SetFileError(const std::string& reason) { fileError_ = reason; }
  // Resets the job and fills its tools, D and H tables and the M06 habit
  // from a G-code program. 1 read to the end, -1 not opened, -2 stopped.
  int ScanProgramTools(const std::string& path);

  int IsNewToolNumber(int number) const;
  int GetToolType(int number) const;
  int IsNewDcode(int number) const;
  int IsNewHcode(int number) const;
  float GetDcodeValue(int number) const;
  // The length of H offset number, 0 when the table has no such entry.
  float GetHcodeValue(int number) const;
  // The first tool slot in use with that number, or null.
  const JobTool* FindTool(int number) const;

  std::string GetJobFileName() const { return fileName; }
  std::string GetJobGcodeFile() const { return gcodeFile; }
  // A file the job names: a relative name is found beside the job file,
  // wherever the run started, so that a file of that name in the current
  // directory is never taken for it. A job filled from a program has no
  // folder of its own: its names are as given.
  std::string PathBesideJob(const std::string& name) const;
  // The program to read: a relative name is the job's own folder's, or,
  // when no such file is there and the directory current when the job was
  // read holds one, that directory's, by its whole path (loading the job's
  // machine moves into the machine's folder). A job filled from a program
  // has no folder of its own: its name is as given.
  std::string ProgramPath() const;
  // The program as a job file at jobPath names it, so that the job opens
  // from wherever it is saved: a name the job holds absolute stays so, a
  // relative one is given from jobPath's folder when the program lies in
  // it or below, and absolute otherwise.
  std::string ProgramNameFor(const std::string& jobPath) const;
  // The machine to load, found as PathBesideJob does.
  std::string IntegratedMachinePath() const { return PathBesideJob(integratedMachineFile); }
  std::string GetJobIntegratedMachineFile() const { return integratedMachineFile; }
  void SetJobMachineFile(const std::string& name) { machineFile = name; }
  // Appends a stock or fixture line; false when the table is full.
  bool AddStockLine(const std::string& line);

  std::string fileName;
  std::string jobFileName;
  std::string gcodeFile;
  std::string controllerName;
  std::string controllerFile;
  // The job named no controller file and the standard one stands for it
  // (by whatever path it is found), which the built-in ISO controller
  // replaces when it is absent. A controller chosen for the job clears it.
  bool standardController = false;
  std::string machineFile;
  std::string machineName;
  std::int32_t toolCount = 0;
  JobTool tools[kJobTools];
  std::uint8_t useM06 = 0;
  float refLocation[3] = {};
  float refLocation2[3] = {};
  std::int32_t useDecimals = 1;
  float scaleFactor = 1000.0f;
  std::int32_t useG90G91 = 0;
  std::int32_t dCount = 0;
  JobOffset dCodes[kJobOffsets];
  std::int32_t hCount = 0;
  JobOffset hCodes[kJobOffsets];
  Vector3 fixtureOffsets[6];
  std::int32_t unitConversion = NoConversion;
  std::int32_t settingWcs = ProcessAlways;
  std::uint8_t showToolWithRotaryTable = 1;
  std::int16_t numberOfAxes = 3;
  std::int32_t operation = 0;
  std::uint16_t stockLineCount = 0;
  std::string stockLines[kJobStockLines];
  std::string integratedMachineFile;
  // The unit the program states first as its scan finds it (G20 inch,
  // G21 millimetres), kJobUnitUnknown when it states none or the job was
  // read from a job file: the unit its tools are given in.
  std::int32_t programUnit = kJobUnitUnknown;

 private:
  // A line of a job file: of no key the job knows, read, or refused with
  // the problem.
  enum class JobLine { kOther, kRead, kRefused };

  std::string fileError_;
  // The current directory when the job was read.
  std::filesystem::path readFolder_;
  JobLine ReadLine(const std::string& line, std::string& problem);
  std::string ReadOffsetLine(const std::vector<std::string>& words, bool radius);
  std::string ReadFixtureOffset(const std::vector<std::string>& pieces);
  void ScanLine(const std::string& line);
  // False when the table is full.
  bool AddOffset(JobOffset* table, std::int32_t& count, int number, float value);
};
