// The machine view's commands: standard views, zoom up and down, reset,
// the axis triad, the display modes, the zoom mode, writing the picture to
// a bitmap file, recording the frames to a movie, and printing.
#include <string>

#include "app/dialogs/small_dialogs.h"
#include "app/file_command_extension.h"
#include "app/machine_document.h"
#include "app/machine_view.h"
#include "app/machine_view_image.h"
#include "app/main_frame_menu.h"
#include "app/verification_view.h"
#include "app/view_image_export.h"
#include "app/view_printing.h"
#include "engine/host_services.h"
#include "app/app_message.h"
#include "platform/file_dialog.h"
#include "resources/string_table.h"

namespace {

// The share of the window that one Zoom Down widens it by.
constexpr float kZoomStep = 0.2f;

}  // namespace

// Fills the command map with a handler for each command and, where the menu shows a state, an
// update function that reads the same member the handler changes, so the check mark can't drift
// from it.
void NcMachineView::RouteCommands() {
  RouteCameraCommands();
  CommandMap& commands = Commands();
  commands.Add(kCmdShowAxes, [this] {
    showAxes_ = showAxes_ != 0 ? 0 : 1;
    Render();
  }, [this](CommandUi& ui) { ui.SetCheck(showAxes_ != 0); });
  const int modes[] = {kCmdMachineWireframe, kCmdMachineFlatShaded, kCmdMachineSmoothShaded};
  // The mode serves as index into modes and as the value given to SetDisplayMode, so the array
  // must keep the order of DisplayMode: index 1 is flat shaded in both.
  for (int mode = kWireframe; mode <= kSmoothShaded; ++mode) {
    commands.Add(modes[mode], [this, mode] { SetDisplayMode(mode); },
                 [this, mode](CommandUi& ui) { ui.SetCheck(displayMode_ == mode); });
  }
  // Flips the flag without rendering, because it changes what the next left drag does and not the
  // picture.
  commands.Add(kCmdZoomMode, [this] { zoomMode_ = zoomMode_ != 0 ? 0 : 1; },
               [this](CommandUi& ui) { ui.SetCheck(zoomMode_ != 0); });
  // Centring and fitting belong to the verification views; here they do
  // nothing, as the spare command does.
  for (int inert : {int{kCmdCenter}, int{kCmdFit}, int{kCmdMachineViewSpare}}) commands.Add(inert, [] {});
  commands.Add(kCmdWriteImageFile, [this] { OnWriteImage(); }, [](CommandUi& ui) { ui.Enable(true); });
  commands.Add(kCmdWritePlayback, [this] { OnRecord(); }, [this](CommandUi& ui) { ui.SetCheck(recording_ != 0); });
  commands.Add(kCmdFilePrint, [this] { OnPrint(false); });
  commands.Add(kCmdFilePrintPreview, [this] { OnPrint(true); });
}

void NcMachineView::RouteCameraCommands() {
  CommandMap& commands = Commands();
  // The standard view commands must have consecutive ids in the order of the camera's view codes,
  // since the code is the offset from the first: the command two above kCmdStandardFront applies
  // view 2.
  for (int command = kCmdStandardFront; command <= kCmdStandardIso4; ++command) {
    const int code = command - kCmdStandardFront;
    commands.Add(command, [this, code] { ApplyStandardView(code); },
                 [this, code](CommandUi& ui) { ui.SetCheck(lastStandardView_ == code); });
  }
  // The handlers below hold copies of this lambda, as the local itself is gone when the function
  // returns. The light is set after the camera has changed and before the frame is drawn.
  const auto zoom = [this](float factor) {
    camera_.Zoom(factor);
    HeadLight();
    Render();
  };
  commands.Add(kCmdZoomDown, [zoom] { zoom(kZoomStep); });
  commands.Add(kCmdZoomUp, [zoom] { zoom(-kZoomStep); });
  commands.Add(kCmdResetView, [this] {
    camera_.Reset();
    HeadLight();
    Render();
  });
}

// Gives null before the first update and when ImageOfPixels refuses the picture; callers hand that
// null on unchecked.
std::unique_ptr<NcImage> NcMachineView::CaptureImage() const {
  const FrameImage* image = DisplayedImage();
  if (image == nullptr) return nullptr;
  return ImageOfPixels(image->GetBitmap().GetDescription(), image->GetBitmap().GetBits());
}

// The captured image is a temporary that lives until the end of this statement, so the pointer is
// valid just for the call.
void NcMachineView::OnWriteImage() { WriteImageFile(CaptureImage().get(), MachinePaletteEntries()); }

void NcMachineView::OnPrint(bool preview) {
  // The preview shows the page as the last confirmed dialog scaled it.
  if (!preview) {
    NcPrintDialog dialog;
    // Cancelling leaves printScaling_ as it was, so a later preview still shows the last confirmed
    // scaling.
    if (dialog.DoModal() != kDlgOk) return;
    printScaling_ = {dialog.Scaling(), static_cast<std::uint16_t>(dialog.XScale()),
                     static_cast<std::uint16_t>(dialog.YScale())};
  }
  Redisplay();
  PrintImage(*this, CaptureImage().get(), MachinePaletteEntries(), preview, printScaling_);
}

// Works as a toggle: the flag flips first, and each way the start can fail sets it back to 0,
// which keeps the menu's check mark in step with the movie.
void NcMachineView::OnRecord() {
  NcMachineDoc* document = MachineDocument();
  recording_ = recording_ != 0 ? 0 : 1;
  if (recording_ == 0) {
    // An empty path with zeros ends the movie. The flag is already cleared, so recording stops
    // even without a document.
    if (document != nullptr) document->RecordMovie("", 0, 0, 0);
    return;
  }
  const FileDialogAnswer answer =
      AskForFile(true, LookupString(IDS_SAVE_PLAYBACK_TITLE), "Playback files (*.mov) | *.mov||", "mov", "*.mov");
  if (!answer.ok) {
    recording_ = 0;
    return;
  }
  if (!HasCommandFileExtension(answer.path, "mov")) {
    ShowAppMessage(LookupString(IDS_MOVIE_EXTENSION_REQUIRED), kMbIconExclamation);
    recording_ = 0;
    return;
  }
  // A result of 1 means the movie has started. Its frame size is the client size at this moment.
  if (document == nullptr || document->RecordMovie(answer.path, 1, clientWidth_, clientHeight_) != 1) {
    const std::string reason = document != nullptr ? answer.path + ": " + document->MovieError() : "";
    ShowAppMessage("Error: Unable to start machine simulation recording\n" + reason, kMbIconStop);
    recording_ = 0;
  }
}
