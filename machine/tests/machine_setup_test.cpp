#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/file_locations.h"
#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/machine.h"
#include "machine/machine_setup.h"
#include "machine/model_file.h"
#include "machine/tests/support/machine_builders.h"
#include "machine/tests/support/work_dir.h"
#include "modeller/graphics_settings.h"
#include "test_support/damaged_bytes.h"

namespace {

std::string SlotNumbers(const ToolSlotList& slots) {
  std::string text;
  for (const ToolSlot* slot : slots) text += std::to_string(slot->number) + " ";
  return text;
}

class MachineSetupTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    SetDefaultGraphicsColors();
    GraphicsMode = kTrueColorGraphics;
  }
  void TearDown() override {
    SetDefaultGraphicsColors();
    StocksDirectory = String();
    WorkDirTest::TearDown();
  }
  // The bundled mill as the setup's machine.
  void LoadMill(MachineSetup& setup, std::unique_ptr<Assembly>& tree,
                std::unique_ptr<Machine>& machine) {
    LoadExampleMill(tree, machine);
    setup.machine = machine.get();
  }
};

TEST_F(MachineSetupTest, ProgramToolsAreNumberedOnceInTheOrderMet) {
  MachineSetup setup;
  setup.program.SetName(TextOfPath(Write("part.nc",
                                         "%\n(T7 in a comment)\n"
                                         "N10 T0101 M6\n"
                                         "  N20 G0 X1 T0202\r\n"
                                         "N30 T0101\n"
                                         "N40 T3\n"
                                         "N50 T1203 ( twelve )\n"
                                         "N60 T\n"
                                         "%T9\n")));
  EXPECT_EQ(setup.LoadProgramTools(), 1);
  EXPECT_EQ(SlotNumbers(setup.toolSlots), "1 2 3 12 ");
  setup.program.SetName("missing.nc");
  EXPECT_EQ(setup.LoadProgramTools(), -1);
  EXPECT_TRUE(setup.toolSlots.IsEmpty());
}

TEST_F(MachineSetupTest, AWrittenSetupReadsBackItsFilesPartsAndSlots) {
  MachineSetup setup;
  std::unique_ptr<Assembly> tree;
  std::unique_ptr<Machine> machine;
  LoadMill(setup, tree, machine);
  machine->name = "VMC3";
  setup.machineFile = ExampleFile("mill/mill.mdl").c_str();
  setup.machineDirectory = ExampleFile("mill").c_str();
  setup.program.SetName("/programs/part.nc");
  setup.setupFile.SetName("mill.setup");
  Assembly* stock = nullptr;
  ASSERT_EQ(ReadComponentFile("block.stk",
                              Write("block.stk", "StockName Block\nSlab = Box(-2, -2, -12, 4, 4, 2)\n"
                                                 "Color (Slab, 200, 100, 50)\n"),
                              setup.FindStockAssembly(), stock, kStockAssembly),
            1);
  for (std::int32_t number : {1, 2}) {
    auto* slot = new ToolSlot;
    slot->number = number;
    slot->assemblyName = number == 1 ? "EM500_CAT40" : "";
    setup.toolSlots.Add(slot);
  }
  ASSERT_EQ(setup.Write(), 1);
  const std::string text = ReadWholeFile("mill.setup");
  EXPECT_NE(text.find("// Machine  => VMC3\nMachineFile = "), std::string::npos);
  EXPECT_NE(text.find("NCProgramFile = /programs/part.nc\n\nBegin Stock\n"), std::string::npos);
  EXPECT_NE(text.find("\tSlab = Box(-2, -2, -12, 4, 4, 2)\n"), std::string::npos);
  EXPECT_NE(text.find("End Stock\n\nBegin Fixture\n"), std::string::npos);
  EXPECT_NE(text.find("\n// Tools\nToolSlot  1, EM500_CAT40\n"), std::string::npos);
  EXPECT_EQ(text.find("ToolSlot  2"), std::string::npos);

  MachineSetup again;
  std::unique_ptr<Assembly> otherTree;
  std::unique_ptr<Machine> otherMachine;
  LoadMill(again, otherTree, otherMachine);
  again.setupFile.SetName("mill.setup");
  ASSERT_EQ(again.Read(), 1);
  EXPECT_EQ(again.machineFile, setup.machineFile);
  EXPECT_EQ(again.program.GetName(), "/programs/part.nc");
  auto* slot = new ToolSlot;
  slot->number = 1;
  again.toolSlots.Add(slot);
  EXPECT_EQ(again.ReadToolSlots(), 1);
  EXPECT_EQ(again.toolSlots.AssemblyNameAt(0), "EM500_CAT40");
  ASSERT_EQ(again.ReadStockFixture(kStockAssembly), 1);
  Assembly* readStock = again.FindStockAssembly();
  ASSERT_EQ(readStock->components.GetCount(), 1);
  EXPECT_EQ(readStock->components.GetAt(0)->color.red, 200);
  EXPECT_NEAR(readStock->components.GetAt(0)->GetBbox().zmin, -12.0, 1e-5);

  MachineSetup unwritable;
  unwritable.setupFile.SetName("no/such/dir/x.setup");
  EXPECT_EQ(unwritable.Write(), -1);
  EXPECT_EQ(unwritable.Read(), -1);
  EXPECT_EQ(unwritable.WriteStockBlock(), -1);
}

TEST_F(MachineSetupTest, PartFilesArePlacedInTheUnitOfTheSetup) {
  StocksDirectory = dir_.Path().c_str();
  Write("Bar.stk", "StockName Bar\nRod = Cylinder(0, 0, 0, 1, 0, 0, 0.5, 6)\n");
  MachineSetup setup;
  std::unique_ptr<Assembly> tree;
  std::unique_ptr<Machine> machine;
  LoadMill(setup, tree, machine);
  setup.setupFile.SetName(TextOfPath(Write("parts.setup",
                                           "Unit = MM\n"
                                           "StockFile BAR.STK Bar\n"
                                           "Translate 25.4 0 -254\n")));
  ASSERT_EQ(setup.ReadStockFixture(kStockAssembly), 1);
  Assembly* stock = setup.FindStockAssembly();
  ASSERT_EQ(stock->children.GetCount(), 1);
  const Bbox rod = AssemblyAt(stock->children, 0)->components.GetAt(0)->GetBbox();
  EXPECT_NEAR(rod.xmin, 1.0, 1e-5);
  EXPECT_NEAR(rod.zmin, -10.5, 1e-5);
  // A fourth value is no translation the setup means: the part stays.
  ClearFieldDamage();
  setup.setupFile.SetName(TextOfPath(Write("four.setup", "StockFile BAR.STK Bar\nTranslate 1 2 3 4\n")));
  ASSERT_EQ(setup.ReadStockFixture(kStockAssembly), 1);
  ASSERT_EQ(stock->children.GetCount(), 2);
  EXPECT_NEAR(AssemblyAt(stock->children, 1)->components.GetAt(0)->GetBbox().xmin, 0.0, 1e-5);
  ASSERT_EQ(FieldDamageReports().size(), 1u);
  EXPECT_NE(FieldDamageReports()[0].find("four.setup line 2: more than 3 values: \"4\" follows"), std::string::npos)
      << FieldDamageReports()[0];
  ClearFieldDamage();
  setup.setupFile.SetName(TextOfPath(Write("bad.setup", "StockFile none.stk Bar\n")));
  EXPECT_EQ(setup.ReadStockFixture(kStockAssembly), -1);
  MachineSetup empty;
  EXPECT_EQ(empty.ReadStockFixture(kFixtureAssembly), -2);
}

// An over-long line is said once and passed over; a directory, and a file
// without a setup statement, is no setup.
TEST_F(MachineSetupTest, OddSetupFilesAreRefusedOrSaidSo) {
  Write("m.mdl", "");
  MachineSetup setup;
  setup.setupFile.SetName(TextOfPath(Write("long.setup", "NCProgramFile = " + std::string(100000, 'p') +
                                                             "\nMachineFile = m.mdl\n")));
  EXPECT_EQ(setup.Read(), 1);
  EXPECT_EQ(setup.machineFile, "m.mdl");
  EXPECT_EQ(setup.program.GetName(), "");
  EXPECT_EQ(OutputLogText(), "Error: Line 1 is longer than 249 characters. Skipping this line.\n");
  setup.setupFile.SetName(dir_.Path().c_str());
  EXPECT_EQ(setup.Read(), -1);
  // A file of no setup statement is none.
  for (const std::string& text : {std::string(), std::string("G0 X1\n// MachineFile = m.mdl\n")}) {
    setup.setupFile.SetName(TextOfPath(Write("other.setup", text)));
    EXPECT_EQ(setup.Read(), -2);
  }
}

// A misspelled key or block name would drop its file name or its part
// without a word ("Begn Stock" leaves the machine without its stock): it
// is damage, named with its line; the blocks' own statements are checked
// where the parts are read.
TEST_F(MachineSetupTest, UnknownKeysAndBlocksAreNamedWithTheirLine) {
  const std::string good = "MachineFile = m.mdl\nNCProgramFile = p.nc\n";
  const struct {
    std::string text;
    std::string report;
  } cases[] = {
      {good + "NCProgramFiel = q.nc\n", "k.setup line 3: unknown key \"NCProgramFiel\""},
      {"MachineFiel = m.mdl\n" + good, "k.setup line 1: unknown key \"MachineFiel\""},
      {good + "Begn Stock\nB = Box(0,0,0,1,1,1)\nEnd Stock\n", "k.setup line 3: unknown key \"Begn\""},
      {good + "Begin Stok\nEnd Stok\n", "k.setup line 3: unknown block \"Begin Stok\" (Begin Stock or Begin Fixture)"},
      {good + "Begin Stock\nB = Box(0,0,0,1,1,1)\nEnd Stock\nToolSolt 1, EM500_CAT40\n",
       "k.setup line 6: unknown key \"ToolSolt\""},
  };
  Write("m.mdl", "");
  for (const auto& c : cases) {
    ClearFieldDamage();
    MachineSetup setup;
    setup.setupFile.SetName(TextOfPath(Write("k.setup", c.text)));
    EXPECT_EQ(setup.Read(), 1) << c.text;
    ASSERT_FALSE(FieldDamageReports().empty()) << c.text;
    EXPECT_NE(FieldDamageReports()[0].find(c.report), std::string::npos) << FieldDamageReports()[0];
  }
  // The bundled setup, its blocks and slots, has none.
  ClearFieldDamage();
  MachineSetup bundled;
  bundled.setupFile.SetName(KOLBRANE_EXAMPLES_DIR "/mill/mill.setup");
  EXPECT_EQ(bundled.Read(), 1);
  EXPECT_TRUE(FieldDamageReports().empty()) << FieldDamageReports()[0];
  ClearFieldDamage();
}

TEST_F(MachineSetupTest, DamagedSetupFilesAreReadCleanly) {
  StocksDirectory = dir_.Path().c_str();
  Write("bar.stk", "StockName Bar\nRod = Box(0, 0, 0, 1, 1, 1)\n");
  const std::string text =
      "MachineFile = m.mdl\nNCProgramFile = p.nc\nBegin Stock\nB = Box(0,0,0,1,1,1)\n"
      "Color (B, 1, 2, 3)\nEnd Stock\nUnit = MM\nFixtureFile bar.stk Bar\nTranslate 1 2 3\n"
      "Rotate 0 0 1\nToolSlot  1, EM500_CAT40\n";
  OutputLog.SetName("");
  // A machine of nothing but the stock and fixture assemblies.
  Assembly root("Bare", 10, 10);
  AddAssembly(&root, "Stock", kStockAssembly);
  AddAssembly(&root, "Fixture", kFixtureAssembly);
  Machine machine;
  machine.machineAssembly = &root;
  const auto readOnce = [&](const std::string& bytes) {
    MachineSetup setup;
    setup.machine = &machine;
    auto* slot = new ToolSlot;
    slot->number = 1;
    setup.toolSlots.Add(slot);
    setup.setupFile.SetName(TextOfPath(Write("damaged.setup", bytes)));
    const std::int16_t read = setup.Read();
    EXPECT_TRUE(read == 1 || read == -2) << read;
    EXPECT_GE(setup.ReadToolSlots(), 0);
    for (int kind : {kStockAssembly, kFixtureAssembly}) {
      const std::int16_t result = setup.ReadStockFixture(kind);
      EXPECT_TRUE(result == 1 || result == -1) << result;
    }
  };
  ForEachPrefix(text, readOnce);
  ForEachFlippedByte(text, readOnce);
}

TEST_F(MachineSetupTest, TheSessionHasOneSetupAtATime) {
  RecreateMachineSetup();
  MachineSetup* first = CurrentSetup;
  ASSERT_NE(first, nullptr);
  first->options.pairFlags[3] = 1;
  const SetupOptions kept = first->options;
  RecreateMachineSetup();
  EXPECT_EQ(CurrentSetup->options.pairFlags[3], 0);
  CurrentSetup->options = kept;
  EXPECT_EQ(CurrentSetup->options.pairFlags[3], 1);
  EXPECT_FLOAT_EQ(CurrentSetup->options.stepLength, 0.25f);
  DeleteMachineSetup();
  EXPECT_EQ(CurrentSetup, nullptr);
}

}  // namespace
