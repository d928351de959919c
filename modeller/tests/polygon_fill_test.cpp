/*
 * Tests polygon filling from single spans up to whole rendered views. Edge records give a span its
 * ends, FillSpan writes colour and depth into a row where the smaller depth is nearer, and the
 * smooth pipeline groups the faces round a vertex that share a normal. The fixture renders a box
 * through a camera and reads pixels back from the depth image. Pixel centres sit at half
 * coordinates here, so an edge at 15.2 still lets pixel 15 be filled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "modeller/camera.h"
#include "modeller/cylinder.h"
#include "modeller/light.h"
#include "modeller/model_list.h"
#include "modeller/polygon_pipeline.h"
#include "modeller/polygon_records.h"
#include "modeller/polygon_renderer.h"
#include "modeller/renderer_base.h"
#include "modeller/sphere.h"
#include "modeller/view_transform.h"
#include "support/box_view_test.h"

namespace {

constexpr std::int32_t kOne = 65536;

// Places an edge by hand at a given x and depth, without Setup, converting x to 16.16 fixed point.
EdgeRecord EdgeAt(double x, std::int32_t z) {
  EdgeRecord edge;
  edge.x = static_cast<std::int32_t>(x * kOne);
  edge.z = z;
  return edge;
}

TEST(PolygonFillTest, NearerSpanWinsAndCoplanarKeepsTheFirst) {
  RowBuffer row(10);
  row.FillDepths(2147483647u);
  row.FillColours(Color{0});
  FlatPolygon(Color{1}).FillSpan(row, EdgeAt(2, 100), EdgeAt(7, 100));
  FlatPolygon(Color{2}).FillSpan(row, EdgeAt(4, 50), EdgeAt(10, 50));
  // Pixels 2 and 3 already hold depth 100, and an equal depth does not overwrite, so only 0 and 1
  // take colour 3.
  FlatPolygon(Color{3}).FillSpan(row, EdgeAt(0, 100), EdgeAt(4, 100));
  const int expected[10] = {3, 3, 1, 1, 2, 2, 2, 2, 2, 2};
  for (int p = 0; p < 10; ++p) EXPECT_EQ(row.Colours()[p].red, expected[p]) << p;
  EXPECT_EQ(row.Depths()[5], 50u);
}

TEST(PolygonFillTest, SpansCoverThePixelCentresBetweenTheirEdges) {
  // A pixel is filled when its centre p + 0.5 lies between the edges: 1.2 to 1.8 holds only 1.5,
  // and 0.6 to 1.4 holds none. A centre exactly on the right edge, as 0.5 in the first row, is
  // left out. Spans wider than the row are cut to it.
  const struct {
    double left, right;
    int first, last;  // last < first: nothing
  } cases[] = {{-1.0, 0.5, 0, -1}, {0.6, 1.4, 0, -1}, {1.2, 1.8, 1, 1}, {2.0, 7.0, 2, 6},
               {-3.0, 30.0, 0, 9}};
  for (const auto& c : cases) {
    RowBuffer row(10);
    row.FillDepths(1000);
    row.FillColours(Color{0});
    FlatPolygon(Color{5}).FillSpan(row, EdgeAt(c.left, 0), EdgeAt(c.right, 0));
    for (int p = 0; p < 10; ++p) {
      EXPECT_EQ(row.Colours()[p].red, p >= c.first && p <= c.last ? 5 : 0)
          << c.left << ".." << c.right << " pixel " << p;
    }
  }
}

TEST(PolygonFillTest, EdgeStartsAtTheCentreOfItsTopRow) {
  ScreenVertex top, bottom;
  top.y = 0xA4000;  // 10.25
  bottom.x = 4 * kOne;
  bottom.y = 0xE4000;  // 14.25
  EdgeRecord edge;
  ASSERT_TRUE(edge.Setup(top, bottom));
  EXPECT_EQ(edge.topRow, 10);
  // The centres 10.5, 11.5, 12.5 and 13.5 lie between the two ends.
  EXPECT_EQ(edge.rows, 4);
  EXPECT_EQ(edge.topFraction, 0x4000);
  // The first Step covers only the quarter row from 10.25 to the centre 10.5, and the next one a
  // whole row. With a slope of 1, x becomes 0.25 and then 1.25, so one Step comes before the first
  // row is used.
  edge.Step();
  EXPECT_EQ(edge.x, kOne / 4);
  edge.Step();
  EXPECT_EQ(edge.x, kOne / 4 + kOne);
  EXPECT_EQ(edge.rows, 2);

  ScreenVertex flat = top;
  flat.x = 9 * kOne;
  // Ends at equal y cross no row centre and leave no height to divide by, so Setup refuses them.
  EXPECT_FALSE(EdgeRecord().Setup(top, flat));
}


TEST(SmoothPipelineTest, SmoothEdgesJoinFacesIntoOneNormal) {
  ScanlineTable table;
  SmoothPipeline pipeline(&table);
  ModelFrame frame;

  const auto cylinder = Build(new Cylinder("Pin", Vector3(), 1.0f, 2.0f, Vector3(0, 0, 1))).model;
  ASSERT_TRUE(cylinder);
  frame.model = cylinder.get();
  pipeline.BeginModel(frame);
  for (int i = 0; i < cylinder->vertices.GetCount(); ++i) {
    // Each cylinder vertex lies on a rim, whose sharp edge keeps the cap's normal apart from the
    // one shared by the smooth sides.
    ASSERT_EQ(pipeline.GroupsOf(i).size(), 2u) << i;
    for (const auto& group : pipeline.GroupsOf(i)) {
      EXPECT_NEAR(group.normal.Dot(group.normal), 1.0, 1e-5);
    }
  }
  pipeline.EndModel();

  const auto sphere = Build(new Sphere("Ball", Vector3(), 1.0f)).model;
  ASSERT_TRUE(sphere);
  frame.model = sphere.get();
  pipeline.BeginModel(frame);
  for (int i = 0; i < sphere->vertices.GetCount(); ++i) {
    // With smooth edges all round, one group is left. The sphere is centred at the origin, so a
    // point is its own radial direction, and 0.95 allows about 18 degrees.
    ASSERT_EQ(pipeline.GroupsOf(i).size(), 1u) << i;
    const Vector3 radial = sphere->vertices.GetAt(i)->point;
    EXPECT_GT(pipeline.GroupsOf(i)[0].normal.Dot(radial), 0.95);
  }
  pipeline.EndModel();
}

// The box drawn as shaded polygons under a headlight: its front face covers
// pixel centres 15.2 to 48.8 each way.
class PolygonRendererTest : public BoxViewTest<PolygonRenderer> {
 protected:
  void SetUp() override {
    BoxViewTest::SetUp();
    box_->color = Color{200, 100, 40, 255};
    box_->RenderType = Model::kFlatShaded;
    // The renderer gets the address of the list, so a test can change the lights later without
    // another SetLights.
    renderer_.SetLights(&lights_);
  }
  // Reads a whole row to return one pixel; the buffer holds the 64 pixels of the image's width.
  Color At(int x, int y) {
    Color row[64];
    image_.GetRow(static_cast<std::uint16_t>(y), row);
    return row[x];
  }

  DirectionalLight headlight_{Color{}, Vector3(0, 0, -1)};
  // Declared after headlight_, whose address it holds, so the light is made first and destroyed
  // last.
  LightList lights_{&headlight_};
};

TEST_F(PolygonRendererTest, FrontFaceFillsItsSquareNearestFirst) {
  // Without culling the back faces are drawn as well, and the depth comparison must still give the
  // same picture.
  for (std::uint8_t culling : {1, 0}) {
    Clear();
    renderer_.backFaceCulling = culling;
    renderer_.Render();
    PixelSet expected;
    for (int y = 15; y <= 48; ++y) {
      for (int x = 15; x <= 48; ++x) expected.insert({x, y});
    }
    EXPECT_EQ(LitPixels(image_), expected) << int(culling);
    // Lit straight on: a quarter ambient plus 0.8 and a full highlight.
    const Color front = At(30, 30);
    EXPECT_EQ(front.Packed(), At(16, 47).Packed());
    EXPECT_GT(front.red, 200);
    EXPECT_GT(front.red, front.green);
    // Depth runs linearly from 0 at the front plane to 536870912 at the back plane, and the front
    // face lies at z = 1.
    const double frontDepth = (camera_.GetFrontPlane() - 1.0) /
                              (camera_.GetFrontPlane() - camera_.GetBackPlane()) * 536870912.0;
    EXPECT_NEAR(image_.GetDepth(30, 30), frontDepth, 64.0);  // float matrices
  }
}

TEST_F(PolygonRendererTest, ModesLightsAndTheViewVolume) {
  // Smooth without lights: the ambient quarter of the colour.
  lights_.clear();
  box_->RenderType = Model::kSmoothShaded;
  camera_.SetStandardView(Camera::kIsometric1, box_->bbox);
  renderer_.Render();
  // The ambient term scales red, green and blue but leaves alpha at 255.
  EXPECT_EQ(At(32, 32).Packed(), (Color{50, 25, 10, 255}.Packed()));

  // Drawn as edges only, or in no mode: no polygon.
  for (std::int32_t type : {std::int32_t{Model::kDrawnAsEdges}, 3}) {
    // The smooth picture would otherwise still be there and fail the check below.
    Clear();
    box_->RenderType = type;
    renderer_.Render();
    EXPECT_NE(At(32, 32).Packed(), (Color{50, 25, 10, 255}.Packed())) << type;
  }

  // Zoomed in past the box's edges: clipped, and the whole view filled.
  Clear();
  box_->RenderType = Model::kFlatShaded;
  camera_.SetWindow(-0.5f, -0.5f, 0.5f, 0.5f);
  renderer_.Render();
  EXPECT_EQ(LitPixels(image_).size(), 64u * 64u);

  // Wholly outside: nothing.
  Clear();
  camera_.SetViewReferencePoint(Vector3(50, 0, 0));
  renderer_.Render();
  EXPECT_TRUE(LitPixels(image_).empty());
}

TEST_F(PolygonRendererTest, BackFacesAndEdgeModels) {
  // One face turned away from the viewer: culled, or drawn without culling.
  Model away(1, 1, 4, 4);
  // The corners run clockwise seen from +z, which matches the normal (0, 0, -1).
  Vertex* v[4] = {AddVertex(away, -1, -1, 0), AddVertex(away, -1, 1, 0), AddVertex(away, 1, 1, 0),
                  AddVertex(away, 1, -1, 0)};
  Face* face = nullptr;
  ASSERT_EQ(MakeQuadFace(&away, v[0], v[1], v[2], v[3], Vector3(0, 0, -1), face), 1);
  away.ComputeBbox();
  away.RenderType = Model::kFlatShaded;
  models_.Remove(box_.get());
  models_.Add(&away);
  renderer_.Render();
  EXPECT_TRUE(LitPixels(image_).empty());
  // The culled pass left the image empty, so it needs no clearing before this one.
  renderer_.backFaceCulling = 0;
  renderer_.Render();
  EXPECT_FALSE(LitPixels(image_).empty());

  // A model drawn as edges gets its outline with depth, unless a forced
  // polygon mode leaves edges out.
  Clear();
  away.RenderType = Model::kDrawnAsEdges;
  renderer_.Render();
  // Column 15 holds the left side of the outline, and a depth below the back plane's shows that
  // the line stored its own.
  EXPECT_EQ(At(15, 30).Packed(), away.GetDisplayColor().Packed());
  EXPECT_LT(image_.GetDepth(15, 30), 536870912u);
  EXPECT_EQ(At(30, 30).Packed(), (Color{0, 0, 0, 255}.Packed()));
  Clear();
  renderer_.forceMode = 1;
  renderer_.forcedRenderMode = Model::kSmoothShaded;
  renderer_.Render();
  // The edge pixel now matches the inside: the face is filled and no outline is laid over it.
  EXPECT_EQ(At(15, 30).Packed(), At(30, 30).Packed());
  EXPECT_NE(At(30, 30).Packed(), (Color{0, 0, 0, 255}.Packed()));
}

TEST_F(PolygonRendererTest, EightBitShadesStayInTheModelsRamp) {
  BitDepthScope indexed(8);
  ZBufferImage image(64, 64, nullptr);
  image.Fill(Color{0});
  image.FillDepth(2147483647u);
  renderer_.SetDepthImage(&image);
  renderer_.bitDepth = 8;
  box_->color = Color{144};
  renderer_.Render();
  const std::uint8_t shade = *image.PixelAddress(30, 30);
  // An 8-bit pixel holds a colour index, and shading must stay within the 16 entries that start at
  // the model's own 144.
  EXPECT_GE(shade, 144);
  EXPECT_LE(shade, 159);
  EXPECT_EQ(*image.PixelAddress(2, 2), 0);
}

TEST_F(PolygonRendererTest, ClassifiesBoxesAgainstTheViewVolume) {
  Matrix4 E;
  camera_.GetViewMatrix(E);
  Bbox inside, straddles, outside;
  // The three boxes differ only in their x range, so x alone decides the class.
  inside.Set(-1, 1, -1, 1, -1, 1);
  straddles.Set(-1, 10, -1, 1, -1, 1);
  outside.Set(20, 30, -1, 1, -1, 1);
  EXPECT_EQ(PolygonRenderer::ClassifyBox(inside, E), PolygonRenderer::kInside);
  EXPECT_EQ(PolygonRenderer::ClassifyBox(straddles, E), PolygonRenderer::kStraddles);
  EXPECT_EQ(PolygonRenderer::ClassifyBox(outside, E), PolygonRenderer::kOutside);
}

}  // namespace
