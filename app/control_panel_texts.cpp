#include "app/control_panel_texts.h"

#include <cmath>
#include <cstdio>

#include "app/status_pane_texts.h"
#include "engine/toolpath.h"

namespace {

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FormatInt(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void FillBlock(ControlPanelTexts& texts, const ClMotion* motion, bool turning) {
  if (motion == nullptr) {
    texts.blockNumber = texts.x = texts.y = texts.z = texts.i = texts.j = texts.k = "";
    return;
  }
  texts.blockNumber = motion->clId > 0 ? FormatInt("#%d", motion->clId) : "";
  texts.x = Format("%-10.4f", motion->tip[0]);
  texts.z = Format("%-10.4f", motion->tip[2]);
  if (turning) {
    texts.y = texts.i = texts.j = texts.k = "";
    return;
  }
  texts.y = Format("%-10.4f", motion->tip[1]);
  texts.i = Format("%-10.4f", motion->axis[0]);
  texts.j = Format("%-10.4f", motion->axis[1]);
  texts.k = Format("%-10.4f", motion->axis[2]);
}

std::string FeedText(const ClMotionAttr& state) {
  if (state.rapid) return "RAPID";
  switch (state.feedUnit) {
    case kClFeedIpr: return Format("%-2.3f IPR", state.feedRate);
    case kClFeedIpm: return Format("%-4.1f IPM", state.feedRate);
    case kClFeedMmpr: return Format("%-4.1f MMPR", state.feedRate);
    case kClFeedMmpm: return Format("%-4.1f MMPM", state.feedRate);
    case kClFeedOtherWord: return Format("%-4.1f", state.feedRate);
    default: return "";
  }
}

std::string SpeedText(const ClMotionAttr& state) {
  switch (state.spindleState) {
    case kClStateOn: return Format("ON  %-5.0f", state.spindleSpeed);
    case kClSpindleClockwise: return Format("CLW %-5.0f", state.spindleSpeed);
    case kClSpindleCounterClockwise: return Format("CCW %-5.0f", state.spindleSpeed);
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
  texts.cornerRadius = Format("%-10.3f", cutter->R);
  if (turning) {
    texts.diameter = cutter->kind == kClInsertForm ? "" : Format("%-10.3f", cutter->inscribedCircle);
    texts.height = "";
    return;
  }
  texts.diameter = Format("%-10.3f", cutter->D);
  texts.height = Format("%-10.3f", cutter->H);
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
  if (source.tool != nullptr) texts.toolNumber = source.tool->toolId != 0 ? FormatInt("%d", source.tool->toolId) : "";
  FillCutter(texts, source.cutter, turning);
  texts.machiningTime = TimePaneText(source.elapsed);
}

int ControlPanelPercent(double elapsed, double total) {
  if (!(total > 0.0)) return 0;
  const double share = std::trunc(elapsed * 100.0 / total);
  if (!(share > 0.0)) return 0;
  return share > 100.0 ? 100 : static_cast<int>(share);
}
