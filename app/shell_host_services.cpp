#include "app/shell_host_services.h"

#include "app/main_frame.h"
#include "app/message_pump.h"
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

bool ShellHostServices::LoadToolpath(const std::string& path, int kind) { return ::LoadToolpath(path, kind); }

void ShellHostServices::PumpMessagesDuringZoom() { ::PumpMessagesDuringZoom(); }
