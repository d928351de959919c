#include "app/control_panel_texts.h"

#include <cmath>

#include "app/status_pane_texts.h"
#include "engine/messages.h"
#include "engine/toolpath.h"

namespace {

void FillBlock(ControlPanelTexts& texts, const ClMotion* motion, bool turning) {
  if (motion == nullptr) {
    texts.blockNumber = texts.x = texts.y = texts.z = texts.i = texts.j = texts.k = "";
    return;
  }
  texts.blockNumber = motion->clId > 0 ? FormatText("#%d", motion->clId) : "";
  texts.x = FormatText("%-10.4f", motion->tip[0]);
  texts.z = FormatText("%-10.4f", motion->tip[2]);
  if (turning) {
    texts.y = texts.i = texts.j = texts.k = "";
    return;
  }
  texts.y = FormatText("%-10.4f", motion->tip[1]);
  texts.i = FormatText("%-10.4f", motion->axis[0]);
  texts.j = FormatText("%-10.4f", motion->axis[1]);
  texts.k = FormatText("%-10.4f", motion->axis[2]);
}

std::string FeedText(const ClMotionAttr& state) {
  if (state.rapid) return "RAPID";
  switch (state.feedUnit) {
    case kClFeedIpr: return FormatText("%-2.3f IPR", state.feedRate);
    case kClFeedIpm: return FormatText("%-4.1f IPM", state.feedRate);
    case kClFeedMmpr: return FormatText("%-4.1f MMPR", state.feedRate);
    case kClFeedMmpm: return FormatText("%-4.1f MMPM", state.feedRate);
    case kClFeedOtherWord: return FormatText("%-4.1f", state.feedRate);
    default: return "";
  }
}

std::string SpeedText(const ClMotionAttr& state) {
  switch (state.spindleState) {
    case kClStateOn: return FormatText("ON  %-5.0f", state.spindleSpeed);
    case kClSpindleClockwise: return FormatText("CLW %-5.0f", state.spindleSpeed);
    case kClSpindleCounterClockwise: return FormatText("CCW %-5.0f", state.spindleSpeed);
    case kClStateOff: return "OFF";
    default: return "";
  }
}

std::string CoolantText(const ClMotionAttr& state) {
  switch (state.coolantState) {
    case kClStateOn: return "ON";
    case kClStateOff: return "OFF";
    case kClCoolantFlood: return "FLOOD";
    case kClCoolantMist: return "MIST";
    default: return "";
  }
}

void FillCutter(ControlPanelTexts& texts, const ClCutter* cutter, bool turning) {
  if (cutter == nullptr) {
    texts.diameter = texts.cornerRadius = texts.height = "";
    return;
  }
  texts.cornerRadius = FormatText("%-10.3f", cutter->R);
  if (turning) {
    texts.diameter = cutter->kind == kClInsertForm ? "" : FormatText("%-10.3f", cutter->inscribedCircle);
    texts.height = "";
    return;
  }
  texts.diameter = FormatText("%-10.3f", cutter->D);
  texts.height = FormatText("%-10.3f", cutter->H);
}

}  // namespace

void FillControlPanelTexts(ControlPanelTexts& texts, const ControlPanelSource& source) {
  const bool turning = source.tool != nullptr && source.tool->turningInsert != 0;
  FillBlock(texts, source.motion, turning);
  if (source.motionState != nullptr) {
    texts.feed = FeedText(*source.motionState);
    texts.speed = turning ? "" : SpeedText(*source.motionState);
    texts.coolant = CoolantText(*source.motionState);
  } else {
    texts.feed = texts.coolant = "";
  }
  if (source.tool != nullptr) texts.toolNumber = source.tool->toolId != 0 ? FormatText("%d", source.tool->toolId) : "";
  FillCutter(texts, source.cutter, turning);
  texts.machiningTime = TimePaneText(source.elapsed);
}

int ControlPanelPercent(double elapsed, double total) {
  if (!(total > 0.0)) return 0;
  const double share = std::trunc(elapsed * 100.0 / total);
  if (!(share > 0.0)) return 0;
  return share > 100.0 ? 100 : static_cast<int>(share);
}
