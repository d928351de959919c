/*
 * Passes the engine's requests for status texts, cursors, dialogs and the like to the host object
 * in place. A silent default host stands in until one is set, so the current host is never null
 * and the calls need no test. Some calls are filtered first by a setting, by the run state or by
 * the remembered wait cursor.
 */
#include "engine/host_services.h"

#include "engine/engine_state.h"
#include "graphics/pixel_transfer.h"

namespace {

NcHostServices silentHost;
NcHostServices* currentHost = &silentHost;

struct WaitCursorState {
  bool shown = false;
  bool reapplyMarked = false;
};

WaitCursorState waitCursor;

}  // namespace

bool NcHostServices::DeleteViewBitmap(ViewGraphicsContext* context) {
  FreeWindowBitmap(context);
  return true;
}

NcHostServices& NcHost() { return *currentHost; }

// The host is not owned here and must live until another is set; null brings back the silent one.
void SetNcHost(NcHostServices* host) { currentHost = host != nullptr ? host : &silentHost; }

void SetStatusText(std::string_view text) { currentHost->SetStatusText(text); }

void UpdateStatusBar(const ClMotion* motion, const ClTool* tool) {
  currentHost->UpdateStatusBar(motion, tool);
}

void BeepIfEnabled() {
  if (ncEngine.settings.Beep) currentHost->Beep();
}

void ReloadSessionLog() { currentHost->ReloadSessionLog(); }

void AppendMessageLine(std::string_view text) {
  if (!text.empty()) currentHost->AppendMessageLine(text);
}

void WriteFrameBitmaps(std::string_view text) { currentHost->WriteFrameBitmaps(text); }

void DebugMessage(std::string_view) {}

void SetWaitCursor(int code) {
  if (code == 0 || code == 1) {
    // The state is remembered so that a later reapply request can show the same cursor again.
    waitCursor.shown = code == 1;
    currentHost->SetWaitCursor(waitCursor.shown);
  } else if (code == kNcWaitCursorMarkReapply) {
    // Marking changes nothing on screen; it allows one later reapply, which uses the mark up.
    waitCursor.reapplyMarked = true;
  } else if (code == kNcWaitCursorReapply && waitCursor.reapplyMarked) {
    waitCursor.reapplyMarked = false;
    currentHost->SetWaitCursor(waitCursor.shown);
  }
}

// With begin true the cursor is marked and reapplied at once, which uses up the mark. With false
// it is reapplied only if a mark has been set since.
void WaitCursorScope(bool begin) {
  if (begin) SetWaitCursor(kNcWaitCursorMarkReapply);
  SetWaitCursor(kNcWaitCursorReapply);
}

void SelectCutColorEntry(int number) {
  // During a zoom pass the host's colour selection stays as it is.
  if (!ncEngine.zoomPass) currentHost->SelectCutColorEntry(number);
}

std::string GetAppTitle() { return currentHost->AppTitle(); }

void RefreshMeasureSheet() { currentHost->RefreshMeasureSheet(); }

void RefreshSectionDialog() { currentHost->RefreshSectionDialog(); }

void SetCrossCursor(bool on) { currentHost->SetCrossCursor(on); }

void ShowReadProgress(int percent) { currentHost->ShowReadProgress(percent); }
