#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "foundation/mat4d.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "verify/cut/exact_fixture_cut.h"
#include "verify/cut/verdict_model.h"
#include "verify/grid/image_transform.h"
#include "verify/view/rotate_table.h"
#include "verify/view/view_images.h"

namespace {

void AddTableAngle(float angle, char axisLetter) {
  NcEngineState& e = ncEngine;
  if (axisLetter == 'x') e.tableAngleX += angle;
  if (axisLetter == 'y') e.tableAngleY += angle;
  if (axisLetter == 'z') e.tableAngleZ += angle;
  e.tableAxis = axisLetter;
}

// Makes the three direction rows as long as the first was before, so the
// cell scale stays out of the view matrix.
void NormaliseRows(float m[16]) {
  const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  if (!(length > 0.0f)) return;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m[row * 4 + column] /= length;
}

void ShiftGridDepths(ViewGraphicsContext* window, float shift) {
  if (shift == 0.0f) return;
  for (Dexblock* cell : window->cells)
    for (Dexblock* segment = cell; segment != nullptr; segment = segment->next) {
      segment->nearDepth += shift;
      segment->farDepth += shift;
    }
}

void TurnWindow(ViewGraphicsContext* window, float angle, char axisLetter) {
  MakeCurrentWindow(window);
  PushMatrix();
  LoadMatrix(ncEngine.identity);
  MultMatrix(window->viewMatrix);
  ScaleMatrix(window->viewScale, window->viewScale, window->viewScale);
  RotateAxis(static_cast<std::int16_t>(std::lround(-angle * 10.0f)), axisLetter);
  float m[16];
  GetMatrix(m);
  NormaliseRows(m);
  window->panX -= m[12];
  window->panY -= m[13];
  const float depthShift = -m[14];
  m[12] = m[13] = m[14] = 0.0f;
  std::memcpy(window->viewMatrix, m, sizeof m);
  SetImageTransform(window);
  ShiftGridDepths(window, depthShift);
  // The material turns against the model's axes and its depths move away
  // from the row tables.
  window->materialBounded = 0;
  PopMatrix();
}

// The corners of a box as the grid sees them.
void SeenCorners(const ViewGraphicsContext& grid, const float low[3], const float high[3], double seen[8][3]) {
  for (int corner = 0; corner < 8; ++corner) {
    const float p[3] = {(corner & 1) != 0 ? high[0] : low[0], (corner & 2) != 0 ? high[1] : low[1],
                        (corner & 4) != 0 ? high[2] : low[2]};
    NcImagePoint(&grid, p, false, seen[corner]);
  }
}

// The box of the corners seen before a turn, in the model's frame after
// it (`back` undoes the turned grid's turn).
void TurnedBox(const double back[16], const double seen[8][3], float low[3], float high[3]) {
  std::fill(low, low + 3, std::numeric_limits<float>::max());
  std::fill(high, high + 3, std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const double* q = seen[corner];
    for (int i = 0; i < 3; ++i) {
      const float p = static_cast<float>(back[i] * q[0] + back[4 + i] * q[1] + back[8 + i] * q[2]);
      low[i] = std::min(low[i], p);
      high[i] = std::max(high[i], p);
    }
  }
}

// The corners of the fixture faces the verdict model keeps for its exact
// check, as the grid sees them.
std::vector<double> SeenFaceCorners(const ViewGraphicsContext& grid, const NcVerdictModel& model) {
  std::vector<double> seen;
  for (const NcVerdictModel::ExactFixture& fixture : model.exactFixtures)
    for (std::size_t i = 0; i + 2 < fixture.corners.size(); i += 3) {
      const float p[3] = {static_cast<float>(fixture.corners[i]), static_cast<float>(fixture.corners[i + 1]),
                          static_cast<float>(fixture.corners[i + 2])};
      double q[3];
      NcImagePoint(&grid, p, false, q);
      seen.insert(seen.end(), q, q + 3);
    }
  return seen;
}

// The corners seen before a turn put back in the model's frame after it.
void TurnFaceCorners(const double back[16], const std::vector<double>& seen, NcVerdictModel& model) {
  std::size_t at = 0;
  for (NcVerdictModel::ExactFixture& fixture : model.exactFixtures)
    for (std::size_t i = 0; i + 2 < fixture.corners.size(); i += 3, at += 3)
      for (int k = 0; k < 3; ++k)
        fixture.corners[i + k] = back[k] * seen[at] + back[4 + k] * seen[at + 1] + back[8 + k] * seen[at + 2];
  BoxFixtureFaces(model);
}

// Turns the verdict model's grids, and the boxes of its fixtures with them,
// so that the model still knows when a tool comes near a fixture. The
// grids turn about the model's origin: a direction seen through the first
// grid before the turn is, after it, the turned one's.
void TurnVerdictModel(NcVerdictModel& model, float angle, char axisLetter) {
  if (model.gridCount == 0) return;
  const ViewGraphicsContext& first = model.grids[0];
  const bool fixtures = model.HasFixtures(), unseen = model.HasUnseenFixtures();
  double seenFixtures[8][3], seenUnseen[8][3];
  if (fixtures) SeenCorners(first, model.fixtureLow, model.fixtureHigh, seenFixtures);
  if (unseen) SeenCorners(first, model.unseenLow, model.unseenHigh, seenUnseen);
  std::vector<double> seenFaces = SeenFaceCorners(first, model);
  for (int grid = 0; grid < model.gridCount; ++grid) TurnWindow(&model.grids[grid], angle, axisLetter);
  double turn[16], back[16];
  Mat4dFromFloat(turn, first.imageTransform);
  turn[12] = turn[13] = turn[14] = 0.0;
  if (!(fixtures || unseen) || Mat4dInvert(back, turn)) return;
  if (fixtures) TurnedBox(back, seenFixtures, model.fixtureLow, model.fixtureHigh);
  if (unseen) TurnedBox(back, seenUnseen, model.unseenLow, model.unseenHigh);
  TurnFaceCorners(back, seenFaces, model);
}

}  // namespace

void RotateTable(float angle, char axisLetter) {
  AddTableAngle(angle, axisLetter);
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next) {
    TurnWindow(window, angle, axisLetter);
    DrawStockImage(window, false, false, true, 0, 0, 0, 0);
  }
  // The stock turns in the verdict model's frame as in every view's.
  if (NcVerdictModel* model = TheVerdictModel()) TurnVerdictModel(*model, angle, axisLetter);
}
