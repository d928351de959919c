#include "engine/motion_coincidence.h"

#include <cmath>

#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "graphics/matrix_stack.h"

namespace {

constexpr float kSameCoordinate = 0.0001f;

struct Turn {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

bool TurnsTable(const ClMotion* record) {
  return record->attr != nullptr && record->attr->rotaryStep != 0.0f;
}

// Turns the matrix by the record's table rotation about the record's own
// axis letter.
void ApplyRotation(Turn& turn, const ClMotion* record) {
  if (!TurnsTable(record)) return;
  const float tenths = record->attr->rotaryStep * 10.0f;
  RotateMatrixAxis(turn.m, static_cast<std::int16_t>(std::lround(tenths)), record->attr->rotaryAxis);
}

// p x m for a point or, without the translation, a direction.
void Through(const Turn& turn, const float p[3], bool point, float out[3]) {
  const float* m = turn.m;
  for (int j = 0; j < 3; ++j)
    out[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + (point ? m[12 + j] : 0.0f);
}

bool Same(const float a[3], const float b[3]) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(a[i] - b[i]) <= kSameCoordinate)) return false;
  return true;
}

void MarkPair(ClMotion* start, const Turn& startTurn, const ClMotion* end, const Turn& endTurn) {
  float a[3], b[3];
  Through(startTurn, start->tip, true, a);
  Through(endTurn, end->tip, true, b);
  start->samePoint = Same(a, b);
  Through(startTurn, start->axis, false, a);
  Through(endTurn, end->axis, false, b);
  start->sameAxis = Same(a, b);
}

// Marks the records of one tool group; counts its motions that turn the
// tool axis without a table rotation.
int MarkToolGroup(ClTool* tool, Turn& running) {
  ClMotion* start = tool->firstMotion;
  if (start == nullptr) return 0;
  ApplyRotation(running, start);
  int turning = 0;
  for (ClMotion* end = start->next; end != nullptr; start = end, end = end->next) {
    const Turn previous = running;
    ApplyRotation(running, end);
    MarkPair(start, previous, end, running);
    turning += !start->sameAxis && end->flags == 0 && !TurnsTable(end);
  }
  start->samePoint = start->sameAxis = 0;
  return turning;
}

}  // namespace

// The comparison needs no view: the table rotation is applied to the
// points themselves, so a program read before its first view is drawn is
// marked all the same.
bool TestMoveUnchanged(ClMotion* start, ClMotion* end) {
  if (start == nullptr || end == nullptr) return false;
  end->samePoint = end->sameAxis = 0;
  Turn turn;
  ApplyRotation(turn, end);
  MarkPair(start, Turn{}, end, turn);
  return !start->sameAxis && end->flags == 0 && !TurnsTable(end);
}

bool CheckToolpathCoincidence() {
  if (ncEngine.toolpath == nullptr) return false;
  Turn running;
  int turning = 0;
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    turning += MarkToolGroup(tool, running);
  ncEngine.multiAxis = turning > 0;
  return true;
}
