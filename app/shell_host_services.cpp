#include "app/shell_host_services.h"

#include "app/main_frame.h"
#include "app/message_pump.h"
#include "app/verification_document.h"
#include "app/verification_view.h"
#include "platform/desktop_services.h"
#include "platform/status_panes.h"
#include "verify/run/toolpath_loading.h"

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

bool ShellHostServices::LoadToolpath(const std::string& path, int kind) { return ::LoadToolpath(path, kind); }

void ShellHostServices::ReloadSessionLog() {
  if (NcMainFrame* frame = MainFrame()) frame->ReloadSessionLog();
}

ViewGraphicsContext* ShellHostServices::OpenPlaybackView(int, int, int width, int height) {
  NcMainFrame* frame = MainFrame();
  return frame == nullptr ? nullptr : frame->OpenSizedPlayView(width, height);
}

void ShellHostServices::ClosePlaybackView(ViewGraphicsContext* context) {
  if (NcMainFrame* frame = MainFrame()) frame->ReleasePlayViewContext(context);
}

ViewGraphicsContext* ShellHostServices::NcPrepareZoomView() {
  NcMainFrame* frame = MainFrame();
  return frame == nullptr ? nullptr : frame->OpenZoomView();
}

void ShellHostServices::PumpMessagesDuringZoom() { ::PumpMessagesDuringZoom(); }

ViewGraphicsContext* ShellHostServices::OpenVerificationView(int, int, int width, int height) {
  NcMainFrame* frame = MainFrame();
  return frame == nullptr ? nullptr : frame->OpenSizedVerifyView(width, height);
}

void ShellHostServices::CloseVerificationView(ViewGraphicsContext* context) {
  NcMainFrame* frame = MainFrame();
  if (frame == nullptr || frame->CurrentDocument() == nullptr) return;
  for (PlatformView* view : frame->CurrentDocument()->Views())
    if (auto* verifyView = dynamic_cast<KolbraneView*>(view); verifyView != nullptr && verifyView->Context() == context)
      verifyView->ReleaseContext();
}

void ShellHostServices::ShowReadProgress(int percent) {
  if (NcMainFrame* frame = MainFrame()) frame->ShowReadProgress(percent);
  ::PumpMessages();
}
