// Loads a machine headless, as Machine > Load and Load tools do, so that a
// machine's files can be checked without the window: the model file, the
// machine data and axis files beside it, the setup's stock, fixture and
// tool slots, and the tools from the libraries. Writes the assembly dump
// and the session logs into the output directory.
//
//   machine_check [--out DIR] [--tools DIR] model.mdl [setup]
//
// Relative names in the files are taken from the model's directory, as
// the machine document does; the tools directory is "tools" in the
// directory the check starts in unless --tools names another. The exit
// status is 0 when the machine loaded and everything given could be read
// whole: the setup (an empty file, or one of no setup statement, is none),
// the tools directory's libraries, every axis file and the output
// directory, no field of the files read is damaged, no statement refused,
// no assembly left unjoined, every tool slot's assembly found and mounted
// and every file written was written whole; else 1, with each of these
// (the Error lines of the session log), with its file and line where it
// has one, on the standard error too. A file the check would write that is
// one it reads (by name or through a link) ends it at once with status 1,
// both named, nothing written.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_locations.h"
#include "foundation/regular_file.h"
#include "foundation/same_file.h"
#include "foundation/session_logs.h"
#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/machine_files.h"
#include "machine/machine_setup.h"
#include "machine/model_file.h"
#include "machine/tool_libraries.h"
#include "modeller/graphics_settings.h"

namespace {

struct Options {
  std::string out = ".";
  std::string tools;
  std::string model;
  std::string setup;
};

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if ((argument == "--out" || argument == "--tools") && i + 1 < argc) {
      (argument == "--out" ? options.out : options.tools) = argv[++i];
    } else if (argument.rfind("--", 0) == 0) {
      return false;
    } else if (options.model.empty()) {
      options.model = argument;
    } else if (options.setup.empty()) {
      options.setup = argument;
    } else {
      return false;
    }
  }
  return !options.model.empty();
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// Something given that could not be read: the session log and the
// standard error say so, and the check fails.
int unread = 0;
void ReportUnread(const std::string& text) {
  WriteOutputLog(("Error: " + text).c_str(), true);
  std::fprintf(stderr, "machine_check: %s\n", text.c_str());
  ++unread;
}

void StartLogs(const std::string& out) {
  OutputLog.SetName((out + "/session.log").c_str());
  ErrorLog.SetName((out + "/session.err").c_str());
  StartOutputLog();
  StartErrorLog();
  if (OutputLog.GetFile() == nullptr || ErrorLog.GetFile() == nullptr)
    ReportUnread("Unable to write the session logs in " + out + ": " +
                 (OutputLogFailed() ? OutputLogFailure() : ErrorLogFailure()));
}

// The files the check reads: the machine's, the setup and the tool
// libraries.
std::vector<RunFile> CheckInputs(const std::string& model, const std::string& setup) {
  std::vector<RunFile> inputs;
  for (const std::string& file : MachineFilesOf(model)) inputs.push_back({"machine file", file});
  inputs.push_back({"setup", setup});
  for (const std::string& file : ToolLibraryFiles()) inputs.push_back({"tool library", file});
  return inputs;
}

std::vector<RunFile> CheckOutputs(const std::string& out) {
  return {{"session log", out + "/session.log"}, {"error log", out + "/session.err"}, {"assembly dump", out + "/ASSM.DMP"}};
}

// A log that did not take everything written to it fails the check; the
// log itself cannot say so.
void EndLogs() {
  EndOutputLog();
  EndErrorLog();
  const auto check = [](bool failed, const std::string& reason, const TextFile& log) {
    if (!failed) return;
    std::fprintf(stderr, "machine_check: Unable to write %s: %s\n", log.GetName().Text(), reason.c_str());
    ++unread;
  };
  check(OutputLogFailed(), OutputLogFailure(), OutputLog);
  check(ErrorLogFailed(), ErrorLogFailure(), ErrorLog);
}

// The assembly dump, written whole or reported.
void WriteDump(Assembly& tree, const std::string& path) {
  // A named pipe would hold the check until something read it.
  if (const std::string kind = NotWritableInPlaceText(path); !kind.empty()) {
    ReportUnread("Unable to write " + path + ": " + kind);
    return;
  }
  std::FILE* dump = std::fopen(path.c_str(), "w");
  if (!dump) {
    ReportUnread("Unable to write " + path + ": " + std::strerror(errno));
    return;
  }
  tree.Dump(dump, 0, 0, 0);
  const bool written = std::fflush(dump) == 0 && !std::ferror(dump);
  const int error = errno;
  if (std::fclose(dump) != 0 || !written) ReportUnread("Unable to write " + path + ": " + std::strerror(written ? errno : error));
}

// Each damaged field of the files read and each error the load went on
// past, as the session log has them.
void ReportKept(const std::vector<std::string>& reports, int count, const char* more) {
  for (const std::string& report : reports) std::fprintf(stderr, "machine_check: %s\n", report.c_str());
  if (count > static_cast<int>(reports.size()))
    std::fprintf(stderr, "machine_check: and %d more %s\n", count - static_cast<int>(reports.size()), more);
  unread += count;
}

void ReportDamage() {
  ReportKept(FieldDamageReports(), FieldDamageCount(), "damaged fields");
  ReportKept(LoadErrorReports(), LoadErrorCount(), "load errors");
}

// The text file and the reason it cannot be read (binary data, say), or
// the file alone.
std::string FileWithReason(const std::string& path) {
  std::string reason;
  if (std::FILE* file = OpenRegularTextFile(path, "r", reason)) std::fclose(file);
  return reason.empty() ? path : path + ": " + reason;
}

// The setup's stock, fixture and tool slots; the slots come from the
// setup's program and take their tool assemblies from the setup.
void ApplySetup(MachineSetup& setup) {
  setup.ReadStockFixture(kStockAssembly);
  setup.ReadStockFixture(kFixtureAssembly);
  if (setup.machine && setup.machine->family.Contains("Turning")) {
    setup.LoadMachineTools();
  } else {
    setup.LoadProgramTools();
  }
  setup.ReadToolSlots();
}

// Mounts the tools: every station of a turning machine, the first slot's
// tool on a milling machine's spindle.
void MountTools(Machine& machine, MachineSetup& setup, ToolLibraries& libraries) {
  if (setup.toolSlots.IsEmpty()) return;
  for (const ToolSlot* slot : setup.toolSlots) {
    if (slot->assemblyName.Length() > 0 && !libraries.toolAssemblies.Find(slot->assemblyName))
      ReportLoadError("ToolSlot " + std::to_string(slot->number) + ": tool assembly " + slot->assemblyName.Text() +
                      " is not in the tool assembly library");
  }
  const std::int16_t result = machine.LoadTools(setup.toolSlots, setup.toolSlots.NumberAt(0), libraries);
  if (result < 0) ReportLoadError("Loading tools failed with " + std::to_string(result));
  for (const ToolSlot* slot : setup.toolSlots) {
    if (!slot->mounted) continue;
    WriteOutputLog(("Tool " + std::to_string(slot->number) + ": " + slot->mounted->name.Text() +
                    " mounted on " + slot->mounted->Owner()->name.Text())
                       .c_str(),
                   true);
  }
}

// One line per axis: its kind, travel and the assembly it drives.
void LogAxes(const Machine& machine) {
  for (ListNode* node = machine.axes.head; node; node = node->next) {
    const MachineAxis* axis = machine.axes.AxisOf(node);
    char line[400];
    std::snprintf(line, sizeof line, "Axis %s: %s, travel %g to %g, drives %s",
                  axis->name.Text(), axis->kind == MachineAxis::kRotary ? "rotary" : "linear",
                  axis->minTravel, axis->maxTravel,
                  axis->assembly ? axis->assembly->name.Text() : "nothing");
    WriteOutputLog(line, true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr, "usage: machine_check [--out DIR] [--tools DIR] model.mdl [setup]\n");
    return 2;
  }
  const std::string out = Absolute(options.out);
  const std::filesystem::path model(Absolute(options.model));
  const std::string setupPath = options.setup.empty() ? "" : Absolute(options.setup);
  InitFileLocations();
  SetDefaultGraphicsColors();
  if (!options.tools.empty()) ToolsDirectory = Absolute(options.tools).c_str();
  if (const std::string clash = OutputOverInput(CheckOutputs(out), CheckInputs(model.string(), setupPath));
      !clash.empty()) {
    std::fprintf(stderr, "machine_check: %s: nothing is written\n", clash.c_str());
    return 1;
  }
  StartLogs(out);
  std::error_code error;
  std::filesystem::current_path(model.parent_path(), error);

  Machine* loaded = nullptr;
  const std::int16_t data = LoadMachine(loaded);
  std::unique_ptr<Machine> machine(loaded);
  MachineSetup setup;
  setup.machine = machine.get();
  setup.machineFile = model.c_str();
  setup.setupFile.SetName(setupPath.c_str());
  const std::int16_t setupRead = setupPath.empty() ? 1 : setup.Read();
  if (setupRead == -1) ReportUnread("Unable to read setup file " + FileWithReason(setupPath));
  if (setupRead == -2) ReportUnread("Unable to read setup file " + setupPath + ": it holds no setup statement");
  WriteOutputLogSessionInfo(machine->name, setup.program.GetName());
  Assembly* root = nullptr;
  const std::int16_t read = ReadMachineModelFile(model.filename().c_str(), root);
  std::unique_ptr<Assembly> tree(root);
  if (tree) tree->AttachMachine(machine.get());
  LogAxes(*machine);
  if (!setupPath.empty()) ApplySetup(setup);
  ToolLibraries libraries;
  if (LoadToolLibraries(libraries) == -1) {
    // The libraries count when asked for or when the setup has tools to
    // mount from them.
    if (!options.tools.empty())
      ReportUnread("Tool libraries not available in " + options.tools);
    else if (!setup.toolSlots.IsEmpty())
      ReportUnread("Tool libraries not available in " + std::string(ToolsDirectory.Text()));
  } else if (tree) {
    MountTools(*machine, setup, libraries);
  }
  if (tree) WriteDump(*tree, out + "/ASSM.DMP");
  // The tree goes before the machine, whose axes it points to.
  tree.reset();
  if (read != 1) ReportUnread("Unable to read the machine model " + FileWithReason(model.string()));
  if (data != 1) ReportUnread("Unable to read the machine's data files in " + model.parent_path().string());
  ReportDamage();
  EndLogs();
  return unread == 0 ? 0 : 1;
}
