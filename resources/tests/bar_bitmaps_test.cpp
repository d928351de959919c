#include "resources/bar_bitmaps.h"

#include <gtest/gtest.h>

namespace {

// Every bar has one image per button (the Setup bar one more, for the
// vertical machine), and every shape lies inside its image with a point
// count its kind can draw.
TEST(BarBitmaps, EachBarHasItsImagesInsideTheirGrid) {
  struct Case {
    int resource;
    int width;
    int height;
    std::size_t images;
  } cases[] = {{kSetupBarBitmap, 16, 15, 19},
               {kSimulationBarBitmap, 16, 15, 18},
               {kCameraBarBitmap, 32, 30, 9},
               {kGraphicsPageBitmap, 48, 48, 1}};
  for (const Case& c : cases) {
    const BarBitmap* bitmap = FindBarBitmap(c.resource);
    ASSERT_NE(bitmap, nullptr) << c.resource;
    EXPECT_EQ(bitmap->imageWidth, c.width);
    EXPECT_EQ(bitmap->imageHeight, c.height);
    ASSERT_EQ(bitmap->images.size(), c.images) << c.resource;
    for (std::size_t i = 0; i < bitmap->images.size(); ++i) {
      const BarImage& image = bitmap->images[i];
      EXPECT_FALSE(image.shapes.empty()) << c.resource << " image " << i;
      for (const BarShape& shape : image.shapes) {
        const std::size_t n = shape.points.size();
        const bool box = shape.kind == BarShapeKind::kRect || shape.kind == BarShapeKind::kEllipse;
        EXPECT_TRUE(box ? n == 4 : n >= 4 && n % 2 == 0) << c.resource << " image " << i;
        for (std::size_t p = 0; p + 1 < n; p += 2) {
          const float right = box ? shape.points[0] + shape.points[2] : shape.points[p];
          const float bottom = box ? shape.points[1] + shape.points[3] : shape.points[p + 1];
          EXPECT_GE(shape.points[p], 0) << c.resource << " image " << i;
          EXPECT_GE(shape.points[p + 1], 0) << c.resource << " image " << i;
          EXPECT_LE(right, c.width) << c.resource << " image " << i;
          EXPECT_LE(bottom, c.height) << c.resource << " image " << i;
        }
      }
    }
  }
  EXPECT_EQ(FindBarBitmap(114), nullptr);
}

// The camera palette shows three faces of the cube in its isometric views
// and the looked-at face with its neighbours' slivers in the others.
TEST(BarBitmaps, CameraViewsShowTheirFaces) {
  const BarBitmap* camera = FindBarBitmap(kCameraBarBitmap);
  ASSERT_NE(camera, nullptr);
  for (std::size_t i = 0; i < camera->images.size(); ++i) EXPECT_EQ(camera->images[i].shapes.size(), 3u) << i;
}

}  // namespace
