#include <cmath>
#include <cstring>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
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

}  // namespace

void RotateTable(float angle, char axisLetter) {
  AddTableAngle(angle, axisLetter);
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next) {
    TurnWindow(window, angle, axisLetter);
    DrawStockImage(window, false, false, true, 0, 0, 0, 0);
  }
  // The stock turns in the verdict model's frame as in every view's.
  if (NcVerdictModel* model = TheVerdictModel())
    for (int grid = 0; grid < model->gridCount; ++grid) TurnWindow(&model->grids[grid], angle, axisLetter);
}
