#include "apt/insert_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kTolerance = 1e-9;

struct Segment {
  std::uint16_t type;
  double start[2];
  double end[2];
  double centre[2];
};

class InsertOutlineTest : public ::testing::Test {
 protected:
  void TearDown() override {
    NcSetAllocationBudget(-1);
    FreeProfileChain(outline.chain);
  }

  int Build(InsertShape shape) {
    FreeProfileChain(outline.chain);
    return BuildInsertOutline(shape, outline);
  }

  std::vector<Segment> Segments() const {
    std::vector<Segment> segments;
    for (const ProfileSegment* s = outline.chain; s != nullptr; s = s->next)
      segments.push_back({s->type, {s->start[0], s->start[1]}, {s->end[0], s->end[1]}, {s->centre[0], s->centre[1]}});
    return segments;
  }

  void ExpectSegments(const std::vector<Segment>& expected) const {
    const std::vector<Segment> actual = Segments();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(actual[i].type, expected[i].type);
      for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(actual[i].start[axis], expected[i].start[axis], kTolerance);
        EXPECT_NEAR(actual[i].end[axis], expected[i].end[axis], kTolerance);
        EXPECT_NEAR(actual[i].centre[axis], expected[i].centre[axis], kTolerance);
      }
    }
  }

  InsertOutline outline;
};

TEST_F(InsertOutlineTest, CircleInsertIsFourQuarterArcsAroundTheOrigin) {
  ASSERT_EQ(Build({kClInsertCircle, 0.0, 0.5, 0.0, 0.0}), kInsertDone);
  ExpectSegments({{7, {0, -0.25}, {0.25, 0}, {0, 0}},
                  {7, {0.25, 0}, {0, 0.25}, {0, 0}},
                  {7, {0, 0.25}, {-0.25, 0}, {0, 0}},
                  {7, {-0.25, 0}, {0, -0.25}, {0, 0}}});
  EXPECT_DOUBLE_EQ(outline.toolRadius, 0.5);
  EXPECT_DOUBLE_EQ(outline.referenceX, 0.0);
  EXPECT_DOUBLE_EQ(outline.referenceY, 0.0);
}

TEST_F(InsertOutlineTest, SquareInsertHasItsNoseAtTheOriginAndItsOppositeCornerAbove) {
  const double r = 0.1;
  const double k = std::sqrt(0.5);  // cos and sin of half the nose angle
  const double m = 0.5 / k - r / k;
  const double e = 0.5 / k;
  ASSERT_EQ(Build({kClInsertSquare, r, 1.0, 0.0, 0.0}), kInsertDone);
  ExpectSegments({{7, {-k * r, -k * r}, {k * r, -k * r}, {0, 0}},
                  {2, {k * r, -k * r}, {e, m}, {0, 0}},
                  {2, {e, m}, {k * r, 2 * m + k * r}, {0, 0}},
                  {7, {k * r, 2 * m + k * r}, {-k * r, 2 * m + k * r}, {0, 2 * m}},
                  {2, {-k * r, 2 * m + k * r}, {-e, m}, {0, 0}},
                  {2, {-e, m}, {-k * r, -k * r}, {0, 0}}});
  EXPECT_NEAR(outline.referenceY, m, kTolerance);
  EXPECT_NEAR(outline.toolRadius, 2 * m + r, kTolerance);
}

TEST_F(InsertOutlineTest, GrooveInsertIsARoundedRectangleReachingTowardsMinusX) {
  ASSERT_EQ(Build({kClInsertGroove, 0.1, 0.0, 0.5, 1.0}), kInsertDone);
  ExpectSegments({{7, {0, -0.1}, {0.1, 0}, {0, 0}},
                  {1, {0.1, 0}, {0.1, 0.8}, {0, 0}},
                  {7, {0.1, 0.8}, {0, 0.9}, {0, 0.8}},
                  {3, {0, 0.9}, {-0.3, 0.9}, {0, 0}},
                  {7, {-0.3, 0.9}, {-0.4, 0.8}, {-0.3, 0.8}},
                  {1, {-0.4, 0.8}, {-0.4, 0}, {0, 0}},
                  {7, {-0.4, 0}, {-0.3, -0.1}, {-0.3, 0}},
                  {3, {-0.3, -0.1}, {0, -0.1}, {0, 0}}});
  EXPECT_NEAR(outline.referenceX, -0.15, kTolerance);
  EXPECT_NEAR(outline.referenceY, 0.4, kTolerance);
  EXPECT_NEAR(outline.toolRadius, std::sqrt(1.25), kTolerance);
}

std::vector<std::uint16_t> LineTypes(const ProfileSegment* chain) {
  std::vector<std::uint16_t> types;
  for (; chain != nullptr; chain = chain->next)
    if (!IsProfileArc(chain->type)) types.push_back(chain->type);
  return types;
}

// Mounting turns the outline clockwise; lines that end up square to an axis
// are typed as such even though the turn is not exact in floating point.
TEST_F(InsertOutlineTest, MountedLinesAreTypedByTheirDirection) {
  struct Case {
    InsertShape shape;
    std::vector<std::uint16_t> lineTypes;
  };
  const Case cases[] = {
      {{kClInsertTriangle, 0.05, 0.5, 0.0, 0.0}, {2, 3, 2}},
      {{kClInsertTriangle, 0.05, 0.5, 0.0, 90.0}, {2, 1, 2}},
      {{kClInsertSquare, 0.05, 0.5, 0.0, 45.0}, {3, 1, 3, 1}},
      {{kClInsertDiamond, 0.05, 0.5, 90.0, -45.0}, {1, 3, 1, 3}},
      {{kClInsertDiamond, 0.05, 0.5, 80.0, 90.0}, {2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.shape.kind << " mount " << c.shape.mountOrHeight);
    ASSERT_EQ(Build(c.shape), kInsertDone);
    EXPECT_EQ(LineTypes(outline.chain), c.lineTypes);
  }
}

double DistanceToLine(const ProfileSegment& line, double x, double y) {
  const double dx = line.end[0] - line.start[0];
  const double dy = line.end[1] - line.start[1];
  return std::fabs(dx * (y - line.start[1]) - dy * (x - line.start[0])) / std::hypot(dx, dy);
}

// Any kind, any mount: the chain is closed, every arc has the nose radius,
// and the reference point is the centre of the inscribed circle, which every
// straight side of a DIAMOND, SQUARE or TRIANGLE touches.
TEST_F(InsertOutlineTest, OutlinesAreClosedAndCentredOnTheReferencePoint) {
  const InsertShape shapes[] = {
      {kClInsertDiamond, 0.03, 0.5, 55.0, 0.0},  {kClInsertDiamond, 0.08, 0.5, 80.0, 95.0},
      {kClInsertSquare, 0.04, 0.375, 0.0, 15.0}, {kClInsertTriangle, 0.03, 0.5, 0.0, 0.0},
      {kClInsertTriangle, 0.1, 0.5, 0.0, 200.0}, {kClInsertTriangle, 0.0, 0.25, 0.0, -30.0},
  };
  for (const InsertShape& shape : shapes) {
    SCOPED_TRACE(testing::Message() << "kind " << shape.kind << " mount " << shape.mountOrHeight);
    ASSERT_EQ(Build(shape), kInsertDone);
    const ProfileSegment* last = nullptr;
    for (const ProfileSegment* s = outline.chain; s != nullptr; last = s, s = s->next) {
      if (last != nullptr) {
        EXPECT_NEAR(s->start[0], last->end[0], kTolerance);
        EXPECT_NEAR(s->start[1], last->end[1], kTolerance);
      }
      if (IsProfileArc(s->type)) {
        EXPECT_NEAR(std::hypot(s->start[0] - s->centre[0], s->start[1] - s->centre[1]), shape.noseRadius, kTolerance);
        EXPECT_NEAR(std::hypot(s->end[0] - s->centre[0], s->end[1] - s->centre[1]), shape.noseRadius, kTolerance);
      } else {
        EXPECT_NEAR(DistanceToLine(*s, outline.referenceX, outline.referenceY), shape.inscribedCircle / 2, kTolerance);
      }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->end[0], outline.chain->start[0], kTolerance);
    EXPECT_NEAR(last->end[1], outline.chain->start[1], kTolerance);
  }
}

TEST_F(InsertOutlineTest, TriangleToolRadiusIsTheSideLength) {
  ASSERT_EQ(Build({kClInsertTriangle, 0.0, 0.5, 0.0, 0.0}), kInsertDone);
  EXPECT_NEAR(outline.toolRadius, 0.5 * std::sqrt(3.0), kTolerance);
}

TEST_F(InsertOutlineTest, ShapesThatAreNoInsertAreBadParameters) {
  const double nan = std::nan("");
  const InsertShape shapes[] = {
      {kClInsertDiamond, 0.1, 0.5, 0.0, 0.0},    {kClInsertDiamond, 0.1, 0.5, 180.0, 0.0},
      {kClInsertDiamond, 0.1, 0.5, -35.0, 0.0},  {kClInsertDiamond, 0.1, 0.0, 55.0, 0.0},
      {kClInsertSquare, -0.1, 0.5, 0.0, 0.0},    {kClInsertTriangle, 0.1, -0.5, 0.0, 0.0},
      {kClInsertCircle, 0.0, 0.0, 0.0, 0.0},     {kClInsertGroove, 0.1, 0.0, 0.19, 1.0},
      {kClInsertGroove, 0.1, 0.0, 0.5, 0.1},     {kClInsertGroove, -0.1, 0.0, 0.5, 1.0},
      {kClInsertDiamond, nan, 0.5, 55.0, 0.0},   {kClInsertSquare, 0.1, 0.5, 0.0, INFINITY},
  };
  for (const InsertShape& shape : shapes) {
    SCOPED_TRACE(testing::Message() << "kind " << shape.kind << " values " << shape.noseRadius << ' '
                                    << shape.inscribedCircle << ' ' << shape.angleOrWidth << ' '
                                    << shape.mountOrHeight);
    EXPECT_FALSE(InsertShapeValid(shape));
    EXPECT_EQ(Build(shape), kInsertBadParameter);
    EXPECT_EQ(outline.chain, nullptr);
  }
  // Edges of the valid ranges.
  EXPECT_EQ(Build({kClInsertGroove, 0.1, 0.0, 0.2, 0.2}), kInsertDone);
  EXPECT_EQ(Build({kClInsertDiamond, 0.0, 0.5, 179.0, 0.0}), kInsertDone);
}

TEST_F(InsertOutlineTest, KindsWithoutAnOutlineMakeNone) {
  for (std::int32_t kind : {0, kClInsertForm, 7}) {
    EXPECT_EQ(Build({kind, 0.1, 0.5, 55.0, 0.0}), kInsertDone);
    EXPECT_EQ(outline.chain, nullptr);
  }
}

TEST_F(InsertOutlineTest, OutOfMemoryLeavesNoChain) {
  NcSetAllocationBudget(3);
  EXPECT_EQ(Build({kClInsertDiamond, 0.1, 0.5, 55.0, 0.0}), kInsertOutOfMemory);
  EXPECT_EQ(outline.chain, nullptr);
}

}  // namespace
