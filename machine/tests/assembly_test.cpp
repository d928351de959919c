#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "machine/assembly.h"
#include "machine/bounded_model_list.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "support/machine_builders.h"

namespace {

// root
//   Base (base)         : base cube at (0, 0, -2)
//   X (axis)            : x cube at (0, 0, 0)
//     Table             : table cube at (0, 0, 1)
//       Stock           : stock cube at (0, 0, 2)
//     Y (axis)          : y cube at (5, 0, 0)
//       Spindle         : spindle cube at (5, 0, 2)
//         Tools (tool assembly): tool cube at (5, 0, 4)
struct MachineTree {
  MachineTree() {
    root.reset(AddAssembly(nullptr, "Mill", kMachineRoot));
    base = AddAssembly(root.get(), "Base", kBase);
    x = AddAssembly(root.get(), "X", kRegular);
    table = AddAssembly(x, "Table", kTable);
    stock = AddAssembly(table, "Stock", kStockAssembly);
    y = AddAssembly(x, "Y", kRegular);
    spindle = AddAssembly(y, "Spindle", kSpindle);
    tools = AddAssembly(spindle, "Tools", kToolAssemblyPart);
    baseCube = AddCube(base, "base", {0, 0, -2});
    xCube = AddCube(x, "x", {0, 0, 0});
    tableCube = AddCube(table, "table", {0, 0, 1});
    stockCube = AddCube(stock, "stock", {0, 0, 2});
    yCube = AddCube(y, "y", {5, 0, 0});
    spindleCube = AddCube(spindle, "spindle", {5, 0, 2});
    toolCube = AddCube(tools, "tool", {5, 0, 4});
  }

  std::unique_ptr<Assembly> root;
  Assembly *base, *x, *table, *stock, *y, *spindle, *tools;
  Model *baseCube, *xCube, *tableCube, *stockCube, *yCube, *spindleCube, *toolCube;
};

Matrix4 Translation(float x, float y, float z) {
  Matrix4 m;
  m.Translate(x, y, z);
  return m;
}

TEST(Assembly, TransformOfTheRootMovesEveryModelOnce) {
  MachineTree tree;
  tree.x->axisLine = Line::FromPointDirectionLength({0, 0, 0}, {1, 0, 0}, 10);
  EXPECT_EQ(tree.root->Transform(Translation(1, 2, 3)), 1);
  ExpectNear(MinCorner(tree.baseCube), {1, 2, 1}, "base");
  ExpectNear(MinCorner(tree.stockCube), {1, 2, 5}, "stock");
  ExpectNear(MinCorner(tree.toolCube), {6, 2, 7}, "tool");
  ExpectNear(tree.x->axisLine.start, {1, 2, 3}, "axis line with length");
  ExpectNear(tree.y->axisLine.start, {0, 0, 0}, "axis line without length");
  EXPECT_FLOAT_EQ(tree.tools->transform.m[12], 1.0f);
}

TEST(Assembly, AxisMotionCarriesWhatRidesOnTheAxisOnly) {
  MachineTree tree;
  Assembly* fixture = AddAssembly(tree.x, "Vice", kFixtureAssembly);
  Model* viceCube = AddCube(fixture, "vice", {2, 0, 1});
  Assembly* base2 = AddAssembly(tree.x, "SubBase", kBase);
  Model* base2Cube = AddCube(base2, "subbase", {3, 0, 1});
  EXPECT_EQ(tree.x->MoveWithAxis(Translation(1, 0, 0)), 1);
  ExpectNear(MinCorner(tree.xCube), {1, 0, 0}, "own component");
  ExpectNear(MinCorner(tree.tableCube), {1, 0, 1}, "table");
  ExpectNear(MinCorner(tree.stockCube), {1, 0, 2}, "stock on the table");
  ExpectNear(MinCorner(viceCube), {3, 0, 1}, "fixture");
  ExpectNear(MinCorner(tree.yCube), {5, 0, 0}, "axis below stays");
  ExpectNear(MinCorner(tree.toolCube), {5, 0, 4}, "tool on the axis below stays");
  ExpectNear(MinCorner(base2Cube), {3, 0, 1}, "base below stays");
  ExpectNear(MinCorner(tree.baseCube), {0, 0, -2}, "the machine's base");
}

TEST(Assembly, SpindleMotionCarriesTheToolAttachPoint) {
  MachineTree tree;
  Machine machine;
  MachineAxis* y = new MachineAxis;
  y->name = "Y";
  machine.axes.Add(y);
  ASSERT_EQ(tree.root->AttachMachine(&machine), 1);
  y->machine = &machine;
  machine.workingAttachPoint = Vector3(5, 0, 2);
  tree.spindle->MoveWithAxis(Translation(0, 0, 1));
  ExpectNear(machine.workingAttachPoint, {5, 0, 3}, "attach point");
  ExpectNear(MinCorner(tree.toolCube), {5, 0, 5}, "tool assembly");
}

TEST(Assembly, ColourGoesToComponentsNotChildren) {
  MachineTree tree;
  const Color before = tree.tableCube->color;
  tree.x->SetColor(Color{1, 2, 3, 4}.Packed());
  EXPECT_EQ(tree.x->color.Packed(), (Color{1, 2, 3, 4}.Packed()));
  EXPECT_EQ(tree.xCube->color.Packed(), (Color{1, 2, 3, 4}.Packed()));
  EXPECT_EQ(tree.tableCube->color.Packed(), before.Packed());
}

TEST(Assembly, RotateAboutAnUnknownAxisIsTheIdentity) {
  MachineTree tree;
  const float angle = 1.0f;
  EXPECT_EQ(tree.x->Rotate(angle, 3), 1);
  ExpectNear(MinCorner(tree.stockCube), {0, 0, 2}, "stock");
  EXPECT_EQ(tree.root->Translate(0, 0, 1), 1);
  ExpectNear(MinCorner(tree.stockCube), {0, 0, 3}, "translated");
}

TEST(Assembly, FindsByNameTypeAndComponent) {
  MachineTree tree;
  Assembly* found = nullptr;
  EXPECT_EQ(tree.root->FindAssembly("Stock", found, true), 1);
  EXPECT_EQ(found, tree.stock);
  EXPECT_EQ(tree.root->FindAssembly("Stock", found, false), -1);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(tree.root->FindAssembly("X", found, false), 1);

  Model* component = nullptr;
  EXPECT_EQ(tree.root->FindComponent("tool", component, true), 1);
  EXPECT_EQ(component, tree.toolCube);
  EXPECT_EQ(tree.root->FindComponent("tool", component, false), -1);

  EXPECT_EQ(tree.root->FindByType(kSpindle), tree.spindle);
  EXPECT_EQ(tree.root->FindByType(kMachineRoot), tree.root.get());
  EXPECT_EQ(tree.root->FindByType(kTurret), nullptr);
  EXPECT_EQ(tree.root->FindFixture(), nullptr);
  Assembly* vice = AddAssembly(tree.table, "Vice", kFixtureAssembly);
  EXPECT_EQ(tree.root->FindFixture(), vice);

  EXPECT_EQ(tree.tools->FindRegularOrBase(), tree.y);
  EXPECT_EQ(tree.stock->FindRegularOrBase(), tree.x);
  EXPECT_EQ(tree.root->FindRegularOrBase(), nullptr);
}

TEST(Assembly, CollectsInTreeOrderAndClassifiesByType) {
  MachineTree tree;
  AssemblyList all(10);
  tree.root->CollectAssemblies(all, true);
  const char* order[] = {"Base", "X", "Table", "Stock", "Y", "Spindle", "Tools"};
  ASSERT_EQ(all.GetCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(all.GetAt(i)->name, order[i]) << i;

  ModelList components(10);
  tree.root->CollectComponents(components, true);
  EXPECT_EQ(components.GetCount(), 7);
  EXPECT_EQ(components.GetAt(0), tree.baseCube);

  ModelList tools(2), holders(2), stocks(2), fixtures(2), spindles(2), machine(2);
  tree.root->ClassifyComponents(tools, holders, stocks, fixtures, spindles, machine, true);
  EXPECT_EQ(stocks.GetCount(), 1);
  EXPECT_EQ(spindles.GetAt(0), tree.spindleCube);
  // A tool assembly's own components are machine parts; its tool and holder
  // children hold the tool and holder models.
  EXPECT_EQ(machine.GetCount(), 5);
  EXPECT_EQ(tools.GetCount(), 0);
}

TEST(Assembly, JoinMovesANodeAndRefusesDuplicatesAndCycles) {
  MachineTree tree;
  EXPECT_EQ(tree.table->JoinTo(tree.y), 1);
  EXPECT_FALSE(tree.x->children.Holds(tree.table));
  EXPECT_TRUE(tree.y->children.Holds(tree.table));
  EXPECT_EQ(tree.table->owner, tree.y);

  Assembly* second = new Assembly("Table", 10, 10);
  EXPECT_EQ(second->JoinTo(tree.y), -1);
  EXPECT_EQ(second->JoinByName(tree.root.get(), "Spindle"), 1);
  EXPECT_EQ(second->owner, tree.spindle);

  // Below its own subtree a node would be its own ancestor.
  EXPECT_EQ(tree.x->JoinTo(tree.spindle), -1);
  EXPECT_EQ(tree.x->owner, tree.root.get());
  Assembly* loose = new Assembly("Loose", 10, 10);
  EXPECT_EQ(loose->JoinByName(tree.root.get(), "Nowhere"), -1);
  delete loose;
}

TEST(Assembly, RemoveTakesOutWithoutDeleting) {
  MachineTree tree;
  EXPECT_EQ(tree.root->RemoveChild(nullptr), -1);
  EXPECT_EQ(tree.root->RemoveComponent(nullptr), -1);
  EXPECT_EQ(tree.root->RemoveChild(tree.spindle), 1);
  EXPECT_EQ(tree.root->RemoveChild(tree.spindle), 0);
  std::unique_ptr<Assembly> spindle(tree.spindle);
  EXPECT_EQ(tree.root->RemoveComponent(tree.stockCube), 1);
  std::unique_ptr<Model> stockCube(tree.stockCube);
  Model* found = nullptr;
  EXPECT_EQ(tree.root->FindComponent("stock", found, true), -1);
  EXPECT_EQ(tree.x->DeleteComponents(), 1);
  EXPECT_EQ(tree.x->components.GetCount(), 0);
}

TEST(Assembly, WorldMatrixChainsThePlacementsOfTheOwners) {
  MachineTree tree;
  tree.x->localMatrix.Translate(1, 0, 0);
  tree.y->localMatrix.Translate(0, 2, 0);
  tree.spindle->localMatrix.Translate(0, 0, 3);
  Matrix4 world;
  tree.spindle->GetWorldMatrix(world);
  EXPECT_FLOAT_EQ(world.m[12], 1.0f);
  EXPECT_FLOAT_EQ(world.m[13], 2.0f);
  EXPECT_FLOAT_EQ(world.m[14], 3.0f);
}

TEST(Assembly, InterferenceLeavesOutPairsOfOneRigidGroup) {
  MachineTree tree;
  const struct {
    const Model* a;
    const Model* b;
    bool excluded;
  } cases[] = {
      {tree.xCube, tree.tableCube, true},      // table is a child of the axis
      {tree.xCube, tree.stockCube, true},      // stock rides on the axis
      {tree.spindleCube, tree.toolCube, true}, // tool assembly on the spindle
      {tree.stockCube, tree.toolCube, false},  // stock on X, tool on Y
      {tree.baseCube, tree.xCube, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a->IsExcludedPair(c.b), c.excluded) << c.a->name.CharAt(0) << " "
                                                   << c.b->name.CharAt(0);
  }
}

TEST(Assembly, AttachMachineLinksAxesByName) {
  MachineTree tree;
  tree.y->axisLine = Line::FromPointDirectionLength({5, 0, 0}, {0, 1, 0}, 4);
  EXPECT_EQ(tree.root->AttachMachine(nullptr), -1);
  Machine machine;
  const char* names[] = {"X", "Y", "W"};
  for (const char* name : names) {
    MachineAxis* axis = new MachineAxis;
    axis->name = name;
    machine.axes.Add(axis);
  }
  ASSERT_EQ(tree.root->AttachMachine(&machine), 1);
  EXPECT_EQ(machine.machineAssembly, tree.root.get());
  EXPECT_EQ(tree.root->machine, &machine);
  MachineAxis* y = machine.axes.AxisOf(machine.axes.head->next);
  EXPECT_EQ(y->assembly, tree.y);
  EXPECT_EQ(tree.y->axis, y);
  ExpectNear(y->axisLine.start, {5, 0, 0}, "axis line copied");
  EXPECT_EQ(machine.axes.AxisOf(machine.axes.tail)->assembly, nullptr);
  EXPECT_EQ(y->ParentAxis(), machine.axes.AxisOf(machine.axes.head));
}

TEST(BoundedModelList, EmptyKeepsItsDefaultsAndATreeGivesItsExtent) {
  BoundedModelList list;
  float x = 1, y = 1, z = 1;
  list.GetCenter(x, y, z);
  EXPECT_EQ(x + y + z, 0.0f);
  EXPECT_EQ(list.size, 17.0f);

  MachineTree tree;
  list.SetRoot(tree.root.get());
  list.GetCenter(x, y, z);
  // From (0, 0, -2) to (6, 1, 5).
  EXPECT_FLOAT_EQ(x, 3.0f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(z, 1.5f);
  EXPECT_NEAR(list.size, std::sqrt(36.0 + 1.0 + 49.0), 1e-5);
  list.SetRoot(nullptr);
  EXPECT_EQ(list.models.GetCount(), 0);
}

TEST(Assembly, DumpWritesTheTreeIndentedByLevel) {
  MachineTree tree;
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  tree.table->Dump(file, 0, 0, 0);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
  std::fclose(file);
  EXPECT_EQ(text,
            "Assembly Name: Table  Type 6  Level 0\n"
            "\tName: table\n"
            "\tType: 0\n"
            "\tAssembly Name: Stock  Type 3  Level 1\n"
            "\t\tName: stock\n"
            "\t\tType: 0\n");
}

}  // namespace
