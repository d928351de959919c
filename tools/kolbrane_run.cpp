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
// beside it, which the verifier reads. A job that names a machine
// (IntegratedMachineFile) runs on that machine beside the verifier; the
// machine's travel-limit and collision reports go to session.err beside
// the verification log.
//
//   kolbrane_run [--views top,iso] [--size WxH] [--stock x0,y0,z0,x1,y1,z1]
//                [--out PREFIX] [--true-color] [--run-time] [--show-tool]
//                [--motions N] [--controller FILE]
//                program.apt|program.inc|program.nc|job.job
//
// Exit status: 0 the run reached its end without error reports, 1 errors
// were reported, 2 the input could not be read.

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apt/process_line.h"
#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"
#include "foundation/file_locations.h"
#include "foundation/session_logs.h"
#include "gcode/current_job.h"
#include "gcode/gcode_job.h"
#include "gcode/job_confirmation.h"
#include "gcode/job_stock_fixture.h"
#include "graphics/color_map.h"
#include "graphics/dib_file.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_transfer.h"
#include "graphics/placeholder_text.h"
#include "machine/assembly.h"
#include "machine/job_road.h"
#include "machine/machine.h"
#include "machine/machine_load.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "modeller/graphics_settings.h"
#include "resources/string_table.h"
#include "tools/offscreen_run.h"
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

std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, separator);) items.push_back(item);
  return items;
}

bool ParseNumbers(const std::string& text, char separator, std::size_t count, std::vector<float>& out) {
  out.clear();
  for (const std::string& item : SplitList(text, separator)) {
    char* end = nullptr;
    const float value = std::strtof(item.c_str(), &end);
    if (item.empty() || *end != '\0') return false;
    out.push_back(value);
  }
  return out.size() == count;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    std::vector<float> numbers;
    if (arg == "--views" && hasValue) {
      o.views = SplitList(argv[++i], ',');
    } else if (arg == "--size" && hasValue && ParseNumbers(argv[++i], 'x', 2, numbers)) {
      o.width = static_cast<int>(numbers[0]);
      o.height = static_cast<int>(numbers[1]);
    } else if (arg == "--stock" && hasValue && ParseNumbers(argv[++i], ',', 6, numbers)) {
      o.stock = numbers;
    } else if (arg == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (arg == "--true-color") {
      o.trueColor = true;
    } else if (arg == "--show-tool") {
      o.showTool = true;
    } else if (arg == "--motions" && hasValue && ParseNumbers(argv[++i], ',', 1, numbers) && numbers[0] >= 1) {
      o.motionLimit = static_cast<int>(numbers[0]);
    } else if (arg == "--controller" && hasValue) {
      o.controller = argv[++i];
    } else if (arg == "--run-time") {
      o.runTime = true;
    } else if (arg.rfind("--", 0) != 0 && o.program.empty()) {
      o.program = arg;
    } else {
      return false;
    }
  }
  return !o.program.empty() && !o.views.empty() && o.width > 1 && o.height > 1 &&
         o.width <= kMaxGridColumns && o.height <= kMaxGridRows;
}

// The input's kind by its extension, in any case.
enum class InputKind { kAptCl, kInc, kGcode, kJob };

InputKind InputKindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".job") return InputKind::kJob;
  if (extension == ".nc") return InputKind::kGcode;
  if (extension == ".inc") return InputKind::kInc;
  return InputKind::kAptCl;
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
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

// The machine's error log is session.err in errorLogDir.
bool LoadJobMachine(const std::string& model, const std::string& errorLogDir, LoadedMachine& loaded) {
  const std::filesystem::path file(Absolute(model));
  InitFileLocations();
  SetDefaultGraphicsColors();
  ErrorLog.SetName((errorLogDir + "/session.err").c_str());
  StartErrorLog();
  MachineFileDirectory = file.parent_path().c_str();
  if (chdir(file.parent_path().c_str()) != 0 ||
      ReadMachineFiles(file.string(), loaded.tree, loaded.machine) != MachineLoad::kLoaded)
    return false;
  PutMachineOnNewSetup(loaded.machine.get(), file.string());
  return true;
}

// The window's message for a job that could not be filled or converted.
std::string JobFailureText(int result, const std::string& path, const GcodeJob& job, const std::string& clPath) {
  switch (result) {
    case kJobNotOpened:
      return FillPlaceholder(LookupString(IDS_JOB_NOT_OPENED), path);
    case kJobParsingFailure:
      return FillPlaceholder(LookupString(IDS_JOB_PARSING_FAILURE), path);
    case kJobFileNotOpened:
      return FillPlaceholder(LookupString(IDS_JOB_FILE_NOT_OPENED), job.GetJobFileName());
    case kJobFileNotCreated:
      return FillPlaceholder(LookupString(IDS_JOB_FILE_NOT_CREATED), clPath);
    default:
      return "Error: the job was not opened";
  }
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
  const JobFiles files = JobFilesBeside(o.program, jobFile ? "job" : "nc");
  ncEngine.programPath = o.program;
  int result = FillJob(job, o.program, jobFile ? kJobKindJobFile : kJobKindProgram);
  if (result == 1) {
    if (job.controllerFile.empty()) job.controllerFile = o.controller;
    ConfirmJobUnchanged(job);
    const std::string model = job.IntegratedMachinePath();
    if (model.empty()) {
      runner.SetMode(kRunnerClOnly);
      result = ConvertJobProgram(files.cl);
      if (result == 1 && !ReadProgramForVerifier(files.cl, kNcInputClText)) readErrors = true;
    } else if (!LoadJobMachine(model, std::filesystem::path(o.out).parent_path().string(), machine)) {
      std::fprintf(stderr, "%s: the machine %s could not be loaded\n", o.program.c_str(), model.c_str());
      return false;
    } else {
      runner.SetMode(kRunnerMachineAndCl);
      PutJobProgramOnSetup(*CurrentSetup, job);
      StartJobOnRunner(runner, CurrentSetup, job, true);
    }
  }
  if (result < 1) {
    std::fprintf(stderr, "%s\n", JobFailureText(result, o.program, job, files.cl).c_str());
    return false;
  }
  MovePendingJobSolidsToEngine();
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) SolidsBoundingBox(w);
  return true;
}

// Whether any line of the file begins with the text.
bool HasLineStartingWith(const std::string& path, const std::string& start) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

void PrintFile(const char* title, const std::string& path) {
  std::ifstream file(path);
  std::printf("--- %s %s\n", title, path.c_str());
  for (std::string line; std::getline(file, line);) std::printf("%s\n", line.c_str());
  std::printf("---\n");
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
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: kolbrane_run [--views top,iso,front] [--size WxH] [--stock x0,y0,z0,x1,y1,z1]\n"
                 "                    [--out PREFIX] [--true-color] [--run-time] [--show-tool]\n"
                 "                    [--motions N] [--controller FILE]\n"
                 "                    program.apt|program.inc|program.nc|job.job\n"
                 "A G-code program or job runs as the window runs it with the NC Job Data sheet\n"
                 "confirmed unchanged; --controller names the controller file of a job without one.\n"
                 "Exit status: 0 the run ended without error reports, 1 errors were reported\n"
                 "(in PREFIX.out, or the machine's in session.err beside it), 2 the input could\n"
                 "not be read.\n");
    return kRunInputUnread;
  }
  // Loading a machine changes to its directory: every name given stays
  // the file it named.
  o.program = Absolute(o.program);
  o.out = Absolute(o.out);
  if (!o.controller.empty()) o.controller = Absolute(o.controller);
  if (!std::ifstream(o.program).is_open()) {
    std::fprintf(stderr, "%s: cannot be read\n", o.program.c_str());
    return kRunInputUnread;
  }
  StartOffscreenEngine(o.out + ".out", o.trueColor, o.runTime);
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
  const InputKind kind = InputKindOf(o.program);
  if (kind == InputKind::kGcode || kind == InputKind::kJob) {
    if (!OpenGcodeInput(o, kind == InputKind::kJob, job, machine, readErrors)) return kRunInputUnread;
  } else {
    readErrors = !ReadProgramForVerifier(o.program, kind == InputKind::kInc ? kNcInputInc : kNcInputClText);
  }
  if (readErrors)
    std::fprintf(stderr, "%s: read with errors, see %s\n", o.program.c_str(), ncEngine.settings.LogFile.c_str());
  AddStockFromOptions(o);
  if (ncEngine.solids == nullptr)
    std::fprintf(stderr, "%s: no stock, nothing is cut; give one with --stock\n", o.program.c_str());
  NcSimMode();
  NcProgramRunner* runner = ProgramRunner();
  if (runner != nullptr && ncEngine.externalInput) {
    // As Simulate does: the verifier reads the runner's lines from the
    // program's start again, the machine from its zero.
    ResetToolpathInput();
    runner->Restart();
  }
  RunOffscreen(o.motionLimit);

  int failures = 0;
  for (std::size_t n = 0; n < views.size(); ++n) {
    const std::string image = o.out + "-" + o.views[n] + ".bmp";
    if (WriteViewImage(views[n].get(), image))
      std::printf("image: %s\n", image.c_str());
    else
      ++failures;
    std::printf("grid checksum %s: %016llx\n", o.views[n].c_str(),
                static_cast<unsigned long long>(GridChecksum(views[n].get())));
  }
  CloseLogFile();
  std::printf("log: %s\n", ncEngine.settings.LogFile.c_str());
  PrintFile("verification log", ncEngine.settings.LogFile);
  bool reported = readErrors || HasLineStartingWith(ncEngine.settings.LogFile, "Error");
  if (machine.machine) {
    EndErrorLog();
    const std::string machineLog = ErrorLog.GetName().Text();
    PrintFile("machine error log", machineLog);
    // The machine's reports are the log's indented lines.
    reported = reported || HasLineStartingWith(machineLog, "\t");
  }
  views.clear();
  InitReaderTables();
  DeleteProgramRunner();
  currentGcodeJob = nullptr;
  return reported || failures > 0 ? kRunReportedErrors : kRunClean;
}
