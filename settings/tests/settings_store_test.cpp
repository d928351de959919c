#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "settings/ini_file.h"
#include "settings/system_defaults.h"
#include "test_support/temp_directory.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  TempDirectory dir;
  SystemDefaults settings{};
  std::string cwd = std::filesystem::current_path().string();

  void SetUp() override {
    setenv("KOLBRANE_PROFILE", dir.File("kolbrane.ini").c_str(), 1);
    settings = SystemDefaults{};
    shellSettings = ShellSettings{};
    SetBuiltInDefaults(settings);
  }
  void TearDown() override { unsetenv("KOLBRANE_PROFILE"); }

  void WriteProfile(const std::string& text) { dir.Write("kolbrane.ini", {text.begin(), text.end()}); }

  // The keys of a section in file order.
  std::vector<std::string> KeysOf(const std::string& section) {
    std::istringstream in(dir.Read("kolbrane.ini"));
    std::vector<std::string> keys;
    std::string line, current;
    while (std::getline(in, line)) {
      if (line.front() == '[')
        current = line.substr(1, line.size() - 2);
      else if (current == section)
        keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
  }
};

TEST_F(SettingsStoreTest, MissingProfileGivesDefaultsAndFallbacks) {
  ReadSystemDefaults(settings);
  const SystemDefaults& s = settings;
  EXPECT_EQ(s.DefaultDir, cwd);
  EXPECT_EQ(s.LastOpenDir, cwd);
  EXPECT_EQ(s.LogFile, cwd + "/kolbrane.out");
  EXPECT_EQ(s.AptExtensions, "apt,cl,acl");
  EXPECT_EQ(s.GcodeExtensions, "nc");
  EXPECT_EQ(s.ControllerName, "ISO");
  EXPECT_EQ(s.InchUnits, 1);
  EXPECT_EQ(s.TurnRevSides, 72);
  EXPECT_FLOAT_EQ(s.TurnToolTolr, 0.002f);
  EXPECT_EQ(s.GantroveDir, cwd + "/gv");
  EXPECT_EQ(s.PelmoraDir, cwd + "/pl");
  EXPECT_FLOAT_EQ(s.InterruptResponseTime, 2.0f);
  EXPECT_FALSE(std::filesystem::exists(dir.File("kolbrane.ini")));
}

TEST_F(SettingsStoreTest, StoredTextsAreConvertedByKind) {
  WriteProfile(
      "[KolbraneResources]\nBeep=5\nInchUnits=\nOptmzSmallMove=0\nTurnRevSides= 12abc\n"
      "CornerAxesLength=70000\nSelectRadius=-4\nCircInterpTolr=0.5\nGammaTolr=nan\nFitFraction=abc\n"
      "CompTolr=1e400\nBboxOffset=2,75\nCycleEpsilon=+.25e1\nMultax=0\nUseLastDir=3\nMachineType=x\n"
      "MarkerRadius=+-5\nOriginAxesLength=--2\nHolderThick=-0.75\nWindowRotateSize=-12\n"
      "Editor=vim -p\nLogFile=\nAptExtensions=apt\nColorMode=2147483648\nVersionNumber=-2147483648\n"
      "[KolbraneToolDefaults]\ntoolDia=0.25\ntoolMaxFeed=-7\nHolderFile=/lib/h.lib\n");
  const SystemDefaults before = settings;
  EXPECT_EQ(ReadSystemDefaults(settings), "");
  const SystemDefaults& s = settings;
  EXPECT_EQ(s.Beep, 1);
  EXPECT_EQ(s.InchUnits, 1);
  EXPECT_EQ(s.OptmzSmallMove, 0);
  EXPECT_EQ(s.TurnRevSides, 12);
  EXPECT_EQ(s.CornerAxesLength, before.CornerAxesLength);  // more than it can hold
  EXPECT_EQ(s.ColorMode, before.ColorMode);
  EXPECT_EQ(s.VersionNumber, INT32_MIN);
  EXPECT_EQ(s.SelectRadius, -4);
  EXPECT_FLOAT_EQ(s.CircInterpTolr, 0.5f);
  EXPECT_EQ(s.GammaTolr, 0.0f);
  EXPECT_EQ(s.FitFraction, 0.0f);
  EXPECT_EQ(s.CompTolr, 0.0f);
  EXPECT_FLOAT_EQ(s.BboxOffset, 2.0f);
  EXPECT_FLOAT_EQ(s.CycleEpsilon, 2.5f);
  EXPECT_EQ(s.Multax, 0);
  EXPECT_EQ(shellSettings.UseLastDir, 1);
  EXPECT_EQ(s.MachineType, kNcMachineHorizontal);
  EXPECT_EQ(s.MarkerRadius, 0);
  EXPECT_EQ(s.OriginAxesLength, 0.0f);
  EXPECT_FLOAT_EQ(s.HolderThick, -0.75f);
  EXPECT_EQ(s.WindowRotateSize, -12);
  EXPECT_EQ(s.Editor, "vim -p");
  EXPECT_EQ(s.LogFile, cwd + "/kolbrane.out");
  EXPECT_EQ(s.AptExtensions, "apt");
  EXPECT_FLOAT_EQ(s.toolDia, 0.25f);
  EXPECT_FLOAT_EQ(s.toolMaxFeed, -7.0f);
  EXPECT_EQ(s.HolderFile, "/lib/h.lib");
  EXPECT_FLOAT_EQ(s.toolHeight, 3.0f);
}

TEST_F(SettingsStoreTest, InterruptResponseTimeOutsideItsRangeIsReset) {
  struct Case {
    const char* stored;
    float value;
    const char* inFile;
  } cases[] = {{"0", 2.0f, "2.000000"},   {"-1", 2.0f, "2.000000"}, {"61", 2.0f, "2.000000"},
               {"60", 60.0f, "60"},       {"0.5", 0.5f, "0.5"},     {"junk", 2.0f, "2.000000"}};
  for (const Case& c : cases) {
    WriteProfile(std::string("[KolbraneResources]\nInterruptResponseTime=") + c.stored + "\n");
    ReadSystemDefaults(settings);
    EXPECT_FLOAT_EQ(settings.InterruptResponseTime, c.value) << c.stored;
    NcIniFile profile;
    profile.Load(dir.File("kolbrane.ini"));
    EXPECT_EQ(profile.GetString("KolbraneResources", "InterruptResponseTime"), c.inFile) << c.stored;
  }
}

TEST_F(SettingsStoreTest, WritesEveryKeyInOrderWithSixDecimals) {
  WriteProfile("[Settings]\nWindowPos=1,2\n[KolbraneResources]\nBeep=0\n");
  ReadSystemDefaults(settings);
  settings.LastOpenDir = "/somewhere/else";
  WriteSystemDefaults(settings, 1);
  const std::vector<std::string> resources = {
      "Beep",           "VersionNumber", "LogFile",        "DefaultDir",       "AptExtensions",
      "GcodeExtensions", "ControllerName", "LastOpenDir",  "UseLastDir",       "RunTimeRead",
      "MachineType",    "ColorMode",     "CircInterpTolr", "FormToolTolr",     "TurnToolTolr",
      "CompTolr",       "GammaTolr",     "TurnRevSides",   "CycleEpsilon",     "OptmzSmallMove",
      "InchUnits",      "BboxOffset",    "CornerAxesLength", "CutterThick",    "FitFraction",
      "HolderThick",    "MarkerRadius",  "Multax",         "OriginAxesLength", "WindowRotateSize",
      "SelectRadius",   "GantroveDir",   "PelmoraDir",     "Editor",           "InterruptResponseTime"};
  EXPECT_EQ(KeysOf("KolbraneResources"), resources);
  EXPECT_EQ(KeysOf("KolbraneToolDefaults").size(), 33u);
  EXPECT_EQ(KeysOf("KolbraneToolDefaults").front(), "toolAxisX");
  EXPECT_EQ(KeysOf("KolbraneToolDefaults").back(), "CutterFile");
  NcIniFile profile;
  profile.Load(dir.File("kolbrane.ini"));
  const std::string gantrove = cwd + "/gv";
  struct Case {
    const char *section, *key, *text;
  } cases[] = {{"KolbraneResources", "TurnToolTolr", "0.002000"}, {"KolbraneResources", "ColorMode", "1"},
               {"KolbraneResources", "Beep", "0"},               {"KolbraneResources", "LastOpenDir", cwd.c_str()},
               {"KolbraneResources", "CornerAxesLength", "37"}, {"KolbraneToolDefaults", "toolMaxFeed", "100000.000000"},
               {"KolbraneToolDefaults", "DiamondNoseRad", "0.031250"}, {"KolbraneToolDefaults", "DefTurnForm", "TurnFormTool_2"},
               {"KolbraneResources", "GantroveDir", gantrove.c_str()},    {"Settings", "WindowPos", "1,2"}};
  for (const Case& c : cases) EXPECT_EQ(profile.GetString(c.section, c.key), c.text) << c.key;
}

TEST_F(SettingsStoreTest, WrittenSettingsReadBackUnchanged) {
  SystemDefaults& s = settings;
  ReadSystemDefaults(settings);
  s.InchUnits = 0;
  s.toolDia = 12.5f;
  s.SelectRadius = -3;
  s.ControllerName = "FANUC 0M";
  s.OptmzSmallMove = 0;
  shellSettings.UseLastDir = 1;
  const SystemDefaults written = s;
  WriteSystemDefaults(settings, 0);
  settings = SystemDefaults{};
  shellSettings = ShellSettings{};
  SetBuiltInDefaults(settings);
  ReadSystemDefaults(settings);
  EXPECT_EQ(s.InchUnits, 0);
  EXPECT_FLOAT_EQ(s.toolDia, 12.5f);
  EXPECT_EQ(s.SelectRadius, -3);
  EXPECT_EQ(s.ControllerName, "FANUC 0M");
  EXPECT_EQ(s.OptmzSmallMove, 0);
  EXPECT_EQ(shellSettings.UseLastDir, 1);
  EXPECT_EQ(s.LogFile, written.LogFile);
  EXPECT_FLOAT_EQ(s.toolMaxFeed, written.toolMaxFeed);
}

TEST_F(SettingsStoreTest, ProfileRefusedAsTooLongGivesDefaultsAndIsNeverWritten) {
  const std::string text = "[KolbraneResources]\nCornerAxesLength=99\nInterruptResponseTime=99\nEditor=" +
                           std::string(NcIniFile::kMaxLine, 'e') + "\n";
  WriteProfile(text);
  const SystemDefaults before = settings;
  EXPECT_EQ(ReadSystemDefaults(settings).find("The settings file '" + dir.File("kolbrane.ini") + "' has a line"), 0u);
  EXPECT_EQ(settings.CornerAxesLength, before.CornerAxesLength);
  EXPECT_EQ(settings.LogFile, cwd + "/kolbrane.out");
  WriteSystemDefaults(settings, 0);
  EXPECT_EQ(dir.Read("kolbrane.ini"), text);
}

TEST_F(SettingsStoreTest, EditorDefaultsToTheUsersEditor) {
  struct Case {
    const char *visual, *editor, *chosen;
  } cases[] = {{"emacs", "vi", "emacs"}, {"", "vi", "vi"}, {nullptr, nullptr, "xdg-open"}};
  const std::string visual = std::getenv("VISUAL") ? std::getenv("VISUAL") : "";
  const std::string editor = std::getenv("EDITOR") ? std::getenv("EDITOR") : "";
  for (const Case& c : cases) {
    for (auto [name, value] : {std::pair{"VISUAL", c.visual}, std::pair{"EDITOR", c.editor}})
      value ? setenv(name, value, 1) : unsetenv(name);
    SetBuiltInDefaults(settings);
    ReadSystemDefaults(settings);
    EXPECT_EQ(settings.Editor, c.chosen);
  }
  WriteProfile("[KolbraneResources]\nEditor=kate\n");
  ReadSystemDefaults(settings);
  EXPECT_EQ(settings.Editor, "kate");
  visual.empty() ? unsetenv("VISUAL") : setenv("VISUAL", visual.c_str(), 1);
  editor.empty() ? unsetenv("EDITOR") : setenv("EDITOR", editor.c_str(), 1);
}

TEST(SettingsSections, Names) {
  std::string resources, tools;
  GetSettingsSections(resources, tools);
  EXPECT_EQ(resources, "KolbraneResources");
  EXPECT_EQ(tools, "KolbraneToolDefaults");
}

}  // namespace
