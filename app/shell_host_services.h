// The shell's side of the engine's host services: the main frame's status
// panes, the beep, the wait cursor, the application's title, a batch run's
// next program, the pump between the accurate zoom's steps, the
// verification view windows of a WIP file and the run's frame images.
#pragma once

#include "engine/host_services.h"

class ShellHostServices : public NcHostServices {
 public:
  void SetStatusText(std::string_view text) override;
  void UpdateStatusBar(const ClMotion* motion, const ClTool* tool) override;
  void Beep() override;
  void SetWaitCursor(bool on) override;
  void SelectCutColorEntry(int number) override;
  std::string AppTitle() override { return "Kolbrane"; }
  bool LoadToolpath(const std::string& path, int kind) override;
  void PumpMessagesDuringZoom() override;
  ViewGraphicsContext* OpenVerificationView(int left, int top, int width, int height) override;
  void CloseVerificationView(ViewGraphicsContext* context) override;
  void ReloadSessionLog() override;
  ViewGraphicsContext* NcPrepareZoomView() override;
  ViewGraphicsContext* OpenPlaybackView(int left, int top, int width, int height) override;
  void ClosePlaybackView(ViewGraphicsContext* context) override;
  void RefreshMeasureSheet() override;
  void RefreshSectionDialog() override;
  void SetCrossCursor(bool on) override;
  void ShowReadProgress(int percent) override;
  void WriteFrameBitmaps(std::string_view text) override;
  void ViewWindowPosition(const ViewGraphicsContext* context, int& left, int& top) override;
};
