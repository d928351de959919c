#include "app/dialogs/measure_sheet.h"

#include "app/measure_texts.h"
#include "engine/elapsed_time.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "resources/string_table.h"
#include "verify/pick/measure_tools.h"
#include "verify/run/motion_display.h"

namespace {

constexpr int kClId = 1010;
constexpr int kMessage = 1068;
constexpr int kFieldWidth = 14;
constexpr int kTextWidth = 40;

DialogItem Field(const char* label, int id, int width = kFieldWidth) {
  return Row({Label(label, 3), Edit(id, width, kStyleReadOnly)});
}

DialogItem NamedField(const char* label, int id, int width) {
  return Row({Label(label), Edit(id, width, kStyleReadOnly | kStyleStretch)});
}

DialogItem ClIdField() { return NamedField("CL ID", kClId, kFieldWidth); }

DialogItem Coordinates(const char* title, const int ids[3], const char* const names[3]) {
  return Group(title, {Field(names[0], ids[0]), Field(names[1], ids[1]), Field(names[2], ids[2])});
}

constexpr const char* kXyz[3] = {"X", "Y", "Z"};
constexpr const char* kIjk[3] = {"I", "J", "K"};

class PointPage : public MeasurePage {
 public:
  PointPage()
      : MeasurePage(kMeasurePoint, {"Point",
                                    {ClIdField(), Coordinates("Coordinates", kPointIds, kXyz),
                                     Coordinates("Surface normal", kNormalIds, kIjk),
                                     Label({}, kTextWidth, kMessage)}}) {}
  void Refresh() override {
    if (!HasWindow()) return;
    SetItemText(kClId, ncMeasure.clIdText);
    const auto texts = PointTexts();
    for (int i = 0; i < 3; ++i) {
      SetItemText(kPointIds[i], texts[i]);
      SetItemText(kNormalIds[i], texts[3 + i]);
    }
    SetItemText(kMessage, QualityText(ncMeasure.pointQuality));
  }

 private:
  static constexpr int kPointIds[3] = {3209, 3211, 3213};
  static constexpr int kNormalIds[3] = {3215, 3217, 3219};
};

class DistancePage : public MeasurePage {
 public:
  DistancePage()
      : MeasurePage(kMeasureDistance, {"Distance",
                                       {Coordinates("Point 1", &kIds[0], kXyz), Coordinates("Point 2", &kIds[3], kXyz),
                                        Coordinates("Difference", &kIds[6], kXyz),
                                        NamedField("Total Distance", kIds[9], kFieldWidth)}}) {}
  void Refresh() override {
    if (!HasWindow()) return;
    const auto texts = DistanceTexts();
    for (int i = 0; i < 10; ++i) SetItemText(kIds[i], texts[i]);
  }

 private:
  static constexpr int kIds[10] = {1111, 1112, 4148, 4149, 4150, 4151, 4157, 4160, 4161, 4152};
};

class RadiusPage : public MeasurePage {
 public:
  RadiusPage()
      : MeasurePage(kMeasureRadius, {"Radius",
                                     {Group("Reference plane", {Radio(kPlaneIds[0], "X Y plane"),
                                                                Radio(kPlaneIds[1], "Y Z plane"),
                                                                Radio(kPlaneIds[2], "Z X plane")}),
                                      Coordinates("Center", kCentreIds, kXyz),
                                      NamedField("Radius : ", 4152, kFieldWidth), Label({}, kTextWidth, kMessage)}}) {
    for (int plane = 0; plane < 3; ++plane)
      On(kPlaneIds[plane], ControlEvent::kClicked, [plane] { ncMeasure.plane = plane; });
  }
  void Refresh() override {
    if (!HasWindow()) return;
    CheckButton(kPlaneIds[ncMeasure.plane >= 0 && ncMeasure.plane < 3 ? ncMeasure.plane : 0], 1);
    const auto texts = RadiusTexts();
    for (int i = 0; i < 3; ++i) SetItemText(kCentreIds[i], texts[i]);
    SetItemText(4152, texts[3]);
    SetItemText(kMessage, RadiusStatusText(ncMeasure.radiusStatus));
  }

 private:
  static constexpr int kPlaneIds[3] = {4153, 4155, 4158};
  static constexpr int kCentreIds[3] = {3209, 3211, 3213};
};

class ToolPage : public MeasurePage {
 public:
  ToolPage()
      : MeasurePage(kMeasureTool, {"Tool",
                                   {ClIdField(), NamedField("Tool", 1030, kTextWidth),
                                    NamedField("Motion", 1034, kTextWidth)}}) {}
  void Refresh() override {
    if (!HasWindow()) return;
    SetItemText(kClId, ncMeasure.clIdText);
    SetItemText(1030, ncMeasure.toolText);
    SetItemText(1034, ncMeasure.motionText);
  }
};

class ThicknessPage : public MeasurePage {
 public:
  ThicknessPage()
      : MeasurePage(kMeasureThickness, {"Thickness",
                                        {ClIdField(), NamedField("Thickness", 1031, kFieldWidth),
                                         Label({}, kTextWidth, kMessage),
                                         Label(NcText(IDS_THICKNESS_NOTE), kTextWidth)}}) {}
  void Refresh() override {
    if (!HasWindow()) return;
    SetItemText(kClId, ncMeasure.clIdText);
    SetItemText(1031, MeasureNumber(ncMeasure.thickness));
    SetItemText(kMessage, QualityText(ncMeasure.thicknessQuality));
  }
};

class TimePage : public MeasurePage {
 public:
  TimePage()
      : MeasurePage(kMeasureTime, {"Time",
                                   {ClIdField(), NamedField("Machining time to current CL point", 1032, kFieldWidth),
                                    NamedField("Total Machining time", 1033, kFieldWidth)}}) {}
  void Refresh() override {
    if (!HasWindow()) return;
    // The CL point the time runs to, not the last picked motion.
    SetItemText(kClId, ncEngine.clIdText);
    SetItemText(1032, ncEngine.elapsedTimeText);
    SetItemText(1033, ncEngine.totalTimeText);
  }

 protected:
  void BeforeActivation() override { FormatElapsedTime(true); }
};

class VolumePage : public MeasurePage {
 public:
  VolumePage()
      : MeasurePage(kMeasureVolume, {"Volume",
                                     {NamedField("Current Volume", 1061, kFieldWidth + 8),
                                      NamedField("Volume removed", 1066, kFieldWidth + 8)}}) {}
  void Refresh() override {
    if (!HasWindow()) return;
    SetItemText(1061, VolumeNumber(ncVolumeInfo.current));
    SetItemText(1066, VolumeNumber(ncVolumeInfo.removed));
  }

 protected:
  void BeforeActivation() override { UpdateVolumeInfo(); }
};

}  // namespace

bool MeasurePage::OnInitDialog() {
  Refresh();
  return false;
}

bool MeasurePage::OnSetActive() {
  ActivateMeasurePage(page_);
  BeforeActivation();
  Refresh();
  return true;
}

MeasurePropSheet::MeasurePropSheet() : PlatformPropertySheet(NcText(IDS_MEASURE_PROPERTIES)) {
  pages_ = {std::make_unique<PointPage>(),     std::make_unique<DistancePage>(), std::make_unique<RadiusPage>(),
            std::make_unique<ToolPage>(),      std::make_unique<ThicknessPage>(), std::make_unique<TimePage>(),
            std::make_unique<VolumePage>()};
  for (auto& page : pages_) AddPage(*page);
}

// The pages go before the base sheet: its window first.
MeasurePropSheet::~MeasurePropSheet() { DestroyWindow(); }

void MeasurePropSheet::Refresh() {
  FormatElapsedTime(true);
  if (HasWindow() && ActiveIndex() >= 0) pages_[static_cast<std::size_t>(ActiveIndex())]->Refresh();
}

void MeasurePropSheet::ShowMeasureWindow(bool show) {
  if (!HasWindow() || show == IsWindowVisible()) return;
  if (show)
    ncMeasure.mouseTool = hiddenTool_;
  else
    hiddenTool_ = SuspendMouseTool();
  ShowWindow(show);
}

void MeasurePropSheet::OnCancel() { ShowMeasureWindow(false); }

bool MeasureMiniFrame::Create(PlatformMdiFrame& owner) { return sheet_.HasWindow() || sheet_.Create(owner); }

bool MeasureMiniFrame::IsVisible() const { return sheet_.HasWindow() && sheet_.IsWindowVisible(); }

void MeasureMiniFrame::Show(bool show) { sheet_.ShowMeasureWindow(show); }
