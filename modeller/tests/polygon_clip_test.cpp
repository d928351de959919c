/*
 * Feeds polygons through the clipper and checks the vertices that reach its output. A polygon goes
 * in as a Reset, one AddVertex per corner and an EndPolygon, while vertices made at crossings are
 * kept in a separate list of temporaries.
 */
#include "modeller/polygon_clip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies each vertex it is given, so the results stay valid after the clipper and its temporaries
// are gone.
class CollectingOutput : public PolygonOutput {
 public:
  void AddVertex(const ClipVertex& vertex) override { vertices.push_back(vertex); }
  int EndPolygon() override {
    ++ends;
    return vertices.empty() ? 1 : 0;
  }
  std::vector<ClipVertex> vertices;
  int ends = 0;
};

ClipVertex Vertex(float x, float y, float z, Color colour = Color{}) {
  ClipVertex v;
  v.x = x;
  v.y = y;
  v.z = z;
  v.colour = colour;
  return v;
}

struct Clipped {
  int result;
  std::vector<ClipVertex> vertices;
  std::size_t temporaries;
  int ends;
};

Clipped Clip(const std::vector<ClipVertex>& polygon) {
  CollectingOutput output;
  PolygonClipper clipper(&output);
  ClipTemporaries temporaries;
  clipper.Reset();
  for (const ClipVertex& v : polygon) clipper.AddVertex(v, temporaries);
  const int result = clipper.EndPolygon(temporaries);
  return {result, output.vertices, temporaries.size(), output.ends};
}

TEST(PolygonClipTest, InsideTrianglePassesUnchanged) {
  const Clipped c = Clip({Vertex(0, 0, 0), Vertex(0.5f, 0, -0.5f), Vertex(0, 0.5f, -1)});
  EXPECT_EQ(c.result, 0);
  ASSERT_EQ(c.vertices.size(), 3u);
  EXPECT_EQ(c.vertices[1].x, 0.5f);
  EXPECT_EQ(c.temporaries, 0u);
}

TEST(PolygonClipTest, TriangleOutsideOneSideComesToNothing) {
  const std::vector<std::vector<ClipVertex>> outside = {
      {Vertex(2, 0, -0.5f), Vertex(3, 0, -0.5f), Vertex(2, 1, -0.5f)},
      {Vertex(0, 0, 0.001f), Vertex(0.5f, 0, 0.1f), Vertex(0, 0.5f, 0.2f)},
      {Vertex(0, -2, -0.5f), Vertex(0.5f, -3, -0.5f), Vertex(0, -2, -0.5f)},
  };
  for (const auto& polygon : outside) {
    const Clipped c = Clip(polygon);
    EXPECT_EQ(c.result, 1);
    // A polygon that is clipped away never reaches the output's EndPolygon; the result 1 comes
    // from the clipper.
    EXPECT_EQ(c.ends, 0);
    EXPECT_TRUE(c.vertices.empty());
  }
}

TEST(PolygonClipTest, CornerBeyondASideBecomesTwoVerticesOnIt) {
  const Clipped c = Clip({Vertex(-3, 0, -0.5f, Color{0, 0, 0, 10}), Vertex(1, 0, -0.5f),
                          Vertex(1, 1, -0.5f, Color{255, 100, 0, 20})});
  EXPECT_EQ(c.result, 0);
  ASSERT_EQ(c.vertices.size(), 4u);
  // Each of the two edges that cross x = -1 adds one temporary vertex.
  EXPECT_EQ(c.temporaries, 2u);
  int onBoundary = 0;
  for (const ClipVertex& v : c.vertices) {
    EXPECT_GE(v.x, -v.w);
    if (v.x == -1.0f) {
      ++onBoundary;
      // New vertices are opaque whatever their ends hold; interpolating 10 and 255 would give 132.
      EXPECT_EQ(v.colour.alpha, 255);
    }
  }
  EXPECT_EQ(onBoundary, 2);
  // Half-way from the white corner at x = 1 to the black one at x = -3.
  EXPECT_EQ(c.vertices[0].x, -1.0f);
  EXPECT_EQ(c.vertices[0].colour.red, 127);
}

// This triangle crosses several sides, so clipping makes extra vertices, and these must be
// destroyed too for the live count to return to its start.
TEST(PolygonClipTest, NoVertexLeaks) {
  const long before = ClipVertex::liveCount;
  { Clip({Vertex(-3, -3, -0.5f), Vertex(3, -3, -0.5f), Vertex(3, 3, 0.5f)}); }
  EXPECT_EQ(ClipVertex::liveCount, before);
}

}  // namespace
