// Test support for the dexel grid and the cutters: engine tests with small
// off-screen views on the window list, box solids in the solids list, and
// measures of a view's grid.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/dexblock.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/primitive_solids.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine_fixture.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "verify/view/view_images.h"

// Mates the edge uses of a face list that run the same edge the other way.
inline void PairMatesByPosition(SolidFace* faces) {
  auto same = [](const SolidVertex* a, const SolidVertex* b) {
    return std::memcmp(a->point, b->point, sizeof a->point) == 0;
  };
  for (SolidFace* f = faces; f != nullptr; f = f->next)
    ForEachEdgeUse(f, [&](SolidEdgeUse* e) {
      for (SolidFace* g = faces; g != nullptr && e->mate == nullptr; g = g->next)
        if (g != f)
          ForEachEdgeUse(g, [&](SolidEdgeUse* m) {
            if (same(m->vertex, e->vertex) && same(m->next->vertex, e->previous->vertex)) e->mate = m;
          });
    });
}

// What a view's grid holds.
struct GridMeasures {
  int cells = 0;             // cells with material
  int segments = 0;
  int maxSegmentsPerCell = 0;
  double volume = 0.0;       // sum of segment lengths, cubic pixels
  bool edgeEmpty = true;     // row 0 and column 0 hold nothing
};

class ViewTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CurrentColorMap.trueColor = false;
    CurrentColorMap.slotShift = 4;
    CurrentColorMap.shadeShift = 0;
    CurrentColorMap.shadeMask = 15;
    CurrentColorMap.slotMask = 0xFFF0;
    CurrentColorMap.highestShade = 15;
    CurrentColorMap.cutColorSlot = 4;
  }

  void TearDown() override {
    for (auto& view : views) DestroyWindowContext(view.get());
    views.clear();
    EngineTest::TearDown();
  }

  // A view of width x height cells with an 8-bit image, on the window list
  // behind the views made before. Model point p maps to
  // scale * (p turned by the view matrix) + origin.
  ViewGraphicsContext* AddView(int width, int height, float scale, float originX, float originY) {
    auto view = std::make_unique<ViewGraphicsContext>();
    SizeViewGrid(view.get(), width, height);
    view->memoryContext = CreateMemoryContext();
    view->bitmap = CreateWindowBitmap(view.get(), width, height);
    view->previousBitmap = SelectBitmap(view->memoryContext, view->bitmap);
    view->viewScale = scale;
    view->panX = width * 0.5f - originX;
    view->panY = height * 0.5f - originY;
    view->toolDrawn = 0;
    ViewGraphicsContext** link = &ncEngine.viewList;
    while (*link != nullptr) link = &(*link)->next;
    *link = view.get();
    views.push_back(std::move(view));
    return views.back().get();
  }

  // Turns a view by a rotation about x, then about y (degrees).
  static void TurnView(ViewGraphicsContext* view, float aboutX, float aboutY) {
    MakeCurrentWindow(view);
    PushMatrix();
    LoadMatrix(view->viewMatrix);
    RotateAxis(static_cast<std::int16_t>(aboutY * 10), 'y');
    RotateAxis(static_cast<std::int16_t>(aboutX * 10), 'x');
    GetMatrix(view->viewMatrix);
    PopMatrix();
  }

  // A box of the given solid type at the end of the solids list.
  static pslist* AddBox(std::uint16_t solidType, float x0, float y0, float z0, float x1, float y1,
                        float z1) {
    BoxPrimitive box{{x0, y0, z0}, {x1, y1, z1}};
    auto* node = static_cast<pslist*>(std::calloc(1, sizeof(pslist)));
    node->solid = NcCreateBoxSolid(&box);
    node->solidType = solidType;
    pslist** link = &ncEngine.solids;
    while (*link != nullptr) link = &(*link)->next;
    *link = node;
    return node;
  }

  static Dexblock* Cell(ViewGraphicsContext* view, int column, int row) {
    return GridCell(view, column, row);
  }

  static GridMeasures Measure(ViewGraphicsContext* view) {
    GridMeasures m;
    for (int row = 0; row < view->gridHeight; ++row)
      for (int column = 0; column < view->gridWidth; ++column) {
        int count = 0;
        for (Dexblock* s = Cell(view, column, row); s != nullptr; s = s->next) {
          ++count;
          m.volume += s->nearDepth - s->farDepth;
        }
        if (count > 0 && (row == 0 || column == 0)) m.edgeEmpty = false;
        m.cells += count > 0;
        m.segments += count;
        m.maxSegmentsPerCell = std::max(m.maxSegmentsPerCell, count);
      }
    return m;
  }

  // The image transform of a view as simulation mode sets it: the view
  // matrix scaled, then moved to the view's centre less its pan.
  static void SetImageTransform(ViewGraphicsContext* view) {
    float* m = view->imageTransform;
    std::memcpy(m, view->viewMatrix, sizeof view->imageTransform);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) m[row * 4 + column] *= view->viewScale;
    m[12] = view->gridWidth * 0.5f - view->panX;
    m[13] = view->gridHeight * 0.5f - view->panY;
    m[14] = 0.0f;
  }

  // The pixel code of a cell in a view's 8-bit image.
  static int Pixel(ViewGraphicsContext* view, int column, int row) {
    return view->bitmap->Row(row)[column];
  }

  std::vector<std::unique_ptr<ViewGraphicsContext>> views;
};
