/*
 * Compares the text that solids and models write, character by character, with the expected
 * statements and dump records. Statements are captured through a temporary stream, while dumps go
 * either to such a stream or to a file in the current directory. The tests that dump without a
 * stream therefore first move the process into a temporary directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "modeller/box.h"
#include "modeller/cone.h"
#include "modeller/cylinder.h"
#include "modeller/sphere.h"
#include "support/model_checks.h"
#include "test_support/temp_directory.h"

namespace {

std::string Statement(Solid& solid) {
  return CaptureDump([&](std::FILE* file) { solid.WriteStatement(file); });
}

// Runs the test's body in a temporary current directory.
class InTempDir {
 public:
  // The old path is saved in the initializer, before the body changes directory.
  InTempDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.Path());
  }
  // The destructor body runs before the members are destroyed, so the process has left the
  // temporary directory by the time dir_ goes.
  ~InTempDir() { std::filesystem::current_path(previous_); }
  const TempDirectory& dir() const { return dir_; }

 private:
  TempDirectory dir_;
  std::filesystem::path previous_;
};

}  // namespace

TEST(SolidStatement, EachPrimitiveWritesItsParameters) {
  Box box("Base", Vector3(1, 2, 3), Vector3(4, 0, 0), Vector3(0, 5, 0), Vector3(0, 0, 6.5f));
  Cylinder cylinder("Column", Vector3(0, 0, 1), 2.0f, 10.0f, Vector3(0, 0, 3));
  Cone cone("Tip", Vector3(), 0.5f, 1.0f, 3.0f, Vector3(0, 1, 0));
  Sphere sphere("Ball", Vector3(1, 1, 1), 0.25f);
  // The three edge vectors are reduced to their lengths, 4, 5 and 6.5.
  EXPECT_EQ(Statement(box), "\tBase = Box(1, 2, 3, 4, 5, 6.5)\n");
  // The axis (0, 0, 3) is written with unit length, ahead of the radius and height.
  EXPECT_EQ(Statement(cylinder), "\tColumn = Cylinder(0, 0, 1, 0, 0, 1, 2, 10)\n");
  // The cone's last three numbers come out in the reverse of the constructor's order: 0.5, 1, 3 is
  // written as 3, 1, 0.5.
  EXPECT_EQ(Statement(cone), "\tTip = Cone(0, 0, 0, 0, 1, 0, 3, 1, 0.5)\n");
  EXPECT_EQ(Statement(sphere), "\tBall = Sphere(1, 1, 1, 0.25)\n");
  EXPECT_EQ(box.GetKind(), Solid::kBox);
  EXPECT_EQ(sphere.GetClassCode(), kSolidClass);
}

TEST(SolidStatement, PlacementLinesOnlyForARotationOrATranslation) {
  Sphere sphere("S", Vector3(), 1.0f);
  Matrix4 shear;
  // An off-diagonal term without a rotation, and a negative zero as translation, must not bring
  // out a Rotate or Translate line.
  shear.m[1] = 0.5f;
  shear.m[14] = -0.0f;
  sphere.Transform(shear);
  EXPECT_EQ(Statement(sphere), "\tS = Sphere(0, 0, 0, 1)\n");

  Sphere turned("T", Vector3(), 1.0f);
  Matrix4 quarter;
  // A float quarter turn leaves tiny values where zeros belong, and 0.00005 is a negligible shift.
  // Both must be written as plain 0, and the exact comparisons below show that the stored matrix
  // is changed too.
  quarter.RotateAboutAxis(3.1415927f / 2, 2);
  quarter.Translate(1, 0, 0.00005f);
  turned.Transform(quarter);
  EXPECT_EQ(Statement(turned),
            "\tT = Sphere(0, 0, 0, 1)\n"
            "\tRotate(T, 0, 1, 0, -1, 0, 0, 0, 0, 1)\n"
            "\tTranslate(T, 1, 0, 0)\n");
  // The cleaning stays in the solid.
  EXPECT_EQ(turned.placement.m[0], 0.0f);
  EXPECT_EQ(turned.placement.m[14], 0.0f);
}

TEST(SolidDump, WritesTheRecordToTheNamedFileOrTheCallersStream) {
  const InTempDir here;
  Cylinder spindle("Spindle", Vector3(1, 2, 3), 0.5f, 4.0f, Vector3(0, 0, 1));
  // With no stream given, the file is named after the solid, with .DMP added.
  spindle.Dump(nullptr, 0);
  EXPECT_EQ(ReadWholeFile(here.dir().File("Spindle.DMP")),
            "Cylinder Model Dump\nName: Spindle\n\n"
            "Radius: 0.500000\nHeight: 4.000000\nOrigin: 1.000000,2.000000,3.000000\n"
            "Axis: 0.000000,0.000000,1.000000\n\nEnd of record\n");

  // A stream passed in stays open for the caller.
  Sphere ball("Ball", Vector3(), 2.0f);
  const std::string text = CaptureDump([&](std::FILE* file) {
    ball.Dump(file, 0);
    // This line reaches the text only if Dump left the stream open.
    std::fputs("after\n", file);
  });
  EXPECT_EQ(text,
            "Sphere Model Dump\nName: Ball\n\nRadius:\t2.000000\nOrigin:\t0.000000,0.000000,"
            "0.000000\n\nEnd of record\nafter\n");

  Box box("Quiet", Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1));
  // A box dumped without a stream leaves no file behind, unlike the cylinder above.
  box.Dump(nullptr, 0);
  EXPECT_FALSE(std::filesystem::exists(here.dir().File("Quiet.DMP")));
}

TEST(ModelDump, WithoutAFileWritesModelDmp) {
  const InTempDir here;
  const auto model = MakeBoxModel(Vector3(), Vector3(1, 1, 1));
  EXPECT_EQ(model->Dump(nullptr, 1), 1);
  const std::string text = ReadWholeFile(here.dir().File("MODEL.DMP"));
  EXPECT_EQ(text.substr(0, 11), "Model Dump\n");
  EXPECT_NE(text.find("Total number of Faces: 6\n"), std::string::npos);
}
