/*
 * Builds prism-shaped turrets and checks their geometry, their station point and tool axis, and
 * the refusal of bad sizes. The model owns the turret once it is built, and the tests keep a
 * second pointer to read the turret's fields. Transforming the model must carry those fields
 * along.
 */
#include "modeller/turret_solid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/session_logs.h"
#include "foundation/tests/support/geometry_expect.h"
#include "support/model_checks.h"
#include "test_support/temp_directory.h"

namespace {

// The built model and the turret, which the model owns.
struct BuiltTurret : Built {
  // Valid only while the model lives.
  TurretSolid* turret;
};

// Build deletes the turret when no model results, so the pointer may be used only after the result
// has been checked.
BuiltTurret BuildTurret(TurretSolid* turret) { return {Build(turret), turret}; }

}  // namespace

TEST(TurretSolid, StationSideFacesHalfAStepOn) {
  const BuiltTurret built = BuildTurret(new TurretSolid("Turret", 8, 4, 10, 0, 0, 0, 0, 0, 1));
  ASSERT_EQ(built.result, 1);
  const Model& model = *built.model;
  // Eight corners at each end make 16 vertices, and eight sides with two ends make 10 faces.
  EXPECT_EQ(model.vertices.GetCount(), 16);
  EXPECT_EQ(model.faces.GetCount(), 10);
  ExpectClosed(model);
  // Distance from the axis to the middle of a side, about 9.24 for a corner radius of 10.
  const double side = 10 * std::cos(std::numbers::pi / 8);
  // Thickness 4 times eight triangles with two sides of 10 and 45 degrees between them, about
  // 1131.4.
  EXPECT_NEAR(EnclosedVolume(model), 4 * 0.5 * 8 * 100 * std::sin(std::numbers::pi / 4), 1e-2);
  const double angle = std::numbers::pi / 8;
  const TurretSolid& turret = *built.turret;
  ExpectNear(turret.toolAxis, Vector3(float(std::cos(angle)), float(std::sin(angle)), 0));
  // The station lies in the middle of its side, halfway through the thickness, at z = 2.
  ExpectNear(turret.stationPoint,
             Vector3(float(side * std::cos(angle)), float(side * std::sin(angle)), 2), 1e-4);
  EXPECT_EQ(CaptureDump([&](std::FILE* f) { built.turret->WriteStatement(f); }),
            "\tTurret = TurretSolid(8,4,10,0,0,0,0,0,1)\n\tTranslate(Turret, 0, 0, 0)\n");
}

TEST(TurretSolid, StationFollowsTheOriginAndLaterTransforms) {
  const BuiltTurret built = BuildTurret(new TurretSolid("Turret", 4, 2, 1, 5, 0, 0, 1, 0, 0));
  ASSERT_EQ(built.result, 1);
  TurretSolid& turret = *built.turret;
  // The first face lies on x = 5 and the turret runs along +x.
  EXPECT_NEAR(built.model->bbox.xmin, 5, 1e-5);
  EXPECT_NEAR(built.model->bbox.xmax, 7, 1e-5);
  // Origin 5 plus half the thickness of 2. For a square of radius 1 the side is sqrt(0.5) from the
  // axis.
  EXPECT_NEAR(turret.stationPoint.x, 6, 1e-5);
  EXPECT_NEAR(std::hypot(turret.stationPoint.y, turret.stationPoint.z), std::sqrt(0.5), 1e-5);
  EXPECT_NEAR(turret.toolAxis.x, 0, 1e-5);

  Matrix4 quarter;
  quarter.RotateAboutAxis(std::numbers::pi_v<float> / 2, 2);
  // A copy, because the transform below changes the turret's own axis. A quarter turn takes (x, y,
  // z) to (-y, x, z).
  const Vector3 before = turret.toolAxis;
  built.model->Transform(quarter);
  ExpectNear(turret.toolAxis, Vector3(-before.y, before.x, before.z));
  EXPECT_NEAR(turret.toolAxis.Dot(turret.toolAxis), 1, 1e-5);
  EXPECT_NEAR(turret.stationPoint.y, 6, 1e-5);
}

TEST(TurretSolid, BadParametersAreLoggedAndRefused) {
  const TempDirectory dir;
  OutputLog.SetName(dir.File("session.log").c_str());
  const struct {
    std::int32_t stations;
    float thickness, radius, axisZ;
  } cases[] = {{0, 4, 10, 1}, {-3, 4, 10, 1}, {8, 4, 10, 0}, {8, 0, 10, 1}, {8, 4, -1, 1}};
  // Each case spoils one value of a valid turret. With axisZ at 0 the whole axis has zero length.
  for (const auto& c : cases) {
    // A refused build makes no model to own the turret, so it can live on the stack.
    TurretSolid turret("Bad", c.stations, c.thickness, c.radius, 0, 0, 0, 0, 0, c.axisZ);
    Model* model = nullptr;
    EXPECT_EQ(turret.BuildModel(model), -1);
    EXPECT_EQ(model, nullptr);
  }
  // The log is closed before it is read back.
  CloseOutputLogFile();
  const std::string log = ReadWholeFile(dir.File("session.log"));
  const std::string first =
      "Turret Name: Bad\nEncountered bad data during turret construction\n"
      "Turret creation aborted\n";
  EXPECT_EQ(log.substr(0, first.size()), first);
  // The size shows that each of the five refusals wrote the message once and nothing more.
  EXPECT_EQ(log.size(), 5 * first.size());
  OutputLog.SetName(nullptr);
}
