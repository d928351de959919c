#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/file_locations.h"
#include "machine/field_damage.h"
#include "machine/tool_libraries.h"
#include "machine/tool_slot_list.h"
#include "test_support/temp_directory.h"

namespace {

class ToolLibraryTest : public testing::Test {
 protected:
  void TearDown() override { ToolsDirectory = String(); }

  String Write(const char* name, const std::string& text) {
    WriteWholeFile(dir.File(name), text);
    return String(dir.File(name).c_str());
  }

  TempDirectory dir;
};

TEST_F(ToolLibraryTest, ToolsReadTheirKeywordsInTheUnitInForce) {
  ToolList tools;
  ASSERT_EQ(tools.Load(Write("tool.lib",
                             "// tools\r\n"
                             "ToolName EM12\r\n"
                             "Diameter = 12\n"
                             "Unit = mm\n"
                             "Height = 25.4\n"
                             "AlphaAngle = 30\n"
                             "MountPoint (0, 0, 254)\n"
                             "Family = EndMill\n"
                             "Name BallMill\n"
                             "Diameter 0.5\n"
                             "Name EM12\n"
                             "Diameter 1\n")),
            3);
  ToolRecord* em = tools.Find("EM12");
  ASSERT_NE(em, nullptr);
  EXPECT_EQ(em, tools.GetAt(0));
  EXPECT_FLOAT_EQ(em->diameter, 12.0f);
  EXPECT_NEAR(em->height, 1.0f, 1e-6);
  EXPECT_FLOAT_EQ(em->alphaAngle, 30.0f);
  EXPECT_NEAR(em->mountPoint.z, 10.0f, 1e-5);
  EXPECT_EQ(em->family, "EndMill");
  // Every record starts in inches.
  EXPECT_FLOAT_EQ(tools.Find("BallMill")->diameter, 0.5f);
  EXPECT_EQ(tools.Find("em12"), nullptr);
}

TEST_F(ToolLibraryTest, TheFirstLineIsAHeaderWhateverItsKeyword) {
  HolderList holders;
  ASSERT_EQ(holders.Load(Write("holder.lib",
                               "Family CAT40\n"
                               "Length 3\n"
                               "HolderName H2\n"
                               "Unit MM\n"
                               "MountDirection 0 0 -25.4\n"
                               "TaperLength 50.8\n")),
            2);
  EXPECT_EQ(holders.GetAt(0)->name, "CAT40");
  EXPECT_FLOAT_EQ(holders.GetAt(0)->length, 3.0f);
  EXPECT_FLOAT_EQ(holders.GetAt(0)->mountDirection.z, 1.0f);
  const HolderRecord* h2 = holders.Find("H2");
  ASSERT_NE(h2, nullptr);
  EXPECT_NEAR(h2->taperLength, 2.0f, 1e-6);
  EXPECT_NEAR(h2->mountDirection.z, -1.0f, 1e-6);
}

// A tool of other sizes than written is not the tool: a record with a
// missing or damaged number is left out, each damaged line reported.
TEST_F(ToolLibraryTest, RecordsWithMissingOrBadValuesAreLeftOut) {
  ClearFieldDamage();
  ToolList tools;
  ASSERT_EQ(tools.Load(Write("tool.lib",
                             "ToolName T\n"
                             "Diameter 2\n"
                             "Diameter\n"
                             "Height nan\n"
                             "ShankDia 1e50\n"
                             "MountPoint 1 2\n"
                             "Family\n"
                             "ToolName U\n"
                             "Diameter 0.5\n")),
            1);
  EXPECT_EQ(tools.Find("T"), nullptr);
  ASSERT_NE(tools.Find("U"), nullptr);
  EXPECT_FLOAT_EQ(tools.Find("U")->diameter, 0.5f);
  const std::vector<std::string> expected = {"line 3: a value is missing", "line 4: \"nan\": not a number",
                                             "line 5: \"1e50\": out of range", "line 6: a value is missing"};
  ASSERT_EQ(FieldDamageReports().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string& report = FieldDamageReports()[i];
    EXPECT_EQ(report.substr(report.size() - expected[i].size()), expected[i]);
  }
  ClearFieldDamage();
}

// A unit word is read in any case. Another word, and a keyword the library
// does not have, is damage with its file and line, and its record is left
// out: passed over, "SetLenght 4.5" would give set length 0.
TEST_F(ToolLibraryTest, UnitWordsInAnyCaseAndUnknownKeywordsAreDamage) {
  struct Case {
    const char* file;
    const char* header;  // the record's keyword; it is named R
    const char* line;   // line 2 of the record, before its length of 25.4
    const char* key;    // that length's keyword
    double length;      // in inches, 0 when the record is left out
    const char* damage;  // "" for none
  };
  const Case cases[] = {
      {"tool.lib", "ToolName", "Unit = MM", "Diameter", 1.0, ""},
      {"tool.lib", "ToolName", "Unit = Mm", "Diameter", 1.0, ""},
      {"tool.lib", "ToolName", "Unit = CM", "Diameter", 10.0, ""},
      {"tool.lib", "ToolName", "Unit = Inch", "Diameter", 25.4, ""},
      {"tool.lib", "ToolName", "Unit = millimeter", "Diameter", 0.0, "line 2: unknown unit word \"millimeter\""},
      {"tool.lib", "ToolName", "Unit = inches", "Diameter", 0.0, "line 2: unknown unit word \"inches\""},
      {"tool.lib", "ToolName", "Unit", "Diameter", 0.0, "line 2: a unit word is missing"},
      {"tool.lib", "ToolName", "Unit = mm", "Diametr", 0.0, "line 3: unknown key \"Diametr\""},
      {"tool.lib", "ToolName", "Colour = Red", "Diameter", 0.0, "line 2: unknown key \"Colour\""},
      {"tool.lib", "ToolName", "HolderName", "Diameter", 0.0, "line 2: unknown key \"HolderName\""},
      {"holder.lib", "HolderName", "Unit = FEET", "Length", 304.8, ""},
      {"holder.lib", "HolderName", "Unit = metre", "Length", 0.0, "line 2: unknown unit word \"metre\""},
      {"holder.lib", "HolderName", "Unit = mm", "Lenght", 0.0, "line 3: unknown key \"Lenght\""},
      {"toolassm.lib", "ToolAssembly", "Unit = mM", "SetLength", 1.0, ""},
      {"toolassm.lib", "ToolAssembly", "Unit = millimetre", "SetLength", 0.0, "line 2: unknown unit word \"millimetre\""},
      {"toolassm.lib", "ToolAssembly", "Unit = mm", "SetLenght", 0.0, "line 3: unknown key \"SetLenght\""},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(c.header) + " R\n" + c.line + "\n" + c.key + " 25.4\nName Next\nFamily F\n";
    const String path = Write(c.file, text);
    ClearFieldDamage();
    float length = 0.0f;
    std::int16_t records = 0;
    const std::string file = c.file;
    if (file == "tool.lib") {
      ToolList list;
      records = list.Load(path);
      if (const ToolRecord* tool = list.Find("R")) length = tool->diameter;
    } else if (file == "holder.lib") {
      HolderList list;
      records = list.Load(path);
      if (const HolderRecord* holder = list.Find("R")) length = holder->length;
    } else {
      ToolAssemblyList list;
      records = list.Load(path);
      if (const ToolAssembly* assembly = list.Find("R")) length = assembly->setLength;
    }
    EXPECT_NEAR(length, c.length, c.length * 1e-6) << text;
    // The next record starts in inches and stays.
    EXPECT_EQ(records, c.length > 0.0 ? 2 : 1) << text;
    if (*c.damage == '\0') {
      EXPECT_EQ(FieldDamageCount(), 0) << text << FieldDamageReports().front();
    } else {
      ASSERT_EQ(FieldDamageReports().size(), 1u) << text;
      EXPECT_NE(FieldDamageReports().front().find(file + " " + c.damage), std::string::npos)
          << FieldDamageReports().front();
    }
  }
  ClearFieldDamage();
}

TEST_F(ToolLibraryTest, LoadReplacesTheListAndReportsEmptyAndMissingFiles) {
  ToolAssemblyList assemblies;
  ASSERT_EQ(assemblies.Load(Write("toolassm.lib",
                                  "ToolAssembly TA1\n"
                                  "Tool EM12\n"
                                  "ToolHolder CAT40\n"
                                  "Unit mm\n"
                                  "SetLength 127\n"
                                  "ToolAssembly TA2\n"
                                  "FileName ta2.mdl\n")),
            2);
  const ToolAssembly* first = assemblies.Find("TA1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tool, "EM12");
  EXPECT_EQ(first->holder, "CAT40");
  EXPECT_NEAR(first->setLength, 5.0f, 1e-5);
  EXPECT_EQ(first->hasFileName, 0);
  EXPECT_EQ(assemblies.Find("TA2")->hasFileName, 1);
  EXPECT_EQ(assemblies.Find("TA2")->fileName, "ta2.mdl");

  EXPECT_EQ(assemblies.Load(Write("empty.lib", "// nothing here\n\n")), 0);
  EXPECT_EQ(assemblies.GetCount(), 0);
  EXPECT_EQ(assemblies.Load(String(dir.File("absent.lib").c_str())), -1);
}

TEST_F(ToolLibraryTest, LibrariesLoadFromTheToolsDirectory) {
  Write("tool.lib", "ToolName T1\n");
  Write("toolassm.lib", "ToolAssembly A1\nTool T1\n");
  ToolsDirectory = dir.Path().c_str();
  ToolLibraries libraries;
  EXPECT_EQ(LoadToolLibraries(libraries), 1);
  EXPECT_EQ(libraries.tools.GetCount(), 1);
  EXPECT_EQ(libraries.holders.GetCount(), 0);
  ClearToolLibraries(libraries);
  EXPECT_EQ(libraries.toolAssemblies.GetCount(), 0);
  std::remove(dir.File("toolassm.lib").c_str());
  EXPECT_EQ(LoadToolLibraries(libraries), -1);
}

TEST_F(ToolLibraryTest, EveryPrefixOfALibraryReadsCleanly) {
  const std::string text =
      "ToolAssembly TA1\nTool EM12\nUnit mm\nSetLength 127\nToolAssembly TA2\nFileName x\n";
  for (std::size_t length = 0; length <= text.size(); ++length) {
    ToolAssemblyList assemblies;
    EXPECT_GE(assemblies.Load(Write("prefix.lib", text.substr(0, length))), 0) << length;
  }
}

TEST(ToolSlotList, SlotsFindTheirToolAssemblies) {
  ToolAssemblyList library;
  ToolAssembly* drill = new ToolAssembly;
  drill->name = "Drill";
  library.Add(drill);

  ToolSlotList slots;
  LinkedList numbers;
  std::int32_t values[] = {3, 7, 9};
  for (std::int32_t& value : values) numbers.AddTail(new ListNode(&value));
  slots.SetFromNumbers(numbers);
  ASSERT_EQ(slots.GetCount(), 3);
  EXPECT_EQ(slots.NumberAt(1), 7);
  EXPECT_EQ(slots.NumberAt(3), 0);
  EXPECT_EQ(slots.AssemblyNameAt(-1), "");
  EXPECT_EQ(slots.FindAssembly(3, library), nullptr);

  slots.FindSlot(3)->assemblyName = "  Drill ";
  slots.FindSlot(7)->assemblyName = "   ";
  slots.FindSlot(9)->assemblyName = "Reamer";
  EXPECT_EQ(slots.FindAssembly(3, library), drill);
  EXPECT_EQ(slots.FindAssembly(7, library), nullptr);
  EXPECT_EQ(slots.FindAssembly(9, library), nullptr);
  EXPECT_EQ(slots.FindAssembly(4, library), nullptr);
  EXPECT_FALSE(slots.IsEmpty());
}

}  // namespace
