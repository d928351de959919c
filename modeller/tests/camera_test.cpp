/*
 * Drives a camera through standard views, matrices, panning, zooming, rotation, undo and a text
 * file, then couples it to a viewport. Results are read back through the camera's parameters or by
 * mapping chosen points through the matrices. A fresh camera has a window from -30 to 30 and an
 * eye distance of 30, and many expected numbers start from these. The viewport tests hand the view
 * a pointer to a camera, so sizing the viewport changes that camera's window, and a camera move
 * reaches the view's matrix at the next ComputeMatrices.
 */
#include "modeller/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "modeller/view_transform.h"

namespace {

Bbox Box(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax) {
  Bbox box;
  box.Set(xmin, xmax, ymin, ymax, zmin, zmax);
  return box;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Multiplies the point as a row vector, so the translation sits in m[12] to m[14], and then
// divides by w. The division is what makes the same helper fit perspective matrices as well as
// parallel ones.
Vector3 Mapped(const Matrix4& m, const Vector3& p) {
  const float x = p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12];
  const float y = p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13];
  const float z = p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14];
  const float w = p.x * m.m[3] + p.y * m.m[7] + p.z * m.m[11] + m.m[15];
  return Vector3(x / w, y / w, z / w);
}

// Home: looking down -z with y up, at a 2 x 2 x 2 box about the origin.
Camera FittedCamera() {
  Camera camera;
  camera.FitModels(Vector3(0, 1, 0), Vector3(0, 0, 1), Box(-1, 1, -1, 1, -1, 1));
  return camera;
}

TEST(CameraTest, StandardViewsTurnTheHomeOrientation) {
  // One over the square root of 3 gives the diagonal views a normal of unit length.
  const float r3 = 1.0f / std::sqrt(3.0f);
  const struct {
    int code;
    Vector3 normal;
    Vector3 up;
  } cases[] = {
      {Camera::kFront, {0, 0, 1}, {0, 1, 0}},   {Camera::kBack, {0, 0, 1}, {0, 1, 0}},
      {Camera::kLeft, {-1, 0, 0}, {0, 1, 0}},   {Camera::kRight, {1, 0, 0}, {0, 1, 0}},
      {Camera::kTop, {0, 1, 0}, {0, 0, -1}},    {Camera::kBottom, {0, -1, 0}, {0, 0, 1}},
      {6, {-r3, r3, r3}, {0, 1, 0}},            {7, {-r3, -r3, -r3}, {0, 1, 0}},
      {8, {r3, -r3, r3}, {0, 1, 0}},            {9, {r3, r3, -r3}, {0, 1, 0}},
      {12, {-r3, -r3, -r3}, {0, 1, 0}},         {99, {0, 0, 1}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    // A fresh camera for each code keeps one view's turn from adding to the next. Code 99 is not a
    // standard view and leaves the home orientation.
    Camera camera = FittedCamera();
    camera.SetStandardView(c.code, Box(0, 4, 0, 4, 0, 2));
    SCOPED_TRACE(c.code);
    ExpectNear(camera.GetParameters().VPN, c.normal);
    ExpectNear(camera.GetParameters().VUP, c.up);
    // The box measures 4 x 4 x 2, so its diagonal is sqrt(16 + 16 + 4) = 6. The window reaches
    // 0.55 of that, 3.3, to either side of its centre whatever the view direction.
    EXPECT_FLOAT_EQ(camera.GetParameters().uMax, 0.55f * 6.0f);
    EXPECT_FLOAT_EQ(camera.GetParameters().vMin, -0.55f * 6.0f);
  }
}

TEST(CameraTest, ParallelMatrixMapsTheViewVolumeToTheCanonicalOne) {
  Camera camera = FittedCamera();
  camera.SetStandardView(Camera::kRight, Box(-1, 1, -1, 1, -1, 1));
  Matrix4 m;
  camera.GetViewMatrix(m);
  const CameraParameters& p = camera.GetParameters();
  // Looking down -x: the window's u axis is -z, v is y.
  ExpectNear(Mapped(m, Vector3(p.front, 0, 0)), Vector3(0, 0, 0));
  // Depth runs from 0 at the front plane to -1 at the back plane. The points below at x = 0 land
  // at -0.5, which holds because the two planes lie equally far from x = 0.
  ExpectNear(Mapped(m, Vector3(p.back, 0, 0)), Vector3(0, 0, -1));
  ExpectNear(Mapped(m, Vector3(0, p.vMax, -p.uMax)), Vector3(1, 1, -0.5f));
  ExpectNear(Mapped(m, Vector3(0, p.vMin, -p.uMin)), Vector3(-1, -1, -0.5f));
}

TEST(CameraTest, PerspectiveMatrixMapsTheFrustumToTheCanonicalVolume) {
  Camera camera;
  camera.SetViewPlaneNormal(Vector3(0, 0, 1));
  camera.SetWindow(-10, -10, 10, 10);
  camera.SetClipPlanes(10, -10);
  camera.SetProjection(Camera::kPerspective);
  Matrix4 m;
  camera.GetViewMatrix(m);
  // Points that project through (0, 0, 30) onto the window's corner.
  ExpectNear(Mapped(m, Vector3(20.0f / 3, 20.0f / 3, 10)), Vector3(1, 1, 0));
  // The eye is 30 in front of the window plane, so at height z the half-width seen is 10 * (30 -
  // z) / 30: 20/3 at z = 10 and 40/3 at z = -10.
  ExpectNear(Mapped(m, Vector3(-40.0f / 3, 40.0f / 3, -10)), Vector3(-1, 1, -1));
}

TEST(CameraTest, InteractiveOperationsAndUndo) {
  Camera camera;
  camera.SetViewPlaneNormal(Vector3(0, 0, 1));
  camera.SetWindow(-30, -40, 30, 40);
  // Pan takes its arguments by reference and overwrites them with the distance moved, so they have
  // to be variables. The 60 x 80 window has a diagonal of 100; half of it with the sign turned
  // gives -50.
  float dx = 0.5f, dy = 0.0f;
  camera.Pan(dx, dy);
  EXPECT_FLOAT_EQ(dx, -50.0f);
  ExpectNear(camera.GetParameters().VRP, Vector3(-50, 0, 0));
  camera.Reset();
  ExpectNear(camera.GetParameters().VRP, Vector3(0, 0, 0));

  // A zoom of -0.2 shrinks the window to 0.8 of its size: 30 becomes 24.
  float zoom = -0.2f;
  camera.Zoom(zoom);
  EXPECT_FLOAT_EQ(camera.GetParameters().uMax, 24.0f);
  camera.Reset();
  // The first Reset undoes the zoom. The second must neither bring the zoom back nor lose the
  // window set at the start.
  camera.Reset();
  EXPECT_EQ(camera.GetParameters().uMax, 30.0f);
  EXPECT_EQ(camera.GetParameters().vMin, -40.0f);

  camera.SetWindowFromNdc(Vector3(-1, -1, 0), Vector3(1, 1, 0));
  EXPECT_EQ(camera.GetParameters().uMin, -30.0f);
  EXPECT_EQ(camera.GetParameters().vMax, 40.0f);
  ExpectNear(camera.GetParameters().PRP, Vector3(0, 0, 30));
  // The corners are given in -1 to 1 coordinates, so (0, 0) to (1, 1) is the upper right quarter:
  // u from 0 to 30, v from 0 to 40. PRP moves over the new centre (15, 20) and keeps its distance
  // of 30.
  camera.SetWindowFromNdc(Vector3(0, 0, 0), Vector3(1, 1, 0));
  EXPECT_EQ(camera.GetParameters().uMin, 0.0f);
  ExpectNear(camera.GetParameters().PRP, Vector3(15, 20, 30));

  // Scaling works about the window's centre. Factor 1 leaves u alone; factor 2 turns v from 0..40,
  // centred on 20, into -20..60.
  camera.ScaleWindow(1, 2);
  EXPECT_EQ(camera.GetParameters().uMin, 0.0f);
  EXPECT_EQ(camera.GetParameters().vMax, 60.0f);
  EXPECT_EQ(camera.GetParameters().vMin, -20.0f);
}

TEST(CameraTest, RotateTurnsAboutThePivotAndEyeFollows) {
  Camera camera;
  camera.SetViewPlaneNormal(Vector3(0, 0, 1));
  float ax = 0.0f, ay = -90.0f;
  camera.Rotate(ax, ay, Vector3(0, 0, 0));
  // Rotate writes the angle back with its sign turned. A positive quarter turn about y takes the
  // normal from z to x and leaves the up vector, which lies on the turning axis.
  EXPECT_EQ(ay, 90.0f);
  ExpectNear(camera.GetParameters().VPN, Vector3(1, 0, 0));
  ExpectNear(camera.GetParameters().VUP, Vector3(0, 1, 0));
  Vector3 eye;
  camera.GetEyePoint(eye);
  // The eye stays 30 along the normal from the pivot, so it swings from (0, 0, 30) to (30, 0, 0).
  ExpectNear(eye, Vector3(30, 0, 0), 1e-4f);
  Vector3 light;
  camera.GetHeadlightDirection(light, Vector3(0, 0, 0));
  EXPECT_NEAR(std::sqrt(light.Dot(light)), 1.0, 1e-5);
  EXPECT_LT(light.x, 0.0f);  // into the scene
}

class CameraFileTest : public testing::Test {
 protected:
  // Binary mode keeps the line ends as given. The stream is a temporary that closes at the end of
  // the statement, so the text is on disk before ReadFile opens it.
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  void TearDown() override { std::remove(path_.c_str()); }
  // One file a test: the tests of a run go in parallel.
  const std::string path_ =
      testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + ".cam";
};

// Mixes both kinds of line end and gives VPN and VUP lengths of 2 and 5, so the reader has to
// accept either ending and normalize the two directions.
const char kCameraFile[] =
    "VRP 1 2 3\r\n"
    "VPN 0 0 2\n"
    "VUP 0 5 0\n"
    "PRP 0 0 50\n"
    "Window -4 4 -3 3\n"
    "Planes -20 20\n"
    "Projection 1\n";

TEST_F(CameraFileTest, ReadsSevenLinesAsTheHomeView) {
  Write(kCameraFile);
  Camera camera;
  ASSERT_EQ(camera.ReadFile(path_), 1);
  const CameraParameters& p = camera.GetParameters();
  ExpectNear(p.VRP, Vector3(1, 2, 3));
  ExpectNear(p.VPN, Vector3(0, 0, 1));
  ExpectNear(p.VUP, Vector3(0, 1, 0));
  ExpectNear(p.PRP, Vector3(0, 0, 50));
  EXPECT_EQ(p.uMin, -4.0f);
  EXPECT_EQ(p.uMax, 4.0f);
  EXPECT_EQ(p.vMin, -3.0f);
  EXPECT_EQ(p.vMax, 3.0f);
  EXPECT_EQ(p.back, -20.0f);
  EXPECT_EQ(p.front, 20.0f);
  EXPECT_EQ(p.projection, Camera::kPerspective);
  // Changing the window and then going home shows that the file's values became the home view, not
  // just the current one.
  camera.SetWindow(0, 0, 1, 1);
  camera.Home();
  EXPECT_EQ(camera.GetParameters().uMin, -4.0f);
}

TEST_F(CameraFileTest, RefusesIncompleteOrBadFilesAndKeepsTheCamera) {
  // The cases come from the good text with a part cut off or replaced: nothing at all, a missing
  // last line, nan, a hexadecimal number, too few numbers, a zero normal, a window without width,
  // planes in the wrong order and an overlong line.
  const std::string whole = kCameraFile;
  std::string cases[] = {
      "",
      whole.substr(0, whole.rfind("Projection")),
      "VRP 1 2 nan\n" + whole.substr(whole.find("VPN")),
      "VRP 1 2 0x3\n" + whole.substr(whole.find("VPN")),
      "VRP 1 2\n" + whole.substr(whole.find("VPN")),
      whole.substr(0, whole.find("VPN")) + "VPN 0 0 0\n" + whole.substr(whole.find("VUP")),
      whole.substr(0, whole.find("Window")) + "Window 4 4 -3 3\n" +
          whole.substr(whole.find("Planes")),
      whole.substr(0, whole.find("Planes")) + "Planes 20 -20\nProjection 0\n",
      "VRP 1 2 3" + std::string(100, ' ') + "\n" + whole.substr(whole.find("VPN")),
  };
  for (const std::string& text : cases) {
    Write(text);
    Camera camera;
    EXPECT_EQ(camera.ReadFile(path_), -2) << text;
    // Some cases fail only after good VRP and Window lines, yet the constructor's values are still
    // there: nothing is applied until the whole file has been accepted.
    EXPECT_EQ(camera.GetParameters().uMax, 30.0f);
    ExpectNear(camera.GetParameters().VRP, Vector3(0, 0, 0));
  }
  Camera camera;
  // A file that cannot be opened gives -1, distinct from the -2 for bad contents.
  EXPECT_EQ(camera.ReadFile(path_ + ".missing"), -1);
}

TEST(ViewTransformTest, DeviceMatrixMapsTheCanonicalVolumeToPixels) {
  Camera camera;
  ViewTransform view;
  view.SetCamera(&camera);
  view.SetViewportSize(640, 480);
  view.ComputeMatrices();
  Matrix4 device;
  view.GetDeviceMatrix(device);
  // Both x and y go from -1..1 to 0..size, so y grows in the same direction as before. Depth turns
  // from 0..-1 into 0..1.
  ExpectNear(Mapped(device, Vector3(-1, -1, 0)), Vector3(0, 0, 0));
  ExpectNear(Mapped(device, Vector3(1, 1, -1)), Vector3(640, 480, 1));
}

TEST(ViewTransformTest, ViewportAndScaleKeepTheProportions) {
  Camera camera;
  ViewTransform view;
  view.SetCamera(&camera);
  view.SetViewportSize(400, 200);
  EXPECT_FLOAT_EQ(view.GetAspect(), 0.5f);
  // Aspect is height over width, 200 / 400 = 0.5. The camera's u range is kept and v is cut to 30
  // * 0.5 = 15, so shapes are not stretched.
  EXPECT_FLOAT_EQ(camera.GetParameters().vMax, 15.0f);
  EXPECT_FLOAT_EQ(camera.GetParameters().uMax, 30.0f);

  // No camera is attached here, so sizing and scaling must work without one. A scale of 2 brings
  // the height to 640 / 2 = 320.
  ViewTransform square;
  square.SetViewportSize(640, 640);
  square.SetScale(2.0f, 0);
  EXPECT_EQ(square.GetHeight(), 320);

  // Sizes and scales without an aspect change nothing.
  view.SetViewportSize(0, 200);
  view.SetScale(0.0f, 1);
  EXPECT_EQ(view.GetWidth(), 400);
  EXPECT_FLOAT_EQ(view.GetAspect(), 0.5f);
  EXPECT_FLOAT_EQ(camera.GetParameters().vMax, 15.0f);
}

TEST(ViewTransformTest, ZoomToTheWholeViewportKeepsTheWindowAndCameraMovesAreSeen) {
  Camera camera;
  ViewTransform view;
  view.SetCamera(&camera);
  view.SetViewportSize(640, 640);
  // The picked rectangle is in pixels and covers the viewport, so the window has to come back as
  // it was. The tolerance allows for rounding on the way from pixels to window units.
  view.ZoomWindow(Vector3(0, 0, 0), Vector3(640, 640, 0));
  EXPECT_NEAR(camera.GetParameters().uMin, -30.0f, 1e-4f);
  EXPECT_NEAR(camera.GetParameters().vMax, 30.0f, 1e-4f);

  Matrix4 before, after;
  view.ComputeMatrices();
  view.GetMatrix(before);
  float zoom = 0.2f;
  camera.Zoom(zoom);
  // The camera was changed directly, without telling the view. The matrices have to be computed
  // again before GetMatrix can show it.
  view.ComputeMatrices();
  view.GetMatrix(after);
  EXPECT_NE(before.m[0], after.m[0]);
}

}  // namespace
