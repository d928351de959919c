#include "app/kolbrane_app.h"

#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <QMainWindow>

#include "app/app_message.h"
#include "app/app_version.h"
#include "app/command_line.h"
#include "app/command_rules.h"
#include "app/file_command_extension.h"
#include "app/machine_document.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/open_file_filter.h"
#include "app/page_setup.h"
#include "app/page_setup_window.h"
#include "app/program_content_check.h"
#include "app/program_extension.h"
#include "app/run_logs.h"
#include "app/shell_host_services.h"
#include "app/text_view_settings.h"
#include "app/verification_document.h"
#include "apt/process_line.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/verification_log.h"
#include "foundation/replaced_file.h"
#include "graphics/message_box.h"
#include "graphics/placeholder_text.h"
#include "machine/simulator_session.h"
#include "platform/file_dialog.h"
#include "platform/single_instance.h"
#include "resources/string_table.h"
#include "settings/ini_file.h"
#include "settings/settings_store.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/engine_init.h"
#include "verify/run/run_commands.h"

namespace {

std::string FrameTitle() { return std::string("Kolbrane V") + kKolbraneVersion; }
constexpr std::size_t kAboutTextLimit = 80;

// Numbers are read and written in "C" everywhere; only character types and
// messages follow the user's locale.
void SetProcessLocale() {
  std::setlocale(LC_ALL, "C");
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
}

// One running copy per user and profile.
std::string InstanceName() {
  return "kolbrane-" + std::to_string(getuid()) + "-" + std::to_string(std::hash<std::string>{}(ProfilePath()));
}

void SetAboutMenuText(NcMainFrame& frame) {
  const std::string text = frame.MenuItemText(kCmdAbout).substr(0, kAboutTextLimit);
  char about[kAboutTextLimit + 16];
  std::snprintf(about, sizeof about, "%s Kolbrane...", text.c_str());
  frame.SetMenuItemText(kCmdAbout, about);
}

}  // namespace

KolbraneApp* KolbraneApplication() { return dynamic_cast<KolbraneApp*>(PlatformApplication::Current()); }

KolbraneApp::KolbraneApp(std::vector<std::string> arguments, std::string programFolder)
    : PlatformApplication(std::move(arguments)), programFolder_(std::move(programFolder)) {
  SetProcessLocale();
}

KolbraneApp::~KolbraneApp() {
  mainFrame_.reset();
  templates_.clear();
  // A start that handed its command line over installed none.
  if (hostServices_) SetNcHost(nullptr);
}

bool KolbraneApp::InitInstance() {
  if (ActivateRunningInstance()) return false;
  // A run stopped by a signal leaves no half-written CL file or PL.log.
  RemoveTemporaryFilesOnSignals();
  SelectLanguageResourceDll();
  InstallHostServices();
  NcResetEngine();
  SystemDefaults settings = ncEngine.settings;
  const std::string refusedProfile = ReadSystemDefaults(settings);
  NcStoreSettings(settings);
  if (!refusedProfile.empty()) ShowAppMessage(refusedProfile, kMbIconExclamation);
  ApplyLoadedSettings();
  // Read before the frame is made, which hides its bars for "-NOBARS", and
  // before the log's first line: a run's logs are checked first.
  ParseCommandLineSwitches();
  std::string runErrorLog;
  if (runRequest_ && !ClaimRunLogs(runErrorLog)) return false;
  NcSetOption(NcOption::kMultiAxis, true);
  EngineInit();
  InitReaderTables();
  if (!StartSimulatorSession(runErrorLog)) return false;
  simulationSession_ = 1;
  recentFiles_.Load();
  LoadTextViewSettings();
  PageSetup().LoadSettings();
  templates_ = MakeDocumentTemplates();

  mainFrame_ = std::make_unique<NcMainFrame>();
  mainFrame_->Commands().Add(kCmdFileOpen, [this] { OnFileOpen(); }, EnableAtRest);
  mainFrame_->Commands().Add(kCmdPageSetup, [] { OnFilePageSetup(); });
  RouteRecentFileCommands();
  SetMainWindow(mainFrame_.get());
  if (!mainFrame_->CreateFrame(FrameTitle(), MainFrameMenu())) return false;

  UpdateRecentFileMenu();
  Template(kVerifyTemplate)->OpenDocumentFile("");
  OpenCommandLineFile();
  SetAboutMenuText(*mainFrame_);
  mainFrame_->DragAcceptFiles(true);
  // Shown before the child windows are laid out, so that the child area
  // has its size; nothing is painted before the message loop runs.
  mainFrame_->ShowWindow(ShowCommand::kNormal);
  mainFrame_->TileVertically();
  if (!NoBars()) {
    mainFrame_->OnControlPanel();
    mainFrame_->LayoutStartupWindows();
  }
  // A machine named on the command line comes up beside the first view.
  if (mainFrame_->MachineDocument() != nullptr) mainFrame_->LayoutSimulationWindows();
  splashStart_ = std::chrono::steady_clock::now();
  if (!mainFrame_->IsIconic() && ShowSplashDialog(splash_, mainFrame_->Window(), programFolder_)) splash_.Show();
  return true;
}

namespace {

constexpr auto kLongestSplash = std::chrono::milliseconds(250000);

}  // namespace

void KolbraneApp::CloseSplash() {
  splash_.Destroy();
  if (!mainFrame_) return;
  mainFrame_->Window().update();
  mainFrame_->ActivateVerifyView();
}

bool KolbraneApp::OnIdle(int count) {
  if (splash_.Exists() && std::chrono::steady_clock::now() - splashStart_ > kLongestSplash) CloseSplash();
  return PlatformApplication::OnIdle(count);
}

bool KolbraneApp::PreTranslateMessage(const PlatformMessage& message) {
  const bool consumed = PlatformApplication::PreTranslateMessage(message);
  // Every message pre-translated is a key or a mouse button.
  if (splash_.Exists()) CloseSplash();
  return consumed;
}

void KolbraneApp::InstallHostServices() {
  hostServices_ = std::make_unique<ShellHostServices>();
  SetNcHost(hostServices_.get());
}

void KolbraneApp::ParseCommandLineSwitches() {
  const CommandLineSwitches switches = ::ParseCommandLineSwitches(Arguments());
  runRequest_ = switches.runRequest;
  noBars_ = switches.noBars;
  commandLineFile_ = switches.fileName;
}

bool KolbraneApp::ClaimRunLogs(std::string& errorLog) {
  std::string clash;
  errorLog = ::ClaimRunLogs(ncEngine.settings.LogFile, CommandLineRunInputs(commandLineFile_), clash);
  if (clash.empty()) return true;
  ShowAppMessage(FormatMessageText(IDS_RUN_LOG_OVER_INPUT, clash.c_str()), kMbIconStop);
  return false;
}

void KolbraneApp::OpenCommandLineFile() {
  if (commandLineFile_.empty()) return;
  // With "-RUN" the document starts the run once the file has been read.
  OpenDocumentFile(commandLineFile_);
  mainFrame_->ActivateVerifyView();
}

int KolbraneApp::ExitInstance() {
  // A recording under way is put in place of its file.
  if (PlaybackRecordingOpen()) {
    NcSetRecording(false);
    WritePlaybackFile();
  }
  SaveTextViewSettings();
  PageSetup().SaveSettings();
  EngineShutdown();
  if (simulationSession_) EndSimulatorSession();
  CloseLogFile();
  return 0;
}

PlatformDocTemplate* KolbraneApp::Template(DocumentTemplateIndex index) const {
  return index < static_cast<int>(templates_.size()) ? templates_[static_cast<std::size_t>(index)].get() : nullptr;
}

void KolbraneApp::RouteRecentFileCommands() {
  for (int index = 0; index < kRecentFileCount; ++index) {
    mainFrame_->Commands().Add(kCmdRecentFile1 + index, [this, index] { OnOpenRecentFile(index); },
                               [this, index](CommandUi& ui) {
                                 ui.Enable(index < static_cast<int>(recentFiles_.Paths().size()));
                                 if (ui.Enabled()) EnableAtRest(ui);
                               });
  }
}

void KolbraneApp::UpdateRecentFileMenu() {
  if (!mainFrame_) return;
  for (int index = 0; index < kRecentFileCount; ++index)
    mainFrame_->SetMenuItemText(kCmdRecentFile1 + index, recentFiles_.MenuText(index));
}

void KolbraneApp::AddToRecentFileList(const std::string& path) {
  recentFiles_.Add(path);
  UpdateRecentFileMenu();
}

void KolbraneApp::OnOpenRecentFile(int index) {
  if (index < 0 || index >= static_cast<int>(recentFiles_.Paths().size())) return;
  const std::string path = recentFiles_.Paths()[static_cast<std::size_t>(index)];
  if (OpenDocumentFile(path) != nullptr) return;
  recentFiles_.Remove(index);
  UpdateRecentFileMenu();
}

bool KolbraneApp::TakeRunRequest() {
  if (!RunRequested() || runArmed_) return false;
  runArmed_ = true;
  return true;
}

PlatformDocument* KolbraneApp::OpenDocumentFile(const std::string& path) {
  // Machine models open in the machine window, beside the program.
  if (HasCommandFileExtension(path, "mdl")) return mainFrame_ ? mainFrame_->LoadMachineFile(path) : nullptr;
  if (openCheck_ && !OpenInputFile(path)) return nullptr;
  PlatformDocTemplate* programs = Template(kVerifyTemplate);
  return programs == nullptr ? nullptr : programs->OpenDocumentFile(path);
}

bool KolbraneApp::ConfirmSetupModeForNewProgram() {
  if (ncEngine.engineMode == kNcModeSetup) return true;
  const int answer =
      ShowMessageBox(LookupString(IDS_CHANGE_TO_SETUP_MODE), GetAppTitle(), kMbYesNoCancel | kMbIconQuestion);
  if (answer == kIdCancel) return false;
  if (answer == kIdYes && mainFrame_) {
    mainFrame_->SetSavedMode(kNcModeSetup);
    mainFrame_->ResetRunForSetup();
  }
  return true;
}

void KolbraneApp::OnFileOpen() {
  if (ncEngine.running) return;
  std::string path;
  std::string extension;
  if (RunOpenProgramDialog(path, extension)) {
    if (!IsAcceptedExtension(extension))
      ShowAppMessage(FillPlaceholder(LookupString(IDS_EXTENSION_NOT_SUPPORTED), extension), kMbIconExclamation);
    else if (AcceptProgramFile(path))
      OpenDocumentFile(path);
  }
  openCheck_ = 1;
}

namespace {

// The directory the first open dialog starts in.
std::string OpenDialogStartDirectory() {
  const SystemDefaults& settings = ncEngine.settings;
  if (shellSettings.UseLastDir) return settings.LastOpenDir;
  return settings.DefaultDir;
}

// The text after the file name's last dot, blanks trimmed, lower case.
std::string ChosenExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  std::string extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                              ? std::string()
                              : path.substr(dot + 1);
  const std::size_t first = extension.find_first_not_of(' ');
  const std::size_t last = extension.find_last_not_of(' ');
  extension = first == std::string::npos ? std::string() : extension.substr(first, last - first + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Opening a file resets the run under way, which would go on with the
// new file's program; the status bar says why nothing opened.
bool RefusedDuringRun(const std::string& path) {
  if (!ncEngine.running) return false;
  ShowStatusText(path + " is not opened while a run goes on; open it once the run has ended.");
  return true;
}

// Later dialogs start where this one was left; a directory that cannot be
// entered leaves the current one.
void EnterDirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return;
  const int entered = chdir(path.substr(0, slash == 0 ? 1 : slash).c_str());
  (void)entered;
}

}  // namespace

bool KolbraneApp::RunOpenProgramDialog(std::string& path, std::string& extension) {
  NcSetRunTimeRead(ncEngine.settings.RunTimeRead);
  openCheck_ = 0;
  FileDialogRequest request;
  request.title = LookupString(IDS_OPEN_PROGRAM_FILE);
  request.filter = BuildOpenFileFilter();
  request.defaultExtension = "cl";
  request.filterIndex = filterIndex_;
  request.fileMustExist = true;
  request.readMode = ncEngine.runTimeRead != 0 ? 1 : 0;
  if (initialDirectory_) request.initialDirectory = OpenDialogStartDirectory();
  initialDirectory_ = 0;
  const FileDialogAnswer answer = RunFileDialog(request);
  if (!answer.ok) return false;
  filterIndex_ = answer.filterIndex;
  if (answer.readMode >= 0) NcSetRunTimeRead(static_cast<std::uint8_t>(answer.readMode));
  path = answer.path;
  extension = ChosenExtension(path);
  EnterDirectoryOf(path);
  return true;
}

bool KolbraneApp::OpenInputFile(const std::string& path) {
  NcSetRunTimeRead(ncEngine.settings.RunTimeRead);
  openCheck_ = 1;
  std::string extension;
  if (!ProgramFileExtension(path, extension) || !IsAcceptedExtension(extension)) {
    ShowAppMessage(FillPlaceholder(LookupString(IDS_EXTENSION_NOT_SUPPORTED), extension), kMbIconExclamation);
    return false;
  }
  return AcceptProgramFile(path);
}

bool KolbraneApp::AcceptProgramFile(const std::string& path) {
  // A file that is refused is found out before the mode question: either
  // answer resets the part that was cut.
  if (RefusedDuringRun(path) || !CheckProgramFileReadable(path) || !CheckProgramContent(path) ||
      !ConfirmSetupModeForNewProgram())
    return false;
  NcSetProgramPath(path);
  return true;
}

bool KolbraneApp::ActivateRunningInstance() {
  // A start that runs its file, or one that nobody sees, is a copy of its
  // own: it verifies its own file, writes its own log, and is handed no
  // other start's file.
  if (!PlatformHasDisplay() || ::ParseCommandLineSwitches(Arguments()).runRequest) return false;
  if (HandOverToRunningCopy()) return true;
  ListenForLaterStarts();
  return false;
}

bool KolbraneApp::HandOverToRunningCopy() const {
  std::error_code unknown;
  const std::string startFolder = std::filesystem::current_path(unknown).string();
  return SingleInstance(InstanceName()).HandOver(CommandLineForRunningCopy(Arguments(), startFolder));
}

void KolbraneApp::ListenForLaterStarts() {
  instance_ = std::make_unique<SingleInstance>(InstanceName());
  instance_->Listen([this](const std::vector<std::string>& arguments) { ReceiveHandedOverCommandLine(arguments); });
}

void KolbraneApp::ReceiveHandedOverCommandLine(const std::vector<std::string>& arguments) {
  if (!mainFrame_) return;
  mainFrame_->BringToTop();
  const CommandLineSwitches switches = ::ParseCommandLineSwitches(arguments);
  if (switches.fileName.empty() || RefusedDuringRun(switches.fileName)) return;
  OpenDocumentFile(switches.fileName);
  mainFrame_->ActivateVerifyView();
}
