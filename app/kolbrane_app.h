// The application object: decides whether this copy may start, has the
// engine and the settings initialised, registers the document templates,
// makes the main frame, opens the file named on the command line and tears
// everything down in order at exit.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/recent_files.h"
#include "app/splash_dialog.h"
#include "platform/application.h"

class NcHostServices;
class SingleInstance;

class KolbraneApp : public PlatformApplication {
 public:
  // programFolder holds the program's file: the start-up picture is also
  // looked for there (none when empty).
  explicit KolbraneApp(std::vector<std::string> arguments, std::string programFolder = {});
  ~KolbraneApp() override;

  bool InitInstance() override;
  // Closes the splash picture once its time is up.
  bool OnIdle(int count) override;
  // A key or mouse button closes the splash picture; the message goes on.
  bool PreTranslateMessage(const PlatformMessage& message) override;
  bool SplashShowing() const { return splash_.Exists(); }
  // A run starts: the splash picture would hide the part being cut, so it
  // goes as at a key.
  void CloseSplashForRun() {
    if (splash_.Exists()) CloseSplash();
  }
  int ExitInstance() override;

  // File > Open, the command line and a handed-over command line open
  // files here; with the open check set the file is checked first. Null
  // when nothing was opened.
  PlatformDocument* OpenDocumentFile(const std::string& path);
  // Whether the file may be opened; the engine's program path then holds it.
  bool OpenInputFile(const std::string& path);
  // File > Open: the open dialog, the extension test, the checks and the
  // mode question, then the open without checking again. Nothing during a
  // run, as the command is grey then.
  void OnFileOpen();
  // The open dialog; true with the chosen path and its lower-case
  // extension when the user chose a file.
  bool RunOpenProgramDialog(std::string& path, std::string& extension);
  // Brings a running copy to the front and hands it the command line;
  // true when one did. A start with "-RUN", or without a display, is a
  // copy of its own: it hands over nothing and is handed nothing.
  bool ActivateRunningInstance();
  // Hands this start's command line to the running copy, its file by its
  // whole path; true when a running copy took it.
  bool HandOverToRunningCopy() const;
  // This copy is the running one: later starts hand it their command lines.
  void ListenForLaterStarts();
  // A later start's command line: the frame comes to the front and opens
  // its file, unless a run goes on (the status bar then says so).
  void ReceiveHandedOverCommandLine(const std::vector<std::string>& arguments);
  void ParseCommandLineSwitches();
  // A start with "-RUN" is a program of its own: its machine's reports go
  // beside its own log (kolbrane-2.out gives kolbrane-2.err), as a
  // headless run's do, never into a session.err another run writes too.
  // The log is taken now, by the name it keeps, with errorLog beside it
  // ("" when no log can be had). False, with the message shown and nothing
  // written, when a log the run writes is a file the run reads.
  bool ClaimRunLogs(std::string& errorLog);
  // Only the program's own English texts exist; nothing to choose.
  void SelectLanguageResourceDll() {}

  PlatformDocTemplate* Template(DocumentTemplateIndex index) const;
  // A file opened successfully goes to the top of the recent-file list.
  void AddToRecentFileList(const std::string& path);
  const RecentFileList& RecentFiles() const { return recentFiles_; }
  // File menu: opens a recent file; one that fails to open leaves the list.
  void OnOpenRecentFile(int index);
  bool RunRequested() const { return runRequest_ != 0; }
  // True once, for the first open after a "-RUN" start.
  bool TakeRunRequest();
  // A "-RUN" start whose file was opened: its run is on its way.
  bool RunArmed() const { return runArmed_; }
  bool NoBars() const { return noBars_ != 0; }
  const std::string& CommandLineFile() const { return commandLineFile_; }

 private:
  void OpenCommandLineFile();
  void InstallHostServices();
  // The splash picture goes; the verification view comes to the front.
  void CloseSplash();
  void RouteRecentFileCommands();
  void UpdateRecentFileMenu();
  // Outside setup mode: Yes returns to setup, No stays, Cancel (false)
  // ends the open.
  bool ConfirmSetupModeForNewProgram();
  // A file of an accepted extension: refused during a run, when it cannot
  // be read, or for what it holds, all before the mode question. True
  // when it may be opened; the engine's program path then holds it.
  bool AcceptProgramFile(const std::string& path);

  std::int32_t initialDirectory_ = 1;
  std::int32_t openCheck_ = 1;
  std::int32_t filterIndex_ = 1;
  bool runArmed_ = false;
  std::int32_t runRequest_ = 0;
  std::int32_t noBars_ = 0;
  std::int32_t simulationSession_ = 0;
  std::string commandLineFile_;
  std::string programFolder_;
  RecentFileList recentFiles_;
  std::vector<std::unique_ptr<PlatformDocTemplate>> templates_;
  std::unique_ptr<NcHostServices> hostServices_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<class NcMainFrame> mainFrame_;
  SplashDialog splash_;
  std::chrono::steady_clock::time_point splashStart_;
};

// The application object, or null.
KolbraneApp* KolbraneApplication();
