// The services through which the engine reaches the application shell:
// status bar, beep, log window, message window, frame bitmaps, cursor and
// the application's title. The shell installs its implementation at start;
// until then a host that does nothing answers.
#pragma once

#include <string>
#include <string_view>

struct ClMotion;
struct ClTool;
struct ViewGraphicsContext;

class NcHostServices {
 public:
  virtual ~NcHostServices() = default;

  // Sets the main status-bar pane and updates the window.
  virtual void SetStatusText(std::string_view) {}
  // Updates the CL ID, percent and elapsed-time panes; no motion clears them.
  virtual void UpdateStatusBar(const ClMotion*, const ClTool*) {}
  // The system's default message beep.
  virtual void Beep() {}
  // Makes the main frame's log window reload the verification log.
  virtual void ReloadSessionLog() {}
  // Appends a line to the main frame's message window.
  virtual void AppendMessageLine(std::string_view) {}
  // Saves the current view as numbered bitmap files: an empty text for the
  // tool-change image, the error message for an error image.
  virtual void WriteFrameBitmaps(std::string_view) {}
  // Shows or hides the wait cursor.
  virtual void SetWaitCursor(bool) {}
  // Selects cut colour number 1 to 10 in the main frame's colour box.
  virtual void SelectCutColorEntry(int) {}
  virtual std::string AppTitle() { return "Kolbrane"; }
  // The view window's position in the main frame's client area.
  virtual void ViewWindowPosition(const ViewGraphicsContext*, int& left, int& top) {
    left = top = 0;
  }
  // Opens a verification view window of a client size at a position and
  // gives its context, not yet on the window list; none when it failed.
  virtual ViewGraphicsContext* OpenVerificationView(int, int, int, int) { return nullptr; }
  // Closes a view's window and releases its context, which the engine has
  // already unlinked and emptied.
  virtual void CloseVerificationView(ViewGraphicsContext*) {}
  // Opens a playback view window of a client size at a position and gives
  // its context, not yet on the playback list; none when it failed.
  virtual ViewGraphicsContext* OpenPlaybackView(int /*left*/, int /*top*/, int /*width*/, int /*height*/) {
    return nullptr;
  }
  // Closes a playback view's window and releases its context, which the
  // engine has already unlinked and emptied.
  virtual void ClosePlaybackView(ViewGraphicsContext*) {}
  // Deletes a view's off-screen image and memory context; false when the
  // system refused to delete the image.
  virtual bool DeleteViewBitmap(ViewGraphicsContext* context);
  // Opens a toolpath file as the program to run, as File > Open does (kind
  // 1 APT CL text, any other an INC file); true when it was read cleanly.
  virtual bool LoadToolpath(const std::string&, int) { return false; }
  // Makes the zoom view with its context, or gives the one that exists; the
  // engine links it on the zoom window list. None when it cannot be made.
  virtual ViewGraphicsContext* NcPrepareZoomView() { return nullptr; }
  // Dispatches the pending messages between the steps of the accurate zoom.
  virtual void PumpMessagesDuringZoom() {}
  // Shows the latest pick and measurement in the Measure window when it is
  // open.
  virtual void RefreshMeasureSheet() {}
  // A pick moved the section plane's point; the Section dialog shows it.
  virtual void RefreshSectionDialog() {}
  // The crosshair cursor while a measurement is dragged; false brings back
  // the arrow.
  virtual void SetCrossCursor(bool) {}
  // A long program read has reached this percentage (0 to 100): shows it
  // and dispatches pending messages, so that Escape can end the read.
  virtual void ShowReadProgress(int /*percent*/) {}
};

// The host in use; never null.
NcHostServices& NcHost();
// Installs a host (the caller keeps it alive); null restores the silent one.
void SetNcHost(NcHostServices* host);

void SetStatusText(std::string_view text);
void UpdateStatusBar(const ClMotion* motion, const ClTool* tool);
// The warning beep, only when the Beep setting is on.
void BeepIfEnabled();
void ReloadSessionLog();
// Appends a non-empty line to the message window.
void AppendMessageLine(std::string_view text);
void WriteFrameBitmaps(std::string_view text);
// Diagnostic output that shows nothing.
void DebugMessage(std::string_view text);
// The wait cursor: 1 shows it, 0 brings back the cursor it replaced; the
// last of these is remembered. -1 marks a re-apply, and -2 applies the
// remembered state again when one is marked.
inline constexpr int kNcWaitCursorMarkReapply = -1;
inline constexpr int kNcWaitCursorReapply = -2;
void SetWaitCursor(int code);
// With `begin` marks a re-apply; then re-applies when marked.
void WaitCursorScope(bool begin);
// Shows the current cut colour in the main frame, except while the zoom
// views are recomputed.
void SelectCutColorEntry(int number);
std::string GetAppTitle();
void RefreshMeasureSheet();
void RefreshSectionDialog();
void SetCrossCursor(bool on);
void ShowReadProgress(int percent);
