// The File menu's WIP and playback commands: writing and reading WIP
// files, reading a playback or movie file, and switching the recording of
// a playback file on and off.
#include <string>

#include "app/document_templates.h"
#include "app/file_command_extension.h"
#include "app/kolbrane_app.h"
#include "app/command_rules.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/graphics_context.h"
#include "app/app_message.h"
#include "graphics/placeholder_text.h"
#include "platform/file_dialog.h"
#include "resources/string_table.h"
#include "verify/files/wip_file.h"
#include "verify/playback/playback_file.h"
#include "verify/playback/playback_recorder.h"
#include "verify/view/view_images.h"

namespace {

constexpr const char* kWipFilter = "WIP files (*.wip) | *.wip ||";
constexpr const char* kPlaybackFilter = "Playback files (*.pla;*.mov) | *.pla; *.mov||";
// A recording is written as a playback file only.
constexpr const char* kRecordFilter = "Playback files (*.pla) | *.pla||";

void ExtensionNotSupported(const std::string& path) {
  ShowAppMessage(FillPlaceholder(LookupString(IDS_EXTENSION_NOT_SUPPORTED), CommandFileExtension(path)),
                 kMbIconExclamation);
}

}  // namespace

void NcMainFrame::OnWriteWipFile() {
  const FileDialogAnswer answer = AskForFile(true, LookupString(IDS_WRITE_WIP_TITLE), kWipFilter, "wip", "*.wip");
  if (!answer.ok) return;
  if (!HasCommandFileExtension(answer.path, "wip")) {
    ShowAppMessage(LookupString(IDS_WIP_EXTENSION_REQUIRED), kMbIconExclamation);
    return;
  }
  NcSetWipName(answer.path);
  if (WriteWipFile())
    ShowAppMessage(FillPlaceholder(LookupString(IDS_WIP_CREATED), answer.path), kMbIconInformation);
  else
    ShowAppMessage(FillPlaceholder(LookupString(IDS_WIP_WRITE_FAILED), answer.path), kMbIconStop);
}

void NcMainFrame::OnReadWipFile() {
  if (ncEngine.engineMode == kNcModePlayback) return;
  const FileDialogAnswer answer = AskForFile(false, LookupString(IDS_OPEN_WIP_TITLE), kWipFilter, "wip", "*.wip");
  if (!answer.ok) return;
  if (!HasCommandFileExtension(answer.path, "wip")) {
    ExtensionNotSupported(answer.path);
    return;
  }
  PrepareVerifyViewReuse();
  std::string message;
  const int result = ReadWipFile(answer.path, &message);
  CloseUnusedVerifyViews();
  if (result != 0) {
    ShowAppMessage(message, kMbIconStop);
    return;
  }
  // The restored grids are shown in the views' images. The file keeps no
  // motion, tool or time: the last run's are not the part's, so none show,
  // and the colour box is back at the colour chosen for cutting rather than
  // the one the last run's tool changes went on to.
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
    SetupWindowDC(window, false);
  ClearRunStatus();
  SelectChosenCutColor();
  SetDocumentTitle(answer.path);
}

void NcMainFrame::OnReadPlaybackFile() {
  const FileDialogAnswer answer =
      AskForFile(false, LookupString(IDS_READ_PLAYBACK_TITLE), kPlaybackFilter, "pla", "*.pla;*.mov");
  if (!answer.ok) return;
  if (HasCommandFileExtension(answer.path, "pla")) {
    SetPlaybackReadPath(answer.path);
    PreparePlayViewReuse();
    // The reader enters playback mode itself: the mode to return to and
    // the backward "Go to" targets are set here.
    if (ncEngine.engineMode != kNcModePlayback) savedMode_ = ncEngine.engineMode;
    std::string message;
    if (ReadPlaybackFile(&message) != 1) ShowAppMessage(message, kMbIconStop);
    if (ncEngine.engineMode == kNcModePlayback) FillGoToList(true);
    CloseEmptyPlayViews();
  } else if (HasCommandFileExtension(answer.path, "mov")) {
    // The movie document tells why a movie cannot be opened.
    if (KolbraneApp* application = KolbraneApplication())
      application->Template(kMovieTemplate)->OpenDocumentFile(answer.path);
  } else {
    ExtensionNotSupported(answer.path);
  }
}

void NcMainFrame::OnWritePlaybackFile() {
  if (ncEngine.running) return;
  NcSetRecording(!ncEngine.recording);
  if (PlaybackRecordingOpen()) {
    WritePlaybackFile();
    return;
  }
  if (!ncEngine.recording) return;
  const FileDialogAnswer answer =
      AskForFile(true, LookupString(IDS_SAVE_PLAYBACK_TITLE), kRecordFilter, "pla", "*.pla");
  if (!answer.ok) {
    NcSetRecording(false);
    return;
  }
  if (!HasCommandFileExtension(answer.path, "pla")) {
    ShowAppMessage(LookupString(IDS_PLAYBACK_EXTENSION_REQUIRED), kMbIconExclamation);
    NcSetRecording(false);
    return;
  }
  SetPlaybackRecordPath(answer.path);
  WritePlaybackFile();
}

void NcMainFrame::RouteFileCommands() {
  CommandMap& commands = Commands();
  commands.Add(kCmdWriteWip, [this] { OnWriteWipFile(); }, EnableInSimulation);
  commands.Add(kCmdReadWip, [this] { OnReadWipFile(); }, EnableInSimulation);
  commands.Add(kCmdReadPlayback, [this] { OnReadPlaybackFile(); });
  commands.Add(kCmdWritePlayback, [this] { OnWritePlaybackFile(); }, [](CommandUi& ui) {
    EnableInSimulationAtRest(ui);
    ui.SetCheck(ncEngine.recording ? 1 : 0);
  });
}
