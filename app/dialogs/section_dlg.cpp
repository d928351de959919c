/*
 * Keeps a plane as a base point, a normal and an offset along it, and passes the resulting point
 * and normal to the section view. Refresh takes the base from ncSectionPlane and sets the offset
 * to zero; scrolling derives a new point from that base, while Apply takes the point and normal as
 * typed. Both write ncSectionPlane before ApplyToEngine, which takes only the on or off state.
 */
#include "app/dialogs/section_dlg.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "platform/data_exchange.h"
#include "verify/view/section_clip.h"
#include "verify/view/section_plane.h"

namespace {

constexpr int kIdPoint[3] = {3209, 3211, 3213};
constexpr int kIdNormal[3] = {3215, 3217, 3219};
constexpr int kIdStep = 1027;
constexpr int kIdStepBar = 1063;
constexpr int kIdApply = 1028;
constexpr int kStepLow = -2000;
constexpr int kStepHigh = 2000;
// Scroll positions are hundredths of a length unit; a line is 1/400 of
// the range.
constexpr float kPositionScale = 0.01f;
// 4000 positions over 400 lines make 10 positions a line, which is 0.1 of a length unit.
constexpr int kLine = (kStepHigh - kStepLow) / 400;

DialogItem TripleRow(const char* a, const char* b, const char* c, const int* ids) {
  return Row({Label(a), Edit(ids[0], 9), Label(b), Edit(ids[1], 9), Label(c), Edit(ids[2], 9)});
}

// The section the dialog shows: on or off, for the window chosen last.
void ApplyToEngine(bool on) {
  // The choice is filled in before ApplySectionPlane, which takes no arguments.
  ncSectionChoice.on = on;
  ncSectionChoice.window = ncEngine.sectionWindow;
  ApplySectionPlane();
}

}  // namespace

SectionDlg::SectionDlg(std::function<void()> onClose)
    : PlatformDialog({"Section",
                      {Group("Point on plane", {TripleRow("X", "Y", "Z", kIdPoint)}),
                       Group("Normal vector", {TripleRow("I", "J", "K", kIdNormal)}),
                       Group("Step along the normal", {Edit(kIdStep, 12, kStyleReadOnly), ScrollBar(kIdStepBar, 30)}),
                       Row({Button(kIdApply, "Apply", kStyleDefault), Button(kDlgCancel, "Cancel")})}}),
      onClose_(std::move(onClose)) {
  ncSectionChoice.on = true;
  On(kIdStepBar, ControlEvent::kScrolled, [this] { OnScroll(); });
  On(kIdApply, ControlEvent::kClicked, [this] { Apply(); });
}

// base_ and point_ start equal and the offset at zero, so later scrolling is measured from this
// point. The controls are touched only when the window exists; the members are set either way.
void SectionDlg::Refresh() {
  std::copy(ncSectionPlane.point, ncSectionPlane.point + 3, base_);
  std::copy(ncSectionPlane.point, ncSectionPlane.point + 3, point_);
  std::copy(ncSectionPlane.normal, ncSectionPlane.normal + 3, normal_);
  offset_ = 0;
  if (HasWindow()) {
    UpdateData(false);
    SetScrollPos(kIdStepBar, 0);
  }
}

bool SectionDlg::OnInitDialog() {
  Refresh();
  PlatformDialog::OnInitDialog();
  SetScrollRange(kIdStepBar, kStepLow, kStepHigh);
  SetScrollPos(kIdStepBar, static_cast<int>(std::lround(offset_ / kPositionScale)));
  return true;
}

void SectionDlg::DoDataExchange(DataExchange& dx) {
  for (int i = 0; i < 3; ++i) {
    dx.Text(kIdPoint[i], point_[i]);
    dx.Text(kIdNormal[i], normal_[i]);
  }
  // The step field is read-only, so it is written here but not read back when saving.
  if (!dx.Saving()) SetItemText(kIdStep, FormatText("%f", static_cast<double>(offset_)));
}

void SectionDlg::OnScroll() {
  int position = ScrollPos(kIdStepBar);
  switch (LastScrollMove(kIdStepBar)) {
    case kScrollLineLeft: position = std::max(kStepLow, position - kLine); break;
    case kScrollLineRight: position = std::min(kStepHigh, position + kLine); break;
    case kScrollThumb: position = LastScrollThumb(kIdStepBar); break;
    // Other scroll moves leave the plane and the bar as they are.
    default: return;
  }
  SetScrollPos(kIdStepBar, position);
  // The offset is taken from the position the bar reports after it was set, so the two agree. One
  // line right from 0 gives position 10 and offset 0.1.
  offset_ = ScrollPos(kIdStepBar) * kPositionScale;
  MovePlane();
  UpdateData(false);
  std::copy(normal_, normal_ + 3, ncSectionPlane.normal);
  std::copy(point_, point_ + 3, ncSectionPlane.point);
  ApplyToEngine(true);
}

// Dividing by the length makes the offset a true distance: normal (0, 3, 4) has length 5, so an
// offset of 10 moves the point by (0, 6, 8). Starting from base_ each time keeps steps from adding
// up rounding errors. A zero normal has no direction, so the point stays at the base.
void SectionDlg::MovePlane() {
  const float length = std::sqrt(normal_[0] * normal_[0] + normal_[1] * normal_[1] + normal_[2] * normal_[2]);
  for (int i = 0; i < 3; ++i) point_[i] = length > 0 ? base_[i] + offset_ * normal_[i] / length : base_[i];
}

void SectionDlg::Apply() {
  if (!UpdateData(true)) return;
  std::copy(normal_, normal_ + 3, ncSectionPlane.normal);
  std::copy(point_, point_ + 3, ncSectionPlane.point);
  ApplyToEngine(true);
}

void SectionDlg::OnCancel() {
  ApplyToEngine(false);
  // An empty std::function throws when called, hence the test. The call comes last, so nothing
  // here uses the window after its owner has closed it.
  if (onClose_) onClose_();
}
