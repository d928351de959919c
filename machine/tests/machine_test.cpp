#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/model_file.h"
#include "machine/tests/support/machine_builders.h"
#include "machine/tests/support/work_dir.h"
#include "modeller/length_units.h"
#include "test_support/damaged_bytes.h"

namespace {

const char* TextOf(const String& text) { return text.CharAt(0) ? text.CharAt(0) : ""; }

std::string AxisNamesOf(const Machine& machine) {
  std::string names;
  for (ListNode* node = machine.axes.head; node; node = node->next) {
    names += TextOf(machine.axes.AxisOf(node)->name);
    names += '|';
  }
  return names;
}

using MachineDataTest = WorkDirTest;

TEST_F(MachineDataTest, DataFileKeysFillTheMachine) {
  Write("machine.dat",
        "// machine\r\n"
        "MachineName = VMC Big Mill\n"
        "Family = Milling\n"
        "LengthUnit = mm\n"
        "AxisNames = X, Y Z\n"
        "NumberOfTools = 24\n"
        "PreSelectTool = 0\n"
        "ToolProbe 1\n"
        "MaxToolDiameter = 3.5\n"
        "MaxToolDiameter\n"
        "ToolAssemblyAttachPoint = 0 0 -2\n"
        "ViewUpVector = (0, 0, 1)\n");
  Write("x.DAT", "AxisName = X\nMaxTravel = 10\n");
  Write("Y.dat", "MaxTravel = 5\n");
  Machine* loaded = nullptr;
  ASSERT_EQ(LoadMachine(loaded), 1);
  std::unique_ptr<Machine> machine(loaded);
  EXPECT_EQ(machine->name, "VMC");
  EXPECT_EQ(machine->lengthUnit, 1);
  EXPECT_EQ(machine->axisNames, "X Y Z");
  EXPECT_EQ(AxisNamesOf(*machine), "X|Y|Z|");
  EXPECT_EQ(machine->numberOfTools, 24);
  EXPECT_EQ(machine->preSelectTool, 0);
  EXPECT_EQ(machine->autoToolChange, 1);
  EXPECT_EQ(machine->toolProbe, 1);
  EXPECT_FLOAT_EQ(machine->maxToolDiameter, 3.5f);
  EXPECT_FLOAT_EQ(machine->workingAttachPoint.z, -2.0f);
  EXPECT_FLOAT_EQ(machine->viewUpVector.z, 1.0f);
  // The axis files are found in any case and read in the machine's unit;
  // Z has none and keeps the defaults of its name.
  MachineAxis* x = machine->axes.AxisOf(machine->axes.head);
  EXPECT_NEAR(x->maxTravel, 10.0 / 25.4, 1e-6);
  MachineAxis* z = machine->axes.AxisOf(machine->axes.tail);
  EXPECT_FLOAT_EQ(z->axisLine.direction.z, 1.0f);
}

// A unit word is read in any case. Another word, and a key machine.dat
// does not have, is damage with its file and line: read as inch, a metric
// machine's travel would be 25.4 times wider; passed over, a misspelled
// key's value would be the default. The unit stays as it was.
TEST_F(MachineDataTest, UnitWordsInAnyCaseAndUnknownKeysAreDamage) {
  struct Case {
    const char* line;
    int unit;
    const char* damage;  // "" for none
  };
  const std::string unknownWord = "\" (inch, mm, cm, meter or feet, in any case)";
  const Case cases[] = {
      {"LengthUnit = mm", 1, ""},
      {"LengthUnit = MM", 1, ""},
      {"LengthUnit = Inch", 0, ""},
      {"LengthUnit = CM", 2, ""},
      {"LengthUnit = METER", 3, ""},
      {"LengthUnit = Feet", 4, ""},
      {"LengthUnit = millimeter", 2, "unknown unit word \"millimeter"},
      {"LengthUnit = millimetre", 2, "unknown unit word \"millimetre"},
      {"LengthUnit = inches", 2, "unknown unit word \"inches"},
      {"LengthUnit = metre", 2, "unknown unit word \"metre"},
      {"LengthUnit", 2, "a unit word is missing"},
      {"LenghtUnit = mm", 2, "unknown key \"LenghtUnit\""},
      {"ToolChangeyype = Carousel", 2, "unknown key \"ToolChangeyype\""},
      {"lengthunit = mm", 2, "unknown key \"lengthunit\""},
      {"= mm", 2, "the line has no key"},
      // Written for the reader's eyes only, yet keys of the file.
      {"Number = 7", 2, ""},
      {"ToolChangeAxis = 0 0 1", 2, ""},
      {"MTBF = 2000", 2, ""},
  };
  Write("X.dat", "MaxTravel = 10\n");
  for (const Case& c : cases) {
    const std::string line = c.line;
    Write("machine.dat", "MachineName = M\nLengthUnit = cm\n" + line + "\nAxisNames = X\n");
    ClearFieldDamage();
    Machine* loaded = nullptr;
    EXPECT_EQ(LoadMachine(loaded), 1) << line;
    std::unique_ptr<Machine> machine(loaded);
    EXPECT_EQ(machine->lengthUnit, c.unit) << line;
    EXPECT_FLOAT_EQ(machine->axes.AxisOf(machine->axes.head)->maxTravel, float(10 * LengthUnitFactor(c.unit))) << line;
    const std::string damage = c.damage;
    if (damage.empty()) {
      EXPECT_EQ(FieldDamageCount(), 0) << line;
    } else {
      const std::string expected = "machine.dat line 3: " + damage +
                                   (damage.rfind("unknown unit", 0) == 0 ? unknownWord : std::string());
      ASSERT_EQ(FieldDamageReports().size(), 1u) << line;
      const std::string& report = FieldDamageReports().front();
      EXPECT_EQ(report.substr(report.size() - std::min(report.size(), expected.size())), expected) << line;
    }
  }
  ClearFieldDamage();
}

TEST_F(MachineDataTest, WithoutAxisNamesTheMachineHasNoAxes) {
  for (const char* text : {"", "MachineName = M\nAxisNames =\n"}) {
    if (*text) Write("machine.dat", text);
    Machine* loaded = nullptr;
    EXPECT_EQ(LoadMachine(loaded), -2);
    std::unique_ptr<Machine> machine(loaded);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->axes.head, nullptr);
  }
}

TEST_F(MachineDataTest, AxisNamesBeyondTheLimitAreDropped) {
  std::string names;
  for (int i = 0; i < kMaxAxisNames + 5; ++i) names += " X";
  Write("machine.dat", "AxisNames =" + names + "\n");
  Machine* loaded = nullptr;
  LoadMachine(loaded);
  std::unique_ptr<Machine> machine(loaded);
  int count = 0;
  for (ListNode* node = machine->axes.head; node; node = node->next) ++count;
  EXPECT_EQ(count, kMaxAxisNames);
}

TEST_F(MachineDataTest, WrittenParametersAndAxisFilesReadBack) {
  Write("machine.dat",
        "MachineName = Lathe2\nFamily = Turning\nLengthUnit = cm\nAxisNames = X Z\n"
        "TotalLength = 120.5\nNumberOfTools = 16\nToolChangePoint = 1 2 3\n"
        "ToolAssemblyAttachVector = 0 1 0\nHourlyCost = 85\n");
  Write("X.dat", "MaxTravel = 30\nDescription = Cross\n");
  Machine* first = nullptr;
  ASSERT_EQ(LoadMachine(first), 1);
  std::unique_ptr<Machine> original(first);
  ASSERT_EQ(original->WriteParameters(true), 1);
  const std::string written = ReadWholeFile("machine.dat");
  EXPECT_EQ(written.rfind("// Kolbrane simulator library data file\n", 0), 0u);
  EXPECT_NE(written.find("\n// Machine Parameter definition for Lathe2\nMachineName = Lathe2\n"),
            std::string::npos);
  EXPECT_NE(written.find("LengthUnit = cm\n\nAxisNames = X Z\n\nTotalLength = 120.5\n"),
            std::string::npos);
  EXPECT_NE(written.find("ToolChangeAxis = 0 0 0\n"), std::string::npos);
  EXPECT_NE(written.find("ToolAssemblyAttachVector = 0  1  0\n"), std::string::npos);
  // Every key written is one the reader knows.
  ClearFieldDamage();
  Machine* second = nullptr;
  ASSERT_EQ(LoadMachine(second), 1);
  std::unique_ptr<Machine> reread(second);
  EXPECT_EQ(FieldDamageCount(), 0);
  EXPECT_EQ(reread->family, "Turning");
  EXPECT_EQ(reread->lengthUnit, 2);
  EXPECT_EQ(reread->numberOfTools, 16);
  EXPECT_FLOAT_EQ(reread->totalLength, 120.5f);
  EXPECT_FLOAT_EQ(reread->hourlyCost, 85.0f);
  EXPECT_FLOAT_EQ(reread->workingAttachVector.y, 1.0f);
  MachineAxis* x = reread->axes.AxisOf(reread->axes.head);
  EXPECT_NEAR(x->maxTravel, 30 * 0.39370078740157477, 1e-5);
  EXPECT_EQ(x->description, "Cross");
}

TEST_F(MachineDataTest, DamagedDataFilesAreReadCleanly) {
  const std::string text =
      "MachineName = M\nFamily = Milling\nLengthUnit = mm\nAxisNames = X, Y\n"
      "NumberOfTools = 12\nPreSelectTool 0\nToolAssemblyAttachPoint = 0 0 -2\n"
      "MaxToolDiameter = 3.5\n";
  Write("X.dat", "AxisName = X\nMaxTravel = 10\n");
  const auto readOnce = [this](const std::string& bytes) {
    Write("machine.dat", bytes);
    Machine* loaded = nullptr;
    const std::int16_t result = LoadMachine(loaded);
    EXPECT_TRUE(result == 1 || result == -2);
    delete loaded;
  };
  ForEachPrefix(text, readOnce);
  ForEachFlippedByte(text, readOnce);
}

TEST_F(MachineDataTest, TheMinimalModelJoinsEachAxisOnThePrevious) {
  Write("machine.dat", "MachineName = LongMachineName\nAxisNames = X Y\n");
  Machine* loaded = nullptr;
  LoadMachine(loaded);
  std::unique_ptr<Machine> machine(loaded);
  ASSERT_EQ(machine->WriteModel(""), 1);
  EXPECT_EQ(ReadWholeFile("LongMach.mdl"),
            "// Kolbrane simulator library data file\n"
            "// File generated by Gantrove. Version 1.5\n\n"
            "\n// Machine Assembly model definition for LongMachineName\n"
            "MachineName = LongMachineName\nUnit = Inch\n\n\n"
            "// Machine Base definition\n\tAxisName = Base \n\n\n"
            "// X Axis definition\n\tAxisName = X\n\tJoin X on Base\n\tAxisPosition X at 0\n"
            "// Y Axis definition\n\tAxisName = Y\n\tJoin Y on X\n\tAxisPosition Y at 0\n");
  Assembly* root = nullptr;
  ASSERT_EQ(ReadMachineModelFile("LongMach.mdl", root), 1);
  std::unique_ptr<Assembly> tree(root);
  Assembly* y = nullptr;
  ASSERT_EQ(tree->FindAssembly("Y", y, true), 1);
  EXPECT_EQ(y->Owner()->name, "X");
}

// A table on a rotary C axis and a spindle on a linear X axis.
constexpr const char* kRotaryTable =
    "MachineName = Rotary\n"
    "AxisName = Base\n"
    "AxisName = X\nJoin X on Base\nAxisLine (0,0,0,1,0,0)\n"
    "AxisName = Spindle\nJoin Spindle on X\n"
    "AxisName = C\nJoin C on Base\nAxisLine (0,0,0,0,0,1)\n"
    "AxisName = Table\nJoin Table on C\n";

class MachineModelTest : public WorkDirTest {
 protected:
  void Load(const char* text) {
    Assembly* root = nullptr;
    ASSERT_EQ(ReadMachineModelFile(Write("m.mdl", text), root), 1);
    tree.reset(root);
    Machine* made = nullptr;
    ASSERT_EQ(MakeMachineFromAssembly(root, made), 1);
    machine.reset(made);
  }
  std::unique_ptr<Assembly> tree;
  std::unique_ptr<Machine> machine;
};

TEST_F(MachineModelTest, RegularAssembliesBecomeTheAxes) {
  Load(kRotaryTable);
  EXPECT_EQ(machine->name, "Rotary");
  EXPECT_EQ(machine->axisNames, "X C ");
  EXPECT_EQ(AxisNamesOf(*machine), "X|C|");
  MachineAxis* c = machine->axes.AxisOf(machine->axes.tail);
  EXPECT_EQ(c->kind, MachineAxis::kRotary);
  EXPECT_EQ(c->assembly->axis, c);
  EXPECT_FLOAT_EQ(c->axisLine.direction.z, 1.0f);
  EXPECT_EQ(tree->machine, machine.get());
}

TEST_F(MachineModelTest, TheToolIsSeenFromTheTurningTable) {
  Load(kRotaryTable);
  const char* const names[] = {"X", "Y", "Z", "A", "B", "C"};
  Vector3 tip, axis;
  Matrix4 frame;
  const double quarter[] = {2, 0, 0, 0, 0, 90};
  // The same target twice: the machine stays where the first call put it.
  for (int call = 0; call < 2; ++call) {
    ASSERT_EQ(machine->ToolInTableFrame(6, names, quarter, 1.0, tip, axis, frame), 1);
    ExpectNear(tip, Vector3(0, -2, -1), "tip after a quarter turn");
    ExpectNear(axis, Vector3(0, 0, 1), "tool axis");
  }
  const double back[] = {3, 0, 0, 0, 0, 0};
  ASSERT_EQ(machine->ToolInTableFrame(6, names, back, 0.0, tip, axis, frame), 1);
  ExpectNear(tip, Vector3(3, 0, 0), "tip with the table back at 0");
}

TEST_F(MachineModelTest, WithoutTableOrAxesThereIsNoToolFrame) {
  Load("MachineName = M\nAxisName = Base\nAxisName = X\nJoin X on Base\n");
  const char* const names[] = {"X"};
  const double values[] = {1};
  Vector3 tip, axis;
  Matrix4 frame;
  EXPECT_EQ(machine->ToolInTableFrame(1, names, values, 0, tip, axis, frame), -2);
  Machine bare;
  EXPECT_EQ(bare.ToolInTableFrame(1, names, values, 0, tip, axis, frame), 0);
}

TEST_F(MachineModelTest, EachZeroMovesTheMachineAgain) {
  Load(kRotaryTable);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(machine->SetZero(Vector3(1, 0, 0)), 1);
  EXPECT_FLOAT_EQ(tree->transform.m[12], -2.0f);
  Machine bare;
  EXPECT_EQ(bare.SetZero(Vector3(1, 0, 0)), -1);
}

}  // namespace
