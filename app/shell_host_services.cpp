#include "app/shell_host_services.h"

#include "app/main_frame.h"
#include "app/message_pump.h"
#include "app/verification_document.h"
#include "app/verification_view.h"
#include "engine/engine_state.h"
#include "platform/desktop_services.h"
#include "platform/status_panes.h"
#include "verify/run/toolpath_loading.h"
#include "verify/view/frame_images.h"

namespace {

// The verification view drawing into the context; none for another.
KolbraneView* VerifyViewOf(const ViewGraphicsContext* context) {
  NcMainFrame* frame = MainFrame();
  if (frame == nullptr || frame->CurrentDocument() == nullptr) return nullptr;
  for (PlatformView* view : frame->CurrentDocument()->Views())
    if (auto* verifyView = dynamic_cast<KolbraneView*>(view); verifyView != nullptr && verifyView->Context() == context)
      return verifyView;
  return nullptr;
}

}  // namespace

void ShellHostServices::SetStatusText(std::string_view text) {
  if (NcMainFrame* frame = MainFrame()) frame->StatusBar().SetPaneText(0, text, true);
}

void ShellHostServices::UpdateStatusBar(const ClMotion* motion, const ClTool* tool) {
  if (NcMainFrame* frame = MainFrame()) frame->UpdateStatusPanes(motion, tool);
}

void ShellHostServices::Beep() { PlatformBeep(); }

void ShellHostServices::SetWaitCursor(bool on) {
  if (on)
    BeginWaitCursor();
  else
    EndWaitCursor();
}

void ShellHostServices::SelectCutColorEntry(int number) {
  if (NcMainFrame* frame = MainFrame()) frame->SelectCutColorInCombo(number);
}

void ShellHostServices::RefreshMeasureSheet() {
  if (NcMainFrame* frame = MainFrame()) frame->RefreshMeasureSheet();
}

void ShellHostServices::RefreshSectionDialog() {
  if (NcMainFrame* frame = MainFrame()) frame->RefreshSectionDialog();
}

void ShellHostServices::SetCrossCursor(bool on) {
  if (on)
    BeginCrossCursor();
  else
    EndCrossCursor();
}

// Named after the program being cut, in the current directory.
void ShellHostServices::WriteFrameBitmaps(std::string_view text) {
  WriteFrameBitmapFiles(text, ncEngine.programPath);
}

bool ShellHostServices::LoadToolpath(const std::string& path, int kind) { return ::LoadToolpath(path, kind); }

void ShellHostServices::ReloadSessionLog() {
  if (NcMainFrame* frame = MainFrame()) frame->ReloadSessionLog();
}

ViewGraphicsContext* ShellHostServices::OpenPlaybackView(int left, int top, int width, int height) {
  NcMainFrame* frame = MainFrame();
  return frame == nullptr ? nullptr : frame->OpenSizedPlayView(left, top, width, height);
}

void ShellHostServices::ClosePlaybackView(ViewGraphicsContext* context) {
  if (NcMainFrame* frame = MainFrame()) frame->ReleasePlayViewContext(context);
}

ViewGraphicsContext* ShellHostServices::NcPrepareZoomView() {
  NcMainFrame* frame = MainFrame();
  return frame == nullptr ? nullptr : frame->OpenZoomView();
}

void ShellHostServices::PumpMessagesDuringZoom() { ::PumpMessagesDuringZoom(); }

ViewGraphicsContext* ShellHostServices::OpenVerificationView(int left, int top, int width, int height) {
  NcMainFrame* frame = MainFrame();
  return frame == nullptr ? nullptr : frame->OpenSizedVerifyView(left, top, width, height);
}

// Where the frame of the verification view drawing into the context
// stands in the child area; a WIP or playback file keeps it.
void ShellHostServices::ViewWindowPosition(const ViewGraphicsContext* context, int& left, int& top) {
  left = top = 0;
  const KolbraneView* view = VerifyViewOf(context);
  if (view == nullptr || view->Frame() == nullptr) return;
  left = view->Frame()->X();
  top = view->Frame()->Y();
}

void ShellHostServices::CloseVerificationView(ViewGraphicsContext* context) {
  if (KolbraneView* view = VerifyViewOf(context)) view->ReleaseContext();
}

void ShellHostServices::ShowReadProgress(int percent) {
  if (NcMainFrame* frame = MainFrame()) frame->ShowReadProgress(percent);
  ::PumpMessages();
}
