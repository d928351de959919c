// The Measure window: a small floating frame, "Measure Properties", with a
// property sheet of seven pages that show what the picking and measuring
// tools and the engine found at the picked point. The pages only display;
// activating one chooses the mouse tool (one point, or a distance).
#pragma once

#include <array>
#include <memory>

#include "platform/property_sheet.h"
#include "verify/pick/measure_tools.h"

class PlatformMdiFrame;

// A page of the Measure window: read-only fields filled from the results
// when the page opens and whenever it is shown again.
class MeasurePage : public PlatformPropertyPage {
 public:
  MeasurePage(int page, DialogTemplate layout) : PlatformPropertyPage(std::move(layout)), page_(page) {}

  // Copies the current values into the fields.
  virtual void Refresh() = 0;

  bool OnSetActive() override;

 protected:
  bool OnInitDialog() override;
  // Work of the page before its fields are filled on activation.
  virtual void BeforeActivation() {}

 private:
  int page_;
};

class MeasurePropSheet : public PlatformPropertySheet {
 public:
  MeasurePropSheet();
  ~MeasurePropSheet() override;

  // The engine's time texts formatted again, then the active page shown.
  void Refresh();
  MeasurePage& Page(int index) const { return *pages_[index]; }
  // Hidden, the window leaves the view's left button to the single-point
  // pick; shown again, its page's mouse tool is back.
  void ShowMeasureWindow(bool show);

 protected:
  // The close box hides the window; the main frame keeps it.
  void OnCancel() override;

 private:
  std::array<std::unique_ptr<MeasurePage>, 7> pages_;
  // The mouse tool to take up again when the hidden window shows.
  int hiddenTool_ = kNcMouseToolPoint;
};

// The floating frame of the sheet; made by the first Inspect > Measure...
// and then shown and hidden.
class MeasureMiniFrame {
 public:
  // Opens the window over the frame; false when it could not be made.
  bool Create(PlatformMdiFrame& owner);
  bool IsVisible() const;
  void Show(bool show);
  MeasurePropSheet& Sheet() { return sheet_; }

 private:
  MeasurePropSheet sheet_;
};
