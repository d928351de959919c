#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/file_locations.h"
#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/model_file.h"
#include "machine/tests/support/machine_builders.h"
#include "machine/tests/support/work_dir.h"
#include "machine/tool_libraries.h"
#include "machine/tool_slot_list.h"
#include "machine/turret_indexer.h"
#include "modeller/arc.h"
#include "modeller/curve_list.h"
#include "modeller/graphics_settings.h"
#include "modeller/line.h"

namespace {

// The ends and, for an arc, the centre of each curve of a profile.
std::string Describe(const CurveList& profile) {
  std::string text;
  char line[160];
  for (const Curve* curve : profile) {
    const Vector3 a = curve->GetStart(), b = curve->GetEnd();
    if (curve->GetKind() == Curve::kArc) {
      const Vector3 c = curve->GetCenter();
      std::snprintf(line, sizeof line, "arc %g,%g %g,%g about %g,%g\n", a.x, a.y, b.x, b.y, c.x,
                    c.y);
    } else {
      std::snprintf(line, sizeof line, "line %g,%g %g,%g\n", a.x, a.y, b.x, b.y);
    }
    text += line;
  }
  return text;
}

TEST(ToolSolids, CutterProfilesFollowTheCornerAndTheAngles) {
  const struct {
    float diameter, corner, height, alpha, e, f;
    const char* profile;
  } cases[] = {
      {0.5f, 0.25f, 1, 0, 0, 0, "arc 0,0 0.25,0.25 about 0,0.25\nline 0.25,0.25 0.25,1\nline 0.25,1 0,1\n"},
      {1, 0, 2, 0, 0, 0, "line 0,0 0.5,0\nline 0.5,0 0.5,2\nline 0.5,2 0,2\n"},
      {1, 0.125f, 2, 0, 0, 0,
       "line 0,0 0.375,0\narc 0.375,0 0.5,0.125 about 0.375,0.125\nline 0.5,0.125 0.5,2\n"
       "line 0.5,2 0,2\n"},
      {0, 0, 2, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    ToolRecord tool;
    tool.diameter = c.diameter;
    tool.cornerRadius = c.corner;
    tool.height = c.height;
    tool.alphaAngle = c.alpha;
    tool.BuildCutterProfile();
    EXPECT_EQ(Describe(*tool.cutterProfile), c.profile) << c.diameter << " " << c.corner;
  }
}

TEST(ToolSolids, AToolIsACutterAndAShankStandingOnItsTip) {
  SetDefaultGraphicsColors();
  ToolRecord tool;
  tool.name = "EM";
  tool.diameter = 1;
  tool.height = 2;
  tool.shankDia = 0.75f;
  tool.shankLength = 3;
  ASSERT_EQ(tool.BuildAssembly(), 1);
  Assembly& built = *tool.assembly;
  EXPECT_EQ(built.type, kToolPart);
  ASSERT_EQ(built.components.GetCount(), 2);
  EXPECT_EQ(built.components.GetAt(0)->name, "EMCutter");
  EXPECT_EQ(built.components.GetAt(1)->name, "EMShank");
  const Bbox cutter = built.components.GetAt(0)->GetBbox();
  EXPECT_NEAR(cutter.zmin, 0.0, 1e-5);
  EXPECT_NEAR(cutter.zmax, 2.0, 1e-5);
  EXPECT_NEAR(cutter.xmax, 0.5, 1e-5);
  EXPECT_NEAR(built.components.GetAt(1)->GetBbox().zmax, 5.0, 1e-5);
  // A rebuild refills the same assembly.
  ASSERT_EQ(tool.BuildAssembly(), 1);
  EXPECT_EQ(tool.assembly, &built);
  EXPECT_EQ(built.components.GetCount(), 2);
}

TEST(ToolSolids, AHolderWithoutDiameterBuildsNoSolid) {
  HolderRecord holder;
  holder.name = "H";
  EXPECT_EQ(holder.BuildAssembly(), -2);
  EXPECT_EQ(holder.profile->GetCount(), 0);
  EXPECT_EQ(holder.assembly->components.GetCount(), 0);
}

class ToolMountingTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    SetDefaultGraphicsColors();
    ToolsDirectory = ExampleFile("tools").c_str();
    ASSERT_EQ(LoadToolLibraries(libraries), 3);
  }
  void TearDown() override {
    ToolsDirectory = String();
    WorkDirTest::TearDown();
  }
  void AddSlot(std::int32_t number, const char* assembly) {
    auto* slot = new ToolSlot;
    slot->number = number;
    slot->assemblyName = assembly;
    slots.Add(slot);
  }

  ToolLibraries libraries;
  ToolSlotList slots;
};

TEST_F(ToolMountingTest, AToolAssemblyHoldsItsToolAtTheSetLengthAndItsHolder) {
  ToolAssembly* em = libraries.toolAssemblies.Find("EM500_CAT40");
  ASSERT_EQ(em->Build(libraries), 0);
  Assembly* built = em->assembly;
  ASSERT_EQ(built->children.GetCount(), 2);
  EXPECT_EQ(built->type, kToolAssemblyPart);
  Assembly* tool = AssemblyAt(built->children, 0);
  EXPECT_NEAR(tool->components.GetAt(0)->GetBbox().zmin, -4.5, 1e-5);
  // The holder's mount point is at the spindle nose.
  Assembly* holder = AssemblyAt(built->children, 1);
  EXPECT_NEAR(holder->components.GetAt(0)->GetBbox().zmin, -2.125, 1e-5);
  // Another tool assembly with the same holder gets a holder of its own.
  ToolAssembly* ball = libraries.toolAssemblies.Find("BALL250_CAT40");
  ASSERT_EQ(ball->Build(libraries), 0);
  EXPECT_EQ(built->children.GetCount(), 2);
  EXPECT_NE(AssemblyAt(ball->assembly->children, 1), holder);

  ToolAssembly lonely;
  lonely.name = "HolderOnly";
  lonely.tool = "NoSuchTool";
  lonely.holder = "CAT40";
  ASSERT_EQ(lonely.Build(libraries), 0);
  ASSERT_EQ(lonely.assembly->children.GetCount(), 1);
  EXPECT_EQ(AssemblyAt(lonely.assembly->children, 0)->type, kHolderPart);

  ToolAssembly unnamed;
  unnamed.hasFileName = 1;
  EXPECT_EQ(unnamed.Build(libraries), -1);
  unnamed.fileName = "missing.mdl";
  EXPECT_EQ(unnamed.Build(libraries), -1);
  EXPECT_EQ(unnamed.assembly, nullptr);
}

TEST_F(ToolMountingTest, AToolAssemblyFileIsReadInItsUnit) {
  ToolsDirectory = dir_.Path().c_str();
  Write("probe.mdl", "Unit = MM\nTip = Sphere(0, 0, 0, 2.54)\nStem = Cylinder(0,0,0, 0,0,1, 1, 50)\n");
  ToolAssembly probe;
  probe.name = "Probe";
  probe.hasFileName = 1;
  probe.fileName = "PROBE.MDL";
  ASSERT_EQ(probe.Build(libraries), 0);
  ASSERT_EQ(probe.assembly->components.GetCount(), 2);
  EXPECT_NEAR(probe.assembly->components.GetAt(0)->GetBbox().xmax, 0.1, 1e-5);
}

class MillMountingTest : public ToolMountingTest {
 protected:
  void SetUp() override {
    ToolMountingTest::SetUp();
    LoadExampleMill(tree, machine);
    machine->family = "Milling";
    AddSlot(1, "EM500_CAT40");
    AddSlot(2, "BALL250_CAT40");
    AddSlot(3, "EM500_CAT40");
    AddSlot(4, "");
  }
  Assembly* Spindle() {
    Assembly* spindle = nullptr;
    tree->FindAssembly("Spindle", spindle, true);
    return spindle;
  }
  std::unique_ptr<Assembly> tree;
  std::unique_ptr<Machine> machine;
};

TEST_F(MillMountingTest, ATurretlessMachineMountsOneToolOnItsSpindle) {
  EXPECT_EQ(machine->LoadTools(slots, 1, libraries), 1);
  Assembly* first = machine->mountedToolAssembly;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner(), Spindle());
  EXPECT_EQ(slots.FindSlot(1)->mounted, first);
  // The same tool assembly under another number stays as it is.
  EXPECT_EQ(machine->ChangeTool(slots, 3, libraries), 1);
  EXPECT_EQ(machine->mountedToolAssembly, first);
  // Another one takes its place.
  EXPECT_EQ(machine->ChangeTool(slots, 2, libraries), 1);
  EXPECT_EQ(machine->mountedToolAssembly->name, "BALL250_CAT40");
  EXPECT_EQ(slots.FindSlot(1)->mounted, nullptr);
  EXPECT_EQ(Spindle()->children.GetCount(), 1);
  // A free slot takes the tool off.
  EXPECT_EQ(machine->ChangeTool(slots, 4, libraries), 1);
  EXPECT_EQ(machine->mountedToolAssembly, nullptr);
  EXPECT_EQ(Spindle()->children.GetCount(), 0);
  EXPECT_EQ(machine->ChangeTool(slots, 4, libraries), -1);
  // Mounting again after a rebuild of the libraries' assemblies.
  EXPECT_EQ(machine->ChangeTool(slots, 1, libraries), 1);
  EXPECT_EQ(Spindle()->children.GetCount(), 1);
}

// The spindle rides on the head, the Z axis's assembly: a tool put on
// while the head is down hangs below the nose where it is then, its tip
// its set length lower, as the tool mounted before the move does.
TEST_F(MillMountingTest, AToolChangedWithTheHeadDownHangsBelowTheNose) {
  const auto tip = [this] {
    Assembly* tool = machine->mountedToolAssembly;
    return static_cast<Assembly*>(tool->children.GetAt(0))->components.GetAt(0)->GetBbox().zmin;
  };
  ASSERT_EQ(machine->LoadTools(slots, 1, libraries), 1);
  Assembly* head = nullptr;
  ASSERT_EQ(tree->FindAssembly("Z", head, true), 1);
  Matrix4 down;
  down.Translate(0, 0, -5);
  head->MoveWithAxis(down);
  EXPECT_NEAR(tip(), -9.5, 1e-4);
  ASSERT_EQ(machine->ChangeTool(slots, 2, libraries), 1);
  EXPECT_NEAR(tip(), -10, 1e-4);
}

TEST_F(MillMountingTest, WhatIsMissingIsReported) {
  ToolSlotList none;
  EXPECT_EQ(machine->MountToolAssembly(none, 1, libraries), -1);
  Machine bare;
  EXPECT_EQ(bare.MountToolAssembly(slots, 1, libraries), -2);
  machine->family = "Drilling";
  EXPECT_EQ(machine->LoadTools(slots, 1, libraries), 0);
  EXPECT_EQ(machine->ChangeTool(slots, 1, libraries), 0);
}

// A lathe with two turrets of eight stations each.
class LatheMountingTest : public ToolMountingTest {
 protected:
  void SetUp() override {
    ToolMountingTest::SetUp();
    Assembly* root = nullptr;
    ASSERT_EQ(ReadMachineModelFile(
                  Write("lathe.mdl",
                        "MachineName = Lathe\nAxisName = Base\n"
                        "AxisName = Turret1\nDisc1 = TurretSolid(8, 2, 5, 0, 10, 0, 0, 0, 1)\n"
                        "Join Turret1 on Base\n"
                        "AxisName = Turret2\nDisc2 = TurretSolid(8, 2, 5, 0, -10, 0, 0, 0, 1)\n"
                        "Join Turret2 on Base\n"),
                  root),
              1);
    tree.reset(root);
    machine = std::make_unique<Machine>();
    machine->family = "Turning";
    root->AttachMachine(machine.get());
  }
  std::unique_ptr<Assembly> tree;
  std::unique_ptr<Machine> machine;
};

TEST_F(LatheMountingTest, ToolNumbersCountOnAcrossTheTurrets) {
  ASSERT_EQ(machine->turretIndexers.GetCount(), 2);
  TurretIndexer* first = machine->turretIndexers.GetAt(0);
  TurretIndexer* second = machine->turretIndexers.GetAt(1);
  EXPECT_EQ(machine->ChangeTool(slots, 11, libraries), 1);
  EXPECT_EQ(second->currentStation, 3);
  EXPECT_EQ(first->currentStation, 1);
  EXPECT_EQ(machine->ChangeTool(slots, 3, libraries), 1);
  EXPECT_EQ(first->currentStation, 3);
  EXPECT_EQ(machine->ChangeTool(slots, 40, libraries), -1);

  LinkedList stations;
  machine->ListToolStations(stations);
  int count = 0;
  for (ListNode* node = stations.head; node; node = node->next) {
    EXPECT_EQ(*static_cast<std::int32_t*>(node->item), ++count);
    delete static_cast<std::int32_t*>(node->item);
  }
  stations.RemoveAll();
  EXPECT_EQ(count, 16);
}

TEST_F(LatheMountingTest, EachSlotsToolGoesOnItsStation) {
  AddSlot(2, "EM500_CAT40");
  AddSlot(11, "BALL250_CAT40");
  AddSlot(20, "EM500_CAT40");
  EXPECT_EQ(machine->LoadTools(slots, 0, libraries), 1);
  Assembly* onFirst = slots.FindSlot(2)->mounted;
  ASSERT_NE(onFirst, nullptr);
  EXPECT_EQ(onFirst->Owner()->name, "Turret1");
  EXPECT_EQ(slots.FindSlot(11)->mounted->Owner()->name, "Turret2");
  EXPECT_EQ(slots.FindSlot(20)->mounted, nullptr);
  // Loading again replaces the tools without leaving the old ones behind.
  EXPECT_EQ(machine->LoadTools(slots, 0, libraries), 1);
  EXPECT_EQ(AssemblyAt(tree->children, 0)->name, "Base");
  Assembly* turret1 = nullptr;
  tree->FindAssembly("Turret1", turret1, true);
  EXPECT_EQ(turret1->children.GetCount(), 1);
}

}  // namespace
