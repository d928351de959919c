#include "apt/add_motion.h"

#include <cmath>
#include <string>

#include "apt/reader_state.h"
#include "apt/tool_group.h"
#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/messages.h"
#include "engine/motion_coincidence.h"
#include "engine/motion_time.h"
#include "engine/node_pools.h"
#include "engine/quantity_bounds.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

// A program that names no tool is cut with the default one: the log says
// so, with its size, at the motion where it takes over.
void LogDefaultTool(std::int32_t clId) {
  const SystemDefaults& s = ncEngine.settings;
  const char* unit = s.InchUnits != 0 ? "in" : "mm";
  WriteLogText(FormatMessageText(IDS_APT_DEFAULT_TOOL, clId, static_cast<double>(s.toolDia), unit,
                                 static_cast<double>(s.toolHeight), unit));
}

// The tool group of a program that defines no tool before its first motion.
std::int16_t MakeDefaultToolGroup(std::int32_t clId) {
  const SystemDefaults& s = ncEngine.settings;
  ClCutter* cutter =
      NewAptCutter(s.toolDia, s.toolRadius, s.toolElength, s.toolFlength, s.toolAlpha, s.toolBeta, s.toolHeight);
  if (cutter == nullptr) return kAptBuildOutOfMemory;
  ClTool* tool = NewToolGroup(cutter, aptReader.toolCounter + 1);
  if (tool == nullptr) {
    NcFree(cutter);
    return kAptBuildOutOfMemory;
  }
  // A group without a solid never joins the toolpath.
  const std::int16_t built = BuildMillingTool(tool);
  if (built != kAptBuildDone) {
    FreeToolGroup(tool);
    return built;
  }
  AppendToolGroup(tool);
  LogDefaultTool(clId);
  ncEngine.defaultToolMark = 1;
  ncEngine.noToolMark = 0;
  if (ncEngine.runTimeRead) ncEngine.currentCutter = cutter;
  return kAptBuildDone;
}

int RotaryAxisIndex(char letter) { return letter == 'x' ? 0 : letter == 'z' ? 2 : 1; }

// Records the modal state with the motion and clears the one-shot marks.
void FillAttributes(ClMotionAttr* attr) {
  AptReaderState& r = aptReader;
  attr->rapid = r.rapid;
  attr->feedUnit = r.feedUnit;
  attr->spindleSeen = r.spindleSeen;
  attr->spindleState = r.spindleState;
  attr->coolantState = r.coolantState;
  attr->breakMark = r.breakMark;
  attr->image = r.image;
  attr->wip = r.wip;
  attr->color = r.color;
  attr->feedRate = r.feedRate;
  attr->spindleSpeed = r.spindleSpeed;
  float& step = r.rotaryStep[RotaryAxisIndex(r.rotaryAxis)];
  attr->rotaryStep = step;
  step = 0.0f;
  attr->rotaryAxis = r.rotaryAxis;

  r.rapid = r.modalRapid;
  r.image = r.breakMark = r.wip = false;
  r.color = 0;
  r.attributeFlag = r.modalRapid;
}

// The modal feed state in force for the motion being made, whether or not
// the motion records it.
ClMotionAttr ModalFeedState() {
  const AptReaderState& r = aptReader;
  ClMotionAttr feed{};
  feed.rapid = r.rapid;
  feed.feedUnit = r.feedUnit;
  feed.feedRate = r.feedRate;
  feed.spindleSeen = r.spindleSeen;
  feed.spindleState = r.spindleState;
  feed.spindleSpeed = r.spindleSpeed;
  return feed;
}

void FillMotion(ClMotion* motion, const float tip[3], const float axis[3], std::int32_t clId, float dwell) {
  for (int n = 0; n < 3; ++n) {
    motion->tip[n] = tip[n];
    motion->axis[n] = axis[n];
  }
  motion->clId = clId;
  motion->dwell = dwell;
  motion->active = 1;
  motion->number = aptReader.motionCounter++;
  motion->statement = aptReader.statementCount;
  for (std::uint16_t& value : motion->pickRect) value = kClPickNone;
}

void UnitAxis(float axis[3]) {
  const float sum = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
  if (!(sum > 1e-8f)) return;
  const float length = std::sqrt(sum);
  for (int n = 0; n < 3; ++n) axis[n] /= length;
}

void LinkMotion(ClMotion* motion) {
  AptReaderState& r = aptReader;
  if (r.lastMotion != nullptr)
    r.lastMotion->next = motion;
  else
    r.currentTool->firstMotion = motion;
  r.lastMotion = motion;
  for (int n = 0; n < 3; ++n) r.previousAxis[n] = motion->axis[n];
}

}  // namespace

std::int16_t AddMotion(float x, float y, float z, float i, float j, float k, std::int32_t clId,
                       float dwell) {
  AptReaderState& r = aptReader;
  for (const float value : {x, y, z})
    if (!(value >= kNcCoordinateBound.lowest && value <= kNcCoordinateBound.highest)) return kAptBuildPastBound;
  if (r.currentTool == nullptr) {
    const std::int16_t made = MakeDefaultToolGroup(clId);
    if (made != kAptBuildDone) return made;
  }
  ClMotion* motion = NcNewMotion();
  if (motion == nullptr) return kAptBuildOutOfMemory;
  if (r.attributeFlag) {
    motion->attr = NcNewMotionAttr();
    const ClMotionTexts* texts =
        motion->attr != nullptr ? ClInternMotionTexts(r.title, r.wip ? r.wipName : std::string()) : nullptr;
    if (texts == nullptr) {
      NcFreeMotion(motion);
      return kAptBuildOutOfMemory;
    }
    motion->attr->texts = texts;
  }

  const float tip[3] = {x, y, z};
  float axis[3] = {i, j, k};
  UnitAxis(axis);
  if (ncEngine.runTimeRead && r.currentTool->turningInsert) {
    axis[0] = 0.0f;
    axis[1] = 1.0f;
    axis[2] = 0.0f;
  }
  FillMotion(motion, tip, axis, clId, dwell);
  ClMotionAttr feed = ModalFeedState();
  if (motion->attr != nullptr) FillAttributes(motion->attr);

  ClMotion* previous = r.lastMotion;
  MotionTime(r.currentTool, previous, motion, &feed);
  // Read a motion ahead of the cut, as a machine run always is, the
  // toolpath is never marked as a whole: each motion is marked as it comes.
  if (ncEngine.runTimeRead && TestMoveUnchanged(previous, motion)) ncEngine.multiAxis = 1;
  LinkMotion(motion);
  return kAptBuildDone;
}
