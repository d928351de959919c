/*
 * Checks how a directional light turns a surface normal and two material factors into a packed
 * colour, and that it stores its direction at unit length.
 */
#include "modeller/light.h"

#include <gtest/gtest.h>

namespace {

TEST(LightTest, DirectionalShading) {
  const DirectionalLight light(Color{}, Vector3(0, 0, -5));
  EXPECT_FLOAT_EQ(light.GetDirection().z, -1.0f);
  const Vector3 view(0, 0, 1);
  const Color material{200, 100, 0, 128};
  const struct {
    Vector3 normal;
    float diffuse, specular;
    Color expected;
  } cases[] = {
      {{0, 0, 1}, 1.0f, 0.0f, {200, 100, 0, 128}},   // facing the light
      {{1, 0, 0}, 1.0f, 0.0f, {0, 0, 0, 255}},       // edge on
      {{0, 0, -1}, 1.0f, 1.0f, {0, 0, 0, 255}},      // facing away
      {{0, 0, 1}, 0.8f, 5.0f, {255, 255, 0, 128}},   // saturates, never wraps
      {{0, 0.6f, 0.8f}, 1.0f, 0.0f, {160, 80, 0, 128}},
  };
  for (const auto& c : cases) {
    Color out;
    // In the saturating row the factors add up to 5.8 and scale the material: red 200 gives 1160
    // and is held at 255, while blue stays 0.
    light.Shade(view, c.normal, Vector3(), c.diffuse, c.specular, 2.0f, material, out);
    EXPECT_EQ(out.Packed(), c.expected.Packed())
        << c.normal.x << "," << c.normal.y << "," << c.normal.z << ": " << int(out.red) << " "
        << int(out.green) << " " << int(out.blue) << " " << int(out.alpha);
  }
}

TEST(LightTest, ZeroDirectionKeepsThePreviousOne) {
  DirectionalLight light;
  light.SetDirection(Vector3(3, 0, 4));
  // A zero vector has no unit form, so the earlier (3, 0, 4) / 5 must survive.
  light.SetDirection(Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(light.GetDirection().x, 0.6f);
  EXPECT_FLOAT_EQ(light.GetDirection().z, 0.8f);
}

}  // namespace
