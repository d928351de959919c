// The View, Tool and Options menus' commands of the main frame: new views,
// machine type, monochrome display, the input file in the editor, the
// error log, the tool colour and display mode, the image options and the
// units.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/app_message.h"
#include "app/command_rules.h"
#include "app/kolbrane_app.h"
#include "app/log_text_view.h"
#include "app/machine_view.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/verification_document.h"
#include "app/verification_view.h"
#include "engine/display_colors.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/verification_log.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "platform/desktop_services.h"
#include "resources/string_table.h"
#include "verify/solids/solids_fit.h"
#include "verify/view/display_options.h"
#include "verify/view/view_images.h"

namespace {

// The windows of the engine's list in display: the verification views, or
// the playback views in playback mode.
ViewGraphicsContext* GraphicsWindows() { return InPlaybackMode() ? ncEngine.playList : ncEngine.viewList; }

// The editor's command line as arguments: the words of the Editor setting,
// then the file.
std::vector<std::string> EditorArguments(const std::string& editor, const std::string& path) {
  std::vector<std::string> arguments;
  std::istringstream words(editor);
  for (std::string word; words >> word;) arguments.push_back(word);
  if (arguments.empty()) arguments.push_back("xdg-open");
  arguments.push_back(path);
  return arguments;
}

// The engine option a check-mark command of the Tool and Options menus
// turns on and off.
NcOption CommandOption(int command) {
  switch (command) {
    case kCmdMultiAxis: return NcOption::kMultiAxis;
    case kCmdImageAtToolChange: return NcOption::kImageAtToolChange;
    case kCmdImageAtError: return NcOption::kImageAtError;
    case kCmdEnhanceImage: return NcOption::kEnhanceImage;
    default: return NcOption::kColorWithTool;
  }
}

}  // namespace

void NcMainFrame::OnNewView() {
  KolbraneApp* application = KolbraneApplication();
  if (currentDocument_ == nullptr || application == nullptr) {
    ShowAppMessage(LookupString(IDS_COMMAND_FAILED), kMbIconExclamation);
    return;
  }
  PlatformDocTemplate* views = application->Template(kVerifyTemplate);
  if (PlatformChildFrame* frame = views->CreateNewFrame(*currentDocument_)) views->InitialUpdateFrame(*frame, true);
}

void NcMainFrame::SetMachineType(std::int32_t type) {
  if (!InSetupMode()) return;
  NcSetMachineType(type);
  if (currentDocument_ != nullptr) currentDocument_->ResetStandardViews();
}

void NcMainFrame::OnMonochrome() {
  CurrentColorMap.grey = !CurrentColorMap.grey;
  ResetDisplayColors();
  for (ViewGraphicsContext* window = GraphicsWindows(); window != nullptr; window = window->next)
    SetupWindowDC(window, false);
}

void NcMainFrame::OnViewInputFile() {
  StartDetachedProcess(EditorArguments(ncEngine.settings.Editor, ncEngine.programPath));
}

void NcMainFrame::OnViewErrorLog() { ShowLogFile(VerificationLogPath(), CloseLogFile); }

CTextView* NcMainFrame::ShowLogFile(const std::string& path, void (*closeLog)()) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) {
    ShowAppMessage(std::string("Error: Unable to open ") + path, kMbIconStop);
    return nullptr;
  }
  // Closed, the log is complete on disk; its next write opens it again.
  closeLog();
  KolbraneApp* application = KolbraneApplication();
  if (application == nullptr || application->Template(kLogTemplate)->OpenDocumentFile(path) == nullptr) return nullptr;
  // The log window may have been minimised beside the machine's window:
  // asked for, it comes up where it can be read.
  CTextView* view = logDocument_ != nullptr ? logDocument_->FirstView() : nullptr;
  PlatformChildFrame* frame = view != nullptr ? view->Frame() : nullptr;
  if (frame == nullptr) return nullptr;
  if (frame->IsIconic()) frame->ShowNormal();
  frame->Activate();
  return view;
}

void NcMainFrame::OnToolColor(int command) { ChooseCutColor(command - kCmdToolColorYellow + 1); }

void NcMainFrame::OnToolDisplayMode(int command) {
  NcSetToolDisplay(command == kCmdToolSolid, command == kCmdToolContinuous);
  if (InPlaybackMode() || (!InSetupMode() && !ncEngine.turbo)) {
    for (ViewGraphicsContext* window = GraphicsWindows(); window != nullptr; window = window->next)
      DrawStockImage(window, false, false, window->toolShown != 0, 0, 0, 0, 0);
  }
  UpdateCommandUi();
}

void NcMainFrame::OnUnits(int command) {
  if (command == ncEngine.unitsCommand) return;
  NcChangeUnits(command == kCmdUnitsInch);
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next) {
    SolidsBoundingBox(window);
    SetupWindowDC(window, false);
  }
}

bool NcMainFrame::IsGraphicsViewCommand(int command) const {
  if (currentDocument_ == nullptr) return false;
  for (PlatformView* view : currentDocument_->Views())
    if (dynamic_cast<KolbraneView*>(view) != nullptr) return view->Commands().Has(command);
  return false;
}

void NcMainFrame::RouteViewCommands() {
  CommandMap& commands = Commands();
  // The graphics views' commands are grey while another window is active,
  // the machine view's while it is not active or there is none.
  commands.SetFallbackUpdate([this](CommandUi& ui) {
    if (IsGraphicsViewCommand(ui.Id()))
      ui.Enable(false, IDS_GREY_GRAPHICS_VIEW);
    else if (IsMachineDisplayCommand(ui.Id()))
      ui.Enable(false, machineDocument_ != nullptr ? IDS_GREY_MACHINE_VIEW : IDS_GREY_NO_MACHINE);
  });
  commands.Add(kCmdNewView, [this] { OnNewView(); }, [this](CommandUi& ui) {
    EnableInSetup(ui);
    if (currentDocument_ == nullptr) ui.Enable(false);
  });
  for (const auto& [command, type] : {std::pair{kCmdVerticalMachine, kNcMachineVertical}, std::pair{kCmdHorizontalMachine, kNcMachineHorizontal}}) {
    commands.Add(command, [this, type] { SetMachineType(type); }, [type](CommandUi& ui) {
      EnableInSetup(ui);
      ui.SetRadio(ncEngine.machineTypeInUse == type);
    });
  }
  commands.Add(kCmdToggleMachineType, [this] { SetMachineType(ncEngine.machineTypeInUse == kNcMachineVertical ? kNcMachineHorizontal : kNcMachineVertical); });
  commands.Add(kCmdMonochrome, [this] { OnMonochrome(); },
               [](CommandUi& ui) { ui.SetCheck(CurrentColorMap.grey ? 1 : 0); });
  commands.Add(kCmdViewInputFile, [this] { OnViewInputFile(); });
  commands.Add(kCmdViewErrorLog, [this] { OnViewErrorLog(); });
}

void NcMainFrame::RouteToolCommands() {
  CommandMap& commands = Commands();
  for (int command = kCmdToolColorYellow; command <= kCmdToolColorLime; ++command) {
    commands.Add(command, [this, command] { OnToolColor(command); }, [command](CommandUi& ui) {
      ui.SetRadio(ncEngine.cutColorIndex == command - kCmdToolColorYellow + 1);
    });
  }
  for (int command : {kCmdToolWireFrame, kCmdToolSolid, kCmdToolContinuous}) {
    commands.Add(command, [this, command] { OnToolDisplayMode(command); }, [command](CommandUi& ui) {
      EnableOutsidePlayback(ui);
      const int shown = ncEngine.solidTool       ? kCmdToolSolid
                        : ncEngine.continuousTool ? kCmdToolContinuous
                                                  : kCmdToolWireFrame;
      ui.SetRadio(command == shown);
    });
  }
}

void NcMainFrame::RouteOptionsCommands() {
  CommandMap& commands = Commands();
  for (int command : {kCmdMultiAxis, kCmdImageAtToolChange, kCmdImageAtError, kCmdEnhanceImage, kCmdColorWithTool}) {
    const NcOption option = CommandOption(command);
    commands.Add(command, [option] { NcSetOption(option, !NcOptionOn(option)); },
                 [option](CommandUi& ui) { ui.SetCheck(NcOptionOn(option) ? 1 : 0); });
  }
  for (int command : {kCmdUnitsInch, kCmdUnitsMetric}) {
    commands.Add(command, [this, command] { OnUnits(command); }, [command](CommandUi& ui) {
      EnableInSetup(ui);
      ui.SetRadio(ncEngine.unitsCommand == command);
    });
  }
}
