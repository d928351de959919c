/*
 * Checks how a cutting plane given in model units becomes one in image pixels, and how applying
 * the dialog's choice turns the section display on and off. The tests write the globals
 * ncSectionPlane and ncSectionChoice, call the code under test, then read ncImageSection, the view
 * flags, pixels and status texts. Since those globals outlive a test, SetUp resets them and points
 * the choice at a freshly filled view.
 */
#include <gtest/gtest.h>

#include "engine/node_pools.h"
#include "graphics/color_map.h"
#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/cell_shading.h"
#include "verify/view/section_clip.h"
#include "verify/view/section_plane.h"

namespace {

// A 12 x 6 view at 2 pixels a unit, model (0, 0) at pixel (2, 2); every
// cell holds material from depth 0 to 20.
class SectionPlane : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view = AddView(12, 6, 2.0f, 2, 2);
    for (int row = 0; row < view->gridHeight; ++row)
      for (int column = 0; column < view->gridWidth; ++column)
        DexAppendSegment(view->cells.ToFill(column, row), {nullptr, DexCode(5, kDexClassStock),
                                                           DexCode(5, kDexClassStock), 20.0f, 0.0f, kDexTagBuilt, 0});
    ncSectionPlane = NcSectionPlane{};
    ncSectionChoice = NcSectionChoice{false, view};
  }

  ViewGraphicsContext* view = nullptr;
};

TEST_F(SectionPlane, TheModelPlaneBecomesTheImagePlaneOfTheWindow) {
  // The plane x = 2 keeping x < 2: image column 2 x 2 + 2 = 6.
  const float point[3] = {2, 0, 0}, normal[3] = {1, 0, 0};
  std::copy(point, point + 3, ncSectionPlane.point);
  std::copy(normal, normal + 3, ncSectionPlane.normal);
  PrepareImageSection(view);
  // The plane is stored as normal and d with normal * x + d = 0, so 1 * 6 - 6 = 0 at column 6; the
  // flipped case below gives -6 + 6 = 0 at the same column.
  EXPECT_FLOAT_EQ(ncImageSection.normal[0], 1.0f);
  EXPECT_FLOAT_EQ(ncImageSection.d, -6.0f);
  // Flipped, the kept side is mirrored: column 12 - 6 = 6, facing -x.
  view->flippedView = 1;
  PrepareImageSection(view);
  EXPECT_FLOAT_EQ(ncImageSection.normal[0], -1.0f);
  EXPECT_FLOAT_EQ(ncImageSection.d, 6.0f);
}

TEST_F(SectionPlane, ApplyingTheDialogSwitchesTheSectionDisplay) {
  ncSectionChoice.on = true;
  // The length 3 shows that the normal is scaled to unit length in place: 3 / 3 = 1.
  ncSectionPlane.normal[0] = 3;
  ncSectionPlane.normal[2] = 0;
  ncSectionPlane.point[0] = 2;
  ApplySectionPlane();
  EXPECT_EQ(view->viewFlags, static_cast<std::uint32_t>(kViewSection));
  EXPECT_FLOAT_EQ(ncSectionPlane.normal[0], 1.0f);
  // The plane x = 2 falls on pixel column 6, so column 8 is cut away to background and column 4
  // keeps its material.
  EXPECT_EQ(Pixel(view, 8, 3), NcBackgroundCode());   // beyond the plane
  EXPECT_NE(Pixel(view, 4, 3), NcBackgroundCode());
  ApplySectionPlane();  // on again: rendered, still on
  EXPECT_EQ(view->viewFlags, static_cast<std::uint32_t>(kViewSection));
  // A zero normal has no direction to scale, so it is refused with a message and the section
  // already shown stays on.
  ncSectionPlane.normal[0] = ncSectionPlane.normal[1] = ncSectionPlane.normal[2] = 0;
  ApplySectionPlane();
  EXPECT_EQ(host.Texts("status").back(), "The normal vector cannot be zero");
  EXPECT_EQ(view->viewFlags, static_cast<std::uint32_t>(kViewSection));
  ncSectionChoice.on = false;
  ApplySectionPlane();
  EXPECT_EQ(view->viewFlags, 0u);
  EXPECT_NE(Pixel(view, 8, 3), NcBackgroundCode());
  CurrentColorMap.twoTone = true;
  ncSectionChoice.on = true;
  // The normal was zeroed above; a valid one is needed here so that the two-tone colour map is
  // what causes the refusal.
  ncSectionPlane.normal[2] = 1;
  ApplySectionPlane();
  CurrentColorMap.twoTone = false;
  EXPECT_EQ(view->viewFlags, 0u);
  EXPECT_EQ(host.Texts("status").back(), "Sorry, Cannot section a comparison display");
}

}  // namespace
