/*
 * Builds small assembly trees, sorts their models into collision groups and checks which overlaps
 * are found under which option flags. Each test hands a root assembly to BuildCollisionGroups and
 * then runs CheckCollisions, where 1 means no contact and -1 means contact. The groups refer to
 * the tree's own models, so a check sees the positions the models have at that moment. The report
 * tests also send the error log to a file in a work directory and read the report lines back from
 * it.
 */
#include "machine/collision_groups.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/session_logs.h"
#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/tests/support/machine_builders.h"
#include "machine/tests/support/work_dir.h"

namespace {

// Joins the names in list order with a space after each, so the expected strings pin down order
// and repeats as well as membership. An empty list gives "".
std::string Names(const ModelList& list) {
  std::string text;
  for (const Model* model : list) text += std::string(model->GetName().CharAt(0)) + " ";
  return text;
}

// The numbers are indices into pairFlags, not values: {0, 14} sets pairFlags[0] and pairFlags[14]
// to 1 and leaves the rest at their defaults.
SetupOptions WithFlags(std::initializer_list<int> flags) {
  SetupOptions options;
  for (int flag : flags) options.pairFlags[flag] = 1;
  return options;
}

// One unit cube for each group (two tools), each part on a slide of its own
// so that no pair counts as one rigid group. Every cube sits apart except
// the touching ones: the first at the origin, the rest overlapping it.
class PartsTree {
 public:
  // The names in touching are those of the cubes, such as "Cutter", not of the assemblies. The
  // carriers get no cube, so they add a slide to the tree but no model to any group.
  explicit PartsTree(const std::vector<std::string>& touching) : root("Machine", 10, 10) {
    root.type = kMachineRoot;
    Add(&root, "Bed", kBase, "Frame", touching);
    Assembly* carriage = Add(&root, "Carriage", kRegular, "Slide", touching);
    Add(Add(carriage, "StockCarrier", kRegular, nullptr, touching), "Stock", kStockAssembly,
        "Block", touching);
    Add(Add(carriage, "FixtureCarrier", kRegular, nullptr, touching), "Fixture",
        kFixtureAssembly, "Jaw", touching);
    Add(Add(&root, "Ram", kRegular, nullptr, touching), "Spindle", kSpindle, "Nose", touching);
    Add(Add(&root, "HolderCarrier", kRegular, nullptr, touching), "Holder", kHolderPart,
        "Collet", touching);
    Add(Add(&root, "ToolCarrier", kRegular, nullptr, touching), "Tool", kToolPart, "Cutter",
        touching);
    Add(Add(&root, "ToolCarrier2", kRegular, nullptr, touching), "Tool2", kToolPart, "Cutter2",
        touching);
  }

  Assembly root;

 private:
  Assembly* Add(Assembly* parent, const char* name, std::int32_t type, const char* cube,
                const std::vector<std::string>& touching) {
    Assembly* assembly = AddAssembly(parent, name, type);
    if (!cube) return assembly;
    // Every cube uses up a place, a touching one too, so the defaults run 10, 20, 30 along X and
    // leave a gap of 9 between unit cubes.
    Vector3 at(10.0f * static_cast<float>(++placed_), 0, 0);
    for (std::size_t i = 0; i < touching.size(); ++i) {
      // The first name fills 0 to 1 on each coordinate and the others 0.5 to 1.5, so they share
      // the half from 0.5 to 1 with it. With three names the second and third coincide, so all
      // three overlap one another.
      if (touching[i] == cube) at = i == 0 ? Vector3(0, 0, 0) : Vector3(0.5f, 0.5f, 0.5f);
    }
    AddCube(assembly, cube, at);
    return assembly;
  }

  int placed_ = 0;
};

// No cube touches another here, so with all fifteen flags set the final check must still answer 1.
TEST(CollisionGroupsTest, ComponentsGoToTheGroupOfTheirAssemblysType) {
  PartsTree tree({});
  CollisionGroups groups;
  ASSERT_EQ(groups.BuildCollisionGroups(&tree.root, 0), 1);
  EXPECT_EQ(Names(groups.Members(CollisionGroups::kTools)), "Cutter Cutter2 ");
  EXPECT_EQ(Names(groups.Members(CollisionGroups::kHolders)), "Collet ");
  EXPECT_EQ(Names(groups.Members(CollisionGroups::kStock)), "Block ");
  EXPECT_EQ(Names(groups.Members(CollisionGroups::kFixtures)), "Jaw ");
  EXPECT_EQ(Names(groups.Members(CollisionGroups::kHead)), "Nose ");
  // The base and the regular assemblies share one group, listed in tree order.
  EXPECT_EQ(Names(groups.Members(CollisionGroups::kAxes)), "Frame Slide ");
  EXPECT_EQ(groups.CheckCollisions(WithFlags({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})), 1);
}

TEST(CollisionGroupsTest, EachFlagTestsItsPairsOfGroups) {
  struct Case {
    std::vector<int> flags;
    std::vector<std::string> touching;
    // The names of both models of each pair found, in the order the check lists them. It must be
    // "" and not null when no pair is expected, since its first character decides the expected
    // result.
    const char* colliding;
  };
  // The rows with an empty result overlap as well: Nose and Jaw go unnoticed under flag 8 and are
  // found under flag 9. The flag also decides which group comes first, so the tool and the nose
  // read "Cutter Nose" under flag 2 and "Nose Cutter" under flag 10.
  const Case cases[] = {
      {{}, {"Cutter", "Block"}, ""},
      {{0}, {"Cutter", "Block"}, "Cutter Block "},
      {{0}, {"Cutter", "Jaw"}, ""},
      {{1}, {"Cutter", "Jaw"}, "Cutter Jaw "},
      {{2}, {"Cutter", "Nose"}, "Cutter Nose "},
      {{2}, {"Cutter", "Collet"}, "Cutter Collet "},
      // Both ways round, and never a tool with itself.
      {{2}, {"Cutter", "Cutter2"}, "Cutter Cutter2 Cutter2 Cutter "},
      {{3}, {"Cutter", "Slide"}, "Cutter Slide "},
      {{6}, {"Collet", "Nose"}, "Collet Nose "},
      {{10}, {"Nose", "Cutter"}, "Nose Cutter "},
      {{8}, {"Nose", "Jaw"}, ""},
      {{9}, {"Nose", "Jaw"}, "Nose Jaw "},
      {{13}, {"Slide", "Jaw"}, "Slide Jaw "},
      {{14}, {"Frame", "Slide"}, "Frame Slide Slide Frame "},
      // Two pairs that share the block list it twice, in flag order.
      {{4, 0}, {"Block", "Cutter", "Collet"}, "Cutter Block Collet Block "},
  };
  for (const Case& c : cases) {
    PartsTree tree(c.touching);
    SetupOptions options;
    // WithFlags takes an initializer_list, which a vector does not convert to, so the flags are
    // set one by one.
    for (int flag : c.flags) options.pairFlags[flag] = 1;
    CollisionGroups groups;
    ASSERT_EQ(groups.BuildCollisionGroups(&tree.root, 0), 1);
    const std::int16_t result = groups.CheckCollisions(options);
    // Each row needs at least two touching names, because both are read here without a bounds
    // check.
    const std::string what = c.touching[0] + " " + c.touching[1];
    EXPECT_EQ(Names(groups.Colliding()), c.colliding) << what;
    EXPECT_EQ(result, *c.colliding ? -1 : 1) << what;
  }
}

// The groups and the colliding list are filled first, so the empty lists at the end prove that a
// build which returns -1 also drops the earlier contents.
TEST(CollisionGroupsTest, NothingToCheckLeavesTheGroupsEmpty) {
  CollisionGroups groups;
  EXPECT_EQ(groups.BuildCollisionGroups(nullptr, 0), -1);
  PartsTree tree({"Cutter", "Block"});
  ASSERT_EQ(groups.BuildCollisionGroups(&tree.root, 0), 1);
  ASSERT_EQ(groups.CheckCollisions(WithFlags({0})), -1);
  // This tree has a base assembly but no model, which counts as nothing to check, just like a null
  // root.
  Assembly bare("Machine", 10, 10);
  AddAssembly(&bare, "Bed", kBase);
  EXPECT_EQ(groups.BuildCollisionGroups(&bare, 0), -1);
  for (int group = 0; group < CollisionGroups::kGroupCount; ++group) {
    EXPECT_EQ(groups.Members(static_cast<CollisionGroups::Group>(group)).GetCount(), 0);
  }
  EXPECT_EQ(groups.Colliding().GetCount(), 0);
  EXPECT_EQ(groups.CheckCollisions(WithFlags({0})), 1);
}

// Building with 1 as the second argument marks the models of tools, holders and head to keep a
// sweep when they move. Stock, fixture and the base's frame stay unmarked.
TEST(CollisionGroupsTest, SweptCheckKeepsTheSweepsOfTheMovingGroups) {
  PartsTree tree({});
  CollisionGroups groups;
  ASSERT_EQ(groups.BuildCollisionGroups(&tree.root, 1), 1);
  for (const char* name : {"Cutter", "Collet", "Nose"}) {
    Model* model = nullptr;
    ASSERT_EQ(tree.root.FindComponent(name, model, true), 1);
    EXPECT_EQ(model->sweepOnMove, 1) << name;
  }
  for (const char* name : {"Block", "Jaw", "Frame"}) {
    Model* model = nullptr;
    ASSERT_EQ(tree.root.FindComponent(name, model, true), 1);
    EXPECT_EQ(model->sweepOnMove, 0) << name;
  }
}

// Bytes 0 to 14 hold the pair flags, byte 15 the discrete mode and byte 16 the continuous one.
TEST(CollisionGroupsTest, RecordHoldsTheFlagsThenTheCheckingModes) {
  SetupOptions options = WithFlags({0, 14});
  std::uint8_t record[kCollisionRecordSize] = {};
  CollisionOptionsToRecord(options, record);
  EXPECT_EQ(record[0], 1);
  EXPECT_EQ(record[1], 0);
  EXPECT_EQ(record[14], 1);
  EXPECT_EQ(record[15], 1);
  EXPECT_EQ(record[16], 0);
  // Any nonzero byte reads back as 1: the 7 in byte 3 and the 2 in byte 16 both do.
  record[14] = 0;
  record[3] = 7;
  record[15] = 0;
  record[16] = 2;
  CollisionOptionsFromRecord(record, options);
  EXPECT_EQ(options.pairFlags[3], 1);
  EXPECT_EQ(options.pairFlags[14], 0);
  EXPECT_EQ(options.discrete, 0);
  EXPECT_EQ(options.continuous, 1);
  // Flags 0 and 3 are still set. The default options below have the discrete mode on but no flag,
  // so a mode alone selects no pair.
  EXPECT_TRUE(AnyCollisionPair(options));
  EXPECT_FALSE(AnyCollisionPair(SetupOptions()));
}

class CollisionReportTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    ErrorLog.SetName(dir_.File("session.err").c_str());
    StartErrorLog();
  }
  // The log is closed and loses its name before the base class ends the work directory, so
  // ErrorLog, which outlives the fixture, keeps no path into it.
  void TearDown() override {
    CloseErrorLogFile();
    ErrorLog.SetName("");
    WorkDirTest::TearDown();
  }
  // The error log's lines that report collisions.
  std::string CollisionLines() {
    // Closing the log first puts everything written so far into the file before it is read.
    CloseErrorLogFile();
    const std::string text = ReadWholeFile(dir_.File("session.err"));
    std::string lines;
    for (std::size_t at = text.find("\tThe following"); at != std::string::npos;
         at = text.find("\tThe following", at + 1)) {
      // The line is copied with its newline. If the last line had none, npos + 1 would wrap to 0
      // and the length to a huge value, which substr cuts to the rest of the text.
      lines += text.substr(at, text.find('\n', at) + 1 - at);
    }
    return lines;
  }
};

TEST_F(CollisionReportTest, ReportHighlightsAndListsTheCollidingComponents) {
  PartsTree tree({"Cutter", "Block"});
  CollisionGroups groups;
  ASSERT_EQ(groups.BuildCollisionGroups(&tree.root, 0), 1);
  ASSERT_EQ(groups.CheckCollisions(WithFlags({0})), -1);
  groups.ReportCollision();
  for (const Model* model : groups.Colliding()) EXPECT_EQ(model->DisplayMode, Model::kHighlighted);
  // Fetched now because the next check empties the colliding list; the model itself belongs to the
  // tree and stays valid.
  const Model* cutter = groups.Colliding().GetAt(0);
  // The next check clears the highlight; nothing colliding reports nothing.
  EXPECT_EQ(groups.CheckCollisions(WithFlags({1})), 1);
  EXPECT_EQ(cutter->DisplayMode, Model::kNormal);
  groups.ReportCollision();
  // One line although ReportCollision ran twice, since the second call had nothing to list.
  EXPECT_EQ(CollisionLines(), "\tThe following components collide: Cutter  Block  \n");
}

// The bundled mill with its setup's stock in a vise: the head driven down
// along Z takes the spindle nose into the stock.
TEST_F(CollisionReportTest, SpindleDrivenIntoTheMillsStockIsReported) {
  std::unique_ptr<Assembly> tree;
  std::unique_ptr<Machine> machine;
  LoadExampleMill(tree, machine);
  MachineSetup setup;
  setup.machine = machine.get();
  setup.setupFile.SetName(ExampleFile("mill/mill.setup").c_str());
  ASSERT_EQ(setup.ReadStockFixture(kStockAssembly), 1);
  ASSERT_EQ(setup.ReadStockFixture(kFixtureAssembly), 1);
  setup.options = WithFlags({8, 9, 11, 12, 13, 14});

  CollisionGroups groups;
  ASSERT_EQ(groups.BuildCollisionGroups(setup.GetMachineAssembly(), 0), 1);
  EXPECT_EQ(Names(groups.Members(CollisionGroups::kHead)), "Nose ");
  // No contact at the start position under the same flags, so the -1 further down is due to the
  // move alone.
  EXPECT_EQ(groups.CheckCollisions(setup.options), 1);

  Assembly* z = nullptr;
  ASSERT_EQ(tree->FindAssembly("Z", z, true), 1);
  Matrix4 down;
  down.Translate(0, 0, -10.5f);
  // The groups are not rebuilt after this move; the next check has to find the nose at its new
  // place through the models they refer to.
  ASSERT_EQ(z->MoveWithAxis(down), 1);
  EXPECT_EQ(groups.CheckCollisions(setup.options), -1);
  groups.ReportCollision();
  EXPECT_EQ(CollisionLines(), "\tThe following components collide: Nose  Block  \n");
}

}  // namespace
