#include "gcode/dialogs/nc_cutter_page.h"

#include <algorithm>

#include "engine/engine_state.h"

namespace {

constexpr int kToolList = 1112;

constexpr CutterEditorRules kPageRules{AptRowTail::kSetLength, "%10.4f", true};

}  // namespace

void NcCutterPage::FillUnsetValues(GcodeJob& job) {
  const SystemDefaults& s = ncEngine.settings;
  const auto fill = [](float& value, float setting) {
    if (value == 0.0f) value = setting;
  };
  const int count = std::clamp(job.toolCount, 0, kJobTools);
  for (int i = 0; i < count; ++i) {
    JobTool& slot = job.tools[i];
    fill(slot.diameter, s.toolDia);
    fill(slot.cornerRadius, s.toolRadius);
    fill(slot.eLength, s.toolElength);
    fill(slot.fLength, s.toolFlength);
    fill(slot.bottomAngle, s.toolAlpha);
    fill(slot.sideAngle, s.toolBeta);
    fill(slot.height, s.toolHeight);
    fill(slot.inscribedDiameter, s.DiamondInscribedCircle);
    fill(slot.noseAngleOrWidth, s.DiamondNoseAngle);
    fill(slot.mountingAngleOrLength, s.DiamondMountAngle);
    if (slot.sides == 0) slot.sides = 16;
  }
}

NcCutterPage::NcCutterPage(GcodeJob& job)
    : GcodeJobPage({"Tool Definition", CutterEditor::HostItems()}, job),
      editor_(*this, kPageRules,
              [this](int id, ControlEvent event, std::function<void()> handler) { On(id, event, std::move(handler)); }) {
  On(kToolList, ControlEvent::kDoubleClick, [this] { editor_.SelectRow(CurSel(kToolList)); });
}

bool NcCutterPage::OnInitDialog() {
  initialised_ = true;
  FillUnsetValues(job_);
  editor_.Init(ToolRowsOfJob(job_, AptRowTail::kSetLength));
  return true;
}

void NcCutterPage::DoDataExchange(DataExchange& dx) { editor_.Exchange(dx); }

void NcCutterPage::Collect() { editor_.WriteBack(job_); }
