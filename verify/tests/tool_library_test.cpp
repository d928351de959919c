/*
 * Writes small tool libraries as text into a temporary directory, loads entries from them by name,
 * and checks the solids, the profile segments and the exact status text that result. Turned
 * cutters and holders load from one profile that starts and ends on the centre line; form tools
 * load from closed loops that become flat solids. A load puts its solids and profile into the
 * fixture or a tool, and the tear-down frees what is still held there. Loads that are refused must
 * leave the pointers null and report through the host's status calls.
 */
#include "engine/tool_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/free_toolpath.h"
#include "engine/library_file.h"
#include "engine/profile_segment.h"
#include "engine/toolpath.h"
#include "support/engine_fixture.h"
#include "support/solid_measures.h"
#include "support/tool_checks.h"

namespace {

// Owns what the loads hand out: the three solid lists, the profile chain and one tool. A test that
// frees any of them itself has to set the pointer back to null, or the tear-down frees it a second
// time.
class ToolLibrary : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test programs that run at the same time out of each other's libraries.
    directory = ::testing::TempDir() + "kolbrane-library-" + std::to_string(getpid());
    std::filesystem::create_directories(directory);
    // The loaders are given only an entry's name; they find the file through these settings.
    ncEngine.settings.DefaultDir = directory;
    ncEngine.settings.CutterFile = "tools.lib";
    ncEngine.settings.HolderFile = "holder.lib";
  }

  void TearDown() override {
    FreeProfileChain(profile);
    for (pslist* list : {first, split, pieces})
      while (list != nullptr) {
        // The link is read first because the node is gone after FreeSolid.
        pslist* next = list->next;
        FreeSolid(list);
        list = next;
      }
    if (tool != nullptr) FreeToolGroup(tool);
    std::filesystem::remove_all(directory);
    EngineTest::TearDown();
  }

  // Binary mode keeps "\r\n" and "\n" as the test wrote them on every platform. The stream is a
  // temporary, so the file is flushed and closed before the next statement loads it, and an
  // earlier library of that name is replaced.
  void WriteLibrary(const std::string& fileName, const std::string& text) {
    std::ofstream(directory + "/" + fileName, std::ios::binary) << text;
  }

  // Joined just as the expected status messages quote the path, so both must change together.
  std::string PathOf(const std::string& fileName) const { return directory + "/" + fileName; }

  // 1e30 is the flute length used when the entry names none, and 0.01 the tolerance for turning
  // arcs into chords.
  bool LoadCutter(const char* name) {
    return LoadCutterProfile(name, 1e30, &first, &split, &length, values, 0.01, &profile);
  }

  // Overwrites the pointer without freeing an earlier tool, so call it once in a test; a second
  // tool is allocated and freed by the test itself.
  ClTool* NewTool() {
    tool = NcAllocZeroed<ClTool>();
    return tool;
  }

  std::string directory;
  pslist* first = nullptr;
  pslist* split = nullptr;
  pslist* pieces = nullptr;
  ProfileSegment* profile = nullptr;
  ClTool* tool = nullptr;
  float length = 0;
  float values[3] = {0, 0, 1e30f};
};

// The first entry has "\r\n" line ends and follows two kinds of comment and a blank line; the
// second has "\n" ends and a point line padded with over 200 blanks. Adjacent literals join before
// the + operators apply, so the padding falls inside the "Point 0.25 1" line.
const std::string kCutters =
    std::string("! cutters of the test shop\r\n"
    "// every length in inches\r\n"
    "\r\n"
    "Name ballmill flute 2\r\n"
    "Point 0 0\r\n"
    "Arc 0 0.5 0.5\r\n"
    "Point 0.5 0.5\r\n"
    "Point 0.5 3\r\n"
    "Point 0 3\r\n"
    "Name flat\n"
    "Point 0 0\n"
    "Point 0.25 0\n"
    "Point 0.25 1          ") + std::string(200, ' ') + "\n"
    "Point 0 1\n";

TEST_F(ToolLibrary, CutterSplitsAtItsFluteLength) {
  WriteLibrary("tools.lib", kCutters);
  ASSERT_TRUE(LoadCutter("ballmill"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(first->next, nullptr);
  EXPECT_EQ(first->solidType, kNcSolidCutting);
  EXPECT_EQ(split->solidType, kNcSolidAboveFlute);
  EXPECT_FLOAT_EQ(length, 2.0f);
  // The values describe the whole cutter, its largest radius and its full height of 3, and not
  // just the part below the flute length.
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_FLOAT_EQ(values[1], 3.0f);
  const SolidMeasures cutting = Measure(first->solid);
  EXPECT_FLOAT_EQ(cutting.min[1], 0.0f);
  EXPECT_FLOAT_EQ(cutting.max[1], 2.0f);
  const SolidMeasures above = Measure(split->solid);
  // The upper part begins 0.0001 below the flute length, so the two solids overlap slightly
  // instead of meeting in one plane.
  EXPECT_FLOAT_EQ(above.min[1], 2.0f - 0.0001f);
  EXPECT_FLOAT_EQ(above.max[1], 3.0f);
  // A half ball and a cylinder up to the flute, a cylinder above it.
  // Within the few percent that 16 sides and the arc chords (tolerance 0.01) take off.
  const double cutter = std::numbers::pi * 0.25 * (1.5 + 1.0 / 3), shank = std::numbers::pi * 0.25 * 1.0001;
  // With radius 0.5 the half ball holds 2/3 pi 0.125, which is pi 0.25 times 1/3; the cylinder
  // from 0.5 to 2 adds pi 0.25 times 1.5, about 1.44 together.
  EXPECT_NEAR(EnclosedVolume(first->solid), cutter, 0.05 * cutter);
  EXPECT_NEAR(EnclosedVolume(split->solid), shank, 0.05 * shank);
  ExpectMatedAndOriented(first->solid, first);
  ExpectMatedAndOriented(split->solid, split);
  // The profile is not split at the flute length: the side from y 0.5 to y 3 stays one segment,
  // between the arc and the flat top.
  std::vector<int> types;
  for (const ProfileSegment* s = profile; s != nullptr; s = s->next) types.push_back(s->type);
  EXPECT_EQ(types, (std::vector<int>{kProfileCounterClockwiseAxisArc, kProfileCylinderLine, kProfileFlatLine}));
  EXPECT_DOUBLE_EQ(profile->centre[1], 0.5);
}

TEST_F(ToolLibrary, LongLinesAndLineEndsAreReadWhole) {
  WriteLibrary("tools.lib", kCutters);
  ASSERT_TRUE(LoadCutter("flat"));
  // The entry gives no flute length, so the 1e30 passed in stays and nothing lies above it.
  EXPECT_EQ(split, nullptr);
  EXPECT_FLOAT_EQ(length, 1e30f);
  // A prism of 12 sides inscribed in radius 0.25 has the area 0.5 * 12 * 0.5 * 0.0625 = 0.1875,
  // and its height is 1. A padded line cut short or a lost last point would change the volume.
  EXPECT_NEAR(EnclosedVolume(first->solid), 0.5 * 12 * std::sin(std::numbers::pi / 6) * 0.0625, 1e-6);
}

// An entry that winds round a wide circle again and again: each quarter
// turn takes hundreds of chords, far more in all than a tool needs.
std::string CoiledEntry(int quarterTurns) {
  // The circle has its centre at (10000, 10000) and radius 10000. With a chord error of 0.01 a
  // quarter turn takes about 555 chords, so 100 quarters take some 55,000. The leftmost point has
  // x 0.001, just off the centre line.
  std::string text = "Name coil\nPoint 0 0\nPoint 10000 0\n";
  const char* quarters[] = {"20000 10000", "10000 20000", "0.001 10000", "10000 0"};
  for (int k = 0; k < quarterTurns; ++k) text += std::string("Arc 10000 10000 10000\nPoint ") + quarters[k % 4] + "\n";
  return text + "Point 0 0\n";
}

TEST_F(ToolLibrary, EntriesThatCannotBeFoundOrRead) {
  struct Case {
    std::string text;  // the library; empty: no file at all
    const char* name;
    std::string message;
  };
  const std::string path = PathOf("tools.lib");
  // Names match by case, so "Flat" does not find "flat". A float ends near 3.4e38: "huge" exceeds
  // it with one coordinate, while "reach" has numbers that all fit but an arc extending to 3e38 +
  // 3e38. In "wide" the end point (2, 0) is about 1.12 from the centre, not 1e6; in "short" the
  // distance is 1, not 0.9.
  const Case cases[] = {
      {"", "flat", "Unable to open '" + path + "': No such file or directory"},
      {kCutters, "Flat", "Unable to find cutter 'Flat'"},
      {"Name off\nPoint 0.5 0\nPoint 0 1\n", "off", "The profile of `off' does not start at the center line."},
      {"Name open\nPoint 0 0\nPoint 0.5 1\n", "open", "The profile of `open' does not end at the center line."},
      {"Name bad\nPoint 0 0\nPoint 0.5\nPoint 0 1\n", "bad",
       "The profile of `bad' does not contain point or arc coordinate values in the correct format."},
      {"Name inf\nPoint 0 0\nPoint inf 1\nPoint 0 1\n", "inf",
       "The profile of `inf' does not contain point or arc coordinate values in the correct format."},
      {"Name arc\nArc 0 0 1\nPoint 0 1\n", "arc",
       "The first item in Tool `arc' in file `" + path + "' is an arc, but must be a point."},
      {"Name arcs\nPoint 0 0\nArc 0 0 1\nArc 0 0 1\nPoint 0 1\n", "arcs",
       "There is an arc in Tool `arcs' that is not followed by a point, in file `" + path + "'."},
      {"Name last\nPoint 0 0\nPoint 1 0\nArc 0 0 1\n", "last",
       "There is an arc in Tool `last' that is not followed by a point, in file `" + path + "'."},
      // Beyond the range of the solid's floats: a point, an arc's reach.
      {"Name huge\nPoint 0 0\nPoint 1e39 1\nPoint 0 1\n", "huge",
       "The profile of `huge' does not contain point or arc coordinate values in the correct format."},
      {"Name reach\nPoint 0 0\nPoint 3e38 0\nArc 3e38 3e38 3e38\nPoint 0 3e38\n", "reach",
       "The profile of `reach' does not contain point or arc coordinate values in the correct format."},
      // An arc whose radius does not reach its end points.
      {"Name wide\nPoint 0 0\nPoint 2 0\nArc 1 0.5 1e6\nPoint 0 2\n", "wide",
       "The profile of `wide' does not contain point or arc coordinate values in the correct format."},
      {"Name short\nPoint 0 0\nPoint 1 0\nArc 0 0 0.9\nPoint 0 1\n", "short",
       "The profile of `short' does not contain point or arc coordinate values in the correct format."},
      {CoiledEntry(100), "coil",
       "The profile of `coil' does not contain point or arc coordinate values in the correct format."},
      {"Name long\nPoint 0 0\nPoint 1 " + std::string(kLibraryMaxLine, ' ') + "1\nPoint 0 1\n", "long",
       "Line 3 of `" + path + "' is longer than 10000 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed first, so that the case with empty text meets no file instead of the one before it.
    std::filesystem::remove(path);
    if (!c.text.empty()) WriteLibrary("tools.lib", c.text);
    // With the log cleared, comparing the whole list below also proves that a failure reports
    // exactly one message.
    host.calls.clear();
    EXPECT_FALSE(LoadCutter(c.name));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(split, nullptr);
    EXPECT_EQ(profile, nullptr);
    EXPECT_EQ(host.Texts("status"), std::vector<std::string>{c.message});
  }
}

TEST_F(ToolLibrary, HoldersAndFormToolsBeyondTheRangeOfAFloatAreRefused) {
  const std::string huge = "Name huge 1e39\nPoint 0 0\nPoint 1e39 0\nPoint 1e39 1\nPoint 0 1\nPoint 0 0\n";
  WriteLibrary("holder.lib", huge + "Name far\nPoint 0 0\nPoint 1 0\nPoint 1 1\nPoint 0 1\nPoint 0 0\n");
  EXPECT_FALSE(LoadHolderProfile("huge", 3.0, &pieces, values));
  EXPECT_EQ(pieces, nullptr);
  EXPECT_EQ(host.Texts("status").back(),
            "The profile of `huge' does not contain point or arc coordinate values in the correct format.");
  // A holder moved by the cutter's reference point past the range.
  EXPECT_FALSE(LoadFormHolderSolid("far", NewTool(), 3e38, 3e38));
  // Moved to (3e38, 3e38), the first point still has coordinates that fit a float, but its
  // distance from the origin, about 4.24e38, does not.
  EXPECT_EQ(tool->holderSolids, nullptr);
  EXPECT_EQ(host.Texts("status").back(),
            "Error: Insufficient data in line 8 to create profile for far from file " + PathOf("holder.lib") + ".");
  WriteLibrary("tools.lib", huge);
  // Set to 7 so that the 0 expected below must have been written by the load, even though it
  // fails.
  double a = 7, b = 7;
  ClTool* cutter = NcAllocZeroed<ClTool>();
  EXPECT_FALSE(LoadFormCutterSolid("huge", cutter, &a, &b));
  EXPECT_EQ(cutter->toolSolid, nullptr);
  EXPECT_EQ(a, 0.0);  // the entry line's 1e39 is no number
  FreeToolGroup(cutter);
  EXPECT_EQ(host.Texts("status").back(),
            "Error: Insufficient data in line 3 to create profile for huge from file " + PathOf("tools.lib") + ".");
}

TEST_F(ToolLibrary, HolderSitsOnTheCutter) {
  WriteLibrary("holder.lib", "Name collet MountingLength 1.5\nPoint 0 0\nPoint 1 0\nPoint 1 2\nPoint 0 2\n");
  ASSERT_TRUE(LoadHolderProfile("collet", 3.0, &pieces, values));
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->next, nullptr);
  EXPECT_EQ(pieces->solidType, kNcSolidHolder);
  const SolidMeasures m = Measure(pieces->solid);
  // The holder starts 0.0001 below the cutter's top at 3, overlapping it, and its profile of
  // height 2 therefore ends at 4.9999.
  EXPECT_FLOAT_EQ(m.min[1], 2.9999f);
  EXPECT_FLOAT_EQ(m.max[1], 4.9999f);
  EXPECT_FLOAT_EQ(values[0], 1.0f);
  EXPECT_FLOAT_EQ(values[1], 4.9999f);
  EXPECT_FLOAT_EQ(values[2], 1.5f);
  ExpectMatedAndOriented(pieces->solid, pieces);
  // A holder that is not found leaves the caller's third value, the mounting length, as it was.
  float kept[3] = {0, 0, 7};
  pslist* none = nullptr;
  EXPECT_FALSE(LoadHolderProfile("chuck", 3.0, &none, kept));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(kept[2], 7.0f);
  EXPECT_EQ(host.Texts("status").back(), "Unable to find holder 'chuck'");
}

// One entry may hold several loops with nothing between them: a loop ends where its first point
// comes again, and the next point opens another. The two numbers after the name come back through
// the last two arguments of the load.
const char* const kFormCutters =
    "Name square 0.25 0.5\n"
    "// clockwise; turned round when read\n"
    "Point 0 0\nPoint 0 1\nPoint 1 1\nPoint 1 0\nPoint 0 0\n"
    "Point 2 0\nPoint 3 0\nArc 2.5 0 0.5\nPoint 2 0\n"
    "Name empty 1 2\n";

TEST_F(ToolLibrary, FormCutterLoopsBecomeFlatSolids) {
  WriteLibrary("tools.lib", kFormCutters);
  double a = 0, b = 0;
  ASSERT_TRUE(LoadFormCutterSolid("square", NewTool(), &a, &b));
  EXPECT_EQ(a, 0.25);
  EXPECT_EQ(b, 0.5);
  ASSERT_NE(tool->profile, nullptr);
  ASSERT_NE(tool->profile->next, nullptr);
  // The square now runs counter-clockwise: from (0, 0) along x first.
  const ProfileSegment* square = tool->profile->first;
  EXPECT_EQ(square->end[0], 1.0);
  EXPECT_EQ(square->end[1], 0.0);
  EXPECT_EQ(square->type, kProfileFlatLine);
  // The half disc's arc turns counter-clockwise the short way from (3, 0)
  // to (2, 0): through y > 0.
  const ProfileSegment* arc = tool->profile->next->first->next;
  EXPECT_EQ(arc->type, kProfileInsertArc);
  // The farthest point from the origin is (3, 0), on the second loop.
  EXPECT_FLOAT_EQ(tool->radius, 3.0f);
  EXPECT_FLOAT_EQ(tool->height, ncEngine.settings.CutterThick);
  int nodes = 0;
  for (pslist* node = tool->toolSolid; node != nullptr; node = node->next, ++nodes) {
    EXPECT_EQ(node->solidType, kNcSolidCutting);
    ExpectMatedAndOriented(node->solid, node);
  }
  EXPECT_EQ(nodes, 2);
  // The square's area is 1, so the volume shows a solid twice CutterThick deep.
  EXPECT_NEAR(EnclosedVolume(tool->toolSolid->solid), 2 * ncEngine.settings.CutterThick, 1e-6);

  // The first tool stays in the fixture for the tear-down, so the failing load gets one of its
  // own.
  ClTool* second = NcAllocZeroed<ClTool>();
  EXPECT_FALSE(LoadFormCutterSolid("empty", second, &a, &b));
  EXPECT_EQ(second->toolSolid, nullptr);
  FreeToolGroup(second);
}

TEST_F(ToolLibrary, BadFormLoopsAreRefused) {
  struct Case {
    std::string entry;
    std::string message;
  };
  const std::string path = PathOf("tools.lib");
  // Loops count from 1 within the entry. The first case runs along one line and encloses nothing;
  // the second has a sound square, then a loop that turns inward at (1, 1); the third ends at (1,
  // 1) without returning to (0, 0).
  const Case cases[] = {
      {"Point 0 0\nPoint 1 0\nPoint 2 0\nPoint 0 0\n",
       "Loop number 1 of Tool `f' in file `" + path + "' contains zero area."},
      {"Point 0 0\nPoint 2 0\nPoint 2 2\nPoint 0 2\nPoint 0 0\nPoint 0 0\nPoint 2 0\nPoint 1 1\nPoint 2 2\nPoint 0 2\nPoint 0 0\n",
       "Loop number 2 of Tool `f' in file `" + path + "' is concave; all loops must be convex."},
      {"Point 0 0\nPoint 1 0\nPoint 1 1\n", "Loop number 1 of Tool `f' in file `" + path + "' should be closed."},
      {"Point 0 0\nPoint 1 0\nLine 1 1\n",
       "Error: Insufficient data in line 4 to create profile for f from file " + path + "."},
      {"Arc 0 0 1\nPoint 1 0\n",
       "The first item in loop number 1 of Tool `f' in file `" + path + "' is an arc, but must be a point."},
      {"Point 1 0\nArc 0 0 1\nArc 0 0 1\n",
       "There is an arc in loop number 1 of Tool `f' that is not followed by a point, in file `" + path + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    WriteLibrary("tools.lib", "Name f\n" + c.entry);
    host.calls.clear();
    ProfileNode* loops = nullptr;
    double radius = 0, a = 0, b = 0;
    EXPECT_FALSE(ReadFormToolLibrary("f", true, &loops, &radius, &a, &b));
    EXPECT_EQ(loops, nullptr);
    EXPECT_EQ(host.Texts("status"), std::vector<std::string>{c.message});
  }
}

TEST_F(ToolLibrary, FormHolderIsMovedAndThick) {
  WriteLibrary("holder.lib", "Name bar\nPoint 0 0\nPoint 1 0\nPoint 1 1\nPoint 0 1\nPoint 0 0\n");
  ASSERT_TRUE(LoadFormHolderSolid("bar", NewTool(), 0.5, -2));
  ASSERT_NE(tool->holderProfile, nullptr);
  EXPECT_EQ(tool->holderProfile->first->start[0], 0.5);
  EXPECT_EQ(tool->holderProfile->first->start[1], -2.0);
  ASSERT_NE(tool->holderSolids, nullptr);
  EXPECT_EQ(tool->holderSolids->solidType, kNcSolidHolder);
  const SolidMeasures m = Measure(tool->holderSolids->solid);
  const float cutter = ncEngine.settings.CutterThick, holder = ncEngine.settings.HolderThick;
  // The solid's second axis is its thickness, not the profile's y: it runs from -(cutter + holder)
  // to holder, cutter + 2 * holder in all.
  EXPECT_FLOAT_EQ(m.min[1], -(cutter + holder));
  EXPECT_FLOAT_EQ(m.max[1], holder);
  // The corner (1, 0) moves to (1.5, -2), the farthest from the origin at a distance of 2.5.
  EXPECT_FLOAT_EQ(tool->holderValues[0], static_cast<float>(std::hypot(1.5, 2.0)));
  EXPECT_FLOAT_EQ(tool->holderValues[1], cutter + holder);
  EXPECT_EQ(tool->fluteLength, 1e30f);
  // Loading into the same tool again shows that a failure resets the radius left by the earlier
  // holder.
  EXPECT_FALSE(LoadFormHolderSolid("none", tool, 0, 0));
  EXPECT_EQ(tool->holderValues[0], 0.0f);
}

TEST_F(ToolLibrary, DamagedLibrariesAreReadSafely) {
  const std::string text = std::string(kCutters) + kFormCutters;
  // Cutting the text every 7 characters ends it inside words, numbers and line ends; size 0 is an
  // empty file, not a missing one. The results are not compared, since a shortened entry may load
  // or be refused: the test is that every load returns and its results can be freed.
  for (std::size_t size = 0; size <= text.size(); size += 7) {
    WriteLibrary("tools.lib", text.substr(0, size));
    for (const char* name : {"ballmill", "flat"}) {
      LoadCutter(name);
      // Freed after each load, so that the next one starts from null pointers; after a refused
      // load the pointer passed is null.
      for (pslist** list : {&first, &split}) {
        FreeSolid(*list);
        *list = nullptr;
      }
    }
    ProfileNode* loops = nullptr;
    double radius = 0, a = 0, b = 0;
    ReadFormToolLibrary("square", true, &loops, &radius, &a, &b);
    FreeProfileNodes(loops);
  }
}

}  // namespace
