/*
 * Carries the section plane from model to image space and switches the sectioned display of the
 * chosen window. ApplySectionPlane checks the window, the colour mode and the normal before it
 * changes the view, and remembers a refusal in applyRefused so that a later accepted call clears
 * the status text. PrepareImageSection applies the window's turn, scale and pan, then its flip,
 * and stores the result for the clipping code.
 */
#include "verify/view/section_plane.h"

#include <cmath>

#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/view/section_clip.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_flags.h"
#include "verify/view/view_images.h"

NcSectionChoice ncSectionChoice;

namespace {

// v turned by the view matrix's 3 x 3 part.
void Turn(const float m[16], const float v[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = v[0] * m[i] + v[1] * m[4 + i] + v[2] * m[8 + i];
}

// The status bar says why the last Apply was refused.
bool applyRefused = false;

bool Normalise(float v[3]) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // Written as a negated test so that a NaN length is refused as well as zero.
  if (!(length > 0.0f)) return false;
  for (int i = 0; i < 3; ++i) v[i] /= length;
  return true;
}

}  // namespace

void PrepareImageSection(const ViewGraphicsContext* window) {
  float point[3], normal[3];
  Turn(window->viewMatrix, ncSectionPlane.point, point);
  Turn(window->viewMatrix, ncSectionPlane.normal, normal);
  // Only the point is scaled and shifted; a uniform scale leaves the normal's direction as it is.
  for (float& value : point) value *= window->viewScale;
  point[0] += window->gridWidth * 0.5f - window->panX;
  point[1] += window->gridHeight * 0.5f - window->panY;
  if (window->flippedView) {
    // In a grid 400 wide, column 170 becomes 230 and the depth changes sign. The normal has to
    // turn too, or the wrong side could be kept.
    point[0] = window->gridWidth - point[0];
    point[2] = -point[2];
    normal[0] = -normal[0];
    normal[2] = -normal[2];
  }
  NcSetImageSection(normal, point);
}

void ApplySectionPlane() {
  ViewGraphicsContext* window = ncSectionChoice.window;
  if (!IsGraphicsWindow(window)) return;
  if (CurrentColorMap.twoTone) {
    ShowStatusText(NcText(IDS_SECTION_COMPARISON));
    BeepIfEnabled();
    applyRefused = true;
    return;
  }
  const bool shown = (window->viewFlags & kViewSection) != 0;
  if (ncSectionChoice.on && !Normalise(ncSectionPlane.normal)) {
    ReportMessage(NcText(IDS_ZERO_NORMAL_VECTOR));
    applyRefused = true;
    return;
  }
  EndSectionStatus();
  SetWaitCursor(true);
  if (!ncSectionChoice.on) {
    if (shown) ToggleViewFlag(window, kViewSection);
  } else if (shown) {
    // The section is already on, so a toggle would switch it off; a redraw picks up the changed
    // plane.
    DrawStockImage(window, false, false, true, 0, 0, 0, 0);
  } else {
    ToggleViewFlag(window, kViewSection);
  }
  SetWaitCursor(false);
}

void EndSectionStatus() {
  if (applyRefused) ShowStatusText("");
  applyRefused = false;
}
