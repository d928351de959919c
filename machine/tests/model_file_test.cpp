#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/model_file.h"
#include "machine/tests/support/machine_builders.h"
#include "machine/tests/support/work_dir.h"
#include "modeller/graphics_settings.h"
#include "modeller/solid.h"
#include "test_support/damaged_bytes.h"

namespace {

class ModelFileTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    SetDefaultGraphicsColors();
  }

  // Reads text as a machine file; the root, null when none was made.
  std::unique_ptr<Assembly> Read(const std::string& text, int expected = 1) {
    Assembly* root = nullptr;
    EXPECT_EQ(ReadMachineModelFile(Write("machine.mdl", text), root), expected);
    return std::unique_ptr<Assembly>(root);
  }

  Assembly* Find(Assembly& root, const char* name) {
    Assembly* found = nullptr;
    root.FindAssembly(name, found, true);
    return found;
  }
  Model* Component(Assembly& root, const char* name) {
    Model* found = nullptr;
    root.FindComponent(name, found, true);
    return found;
  }
};

TEST_F(ModelFileTest, AssembliesAreTypedByNameAndJoinedIntoOneTree) {
  auto root = Read(
      "MachineName = Mill\r\n"
      "// a comment line\n"
      "Unit = MM\n"
      "AxisName = Base\n"
      "  Block = Box(0, 0, 0, 25.4, 25.4, 25.4) // one inch\n"
      "AxisName = Y\n"
      "  Join Y on Base\n"
      "AxisName = Table2\n"
      "  Join Table2 on Y\n"
      "AxisName = HeadSpindle\n"
      "  Join HeadSpindle on Base\n"
      "AxisName = base\n");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(DumpText(*root),
            "Assembly Name: Mill  Type 0  Level 0\n"
            "\tAssembly Name: Base  Type 2  Level 1\n"
            "\t\tName: Block\n\t\tType: 0\n"
            "\t\tAssembly Name: Y  Type 1  Level 2\n"
            "\t\t\tAssembly Name: Table2  Type 6  Level 3\n"
            "\t\t\t\tAssembly Name: Stock  Type 3  Level 4\n"
            "\t\t\t\tAssembly Name: Fixture  Type 4  Level 4\n"
            "\t\tAssembly Name: HeadSpindle  Type 10  Level 2\n");
  const Bbox box = Component(*root, "Block")->GetBbox();
  EXPECT_NEAR(box.xmax - box.xmin, 1.0, 1e-6);
  EXPECT_NEAR(box.zmax - box.zmin, 1.0, 1e-6);
  const std::string log = OutputLogText();
  EXPECT_NE(log.find("Creating  Mill machine geometry\n"), std::string::npos);
  EXPECT_NE(log.find("Creating Axis Assembly   Table2 , Type: Table\n"), std::string::npos);
  EXPECT_NE(log.find("Creating Component =>  Type: Box. Name: Block.... done.\n"), std::string::npos);
  EXPECT_NE(log.find("Joining Y to Parent Assembly Base\n"), std::string::npos);
  // The lower-case "base" is a regular axis that nothing joins.
  EXPECT_NE(log.find("Creating Axis Assembly  base , Type: Regular\n"), std::string::npos);
  EXPECT_NE(log.find("Assembly base is not joined to the machine"), std::string::npos);
}

TEST_F(ModelFileTest, WithoutTableOrBaseTheStandardPartsHangOnTheRoot) {
  auto root = Read("MachineName = Bare\nAxisName = Z\nJoin Z on Bare\n");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(DumpText(*root),
            "Assembly Name: Bare  Type 0  Level 0\n"
            "\tAssembly Name: Z  Type 1  Level 1\n"
            "\tAssembly Name: Stock  Type 3  Level 1\n"
            "\tAssembly Name: Fixture  Type 4  Level 1\n");
}

TEST_F(ModelFileTest, AFileWithoutMachineOrOpenGivesNoTree) {
  Read("AxisName = Base\nBlock = Box(0,0,0,1,1,1)\nAxisName = X\nJoin X on Base\n", 0);
  Assembly* root = nullptr;
  EXPECT_EQ(ReadMachineModelFile("missing.mdl", root), -1);
  EXPECT_NE(OutputLogText().find("Error: Unable to open geometry file  missing.mdl \n"),
            std::string::npos);
  // A binary file is refused at its first block, not read through.
  const std::string zeros = TextOfPath(Write("zeros.mdl", ""));
  std::filesystem::resize_file(zeros, 2ull << 30);
  EXPECT_EQ(ReadMachineModelFile(zeros.c_str(), root), -1);
  EXPECT_NE(OutputLogText().find("Error: Unable to open geometry file  " + zeros + " \n"), std::string::npos);
}

// Names holding a keyword, a zero axis line and a second machine line.
TEST_F(ModelFileTest, OnlyTheFirstWordOfALineIsItsKeyword) {
  auto root = Read(
      "MachineName = M\n"
      "AxisName = Base\n"
      "UnitBlock = Box(0, 0, 0, 1, 1, 1)\n"
      "AxisNamePlate = Box(0, 0, 0, 2, 2, 2)\n"
      "MachineName = Other\n"
      "AxisName = X\n"
      "Join X on Base\n"
      "AxisLine (0, 0, 0, 0, 0, 0)\n");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "M");
  EXPECT_NE(Component(*root, "UnitBlock"), nullptr);
  EXPECT_NE(Component(*root, "AxisNamePlate"), nullptr);
  const Line& line = Find(*root, "X")->axisLine;
  EXPECT_EQ(line.length, 0.0f);
  EXPECT_EQ(line.direction.Dot(line.direction), 0.0);
}

TEST_F(ModelFileTest, ComponentsOfEveryTypeAreBuiltOrSkipped) {
  std::filesystem::create_directory(dir_.File("Profiles"));
  Write("Profiles/profile.prf", "Line 0 0 0 1 0 0\nLine 1 0 0 1 2 0\nLine 1 2 0 0 2 0\n");
  Write("part.stl",
        "solid p\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
        "endloop\nendfacet\nendsolid\n");
  auto root = Read(
      "MachineName = M\nAxisName = Base\n"
      "Post = Cylinder(1, 2, 3, 0, 0, 2, 0.5, 4)\n"
      "Tip = Cone(0, 0, 0, 0, 0, 1, 3, 1, 0)\n"
      "Ball = Sphere(0, 0, 5, 1)\n"
      "Knob = RevolveSolid(Profiles/profile.prf)\n"
      "Bar = SweepSolid(3, Profiles\\PROFILE.PRF)\n"
      "Shell = StlSolid(part.stl, MM)\n"
      "Flat = Cylinder(0, 0, 0, 0, 0, 1, 0, 1)\n"
      "Short = Box(1, 2, 3)\n"
      "Odd = Pyramid(1, 2)\n"
      "Wheel = TurretSolid(100000, 2, 5, 0, 0, 0, 0, 0, 1)\n"
      "Lonely\n");
  ASSERT_NE(root, nullptr);
  for (const char* built : {"Post", "Tip", "Ball", "Knob", "Bar", "Shell"}) {
    EXPECT_NE(Component(*root, built), nullptr) << built;
  }
  for (const char* skipped : {"Flat", "Short", "Odd", "Wheel", "Lonely"}) {
    EXPECT_EQ(Component(*root, skipped), nullptr) << skipped;
  }
  // The cylinder stands on (1, 2, 3) along z, its axis not scaled.
  const Bbox post = Component(*root, "Post")->GetBbox();
  EXPECT_NEAR(post.zmin, 3.0, 1e-5);
  EXPECT_NEAR(post.zmax, 7.0, 1e-5);
  EXPECT_NEAR(post.xmax, 1.5, 1e-5);
  // The sphere is placed once, at its centre.
  const Bbox ball = Component(*root, "Ball")->GetBbox();
  EXPECT_NEAR(ball.zmax, 6.0, 1e-5);
  EXPECT_NEAR(Component(*root, "Shell")->GetBbox().xmax, 1.0 / 25.4, 1e-6);
  const std::string log = OutputLogText();
  EXPECT_NE(log.find("Name: Flat.... Error in creation. Skipping this component.\n"),
            std::string::npos);
  EXPECT_NE(log.find("Unknown Component Name: Odd skipping...\n"), std::string::npos);
}

// A unit word is read in any case, in a "Unit" statement and after an STL
// file's name. Another word, or none, is damage with its file and line and
// leaves the unit as it was: read as inch, a metric machine's parts would
// be 25.4 times larger and its axes placed elsewhere.
TEST_F(ModelFileTest, UnitWordsInAnyCaseAndOthersAreDamage) {
  struct Case {
    const char* unit;  // from line 3, after "Unit = CM"
    const char* part;  // after "AxisName = Base", 25.4 long as written
    double size;       // the part's length in inches, 0 when it is refused
    const char* damage;  // "" for none
  };
  const char* const box = "Part = Box(0, 0, 0, 25.4, 1, 1)";
  const Case cases[] = {
      {"Unit = MM", box, 1.0, ""},
      {"Unit = mm", box, 1.0, ""},
      {"Unit = inch", box, 25.4, ""},
      {"Unit = METER", box, 1000.0, ""},
      {"Unit = feet", box, 304.8, ""},
      {"Unit = millimeter", box, 10.0, "line 3: unknown unit word \"millimeter\""},
      {"Unit = millimetre", box, 10.0, "line 3: unknown unit word \"millimetre\""},
      {"Unit = inches", box, 10.0, "line 3: unknown unit word \"inches\""},
      {"Unit =", box, 10.0, "line 3: a unit word is missing"},
      {"Unti = MM", box, 10.0, "line 3: \"Unti\" comes before any AxisName"},
      {"AxisName = Top\nUnti = MM", box, 10.0, "line 4: Unti: unknown component type \"MM\""},
      // An STL file's unit is its own; the file's unit does not apply.
      {"", "Part = StlSolid(part.stl, mm)", 1.0, ""},
      {"", "Part = StlSolid(part.stl, FEET)", 304.8, ""},
      {"", "Part = StlSolid(part.stl)", 25.4, ""},
      {"", "Part = StlSolid(part.stl, millimeter)", 0.0, "line 5: unknown unit word \"millimeter\""},
  };
  Write("part.stl",
        "solid p\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 25.4 0 0\nvertex 0 1 0\n"
        "endloop\nendfacet\nendsolid\n");
  for (const Case& c : cases) {
    const std::string text = "MachineName = M\nUnit = CM\n" + std::string(c.unit) + "\nAxisName = Base\n" + c.part + "\n";
    ClearFieldDamage();
    auto root = Read(text);
    ASSERT_NE(root, nullptr) << text;
    Model* part = Component(*root, "Part");
    if (c.size > 0.0) {
      ASSERT_NE(part, nullptr) << text;
      EXPECT_NEAR(part->GetBbox().xmax, c.size, c.size * 1e-6) << text;
    } else {
      EXPECT_EQ(part, nullptr) << text;
    }
    std::vector<std::string> reports = FieldDamageReports();
    reports.insert(reports.end(), LoadErrorReports().begin(), LoadErrorReports().end());
    if (*c.damage == '\0') {
      EXPECT_TRUE(reports.empty()) << text << reports.front();
    } else {
      ASSERT_FALSE(reports.empty()) << text;
      EXPECT_NE(reports.front().find("machine.mdl " + std::string(c.damage)), std::string::npos) << reports.front();
    }
  }
  ClearFieldDamage();
}

struct StatementCase {
  const char* line;
  std::int16_t result;
  const char* log;
};

TEST_F(ModelFileTest, KeywordStatementsReportWhatTheyDid) {
  GraphicsMode = kTrueColorGraphics;
  const StatementCase cases[] = {
      {"Translate(Part, 1, 2, 3)", 1, "Translated component Part by 1.000000 2.000000 3.000000\n"},
      {"Translate(Head, 0, 0, 1)", 1, "Translated Assembly Head by 0.000000 0.000000 1.000000\n"},
      {"Translate(Nothing, 1, 2, 3)", -1, "Unknown identifier: Nothing\n"},
      {"Translate(Part, 1, 2)", -1, "Missing or bad numbers in this line.\n"},
      {"Translate(Part, nan, 2, 3)", -1, "Missing or bad numbers in this line.\n"},
      {"Translate", -1, "No part name in this line."},
      {"Rotate(Part, 1.5708, 2)", 1, "Rotated component Part \n"},
      {"Rotate(Head, 1, 0, 0, 0, 1, 0, 0, 0, 1)", 1, "Rotated assembly  Head \n"},
      {"Rotate(Part, 1, 2, 3)", -1, "Missing or bad numbers in this line.\n"},
      {"Color(Head, Blue)", 1, "Assembly  Head color:  0 0 0\n"},
      {"Color(Part, 10, 20, 30)", 1, "Component  Part color:  10 20 30 \n"},
      {"Color(Part, 266, -1, 30.5)", 1, "Component  Part color:  10 255 30 \n"},
      {"Color(Ghost, Blue)", -1, "Unknown Assembly: Ghost\n"},
      {"Join Part on Head", -1, "Unknown identifier: Part\n"},
      {"Mate(Part, Head, Part)", 1, "Mating 2 axis components together\n"},
      {"AxisPosition Head at 0", 1, ""},
      {"ToolAxis (Head, 1, 0, 0)", 0, ""},
      {"Head", 1, ""},
      {"   ", -1, "No Keyword in this line.\n"},
      {"Part2", -2, ""},
  };
  Assembly root("M", 10, 10);
  Assembly* head = AddAssembly(&root, "Head", kRegular);
  AssemblyList assemblies(10);
  ModelList models(25);
  assemblies.Add(head);
  String log;
  ASSERT_EQ(ParseAssemblyBlock(head, "Part = Box(0, 0, 0, 1, 1, 1)", &root, assemblies, models, 0,
                               log),
            0);
  for (const StatementCase& each : cases) {
    EXPECT_EQ(ParseAssemblyBlock(head, each.line, &root, assemblies, models, 0, log), each.result)
        << each.line;
    EXPECT_EQ(log, each.log) << each.line;
  }
  Model* part = models.GetAt(0);
  // A quarter turn about z after the move: (1, 2, 3) went to (-2, 1, 3).
  EXPECT_NEAR(part->transform.m[12], -2.0f, 1e-4);
  EXPECT_NEAR(part->transform.m[13], 1.0f, 1e-4);
  EXPECT_EQ(part->color.red, 10);
  EXPECT_EQ(part->color.green, 255);
  EXPECT_EQ(head->color.blue, GraphicsColors[kBlue].blue);
  SetDefaultGraphicsColors();
}

TEST_F(ModelFileTest, AnAxisIndexOutsideXYZTurnsNothing) {
  Assembly root("M", 10, 10);
  Assembly* head = AddAssembly(&root, "Head", kRegular);
  AssemblyList assemblies(10);
  ModelList models(25);
  String log;
  ParseAssemblyBlock(head, "Part = Box(0, 0, 0, 1, 1, 1)", &root, assemblies, models, 0, log);
  for (const char* line : {"Rotate(Part, 1.5708, 3)", "Rotate(Part, 1.5708, -1e30)"}) {
    EXPECT_EQ(ParseAssemblyBlock(head, line, &root, assemblies, models, 0, log), 1);
  }
  EXPECT_FLOAT_EQ(models.GetAt(0)->transform.m[0], 1.0f);
}

TEST_F(ModelFileTest, AnOverlongLineIsSkippedWhole) {
  const std::string longName(250, 'a');
  auto root = Read("MachineName = M\nAxisName = Base\n" + longName + " = Box(0,0,0,1,1,1)\n" +
                   "Block = Box(0,0,0,1,1,1)\n");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->FindByType(kBase)->components.GetCount(), 1);
  EXPECT_NE(OutputLogText().find("Error: Line 3 is longer than 199 characters"),
            std::string::npos);
}

TEST_F(ModelFileTest, TheBundledMillWrittenAndReadBackIsTheSame) {
  for (std::int16_t mode : {kPaletteGraphics, kTrueColorGraphics}) {
    GraphicsMode = mode;
    Assembly* first = nullptr;
    ASSERT_EQ(ReadMachineModelFile(ExampleFile("mill/mill.mdl").c_str(), first), 1);
    std::unique_ptr<Assembly> original(first);
    ASSERT_EQ(WriteMachineModelFile(first, "once.mdl"), 1);
    Assembly* second = nullptr;
    ASSERT_EQ(ReadMachineModelFile("once.mdl", second), 1);
    std::unique_ptr<Assembly> reread(second);
    EXPECT_EQ(DumpText(*reread), DumpText(*original));
    ASSERT_EQ(WriteMachineModelFile(second, "twice.mdl"), 1);
    EXPECT_EQ(ReadWholeFile("twice.mdl"), ReadWholeFile("once.mdl"));
    ModelList before(25), after(25);
    original->CollectComponents(before, true);
    reread->CollectComponents(after, true);
    ASSERT_EQ(before.GetCount(), after.GetCount());
    for (int i = 0; i < before.GetCount(); ++i) {
      const Bbox a = before.GetAt(i)->GetBbox(), b = after.GetAt(i)->GetBbox();
      EXPECT_NEAR(a.xmin, b.xmin, 1e-4) << i;
      EXPECT_NEAR(a.zmax, b.zmax, 1e-4) << i;
    }
  }
  SetDefaultGraphicsColors();
}

TEST_F(ModelFileTest, MovedPartsAreWrittenWhereTheyAre) {
  auto root = Read(
      "MachineName = M\nAxisName = Base\n"
      "Ball = Sphere(1, 2, 3, 0.5)\n"
      "Cup = Cone(0, 0, 0, 0, 0, 1, 2, 1, 0.5)\n"
      "Translate(Ball, 0, 0, 1)\n"
      "Rotate(Cup, 1.5708, 0)\n");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(WriteMachineModelFile(root.get(), "out.mdl"), 1);
  const std::string text = ReadWholeFile("out.mdl");
  EXPECT_NE(text.find("\tBall = Sphere(1, 2, 3, 0.5)\n\tTranslate(Ball, 0, 0, 1)\n"),
            std::string::npos);
  EXPECT_NE(text.find("\tCup = Cone(0, 0, 0, 0, 0, 1, 2, 1, 0.5)\n\tRotate(Cup, 1, 0, 0, 0, 0, "),
            std::string::npos);
}

TEST_F(ModelFileTest, TheWriterWritesEachKindOfAssembly) {
  GraphicsMode = kPaletteGraphics;
  Assembly root("Lathe", 10, 10);
  root.type = kMachineRoot;
  Assembly* base = AddAssembly(&root, "Base", kBase);
  Assembly* slide = AddAssembly(base, "X", kRegular);
  AddAssembly(slide, "Turret1", kTurret);
  slide->SetColor(LookupColor("Blue").Packed());
  AddCube(slide, "Carriage", Vector3())->SetColor(LookupColor("Yellow").Packed());
  TextFile file("out.mdl");
  ASSERT_NE(file.Open("w"), nullptr);
  EXPECT_EQ(root.WriteStatements(file, true), 1);
  file.Close();
  EXPECT_EQ(ReadWholeFile("out.mdl"),
            "MachineName = Lathe\nUnit = Inch\n"
            "\n// Define Base assembly\n\tAxisName = Base\n\tColor (Base, Gray)\n"
            "\n// Define X Axis\n\tAxisName = X\n\tColor (X, Blue)\n\tColor (Carriage, Yellow)\n"
            "\tJoin X on Base\n\tAxisLine (0,0,0,0,0,0)\n\tAxisPosition X at 0\n"
            "\n// Define Turret: Turret1 \n\tAxisName = Turret1\n\tColor (Turret1, Gray)\n"
            "\tToolAxis (Turret1,-1,0,0)\n\tJoin Turret1 on X\n");
  EXPECT_EQ(root.WriteStatements(file, true), -1);
  // A highlighted component is written in the colour it is shown in.
  Model* carriage = slide->components.GetAt(0);
  carriage->SetColor(slide->color.Packed());
  ASSERT_NE(file.Open("w"), nullptr);
  slide->WriteColors(file);
  carriage->Highlight();
  slide->WriteColors(file);
  file.Close();
  EXPECT_EQ(ReadWholeFile("out.mdl"), "\tColor (X, Blue)\n\tColor (X, Blue)\n\tColor (Carriage, HighlightColor)\n");
  EXPECT_EQ(WriteMachineModelFile(&root, "no/such/dir/out.mdl"), -1);
  SetDefaultGraphicsColors();
}

TEST_F(ModelFileTest, StockAndFixtureFilesReadAsNumberedParts) {
  GraphicsMode = kTrueColorGraphics;
  Assembly table("Table", 10, 10);
  table.type = kTable;
  Assembly* stock = nullptr;
  ASSERT_EQ(ReadComponentFile("block.stk",
                              Write("block.stk", "StockName Block\nSlab = Box(0,0,0,4,3,1)\n"
                                                 "Color(Slab, 1, 2, 3)\n"),
                              &table, stock, kStockAssembly),
            1);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->Owner(), &table);
  EXPECT_EQ(stock->type, kStockAssembly);
  EXPECT_EQ(std::string(stock->name.CharAt(0)).rfind("Block_", 0), 0u);
  EXPECT_EQ(stock->components.GetCount(), 1);
  ASSERT_EQ(stock->WriteStockFixtureFile("again.stk", kStockAssembly), 1);
  Assembly* again = nullptr;
  ASSERT_EQ(ReadComponentFile("again.stk", "again.stk", &table, again, kStockAssembly), 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->components.GetCount(), 1);
  EXPECT_EQ(again->components.GetAt(0)->color.green, 2);

  Assembly* fixture = nullptr;
  EXPECT_EQ(ReadComponentFile("vise", "vise.fix", &table, fixture, kFixtureAssembly), -1);
  EXPECT_EQ(fixture, nullptr);
  EXPECT_NE(OutputLogText().find("Error: Unable to open fixture file  vise.fix \n"),
            std::string::npos);
  SetDefaultGraphicsColors();
}

// Every prefix of a machine file holding each kind of statement, and the
// file with each byte changed in turn, reads without harm.
TEST_F(ModelFileTest, DamagedMachineFilesAreReadCleanly) {
  const std::string text =
      "MachineName = M\nUnit = MM\nAxisName = Base\nB = Box(0,0,0,9,9,9)\n"
      "AxisName = X\nJoin X on Base\nAxisLine (0,0,0,1,0,0)\nC = Cylinder(0,0,0,0,0,1,2,5)\n"
      "K = Cone(0,0,0,0,0,1,3,2,1)\nS = Sphere(1,1,1,2)\nTranslate(C, 1, 2, 3)\n"
      "Rotate(K, 1.5, 2)\nRotate(S, 1,0,0,0,1,0,0,0,1)\nColor(X, 1, 2, 3)\nColor(C, Blue)\n"
      "Mate(C, K)\nAxisPosition X at 0\nAxisName = Table\nJoin Table on X\n"
      "AxisName = Turret\nJoin Turret on Base\nT = TurretSolid(8, 2, 5, 0, 0, 0, 0, 0, 1)\n"
      "ToolAxis (Turret, 1, 0, 0)\n";
  // Reading quietly and coarsely: neither the log nor the facets are
  // what is checked here.
  OutputLog.SetName("");
  ChordHeight = 1.0f;
  const auto readOnce = [this](const std::string& bytes) {
    Assembly* root = nullptr;
    EXPECT_GE(ReadMachineModelFile(Write("damaged.mdl", bytes), root), 0);
    delete root;
  };
  ForEachPrefix(text, readOnce);
  ForEachFlippedByte(text, readOnce);
  SetDefaultGraphicsColors();
}

}  // namespace
