#include <algorithm>
#include <cstdint>

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "foundation/angle_tenths.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "resources/string_table.h"
#include "verify/pick/pick_selection.h"
#include "verify/view/rubber_band.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"
#include "verify/view/view_placement.h"

namespace {

struct PickState {
  int xMin = 0, xMax = -1, yMin = 0, yMax = -1;
  int clickX = 0, clickY = 0;
  ViewGraphicsContext* window = nullptr;  // whose projection the picks use
};

PickState pick;

constexpr int kAbove = 1, kBelow = 2, kRight = 4, kLeft = 8;
// Each clipping step puts the start on one boundary; a few steps settle
// any segment.
constexpr int kMostClipSteps = 8;

int Outcode(int x, int y) {
  int code = 0;
  if (x < pick.xMin) code |= kLeft;
  if (x > pick.xMax) code |= kRight;
  if (y < pick.yMin) code |= kBelow;
  if (y > pick.yMax) code |= kAbove;
  return code;
}

void Project(const float point[3], int* x, int* y) { ViewPixelOf(pick.window, point, x, y); }

// p := p turned by the 3 x 3 part of m.
void Turn(const float m[16], const float p[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = p[0] * m[i] + p[1] * m[4 + i] + p[2] * m[8 + i];
}

// Visits the projected segment of every motion from the second record of
// each tool on, with the table turns accumulated along the toolpath,
// until the visit returns true.
template <class Visit>
void WalkMotionSegments(Visit visit) {
  float turns[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next) {
    int lastX = 0, lastY = 0;
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) {
      if (motion->attr != nullptr && motion->attr->rotaryStep != 0.0f)
        RotateMatrixAxis(turns, NcTenthsOfDegree(-motion->attr->rotaryStep), motion->attr->rotaryAxis);
      float turned[3];
      Turn(turns, motion->tip, turned);
      int x = 0, y = 0;
      Project(turned, &x, &y);
      if (motion != tool->firstMotion && visit(motion, lastX, lastY, x, y)) return;
      lastX = x;
      lastY = y;
    }
  }
}

void SetAllMotionsActive(std::uint8_t active) {
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) motion->active = active;
}

int SelectMotionsInBox() {
  SetAllMotionsActive(0);
  int count = 0;
  WalkMotionSegments([&count](ClMotion* motion, int x0, int y0, int x1, int y1) {
    if (ClipSegmentToBox(x0, y0, x1, y1)) {
      motion->active = 1;
      ++count;
    }
    return false;
  });
  // A run with no motion at all is of no use: all stay active.
  if (count == 0) SetAllMotionsActive(1);
  return count;
}

}  // namespace

void SetPickBox(ViewGraphicsContext* window, int xMin, int xMax, int yMin, int yMax) {
  pick.window = window;
  pick.xMin = xMin;
  pick.xMax = xMax;
  pick.yMin = yMin;
  pick.yMax = yMax;
}

bool ClipSegmentToBox(int x0, int y0, int x1, int y1) {
  const int code1 = Outcode(x1, y1);
  for (int step = 0; step < kMostClipSteps; ++step) {
    const int code0 = Outcode(x0, y0);
    if ((code0 & code1) != 0) return false;
    if (code0 == 0 || code1 == 0) return true;
    const double dx = x1 - x0, dy = y1 - y0;
    if (code0 & kAbove) {
      x0 += static_cast<int>((pick.yMax - y0) / dy * dx);
      y0 = pick.yMax;
    } else if (code0 & kBelow) {
      x0 += static_cast<int>((pick.yMin - y0) / dy * dx);
      y0 = pick.yMin;
    } else if (code0 & kLeft) {
      y0 += static_cast<int>((pick.xMin - x0) / dx * dy);
      x0 = pick.xMin;
    } else {
      y0 += static_cast<int>((pick.xMax - x0) / dx * dy);
      x0 = pick.xMax;
    }
  }
  return false;
}

bool SolidCrossesPickBox(const SolidFace* solid) {
  if (pick.window == nullptr) return false;
  for (const SolidFace* face = solid; face != nullptr; face = face->next)
    for (const SolidEdgeUse* loop = face->loop; loop != nullptr; loop = loop->nextLoop) {
      const SolidEdgeUse* use = loop;
      do {
        const SolidEdgeUse* next = use->next != nullptr ? use->next : loop;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        Project(use->vertex->point, &x0, &y0);
        Project(next->vertex->point, &x1, &y1);
        if (ClipSegmentToBox(x0, y0, x1, y1)) return true;
        use = use->next;
      } while (use != nullptr && use != loop);
    }
  return false;
}

bool PickMotions() {
  if (pick.window == nullptr) return false;
  bool crossed = false;
  WalkMotionSegments([&crossed](ClMotion*, int x0, int y0, int x1, int y1) {
    crossed = ClipSegmentToBox(x0, y0, x1, y1);
    return crossed;
  });
  return crossed;
}

void PickSolids(ViewGraphicsContext* window, int x, int y, int phase) {
  if (window == nullptr) return;
  if (phase == kNcMouseDown) {
    pick.clickX = x;
    pick.clickY = window->gridHeight - y;
    return;
  }
  if (phase != kNcMouseUp) return;
  const int r = ncEngine.settings.SelectRadius;
  SetPickBox(window, pick.clickX - r, pick.clickX + r, pick.clickY - r, pick.clickY + r);
  if (ncEngine.toolpathSelected) {
    for (pslist* node = ncEngine.solids; node != nullptr; node = node->next) node->selected = 0;
    ncEngine.toolpathSelected = 0;
    RedrawAllWindows();
  } else {
    HighlightSelection(kNcSelectionNormalColors);
  }
  MakeCurrentWindow(window);
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (SolidCrossesPickBox(node->solid)) {
      node->selected = 1;
      HighlightSelection(kNcSelectionHighlight);
      return;
    }
  ncEngine.toolpathSelected = PickMotions();
  if (ncEngine.toolpathSelected) RedrawAllWindows();
}

void RubberBandSelect(ViewGraphicsContext* window, int x, int y, int phase) {
  if (window == nullptr) return;
  if (phase == kNcMouseDown) MakeCurrentWindow(window);
  NcPixelBox box;
  if (!TrackMotionRubberBand(window, x, y, phase, &box)) return;
  WaitCursorScope(false);
  if (!BoxLargeEnough(box)) {
    ReportMessage(NcText(IDS_BOX_TOO_SMALL));
    BlitWindow(window);
    return;
  }
  if (window->flippedView) {
    const int width = window->gridWidth;
    const int left = std::max(box.left, 0), right = std::min(box.right, width);
    box.left = width - right;
    box.right = width - left;
  }
  SetPickBox(window, box.left, box.right, box.bottom, box.top);
  const int count = SelectMotionsInBox();
  if (count == 0)
    ReportMessage(NcText(IDS_NO_MOTIONS_SELECTED));
  else
    ShowStatusText(FormatMessageText(IDS_MOTIONS_SELECTED, count));
  if (ncEngine.engineMode == kNcModeSetup) RedrawAllWindows();
}
