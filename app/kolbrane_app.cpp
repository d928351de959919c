#include "app/kolbrane_app.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <functional>

#include "app/command_line.h"
#include "app/ini_file.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/message_box.h"
#include "app/placeholder_text.h"
#include "app/program_extension.h"
#include "app/settings_store.h"
#include "app/shell_host_services.h"
#include "app/simulator_session.h"
#include "platform/single_instance.h"
#include "resources/string_table.h"
#include "verify/engine_state.h"
#include "verify/run_control.h"
#include "verify/verification_log.h"

namespace {

constexpr const char* kFrameTitle = "Kolbrane V3.0.4";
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

KolbraneApp::KolbraneApp(std::vector<std::string> arguments) : PlatformApplication(std::move(arguments)) {
  SetProcessLocale();
}

KolbraneApp::~KolbraneApp() {
  mainFrame_.reset();
  templates_.clear();
  SetNcHost(nullptr);
}

bool KolbraneApp::InitInstance() {
  if (ActivateRunningInstance()) return false;
  SelectLanguageResourceDll();
  InstallHostServices();
  InitEngineGlobals();
  ReadSystemDefaults();
  ApplyLoadedSettings();
  ncEngine.multiAxis = 1;
  EngineInit();
  if (!StartSimulatorSession()) return false;
  simulationSession_ = 1;
  templates_ = MakeDocumentTemplates();
  // Read before the frame is made: it hides its bars for "-NOBARS".
  ParseCommandLineSwitches();

  mainFrame_ = std::make_unique<NcMainFrame>();
  SetMainWindow(mainFrame_.get());
  if (!mainFrame_->CreateFrame(kFrameTitle, MainFrameMenu())) return false;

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
  return true;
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

void KolbraneApp::OpenCommandLineFile() {
  if (commandLineFile_.empty()) return;
  // The run starts once the named file has been read.
  if (OpenDocumentFile(commandLineFile_) != nullptr && RunRequested()) mainFrame_->StartSimulationTimer();
  mainFrame_->ActivateVerifyView();
}

int KolbraneApp::ExitInstance() {
  EngineShutdown();
  if (simulationSession_) EndSimulatorSession();
  CloseLogFile();
  return 0;
}

PlatformDocTemplate* KolbraneApp::Template(DocumentTemplateIndex index) const {
  return index < static_cast<int>(templates_.size()) ? templates_[static_cast<std::size_t>(index)].get() : nullptr;
}

PlatformDocument* KolbraneApp::OpenDocumentFile(const std::string& path) {
  if (openCheck_ && !OpenInputFile(path)) return nullptr;
  PlatformDocTemplate* programs = Template(kVerifyTemplate);
  if (programs == nullptr) return nullptr;
  // The one verification document takes each new program.
  const std::vector<PlatformDocument*> documents = programs->Documents();
  if (documents.empty()) return programs->OpenDocumentFile(path);
  PlatformDocument* document = documents.front();
  if (!document->OnOpenDocument(path)) return nullptr;
  document->SetPathName(path);
  const std::size_t slash = path.find_last_of('/');
  document->SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
  return document;
}

bool KolbraneApp::OpenInputFile(const std::string& path) {
  ncEngine.runTimeRead = ncEngine.settings.RunTimeRead;
  if (ncEngine.engineMode != kNcModeSetup) {
    const int answer = ShowMessageBox(LookupString(IDS_CHANGE_TO_SETUP_MODE), GetAppTitle(),
                                      kMbYesNoCancel | kMbIconQuestion);
    if (answer == kIdCancel) return false;
    if (answer == kIdYes) {
      if (mainFrame_) mainFrame_->SetSavedMode(kNcModeSetup);
      ResetSimulation();
    }
  }
  std::string extension;
  if (!ProgramFileExtension(path, extension) || !IsAcceptedExtension(extension)) {
    ShowMessageBox(FillPlaceholder(LookupString(IDS_EXTENSION_NOT_SUPPORTED), extension), GetAppTitle(),
                   kMbOk | kMbIconExclamation);
    openCheck_ = 1;
    return false;
  }
  ncEngine.programPath = path;
  openCheck_ = 1;
  return true;
}

bool KolbraneApp::ActivateRunningInstance() {
  instance_ = std::make_unique<SingleInstance>(InstanceName());
  if (instance_->HandOver(Arguments())) return true;
  instance_->Listen([this](const std::vector<std::string>& arguments) { ReceiveHandedOverCommandLine(arguments); });
  return false;
}

void KolbraneApp::ReceiveHandedOverCommandLine(const std::vector<std::string>& arguments) {
  if (!mainFrame_) return;
  mainFrame_->BringToTop();
  const CommandLineSwitches switches = ::ParseCommandLineSwitches(arguments);
  if (switches.fileName.empty()) return;
  OpenDocumentFile(switches.fileName);
  mainFrame_->ActivateVerifyView();
}
