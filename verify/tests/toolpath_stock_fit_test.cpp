#include "verify/solids/toolpath_stock_fit.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/graphics_context.h"
#include "support/engine_fixture.h"

namespace {

class ToolpathStockFit : public EngineTest {
 protected:
  std::vector<float> Box() const {
    return std::vector<float>(ncEngine.boxCorners, ncEngine.boxCorners + 6);
  }
  std::vector<float> Cylinder() const {
    return std::vector<float>(ncEngine.cylinderValues, ncEngine.cylinderValues + 7);
  }
  ViewGraphicsContext window;
};

}  // namespace

TEST_F(ToolpathStockFit, EmptyToolpathGivesTheDefaults) {
  ncEngine.viewList = &window;
  FitBoxToToolpath();
  FitCylinderToToolpath();
  EXPECT_EQ(Box(), (std::vector<float>{-1.5f, -1.5f, -1.5f, 1.5f, 1.5f, 1.5f}));
  EXPECT_EQ(Cylinder(), (std::vector<float>{0, 0, 1e30f, 0, 0, -1e30f, 0}));
}

TEST_F(ToolpathStockFit, FeedMovesInTheTableFrameSpanTheStock) {
  AppendTestMotion(1, 2, 3);
  AppendTestMotion(50, 50, 50, 0, 'z', true);  // rapid: left out
  AppendTestMotion(-2, 0, -1);
  AppendTestMotion(1, 2, 3, 90, 'x');  // every table turn is about y: (-3, 2, 1)
  ncEngine.settings.BboxOffset = 0.25f;

  FitBoxToToolpath();  // no window: no toolpath either
  FitCylinderToToolpath();
  EXPECT_EQ(Box(), (std::vector<float>{-1.25f, -1.25f, -1.25f, 1.25f, 1.25f, 1.25f}));
  EXPECT_EQ(Cylinder(), (std::vector<float>{0, 0, 1e30f, 0, 0, -1e30f, 0}));

  ncEngine.viewList = &window;
  FitBoxToToolpath();
  FitCylinderToToolpath();
  const std::vector<float> box = Box();
  const float expected[6] = {-3.25f, -0.25f, -1.25f, 1.25f, 2.25f, 3.25f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[i], expected[i], 1e-5f) << i;
  const std::vector<float> cylinder = Cylinder();
  EXPECT_NEAR(cylinder[2], -1.0f, 1e-5f);
  EXPECT_NEAR(cylinder[5], 3.0f, 1e-5f);
  EXPECT_NEAR(cylinder[6], 2.0f, 1e-5f);  // twice the greatest x, 1
}
