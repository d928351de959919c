// Runs one NC program headless, as the shell's Simulate > Start does, in
// one or more off-screen views: loads the program (and a box stock when
// one is given), enters simulation mode, runs it in turbo mode to the end,
// and writes the verification log, each view's final image as a bitmap and
// a checksum of each view's dexel grid.
//
// A G-code program or job file takes the window's road with the NC Job
// Data sheet confirmed unchanged: the job is filled from the job file (its
// stock and fixture records become the stock and fixtures) or from the
// program's tool words, and the program is converted into the CL file
// beside it: the verifier reads this run's conversion, which then takes
// the CL file's name (runs converting the same program side by side each
// verify their own; the last to convert leaves its CL file). A CL file of
// that name that the converter did not write (a CAM system's own) stays:
// the conversion takes the next free "NAME-2.cl" name and the run prints
// it. A job that names a machine
// (IntegratedMachineFile) runs on that machine beside the verifier; the
// machine's travel-limit and collision reports go to a file named after
// the verification log, PREFIX.err (PREFIX-2.err beside PREFIX-2.out).
//
//   kolbrane_run [--views top,iso] [--size WxH] [--stock x0,y0,z0,x1,y1,z1]
//                [--out PREFIX] [--true-color] [--run-time] [--show-tool]
//                [--motions N] [--controller FILE]
//                program.apt|program.inc|program.nc|job.job
//
// Exit status: 0 the run reached its end with stock to cut, and neither its
// verification log nor the G-code conversion (or the machine) reported a
// problem; 1 the log holds an error report, the program was read with
// errors, the run had no stock or reached its end without removing any of
// it, or the conversion reported a problem (its
// lines are printed) or could not write its log; 2 the run could not be
// made: an option is wrong (a number
// damaged or out of its bound is named), an input, the controller file or
// the verification log could not be opened, read or written, or an image
// could not be written. Images and the machine's error log are named after
// the run's log: PREFIX-top.bmp and PREFIX.err, or PREFIX-2-top.bmp and
// PREFIX-2.err when another run holds PREFIX.out.

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apt/process_line.h"
#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/quantity_bounds.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "foundation/bounded_line.h"
#include "foundation/decimal_number.h"
#include "foundation/file_locations.h"
#include "foundation/regular_file.h"
#include "foundation/replaced_file.h"
#include "foundation/same_file.h"
#include "foundation/session_logs.h"
#include "gcode/controller_config.h"
#include "gcode/current_job.h"
#include "gcode/gcode_emulator.h"
#include "gcode/gcode_job.h"
#include "gcode/job_confirmation.h"
#include "gcode/job_stock_fixture.h"
#include "graphics/color_map.h"
#include "graphics/dib_file.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_transfer.h"
#include "machine/assembly.h"
#include "machine/job_road.h"
#include "machine/machine.h"
#include "machine/machine_load.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "machine/run_inputs.h"
#include "settings/settings_store.h"
#include "modeller/graphics_settings.h"
#include "tools/offscreen_run.h"
#include "verify/run/cut_error_count.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"
#include "verify/solids/solids_fit.h"
#include "verify/solids/stock_commands.h"

namespace {

struct Options {
  std::vector<std::string> views{"top", "iso"};
  int width = 640, height = 480;
  std::vector<float> stock;  // six corner values, or none
  std::string out = "kolbrane_run";
  bool trueColor = false;
  bool runTime = false;
  bool showTool = false;
  int motionLimit = 0;  // 0: run to the end
  std::string controller;
  std::string program;
};

// Exit statuses.
constexpr int kRunClean = 0;
constexpr int kRunReportedErrors = 1;
constexpr int kRunInputUnread = 2;

// False, with the file and the reason printed, when there is a reason why
// the input cannot be read.
bool InputReadable(const std::string& path, const std::string& reason) {
  if (!reason.empty()) std::fprintf(stderr, "%s: cannot be read: %s\n", path.c_str(), reason.c_str());
  return reason.empty();
}

// False, with the file and the reason printed, when the verification log
// lost a line.
bool LogWritten() {
  const std::string& reason = VerificationLogError();
  if (!reason.empty())
    std::fprintf(stderr, "%s: the verification log cannot be written: %s\n", VerificationLogPath().c_str(),
                 reason.c_str());
  return reason.empty();
}

std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, separator);) items.push_back(item);
  return items;
}

// The separated numbers of an option's value, each a field within the
// bound; why not ("" when they are read).
std::string ParseNumbers(const std::string& text, char separator, std::size_t count, const QuantityBound& bound,
                         std::vector<double>& out) {
  out.clear();
  const std::vector<std::string> items = SplitList(text + separator, separator);
  if (items.size() != count) return std::to_string(count) + " values separated by '" + separator + "' are needed";
  for (const std::string& item : items) {
    double value = 0.0;
    if (const NumberFault fault = ReadDecimalField(item.c_str(), bound, value); fault != NumberFault::None)
      return "value " + std::to_string(out.size() + 1) + " \"" + item + "\": " + NumberFaultText(fault);
    out.push_back(value);
  }
  return {};
}

// A view's size in pixels and a count of motions (a stock corner is a
// coordinate).
constexpr QuantityBound kViewSizeBound{2, kMaxGridColumns > kMaxGridRows ? kMaxGridColumns : kMaxGridRows};
constexpr QuantityBound kMotionsBound{1, 2147483647.0};

// Reads the options; the reason they cannot be taken ("" when they are),
// "usage" when the reason is the usage itself.
std::string ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    std::vector<double> numbers;
    std::string problem;
    if (arg == "--views" && hasValue) {
      o.views = SplitList(argv[++i], ',');
    } else if (arg == "--size" && hasValue) {
      problem = ParseNumbers(argv[++i], 'x', 2, kViewSizeBound, numbers);
      if (problem.empty() && (numbers[0] != static_cast<int>(numbers[0]) || numbers[1] != static_cast<int>(numbers[1])))
        problem = "the sizes are whole numbers";
      if (problem.empty()) {
        o.width = static_cast<int>(numbers[0]);
        o.height = static_cast<int>(numbers[1]);
      }
    } else if (arg == "--stock" && hasValue) {
      problem = ParseNumbers(argv[++i], ',', 6, kNcCoordinateBound, numbers);
      o.stock.assign(numbers.begin(), numbers.end());
    } else if (arg == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (arg == "--true-color") {
      o.trueColor = true;
    } else if (arg == "--show-tool") {
      o.showTool = true;
    } else if (arg == "--motions" && hasValue) {
      long long motions = 0;
      const NumberFault fault = ReadIntegerField(argv[++i], kMotionsBound, motions);
      if (fault != NumberFault::None) problem = "\"" + std::string(argv[i]) + "\": " + NumberFaultText(fault);
      o.motionLimit = static_cast<int>(motions);
    } else if (arg == "--controller" && hasValue) {
      o.controller = argv[++i];
    } else if (arg == "--run-time") {
      o.runTime = true;
    } else if (arg.rfind("--", 0) != 0 && o.program.empty()) {
      o.program = arg;
    } else {
      return "usage";
    }
    if (!problem.empty()) return arg + " " + problem;
  }
  if (o.program.empty() || o.views.empty()) return "usage";
  if (o.width > kMaxGridColumns || o.height > kMaxGridRows)
    return "--size: at most " + std::to_string(kMaxGridColumns) + "x" + std::to_string(kMaxGridRows);
  return {};
}

// The input's kind by its extension, in any case.
enum class InputKind { kAptCl, kInc, kGcode, kJob };

// Whether the extension (".ngc") is one of the names G-code programs go by.
bool IsGcodeExtension(const std::string& extension) {
  std::stringstream names(kDefaultGcodeExtensions);
  for (std::string name; std::getline(names, name, ',');)
    if ("." + name == extension) return true;
  return false;
}

InputKind InputKindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".job") return InputKind::kJob;
  if (IsGcodeExtension(extension)) return InputKind::kGcode;
  if (extension == ".inc") return InputKind::kInc;
  return InputKind::kAptCl;
}

// The path's extension without its point: what the job and CL files
// beside the input replace.
std::string ExtensionOf(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return extension.empty() ? extension : extension.substr(1);
}

std::string WithoutExtension(const std::string& path) {
  return std::filesystem::path(path).replace_extension().string();
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// The files the run writes, by the names they take beside its log, which
// is base + ".out".
std::vector<RunFile> RunOutputs(const std::string& base, const Options& o, InputKind kind) {
  std::vector<RunFile> outputs{{"verification log", base + ".out"}};
  for (const std::string& view : o.views) outputs.push_back({"image", base + "-" + view + ".bmp"});
  if (kind != InputKind::kGcode && kind != InputKind::kJob) return outputs;
  // The CL file's own name is checked too: one that is an input is
  // refused, never passed over for the next name.
  const std::string beside = JobFilesBeside(o.program, ExtensionOf(o.program)).cl;
  outputs.push_back({"CL file", beside});
  if (const std::string cl = ConversionClPath(beside); cl != beside) outputs.push_back({"CL file", cl});
  outputs.push_back({"conversion log", Absolute(kConversionLogName)});
  outputs.push_back({"machine error log", base + ".err"});
  return outputs;
}

// Takes the run's log, by the name it finally has (PREFIX.out, or
// PREFIX-2.out while another run holds that one), and checks every file
// the run writes under that name against every file it reads. False, with
// the reason printed and nothing written, when the run cannot go on.
bool ClaimRunFiles(const Options& o, InputKind kind) {
  const std::vector<RunFile> inputs = RunInputFiles(o.program, o.controller, kind == InputKind::kJob);
  const std::string configured = o.out + ".out";
  // The names PREFIX gives while the log keeps its configured name.
  const auto outputsBeside = [&o, kind, &configured](const std::string& log) {
    return RunOutputs(log == configured ? o.out : WithoutExtension(log), o, kind);
  };
  std::string clash;
  std::string reason;
  if (!ClaimLogOffInputs(configured, outputsBeside, inputs, clash, reason).empty()) return true;
  if (clash.empty())
    std::fprintf(stderr, "%s: the verification log cannot be written: %s\n", configured.c_str(), reason.c_str());
  else
    std::fprintf(stderr, "kolbrane_run: %s: nothing is written\n", clash.c_str());
  return false;
}

// A machine loaded as the machine window loads it, from the machine's
// directory, on a new setup. The tree goes before the machine, whose axes
// it points to.
struct LoadedMachine {
  ~LoadedMachine() {
    DetachProgramRunner();
    tree.reset();
    machine.reset();
  }
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Assembly> tree;
};

// This run's files are named after its log, which no other run writes
// while this one holds it: "PREFIX-2.out" gives "PREFIX-2-top.bmp" and
// "PREFIX-2.err".
std::string RunFileBase() { return WithoutExtension(VerificationLogPath()); }

// The machine's reports go to errorLog. Why the machine did not load, ""
// when it did.
std::string LoadJobMachine(const std::string& model, const std::string& errorLog, LoadedMachine& loaded) {
  const std::filesystem::path file(Absolute(model));
  InitFileLocations();
  SetDefaultGraphicsColors();
  ErrorLog.SetName(errorLog.c_str());
  StartErrorLog();
  MachineFileDirectory = file.parent_path().c_str();
  if (chdir(file.parent_path().c_str()) != 0) return file.parent_path().string() + ": " + SystemErrorText(errno);
  switch (ReadMachineFiles(file.string(), loaded.tree, loaded.machine)) {
    case MachineLoad::kModelUnread: {
      const std::string problem = RegularFileProblem(file.string());
      return problem.empty() ? "no machine assembly comes from its model file" : problem;
    }
    case MachineLoad::kDataUnread:
      return "its machine.dat and axis files in " + file.parent_path().string() + " cannot be read";
    case MachineLoad::kDamaged:
      for (const std::string& report : FieldDamageReports()) std::fprintf(stderr, "%s\n", report.c_str());
      return "a field of its files is damaged";
    case MachineLoad::kLoaded:
      break;
  }
  // What machine_check refuses (a statement cut short, an assembly joined
  // to nothing, an axis file not read) is no machine to report travel on.
  if (LoadErrorCount() > 0) {
    for (const std::string& report : LoadErrorReports()) std::fprintf(stderr, "%s\n", report.c_str());
    loaded.tree.reset();
    loaded.machine.reset();
    return "its files are not read as written";
  }
  PutMachineOnNewSetup(loaded.machine.get(), file.string());
  return {};
}

// A G-code program or job on the window's road, with the NC Job Data
// sheet confirmed unchanged: converted and read by the verifier, or, for a
// job that names a machine, started on the machine, whose runner hands the
// verifier its lines as the run goes. The job's stock and fixtures come
// first among the solids. False, with the message printed, when the input
// could not be read; readErrors is set when the converted program has
// lines in error.
bool OpenGcodeInput(const Options& o, bool jobFile, GcodeJob& job, LoadedMachine& machine, bool& readErrors) {
  currentGcodeJob = &job;
  RecreateProgramRunner();
  NcProgramRunner& runner = *ProgramRunner();
  ClearPendingJobSolids();
  const std::string beside = JobFilesBeside(o.program, ExtensionOf(o.program)).cl;
  const std::string cl = ConversionClPath(beside);
  ncEngine.programPath = o.program;
  int result = FillJob(job, o.program, jobFile ? kJobKindJobFile : kJobKindProgram);
  if (result == 1) {
    // A controller the job names but that cannot be read would leave the
    // built-in one in its place without a word.
    if (job.controllerFile.empty())
      job.controllerFile = o.controller;
    else if (!InputReadable(job.controllerFile, ControllerConfig::FileProblem(job.controllerFile)))
      return false;
    ConfirmJobUnchanged(job);
    const std::string model = job.IntegratedMachinePath();
    // Loading the machine moves into its folder: the controller stays the
    // one named from where the run started.
    if (!model.empty()) job.controllerFile = Absolute(job.controllerFile);
    if (model.empty()) {
      runner.SetMode(kRunnerClOnly);
      // A CL file of that name that another system wrote stays.
      if (cl != beside) std::printf("CL file: %s (%s was not written by the G-code converter)\n", cl.c_str(), beside.c_str());
      result = ConvertJobProgram(cl);
      bool read = true;
      if (result == 1) result = ReadConvertedJobProgram(cl, read);
      readErrors = !read;
    } else if (!JobProgramReadable(job)) {
      // Checked before the machine is loaded, as a conversion checks it.
      result = kJobFileNotOpened;
    } else if (const std::string problem = LoadJobMachine(model, RunFileBase() + ".err", machine);
               !problem.empty()) {
      std::fprintf(stderr, "%s: the machine %s could not be loaded: %s\n", o.program.c_str(), model.c_str(),
                   problem.c_str());
      return false;
    } else if (!LoadJobKinematics(runner.Emulator(), job)) {
      result = kJobMachineNotRead;
    } else {
      runner.SetMode(kRunnerMachineAndCl);
      PutJobProgramOnSetup(*CurrentSetup, job);
      StartJobOnRunner(runner, CurrentSetup, job, true);
    }
  }
  if (result < 1) {
    std::fprintf(stderr, "%s\n", JobFailureText(result, o.program, job, cl).c_str());
    return false;
  }
  MovePendingJobSolidsToEngine();
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) SolidsBoundingBox(w);
  return true;
}

// Prints a log this run wrote; found tells whether a line begins with the
// text. Read only as a regular file and a line of at most kLogLineChars at
// a time. False, with the reason printed, when it cannot be read.
constexpr std::size_t kLogLineChars = 4096;
bool PrintLog(const char* title, const std::string& path, const std::string& start, bool& found) {
  std::string reason;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(path, "r", reason), &std::fclose);
  if (file == nullptr) {
    std::fprintf(stderr, "%s: the %s cannot be read: %s\n", path.c_str(), title, reason.c_str());
    return false;
  }
  std::printf("--- %s %s\n", title, path.c_str());
  for (std::string line; ReadBoundedLine(file.get(), line, kLogLineChars) != LineRead::kEnd;) {
    std::printf("%s\n", line.c_str());
    found = found || line.rfind(start, 0) == 0;
  }
  std::printf("---\n");
  return !std::ferror(file.get());
}

// The problems the G-code emulator reported for this program, printed with
// the lines it logged for them (in log, the conversion's log, unless the
// program ran block by block on a machine); true when there were any.
bool ReportConversionProblems(const GcodeEmulator& emulator, const std::string& program, const std::string& log) {
  const int problems = emulator.ProblemCount();
  if (problems == 0) return false;
  std::printf("--- conversion problems%s%s\n", log.empty() ? "" : " ", log.c_str());
  // A line in the controller's own words gets its file line in front.
  for (std::size_t i = 0; i < emulator.ProblemLines().size(); ++i) {
    const int fileLine = emulator.ProblemFileLines()[i];
    if (fileLine > 0) std::printf("file line %d: ", fileLine);
    std::printf("%s\n", emulator.ProblemLines()[i].c_str());
  }
  const std::string& logError = emulator.LogError();
  const int unlisted = problems - static_cast<int>(emulator.ProblemLines().size()) - (logError.empty() ? 0 : 1);
  if (unlisted > 0) std::printf("... and %d more\n", unlisted);
  std::printf("---\n");
  std::fprintf(stderr, "%s: the G-code conversion reported %d problem(s)\n", program.c_str(), problems);
  if (!logError.empty()) std::fprintf(stderr, "%s: cannot be written: %s\n", log.c_str(), logError.c_str());
  return true;
}

// A box stock from the options joins the program's solids, and the views
// are fitted to them again.
void AddStockFromOptions(const Options& o) {
  if (o.stock.empty()) return;
  ncEngine.currentSolidType = kNcSolidStock;
  std::copy(o.stock.begin(), o.stock.end(), ncEngine.boxCorners);
  NcCreateBox();
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) SolidsBoundingBox(w);
}

// FNV-1a over every segment of the grid, cell by cell.
std::uint64_t GridChecksum(const ViewGraphicsContext* view) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (std::size_t cell = 0; cell < view->cells.size(); ++cell)
    for (const Dexblock* s = view->cells[cell]; s != nullptr; s = s->next) {
      mix(&cell, sizeof cell);
      mix(&s->nearDepth, sizeof s->nearDepth);
      mix(&s->farDepth, sizeof s->farDepth);
      mix(&s->nearCode, sizeof s->nearCode);
      mix(&s->farCode, sizeof s->farCode);
    }
  return hash;
}

bool WriteViewImage(ViewGraphicsContext* view, const std::string& path) {
  const auto palette = ncEngine.colorModeInUse ? std::span<const std::uint32_t>{} : CurrentColorMap.Entries();
  NcDibHandle dib = BitmapToDIB(*view->bitmap, palette);
  std::string reason;
  const int result = SaveDIB(dib.get(), path, &reason);
  if (result != 0) std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.empty() ? DIBErrorText(result) : reason.c_str());
  return result == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (const std::string problem = ParseOptions(argc, argv, o); !problem.empty()) {
    if (problem != "usage") std::fprintf(stderr, "kolbrane_run: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: kolbrane_run [--views top,iso,front] [--size WxH] [--stock x0,y0,z0,x1,y1,z1]\n"
                 "                    [--out PREFIX] [--true-color] [--run-time] [--show-tool]\n"
                 "                    [--motions N] [--controller FILE]\n"
                 "                    program.apt|program.inc|program.nc|job.job\n"
                 "A G-code program or job runs as the window runs it with the NC Job Data sheet\n"
                 "confirmed unchanged; --controller names the controller file of a job without one.\n"
                 "Exit status: 0 the run ended with stock cut and without a problem reported; 1 no\n"
                 "stock, nothing cut, or the verification log (PREFIX.out, or the name it moved to), the\n"
                 "machine's error log or the G-code conversion reported a problem; 2 an option is wrong, or an input,\n"
                 "the controller file, a log or an image could not be opened, read or written.\n"
                 "Images and the machine's error log take the name of the log: PREFIX-VIEW.bmp\n"
                 "and PREFIX.err, or PREFIX-2-VIEW.bmp and PREFIX-2.err when another run\n"
                 "writes PREFIX.out.\n");
    return kRunInputUnread;
  }
  // Loading a machine changes to its directory: every name given stays
  // the file it named.
  o.program = Absolute(o.program);
  o.out = Absolute(o.out);
  if (!o.controller.empty()) o.controller = Absolute(o.controller);
  // A file-size limit fails a write, which is reported, instead of ending
  // the run.
  std::signal(SIGXFSZ, SIG_IGN);
  // A run stopped by a signal leaves no half-written CL file or PL.log.
  RemoveTemporaryFilesOnSignals();
  // Refused at once, never waited for: a named pipe, a device, a folder.
  if (!InputReadable(o.program, RegularFileProblem(o.program)) ||
      (!o.controller.empty() && !InputReadable(o.controller, ControllerConfig::FileProblem(o.controller))))
    return kRunInputUnread;
  const InputKind kind = InputKindOf(o.program);
  if (!ClaimRunFiles(o, kind)) return kRunInputUnread;
  StartOffscreenEngine(o.out + ".out", o.trueColor, o.runTime);
  if (!LogWritten()) return kRunInputUnread;
  std::vector<OffscreenView> views;
  ViewGraphicsContext** link = &ncEngine.viewList;
  for (const std::string& name : o.views) {
    views.push_back(MakeOffscreenView(name, o.width, o.height, o.showTool));
    if (views.back() == nullptr) {
      std::fprintf(stderr, "unknown view '%s'\n", name.c_str());
      return kRunInputUnread;
    }
    *link = views.back().get();
    link = &views.back()->next;
  }

  GcodeJob job;
  LoadedMachine machine;
  bool readErrors = false;
  if (kind == InputKind::kGcode || kind == InputKind::kJob) {
    if (!OpenGcodeInput(o, kind == InputKind::kJob, job, machine, readErrors)) return kRunInputUnread;
  } else {
    readErrors = !ReadProgramForVerifier(o.program, kind == InputKind::kInc ? kNcInputInc : kNcInputClText);
  }
  if (readErrors)
    std::fprintf(stderr, "%s: read with errors, see %s\n", o.program.c_str(), VerificationLogPath().c_str());
  AddStockFromOptions(o);
  // A run without stock verifies nothing, fixtures or not: it passes no
  // program.
  const bool noStock = !NcHasStockSolid();
  if (noStock) std::fprintf(stderr, "%s: no stock, nothing is cut; give one with --stock\n", o.program.c_str());
  NcSimMode();
  NcProgramRunner* runner = ProgramRunner();
  if (runner != nullptr && ncEngine.externalInput) {
    // As Simulate does: the verifier reads the runner's lines from the
    // program's start again, the machine from its zero.
    ResetToolpathInput();
    runner->Restart();
  }
  RunOffscreen(o.motionLimit);
  const bool conversionProblems =
      runner != nullptr && ReportConversionProblems(runner->Emulator(), o.program,
                                                    machine.machine ? "" : Absolute(kConversionLogName));
  // A run whose path lies wholly off the stock verified nothing either.
  const bool nothingCut = RunEndedWithNothingCut();
  if (nothingCut)
    std::fprintf(stderr, "%s: no motion removed material from the stock; check the work offset, the tool lengths, "
                 "the units and the stock\n", o.program.c_str());
  bool reported = readErrors || conversionProblems || noStock || nothingCut;
  // The machine's runner reads the program as the run goes: one it could
  // not read to its end was not verified.
  if (runner != nullptr && !runner->Emulator().InputError().empty()) {
    std::fprintf(stderr, "%s: the program could not be read to its end: %s\n", o.program.c_str(),
                 runner->Emulator().InputError().c_str());
    return kRunInputUnread;
  }

  int failures = 0;
  for (std::size_t n = 0; n < views.size(); ++n) {
    const std::string image = RunFileBase() + "-" + o.views[n] + ".bmp";
    if (WriteViewImage(views[n].get(), image))
      std::printf("image: %s\n", image.c_str());
    else
      ++failures;
    std::printf("grid checksum %s: %016llx\n", o.views[n].c_str(),
                static_cast<unsigned long long>(GridChecksum(views[n].get())));
  }
  CloseLogFile();
  // Read back under this run's lock: no other run empties or writes it.
  std::printf("log: %s\n", VerificationLogPath().c_str());
  bool logsRead = LogWritten() && PrintLog("verification log", VerificationLogPath(), "Error", reported);
  if (machine.machine) {
    EndErrorLog();
    // The machine's reports are the log's indented lines.
    logsRead = PrintLog("machine error log", ErrorLog.GetName().Text(), "\t", reported) && logsRead;
  }
  views.clear();
  InitReaderTables();
  DeleteProgramRunner();
  currentGcodeJob = nullptr;
  if (!logsRead || failures > 0) return kRunInputUnread;
  return reported ? kRunReportedErrors : kRunClean;
}
