/*
 * Exercises machine axes and the turret indexer, from the defaults an axis name gives, through
 * reading and writing axis files, to the motion of assemblies. Lengths are held in inches and
 * converted to and from the machine's unit at the file, while rotary values stay in degrees. An
 * axis move updates the position and fills a matrix, which the caller must then apply to the
 * assembly. The indexer turns its turret assembly itself and carries the working tool's point and
 * direction along.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>

#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/turret_indexer.h"
#include "modeller/turret_solid.h"
#include "support/machine_builders.h"
#include "test_support/temp_directory.h"

namespace {

// EXPECT_STREQ treats a null pointer and "" as different, so a String without characters is turned
// into "" before it is compared.
const char* TextOf(const String& text) { return text.CharAt(0) ? text.CharAt(0) : ""; }

// A longer name still gives a kind, as "XA" is rotary and "X2" linear, but its direction stays
// zero. Such an axis takes its line from its assembly when it moves.
TEST(MachineAxis, NameGivesKindAndAxisLine) {
  const struct {
    const char* name;
    std::int32_t kind;
    Vector3 direction;
  } cases[] = {
      {"X", MachineAxis::kLinear, {1, 0, 0}},  {"V", MachineAxis::kLinear, {0, 1, 0}},
      {"W", MachineAxis::kLinear, {0, 0, 1}},  {"A", MachineAxis::kRotary, {1, 0, 0}},
      {"B", MachineAxis::kRotary, {0, 1, 0}},  {"R", MachineAxis::kRotary, {0, 0, 1}},
      {"XA", MachineAxis::kRotary, {0, 0, 0}}, {"X2", MachineAxis::kLinear, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    MachineAxis axis;
    axis.name = c.name;
    axis.SetDefaultsFromName();
    EXPECT_EQ(axis.kind, c.kind) << c.name;
    ExpectNear(axis.axisLine.direction, c.direction, c.name);
  }
}

// LoadMachineAxis is given an axis name and no directory, so the tests work inside a temporary
// directory where "X" finds X.dat. The working directory is restored in TearDown, before the dir
// member is destroyed.
class AxisFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(saved), 0); }

  TempDirectory dir;
  char saved[4096];
};

TEST_F(AxisFileTest, LinearLengthsAreConvertedFromTheMachineUnit) {
  // The reader has to cope with a comment line, both kinds of line ending, a key without an equals
  // sign and an unknown key. Only the first word of a description is kept, so "Main slide" becomes
  // "Main".
  WriteWholeFile("X.dat",
                 "// X axis\r\n"
                 "AxisName = X\r\n"
                 "MaxTravel = 254\n"
                 "MinTravel = -25.4\n"
                 "Home 2.54\n"
                 "Description = Main slide\n"
                 "Unknown = 3\n");
  // The travel stands before the type, so the conversion has to wait until the kind is known: 360
  // mm becomes about 14.17 inches.
  WriteWholeFile("C.dat", "MaxTravel = 360\nAxisType = Linear\n");
  Machine machine;
  // With unit 1 the file's lengths are millimetres: 254 / 25.4 = 10, -25.4 / 25.4 = -1 and 2.54 /
  // 25.4 = 0.1.
  machine.lengthUnit = 1;
  MachineAxis* x = nullptr;
  ASSERT_EQ(LoadMachineAxis(&machine, "X", x), 1);
  // The loaded axis belongs to the caller, which has to delete it.
  std::unique_ptr<MachineAxis> owned(x);
  EXPECT_NEAR(x->maxTravel, 10.0, 1e-5);
  EXPECT_NEAR(x->minTravel, -1.0, 1e-6);
  EXPECT_NEAR(x->home, 0.1, 1e-6);
  EXPECT_STREQ(TextOf(x->description), "Main");

  // The kind read from the file decides; "C" named linear is a slide in mm.
  MachineAxis* c = nullptr;
  ASSERT_EQ(LoadMachineAxis(&machine, "C", c), 1);
  std::unique_ptr<MachineAxis> ownedC(c);
  EXPECT_EQ(c->kind, MachineAxis::kLinear);
  EXPECT_NEAR(c->maxTravel, 360 * 0.03937007874015748, 1e-4);

  // A rotary axis keeps its 360 as degrees, although the machine's unit is millimetres.
  WriteWholeFile("B.dat", "AxisType = Rotary\nMaxTravel = 360\n");
  MachineAxis* b = nullptr;
  ASSERT_EQ(LoadMachineAxis(&machine, "B", b), 1);
  std::unique_ptr<MachineAxis> ownedB(b);
  EXPECT_FLOAT_EQ(b->maxTravel, 360.0f);
}

TEST_F(AxisFileTest, BadLinesChangeNothingAndAMissingFileKeepsTheDefaults) {
  // Each bad line leaves the value as it was: the empty MaxTravel keeps the 5 read before it, 1e40
  // is beyond the range of a float, and 0x10 is not taken as 16. The load still returns 1.
  WriteWholeFile("Y.dat",
                 "MaxTravel = 5\n"
                 "MaxTravel =\n"
                 "MinTravel = nan\n"
                 "Home = 1e40\n"
                 "MaxFeed = 0x10\n"
                 "AxisType\n"
                 "Description\n");
  MachineAxis* y = nullptr;
  // Without a machine there is no unit to convert from, so 5 stays 5.
  ASSERT_EQ(LoadMachineAxis(nullptr, "Y", y), 1);
  std::unique_ptr<MachineAxis> owned(y);
  EXPECT_FLOAT_EQ(y->maxTravel, 5.0f);
  EXPECT_FLOAT_EQ(y->minTravel, 0.0f);
  EXPECT_FLOAT_EQ(y->home, 0.0f);
  EXPECT_FLOAT_EQ(y->maxFeed, 0.0f);
  EXPECT_EQ(y->kind, MachineAxis::kLinear);

  MachineAxis* b = nullptr;
  // The result is -1, yet an axis with the defaults of its name is handed back and has to be
  // deleted like a loaded one.
  EXPECT_EQ(LoadMachineAxis(nullptr, "B", b), -1);
  ASSERT_NE(b, nullptr);
  std::unique_ptr<MachineAxis> ownedB(b);
  EXPECT_EQ(b->kind, MachineAxis::kRotary);
  ExpectNear(b->axisLine.direction, {0, 1, 0}, "B");
}

TEST_F(AxisFileTest, WrittenFileReadsBackInTheMachineUnit) {
  Machine machine;
  machine.lengthUnit = 1;
  MachineAxis axis;
  axis.machine = &machine;
  axis.name = "Z";
  axis.maxTravel = 10.0f;
  axis.minTravel = -2.0f;
  axis.feedback = "Encoder";
  // An empty path makes the axis choose the file name from its own name, here Z.DAT in the current
  // directory. Success is 0 for Write but 1 for Read; both answer -1 on failure.
  ASSERT_EQ(axis.Write(""), 0);
  const std::string text = ReadWholeFile("Z.DAT");
  // The inches go out in millimetres, 10 * 25.4 = 254 and -2 * 25.4 = -50.8. A text without a
  // value is still written, as a key with nothing after the equals sign.
  EXPECT_NE(text.find("AxisType = Linear\nMaxTravel = 254\nMinTravel = -50.8\n"),
            std::string::npos);
  EXPECT_NE(text.find("Feedback = Encoder\nControlSystem = \n"), std::string::npos);

  MachineAxis back;
  back.machine = &machine;
  ASSERT_EQ(back.Read("Z.DAT"), 1);
  EXPECT_NEAR(back.maxTravel, 10.0f, 1e-5);
  EXPECT_NEAR(back.minTravel, -2.0f, 1e-5);
  EXPECT_STREQ(TextOf(back.feedback), "Encoder");
  EXPECT_EQ(axis.Write(dir.File("no/such/dir/Z.DAT").c_str()), -1);
  EXPECT_EQ(back.Read("absent.dat"), -1);
}

// A two-axis machine: a linear X carrying a rotary B about the line through
// (0, 0, 1) along y.
struct TwoAxisMachine {
  TwoAxisMachine() {
    root.reset(AddAssembly(nullptr, "Mill", kMachineRoot));
    xAssembly = AddAssembly(root.get(), "X", kRegular);
    bAssembly = AddAssembly(xAssembly, "B", kRegular);
    bAssembly->axisLine = Line::FromPointDirectionLength({0, 0, 1}, {0, 1, 0}, 1);
    xCube = AddCube(xAssembly, "x", {0, 0, 0});
    bCube = AddCube(bAssembly, "b", {1, 0, 1});
    for (const char* name : {"X", "B"}) {
      MachineAxis* axis = new MachineAxis;
      axis->name = name;
      axis->machine = &machine;
      axis->SetDefaultsFromName();
      machine.axes.Add(axis);
    }
    // Attached last, when the assemblies and the axes both exist. From here on each axis has the
    // assembly that MoveAxis uses.
    EXPECT_EQ(root->AttachMachine(&machine), 1);
    // X was added first and B last, so they are the head and the tail of the list; a third axis at
    // the end would break this.
    x = machine.axes.AxisOf(machine.axes.head);
    b = machine.axes.AxisOf(machine.axes.tail);
  }

  // Moves the axis as the driver does: the matrix goes to its assembly.
  void MoveAxis(MachineAxis* axis, float value, bool relative = false) {
    Matrix4 m;
    EXPECT_EQ(axis->Move(value, m, relative), 1);
    axis->assembly->MoveWithAxis(m);
  }

  // Members are destroyed in reverse order, so the tree goes before the machine it is attached to.
  Machine machine;
  std::unique_ptr<Assembly> root;
  Assembly *xAssembly, *bAssembly;
  Model *xCube, *bCube;
  MachineAxis *x, *b;
};

TEST(AxisMotion, LinearAndRotaryAxesMoveTheirAssemblies) {
  TwoAxisMachine mill;
  mill.MoveAxis(mill.x, 2);
  ExpectNear(MinCorner(mill.xCube), {2, 0, 0}, "x cube");
  ExpectNear(MinCorner(mill.bCube), {1, 0, 1}, "b cube is moved by its own axis");
  // The B axis line rode along with X.
  ExpectNear(mill.b->axisLine.start, {2, 0, 1}, "b axis line");

  // Moving X left B's cube behind, so the test shifts the B assembly by the same 2 itself, which
  // takes the cube's corner from (1, 0, 1) to (3, 0, 1).
  mill.bAssembly->Transform([] {
    Matrix4 m;
    m.Translate(2, 0, 0);
    return m;
  }());
  // With x - 2 between 1 and 2 before the turn, z ends up between -1 and 0, which gives the
  // corner's z of -1.
  mill.MoveAxis(mill.b, 90);
  // The cube from (3, 0, 1) to (4, 1, 2) turned a right-handed quarter about
  // y through (2, 0, 1): x - 2 becomes z - 1, z - 1 becomes -(x - 2).
  ExpectNear(MinCorner(mill.bCube), {2, 0, -1}, "b cube turned");
  EXPECT_FLOAT_EQ(mill.b->position, 90.0f);
}

// m[12] is the matrix's shift along X. Two relative moves of 2 make the position 4, the return
// gives a shift of -4, and a second return finds the position at 0 and gives no shift.
TEST(AxisMotion, RelativeMovesAddUpAndReturnToZeroUndoesThem) {
  TwoAxisMachine mill;
  Matrix4 m;
  EXPECT_EQ(mill.x->Move(0, m, false), 1);
  EXPECT_FLOAT_EQ(m.m[12], 0.0f);
  mill.x->Move(2, m, true);
  mill.x->Move(2, m, true);
  EXPECT_FLOAT_EQ(mill.x->position, 4.0f);
  EXPECT_EQ(mill.x->ReturnToZero(m), 1);
  EXPECT_FLOAT_EQ(m.m[12], -4.0f);
  EXPECT_FLOAT_EQ(mill.x->position, 0.0f);
  EXPECT_EQ(mill.x->ReturnToZero(m), 1);
  EXPECT_FLOAT_EQ(m.m[12], 0.0f);
}

TEST(AxisMotion, AnAxisWithoutDirectionTakesItsAssemblysLine) {
  TwoAxisMachine mill;
  MachineAxis xa;
  xa.name = "XA";
  xa.SetDefaultsFromName();
  xa.assembly = mill.bAssembly;
  Matrix4 m;
  // The line is copied during the move, so the direction can only be checked after it. The
  // assembly's line runs through (0, 0, 1) along y, and half a turn about it takes x from 1 to -1.
  xa.Move(180, m, false);
  ExpectNear(xa.axisLine.direction, {0, 1, 0}, "copied direction");
  Vector3 point(1, 0, 1);
  point.Transform(m);
  ExpectNear(point, {-1, 0, 1}, "half turn about the copied line");
}

TEST(AxisMotion, TravelLimitsNameTheAxisAndTheLimit) {
  MachineAxis axis;
  axis.name = "X";
  axis.minTravel = -1;
  axis.maxTravel = 5;
  Matrix4 m;
  axis.Move(3, m, false);
  EXPECT_STREQ(TextOf(axis.TravelLimitMessage()), "");
  // The limits do not stop a move: the axis goes to 6 with a maximum of 5, and only the message
  // tells of it. The message follows from the current position.
  axis.Move(6, m, false);
  EXPECT_FLOAT_EQ(axis.position, 6.0f);
  EXPECT_STREQ(TextOf(axis.TravelLimitMessage()),
               "X axis position is greater than max travel limit.");
  axis.Move(-2, m, false);
  EXPECT_STREQ(TextOf(axis.TravelLimitMessage()),
               "X axis position is less than min travel limit.");
}

// Eight stations are 45 degrees apart. From station 1 to 8 the turret turns one station back
// instead of seven forward, which takes the tool point from (1, 0, 0) to (r, -r, 0).
TEST(TurretIndexer, TurnsTheShortWayBetweenStations) {
  TurretSolid solid("Turret", 8, 1, 2, 0, 0, 0, 0, 0, 1);
  std::unique_ptr<Assembly> turret(AddAssembly(nullptr, "Turret", kTurret));
  TurretIndexer indexer(&solid, "Turret");
  indexer.turretAssembly = turret.get();
  indexer.activeToolPoint = Vector3(1, 0, 0);
  indexer.activeToolDirection = Vector3(1, 0, 0);
  const float r = std::sqrt(0.5f);
  Vector3 point, direction;
  EXPECT_EQ(indexer.StationFrame(3, point, direction), 1);
  ExpectNear(point, {0, -1, 0}, "station 3 sits a quarter back");
  EXPECT_EQ(indexer.IndexTo(8), 1);
  ExpectNear(indexer.activeToolPoint, {r, -r, 0}, "one station back");
  EXPECT_EQ(indexer.IndexTo(4), 1);
  ExpectNear(indexer.activeToolPoint, {-r, r, 0}, "half a turn");
  // Already at station 4, so nothing turns and the result is 0. Stations outside 1 to 8 give -1.
  EXPECT_EQ(indexer.IndexTo(4), 0);
  EXPECT_EQ(indexer.IndexTo(9), -1);
  EXPECT_EQ(indexer.IndexTo(0), -1);
  EXPECT_EQ(indexer.StationFrame(9, point, direction), -1);
  indexer.targetStation = 4;
  // IndexToTarget answers 1 here although the turret already stands at station 4, where IndexTo
  // gave 0.
  EXPECT_EQ(indexer.IndexToTarget(), 1);
  indexer.targetStation = 12;
  EXPECT_EQ(indexer.IndexToTarget(), -1);
}

TEST(TurretIndexer, AligningTheToolAxisTurnsTheTurretOntoIt) {
  TurretSolid solid("Turret", 8, 1, 2, 0, 0, 0, 0, 0, 1);
  // The working tool's start comes from the solid here: the indexer's own point and direction are
  // not set, yet (2, 0, 0) is what ends up at (0, 2, 0).
  solid.toolAxis = Vector3(1, 0, 0);
  solid.stationPoint = Vector3(2, 0, 0);
  std::unique_ptr<Assembly> turret(AddAssembly(nullptr, "Turret", kTurret));
  Model* cube = AddCube(turret.get(), "turret", {1, 0, 0});
  TurretIndexer indexer(&solid, "Turret");
  indexer.turretAssembly = turret.get();
  // The axis need not have unit length. A quarter turn about Z takes (x, y) to (-y, x), so the
  // cube from (1, 0) to (2, 1) ends up with its corner at (-1, 1).
  EXPECT_EQ(indexer.AlignToolAxis(0, 3, 0), 1);
  ExpectNear(indexer.toolAxis, {0, 1, 0}, "tool axis normalised");
  ExpectNear(indexer.activeToolDirection, {0, 1, 0}, "working tool along the axis");
  ExpectNear(indexer.activeToolPoint, {0, 2, 0}, "working tool point");
  ExpectNear(MinCorner(cube), {-1, 1, 0}, "turret turned a quarter");
  // Off the coordinate axes rounding keeps the directions from meeting
  // exactly, which must not turn the tool back the other way.
  const float r = std::sqrt(0.5f);
  EXPECT_EQ(indexer.AlignToolAxis(-1, 1, 0), 1);
  ExpectNear(indexer.activeToolDirection, {-r, r, 0}, "aligned again");
  ExpectNear(indexer.activeToolPoint, {-2 * r, 2 * r, 0}, "point carried");
}

}  // namespace
