#include "verify/cut/turning_cut.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/profile_segment.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "support/run_fixture.h"
#include "verify/cut/turning_outline.h"
#include "verify/run/motion_cuts.h"
#include "verify/run/turning_setup.h"

namespace {

constexpr float kPixelsPerMm = 10.0f;  // pixels a millimetre
constexpr double kCubicPixels = double(kPixelsPerMm) * kPixelsPerMm * kPixelsPerMm;

// A bar of radius 10 from z = 0 to 30 on the spindle (world Z) axis, seen
// from the top, turned and turned with a flip, at 10 pixels a millimetre, cut by a groove
// insert of nose radius 0.5, width 3 and height 8 (the insert spans x from
// -2.5 to 0.5 and y from -0.5 to 7.5 about the tool point).
class TurningCut : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    ncEngine.viewList = nullptr;  // in place of the run fixture's view
    top = AddView(260, 260, kPixelsPerMm, 130, 130);
    iso = AddView(520, 520, kPixelsPerMm, 260, 260);
    TurnView(iso, 35.264f, 45.0f);
    flipped = AddView(760, 760, kPixelsPerMm, 380, 380);
    TurnView(flipped, -30.0f, 60.0f);
    flipped->flippedView = 1;  // turned half round about the image's y axis
  }

  // Reads the program as a whole-file load does, aligns a turning set-up
  // drawn in the XY plane, enters simulation mode and runs to the end.
  void LoadAndRun(const std::vector<std::string>& lines) {
    Load(lines);
    AlignTurningSetup();
    NcSimMode();
    for (int view = 0; view < 3; ++view) before[view] = Volume(View(view));
    Run();
  }

  // Forgets the program, the stock and the grids before the next one.
  void Reload() {
    InitReaderTables();
    FreeToolpath();
    FreeSolidsList();
    for (auto& view : views) FreeDexelGridCells(view.get());
  }

  double Volume(ViewGraphicsContext* view) { return Measure(view).volume / kCubicPixels; }
  ViewGraphicsContext* View(int view) const { return view == 0 ? top : view == 1 ? iso : flipped; }
  double Removed(int view) { return before[view] - Volume(View(view)); }

  ViewGraphicsContext* iso = nullptr;
  ViewGraphicsContext* flipped = nullptr;
  double before[3] = {0, 0, 0};
};

const std::vector<std::string> kBarAndGrooveInsert = {"UNITS/MM", "CYL/0,0,0,0,0,30,10", "PPRINT/TURN,GROOVE,0.5,3,8"};

std::vector<std::string> Program(std::vector<std::string> moves) {
  std::vector<std::string> lines = kBarAndGrooveInsert;
  lines.insert(lines.end(), moves.begin(), moves.end());
  return lines;
}

// A plunge to radius 6.5 leaves a groove 3 wide whose floor corners keep
// the nose radius; a facing cut past the axis takes a disc 3 thick off the
// end of the bar. Both lose their analytic volume, within a layer of cells
// over the cut surface, in every view.
TEST_F(TurningCut, GrooveAndFacingRemoveTheirAnalyticVolume) {
  struct Case {
    const char* name;
    std::vector<std::string> moves;
    double volume;
    double surface;  // the area of the cut surfaces, for the cell layer
  };
  const double r = 0.5, floor = 6.5;
  // Each floor corner keeps the area r^2 (1 - pi/4) between the square
  // corner and the nose, its centroid 0.2234 r from the corner.
  const double corner = 2 * M_PI * (floor + 0.2234 * r) * r * r * (1 - M_PI / 4);
  const Case cases[] = {
      {"groove", {"GOTO/14,0,15", "GOTO/7,0,15", "GOTO/14,0,15"},
       M_PI * 3 * (100 - floor * floor) - 2 * corner,
       2 * M_PI * (100 - floor * floor) + 2 * M_PI * floor * 3},
      {"facing across the axis", {"GOTO/12,0,29", "GOTO/-1,0,29", "GOTO/12,0,29"}, M_PI * 100 * 3,
       M_PI * 100 + 2 * M_PI * 10 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();
    LoadAndRun(Program(c.moves));
    EXPECT_TRUE(ncEngine.runFinished);
    for (int view : {0, 1, 2}) EXPECT_NEAR(Removed(view), c.volume, c.surface / kPixelsPerMm) << "view " << view;
    EXPECT_TRUE(LogLinesStarting("Error:").empty());
  }
}

// A rapid move is harmless while it takes the nose back along the
// insert's body: the rapid-cut error comes from every other direction, and
// from every direction for a round insert, which cuts all round.
TEST_F(TurningCut, RapidErrorsFollowTheInsertKind) {
  struct Case {
    const char* insert;
    double angle;  // of the move from +X towards +Z, degrees
    bool error;
  };
  const Case cases[] = {
      {"DIAMOND,0.2,4,55,45", 30, false}, {"DIAMOND,0.2,4,55,45", 80, true},
      {"SQUARE,0.2,4,45", 10, false},     {"SQUARE,0.2,4,45", 100, true},
      {"TRIANGLE,0.2,4,45", 20, false},   {"TRIANGLE,0.2,4,45", 80, true},
      {"CIRCLE,4", 80, true},             {"CIRCLE,4", 200, true},
      {"GROOVE,0.2,3,8", 0, false},       {"GROOVE,0.2,3,8", 180, true},
      {"GROOVE,0.2,3,8", 170, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.insert) + " at " + std::to_string(c.angle));
    Reload();
    const double a = c.angle * M_PI / 180;
    const std::string end = "GOTO/" + std::to_string(9 + 2 * std::cos(a)) + ",0," + std::to_string(15 + 2 * std::sin(a));
    const std::size_t errorsBefore = LogLinesStarting("Error: Rapid").size();
    LoadAndRun({"UNITS/MM", "CYL/0,0,0,0,0,30,10", std::string("PPRINT/TURN,") + c.insert, "1 GOTO/9,0,15", "RAPID",
                "2 " + end});
    EXPECT_EQ(LogLinesStarting("Error: Rapid").size(), errorsBefore + (c.error ? 1 : 0));
    EXPECT_GT(Removed(0), 1.0);  // the move did cut
  }
}

// A turning program drawn in the XY plane (x axial, y radial) is moved
// into the turning plane once, with its stock, and cuts the same groove.
TEST_F(TurningCut, AProgramInTheXyPlaneCutsTheSameGroove) {
  LoadAndRun({"UNITS/MM", "CYL/0,0,0,30,0,0,10", "PPRINT/TURN,GROOVE,0.5,3,8", "GOTO/15,14,0", "GOTO/15,7,0",
              "GOTO/15,14,0"});
  const double xy[2] = {Removed(0), Removed(1)};
  EXPECT_GT(xy[0], 400.0);
  Reload();
  LoadAndRun(Program({"GOTO/14,0,15", "GOTO/7,0,15", "GOTO/14,0,15"}));
  EXPECT_NEAR(xy[0], Removed(0), 0.5);
  EXPECT_NEAR(xy[1], Removed(1), 0.5);
}

// The insert's solid and the sweeps of its cut take the same chords of
// its arcs: every corner of the solid's outline, read as a profile point,
// is a corner of the outline that a radial plunge sweeps, where it stood
// or moved with the insert. Chords of their own, however close, would
// leave the cut short of the insert drawn, or past it.
TEST_F(TurningCut, TheInsertSolidAndItsCutShareTheArcsChords) {
  for (const char* insert : {"CIRCLE,4", "DIAMOND,0.8,6,55,45", "TRIANGLE,1.2,6,45"}) {
    SCOPED_TRACE(insert);
    Reload();
    Load({"UNITS/MM", "CYL/0,0,0,0,0,30,10", std::string("PPRINT/TURN,") + insert, "GOTO/14,0,15", "GOTO/9,0,15"});
    const ClTool* tool = ncEngine.toolpath;
    const ClMotion* start = tool->firstMotion;
    NcTurningSweep sweep;
    NcBuildTurningSweep(ncEngine.settings.TurnToolTolr, tool, start, start->next, false, sweep);
    ASSERT_EQ(sweep.insert.size(), 1u);
    // The sweep's chain holds (radius, height) points: start + (y, x).
    std::vector<std::array<float, 2>> swept;
    for (auto* p = static_cast<SolidEdgeUse*>(sweep.insert[0]->primitive); p != nullptr; p = p->next)
      swept.push_back({p->vertex->point[0] - start->tip[0], p->vertex->point[1] - start->tip[2]});
    const auto sweptAt = [&swept](float y, float x) {
      for (const auto& p : swept)
        if (std::fabs(p[0] - y) < 1e-4f && std::fabs(p[1] - x) < 1e-4f) return true;
      return false;
    };
    // The solid's top face: a profile point (x, y) lies at (y, height, x).
    int corners = 0;
    ForEachEdgeUse(tool->toolSolid->solid, [&](SolidEdgeUse* use) {
      const float y = use->vertex->point[0], x = use->vertex->point[2];
      EXPECT_TRUE(sweptAt(y, x) || sweptAt(y - 5, x)) << "(" << x << ", " << y << ")";
      ++corners;
    });
    int segments = 0;
    for (const ProfileSegment* s = tool->profile->first; s != nullptr; s = s->next) ++segments;
    EXPECT_GT(corners, segments);  // the points between the arcs' chords among them
  }
}

// A 1 x 1 square profile, counter-clockwise, as ProfileSegment records.
struct SquareProfile {
  ProfileSegment segments[4] = {};
  SquareProfile() {
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i)
      segments[i] = ProfileSegment{i < 3 ? &segments[i + 1] : nullptr, nullptr, {corners[i][0], corners[i][1]},
                                   {corners[i + 1][0], corners[i + 1][1]}, {0, 0}, kProfileSlopedLine, 0, 0};
  }
};

// A holder profile cuts as the holder: material it meets is a collision.
TEST_F(TurningCut, AHolderProfileRaisesTheHolderCollision) {
  Load(Program({"GOTO/14,0,15", "GOTO/9,0,15"}));
  NcSimMode();
  const SquareProfile holder;
  const ClMotion* start = ncEngine.toolpath->firstMotion;
  CutTurningProfile(-5, 0, start, holder.segments, false);
  EXPECT_TRUE(ncEngine.errHolderHit);
  EXPECT_FALSE(ncEngine.errAboveFlute);
}

// The verdict model cuts with the holder however the views show it: with
// the holder hidden, a holder beside the insert that meets the bar in a
// radial plunge is still a collision, and only the views keep the ring it
// would have taken (radius 9 to 10, z 16 to 18).
TEST_F(TurningCut, AHiddenHolderStillCollidesButCutsNoView) {
  const double ring = M_PI * (100 - 81) * 2;
  double removed[2] = {0, 0};
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    Reload();
    ncEngine.holderHidden = hidden ? 1 : 0;
    const std::size_t collisionsBefore = LogLinesStarting("Error: Holder").size();
    Load(Program({"GOTO/14,0,15", "GOTO/9,0,15"}));
    SquareProfile holder;
    for (ProfileSegment& s : holder.segments) {
      s.start[0] = 1 + 2 * s.start[0], s.start[1] *= 4;
      s.end[0] = 1 + 2 * s.end[0], s.end[1] *= 4;
    }
    ProfileNode holderNode{nullptr, holder.segments};
    ncEngine.toolpath->holderProfile = &holderNode;
    AlignTurningSetup();
    NcSimMode();
    before[0] = Volume(top);
    Run();
    ncEngine.toolpath->holderProfile = nullptr;  // the profile is the test's own
    removed[hidden ? 1 : 0] = Removed(0);
    EXPECT_EQ(LogLinesStarting("Error: Holder").size(), collisionsBefore + 1);
  }
  ncEngine.holderHidden = 0;
  EXPECT_NEAR(removed[0] - removed[1], ring, ring / 4);
}

// A facing outline that crosses the spindle axis is split into the near
// piece and the piece beyond, mirrored onto the near side; the tool's own
// profile is left as it was.
TEST(TurningOutline, AFacingOutlineAcrossTheAxisGivesTwoPieces) {
  // The square moved 5 towards the axis from a tool at X = 3: the axis
  // lies at y = -3.
  const SquareProfile square;
  NcTurnChain outline, first, second;
  ASSERT_TRUE(SweptProfileOutline(square.segments, 0, -5, outline));
  ASSERT_TRUE(SplitProfileAtHeight(outline, -3, first, second));
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  int mirrored = 0;
  for (const NcTurnChain* chain : {&first, &second}) {
    for (const NcTurnPiece& piece : *chain) {
      EXPECT_GE(piece.start[1], -3 - 1e-9);
      EXPECT_GE(piece.end[1], -3 - 1e-9);
    }
    EXPECT_DOUBLE_EQ(chain->front().start[1], -3);
    EXPECT_DOUBLE_EQ(chain->back().end[1], -3);
    mirrored += chain->front().belowAxis;
  }
  EXPECT_EQ(mirrored, 1);
  // The beyond piece reached y = -5, 2 past the axis: mirrored to -1.
  double highest = -1e9;
  for (const NcTurnPiece& piece : first.front().belowAxis ? first : second) highest = std::max(highest, piece.start[1]);
  EXPECT_DOUBLE_EQ(highest, -1);
  for (const ProfileSegment& s : square.segments) EXPECT_EQ(s.flag, 0);
}

}  // namespace
