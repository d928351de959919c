#include "verify/view/image_drags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tests/support/graphics_fixture.h"
#include "graphics/pixel_image.h"
#include "resources/string_table.h"
#include "support/view_fixture.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/image_stretch.h"
#include "verify/view/magnifier_lens.h"
#include "verify/view/rubber_band.h"
#include "verify/view/shadow_scan.h"
#include "verify/view/zoom_window.h"

namespace {

// A 200 x 160 view of a box stock whose screen records what is shown.
class ImageDragsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ncEngine.settings.WindowRotateSize = 150;
    ncEngine.settings.SelectRadius = 3;
    view = AddView(200, 160, 4.0f, 20, 20);
    screen.width = 200, screen.height = 160;
    view->window = &screen;
    AddBox(kNcSolidStock, 0, 0, 0, 40, 30, 10);
    ASSERT_TRUE(BuildDexelGrids());
  }
  void TearDown() override {
    ncMagnifier = NcMagnifier{};
    ViewTest::TearDown();
  }

  void Drag(void (*tool)(ViewGraphicsContext*, int, int, int), int x0, int y0, int x1, int y1) {
    tool(view, x0, y0, kNcMouseDown);
    tool(view, x1, y1, kNcMouseMove);
    tool(view, x1, y1, kNcMouseUp);
  }

  RecordingScreenWindow screen;
  ViewGraphicsContext* view = nullptr;
};

// The preview step is the least that brings both sides below the limit.
TEST_F(ImageDragsTest, PreviewSize) {
  const struct {
    int width, height, limit;
    int step, previewWidth, previewHeight, left, top;
  } cases[] = {
      {200, 160, 150, 2, 100, 80, 50, 40},
      {300, 100, 150, 3, 100, 33, 100, 33},
      {8, 6, 150, 1, 8, 6, 0, 0},
  };
  for (const auto& c : cases) {
    ViewGraphicsContext sized;
    sized.gridWidth = c.width, sized.gridHeight = c.height;
    ncEngine.settings.WindowRotateSize = static_cast<std::int16_t>(c.limit);
    SetPreviewSize(&sized);
    EXPECT_EQ(ncPreview.step, c.step) << c.width;
    EXPECT_EQ(ncPreview.width, c.previewWidth) << c.width;
    EXPECT_EQ(ncPreview.height, c.previewHeight) << c.width;
    EXPECT_EQ(ncPreview.left, c.left) << c.width;
    EXPECT_EQ(ncPreview.top, c.top) << c.width;
  }
}

// A drag from three quarters of the width turns about Y by 180 degrees
// over the width; from near the top edge about X. Angles stay in
// (-180, 180] and the view ends turned about the dragged axis only.
TEST_F(ImageDragsTest, TiltDrag) {
  Drag(DragTilt, 150, 80, 250, 80);
  EXPECT_FLOAT_EQ(view->tiltY, 90);
  EXPECT_EQ(view->viewFlags & (kViewTiltedX | kViewTiltedY), kViewTiltedY);
  EXPECT_EQ(view->lastRotation.axis, 'y');
  Drag(DragTilt, 100, 10, 100, 90);
  EXPECT_FLOAT_EQ(view->tiltX, 90);
  EXPECT_EQ(view->viewFlags & (kViewTiltedX | kViewTiltedY), kViewTiltedX);
  const float angles[][2] = {{-190, 170}, {180, 180}, {-180, 180}, {540, 180}, {181, -179}, {0, 0}};
  for (const auto& a : angles) EXPECT_FLOAT_EQ(WrapTiltAngle(a[0]), a[1]) << a[0];
}

// The light follows the cursor over a hemisphere; straight above it casts
// no shadow, and the view ends lit without turns.
TEST_F(ImageDragsTest, LightDrag) {
  view->viewFlags = kViewTiltedY;
  Drag(DragLight, 0, 0, 100, 80);
  EXPECT_FLOAT_EQ(view->light[0], 0);
  EXPECT_FLOAT_EQ(view->light[1], 0);
  EXPECT_FLOAT_EQ(view->light[2], 1);
  EXPECT_EQ(view->viewFlags, kViewLightMoved);
  for (int column = 20; column < 180; column += 40) EXPECT_FALSE(ScanTiltedView(view, column, 60));
  Drag(DragLight, 100, 80, 0, 0);
  const float* l = view->light;
  EXPECT_NEAR(l[0] * l[0] + l[1] * l[1] + l[2] * l[2], 1, 1e-6);
  EXPECT_LT(l[0], 0);
  EXPECT_GT(l[1], 0);
}

// A zoom drag that ends at its press row leaves the view unzoomed; an
// upward drag zooms about a centre kept inside the view, and picks then
// map through the zoom origin.
TEST_F(ImageDragsTest, ZoomDrag) {
  Drag(DragZoom, 100, 80, 100, 80);
  EXPECT_EQ(view->viewFlags & kViewZoomed, 0u);
  Drag(DragZoom, 5, 150, 5, 70);
  EXPECT_EQ(view->viewFlags & kViewZoomed, kViewZoomed);
  EXPECT_EQ(view->zoomFactor, 5);
  EXPECT_EQ(view->zoomCentre[0], 20);   // raised to half of 200 / 5
  EXPECT_EQ(view->zoomCentre[1], 16);   // raised to half of 160 / 5
  EXPECT_EQ(view->zoomOrigin[0], 0);
  EXPECT_EQ(view->zoomOrigin[1], 0);
  Drag(DragZoom, 195, 150, 195, 70);
  EXPECT_EQ(view->zoomCentre[0], 179);  // the region ends at the last column
  EXPECT_EQ(view->zoomOrigin[0], 159);
}

// The zoom window stretches a box keeping the window's proportions; a box
// below twice the select radius is refused; a click shows nothing.
TEST_F(ImageDragsTest, ZoomWindow) {
  screen.calls.clear();
  Drag(ZoomWindowDrag, 50, 50, 55, 55);
  EXPECT_EQ(host.Texts("status").back(), LookupString(IDS_BOX_TOO_SMALL));
  Drag(ZoomWindowDrag, 50, 50, 50, 50);
  EXPECT_EQ(screen.calls.back(), "show 0 0 200 160");
  screen.calls.clear();
  Drag(ZoomWindowDrag, 40, 30, 80, 130);
  // The image copy that takes the band away, then the stretched box.
  ASSERT_GE(screen.calls.size(), 2u);
  EXPECT_EQ(screen.calls[screen.calls.size() - 2], "show 0 0 200 160");
  EXPECT_EQ(screen.calls.back(), "show 0 0 200 160");
  EXPECT_EQ(view->viewFlags, 0u);
}

// Each target pixel takes the source pixel under it; a source reaching
// past the image is cut at its edge.
TEST(ImageStretch, NearestSourcePixel) {
  NcImage source(4, 2, 8), target(4, 2, 8);
  const std::uint8_t rows[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};  // top row first
  for (int y = 0; y < 2; ++y) std::copy(rows[y], rows[y] + 4, source.Row(1 - y));
  const struct {
    int left, top, width, height;
    std::uint8_t top0, top3, bottom0;
  } cases[] = {
      {1, 0, 2, 1, 2, 3, 2},
      {0, 0, 4, 2, 1, 4, 5},
      {3, 1, 9, 9, 8, 8, 8},
  };
  for (const auto& c : cases) {
    StretchImageRect(source, c.left, c.top, c.width, c.height, target);
    EXPECT_EQ(target.Row(1)[0], c.top0) << c.left;
    EXPECT_EQ(target.Row(1)[3], c.top3) << c.left;
    EXPECT_EQ(target.Row(0)[0], c.bottom0) << c.left;
  }
}

// The lens stays inside the view wherever it is dragged; its factor is
// brought into 1..32; its frame is taken away on release.
TEST_F(ImageDragsTest, MagnifierLens) {
  RecordingScreenWindow picture;
  picture.width = 120, picture.height = 90;
  ncMagnifier.picture = &picture;
  const int factors[][2] = {{40, 32}, {0, 1}, {4, 4}};
  for (const auto& f : factors) {
    SetLensSize(f[0]);
    EXPECT_EQ(ncMagnifier.factor, f[1]);
  }
  EXPECT_EQ(ncMagnifier.lensWidth, 31);
  EXPECT_EQ(ncMagnifier.lensHeight, 23);
  const int corners[][2] = {{0, 0}, {199, 159}, {500, -20}, {-3, 400}};
  for (const auto& at : corners) {
    screen.calls.clear();
    MagnifierDrag(view, at[0], at[1], kNcMouseDown);
    int left, top;
    LensRect(view, &left, &top);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(left + ncMagnifier.lensWidth, 200);
    EXPECT_LE(top + ncMagnifier.lensHeight, 160);
    MagnifierDrag(view, at[0], at[1], kNcMouseUp);
    // Every frame edge is inverted twice.
    for (const std::string& call : screen.calls)
      EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), call) % 2, 0) << call;
  }
  EXPECT_EQ(picture.calls.back(), "show 0 0 120 90");
}

}  // namespace
