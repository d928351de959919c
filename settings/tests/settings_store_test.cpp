/*
 * Checks the path of settings between the profile, a SystemDefaults struct and the global
 * shellSettings. The fixture points KOLBRANE_PROFILE at a temporary file, so the user's own
 * profile is not touched. Built-in defaults have to be set first: ReadSystemDefaults lays the
 * profile over them, keeps the old value where an entry is damaged and returns one line for each
 * such entry. WriteSystemDefaults then stores the result. Several defaults follow the current
 * directory, so tests that change it must return to the first one.
 */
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
  // A new fixture is built for each test, so each starts in an empty directory with no profile.
  TempDirectory dir;
  SystemDefaults settings{};
  // Taken before a test body can change directory; the expected default paths are built from it.
  std::string cwd = std::filesystem::current_path().string();

  void SetUp() override {
    // Must be set before the first read or write of the settings, which find the profile through
    // this variable.
    setenv("KOLBRANE_PROFILE", dir.File("kolbrane.ini").c_str(), 1);
    settings = SystemDefaults{};
    // This object is global and outlives the fixture; without the reset, UseLastDir from one test
    // would leak into the next.
    shellSettings = ShellSettings{};
    SetBuiltInDefaults(settings);
  }
  void TearDown() override { unsetenv("KOLBRANE_PROFILE"); }

  // Replaces the whole profile, so no key from an earlier case remains.
  void WriteProfile(const std::string& text) { dir.Write("kolbrane.ini", {text.begin(), text.end()}); }

  // The keys of a section in file order.
  std::vector<std::string> KeysOf(const std::string& section) {
    std::istringstream in(dir.Read("kolbrane.ini"));
    std::vector<std::string> keys;
    std::string line, current;
    while (std::getline(in, line)) {
      // Takes the name between the brackets: "[Settings]" has 10 characters, and the 8 from index
      // 1 give "Settings". The comparison is exact, so case matters here, unlike in NcIniFile.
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
  // The built-in defaults leave these texts empty; the read fills them from the current directory
  // and from fixed lists.
  EXPECT_EQ(s.DefaultDir, cwd);
  EXPECT_EQ(s.LastOpenDir, cwd);
  EXPECT_EQ(s.LogFile, cwd + "/kolbrane.out");
  EXPECT_EQ(s.AptExtensions, "apt,cl,acl");
  EXPECT_EQ(s.GcodeExtensions, "nc,ngc,tap,gcode,cnc");
  EXPECT_EQ(s.ControllerName, "ISO");
  EXPECT_EQ(s.InchUnits, 1);
  EXPECT_EQ(s.TurnRevSides, 72);
  EXPECT_FLOAT_EQ(s.TurnToolTolr, 0.002f);
  EXPECT_EQ(s.GantroveDir, cwd + "/gv");
  EXPECT_EQ(s.PelmoraDir, cwd + "/pl");
  EXPECT_FLOAT_EQ(s.InterruptResponseTime, 2.0f);
  // Reading alone must not create a profile.
  EXPECT_FALSE(std::filesystem::exists(dir.File("kolbrane.ini")));
}

// The lines of a result, one a setting the profile damaged.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A newline at the end adds no empty entry, and an empty text gives an empty list, so the size
  // is the number of complaints.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(SettingsStoreTest, StoredTextsAreConvertedByKindAndDamageKeepsTheDefault) {
  // Mixes valid, empty and damaged texts for switches, whole numbers, decimals and strings.
  // Negative values are accepted where no bound applies, such as toolMaxFeed=-7 and
  // HolderThick=-0.75. The empty entries InchUnits and LogFile give their defaults without a
  // complaint.
  WriteProfile(
      "[KolbraneResources]\nBeep=5\nInchUnits=\nOptmzSmallMove=0\nTurnRevSides= 12abc\n"
      "CornerAxesLength=70000\nSelectRadius=-4\nCircInterpTolr=0.5\nGammaTolr=nan\nFitFraction=abc\n"
      "CompTolr=1e400\nBboxOffset=2,75\nCycleEpsilon=+.25e1\nMultax=0\nUseLastDir=3\nMachineType=x\n"
      "MarkerRadius=+-5\nOriginAxesLength=--2\nHolderThick=-0.75\nWindowRotateSize=-12\n"
      "Editor=vim -p\nLogFile=\nAptExtensions=apt\nColorMode=2147483648\nVersionNumber=-2147483648\n"
      "[KolbraneToolDefaults]\ntoolDia=0.25\ntoolMaxFeed=-7\nHolderFile=/lib/h.lib\n");
  // A copy of the built-in values, to compare with the fields whose text was damaged.
  const SystemDefaults before = settings;
  const std::string file = "The settings file '" + dir.File("kolbrane.ini") + "' gives ";
  // The order of the lines is part of the check. It is the store's own and follows neither the
  // profile above nor the order in which keys are written.
  EXPECT_EQ(Lines(ReadSystemDefaults(settings)),
            (std::vector<std::string>{
                file + "ColorMode \"2147483648\": out of range; the default 0 is used.",
                file + "MachineType \"x\": not a number; the default 1 is used.",
                file + "GammaTolr \"nan\": not a number; the default 0.500000 is used.",
                file + "CompTolr \"1e400\": out of range; the default 0.010000 is used.",
                file + "TurnRevSides \"12abc\": text after the number; the default 72 is used.",
                file + "BboxOffset \"2,75\": text after the number; the default 0.500000 is used.",
                file + "CornerAxesLength \"70000\": out of range; the default 37 is used.",
                file + "FitFraction \"abc\": not a number; the default 0.900000 is used.",
                file + "MarkerRadius \"+-5\": not a number; the default 20 is used.",
                file + "OriginAxesLength \"--2\": not a number; the default 1.000000 is used.",
            }));
  const SystemDefaults& s = settings;
  // A switch stores 1 for a nonzero number, so 5 becomes 1; UseLastDir=3 does the same below.
  EXPECT_EQ(s.Beep, 1);
  EXPECT_EQ(s.InchUnits, 1);
  EXPECT_EQ(s.OptmzSmallMove, 0);
  EXPECT_EQ(s.TurnRevSides, before.TurnRevSides);
  EXPECT_EQ(s.CornerAxesLength, before.CornerAxesLength);  // more than it can hold
  // 2147483648 is one more than a 32-bit integer holds, while the lowest value, -2147483648, still
  // fits VersionNumber.
  EXPECT_EQ(s.ColorMode, before.ColorMode);
  EXPECT_EQ(s.VersionNumber, INT32_MIN);
  EXPECT_EQ(s.SelectRadius, -4);
  EXPECT_FLOAT_EQ(s.CircInterpTolr, 0.5f);
  EXPECT_EQ(s.GammaTolr, before.GammaTolr);
  EXPECT_EQ(s.FitFraction, before.FitFraction);
  // 1e400 is beyond even a double, so it is reported as out of range and does not become infinity.
  EXPECT_EQ(s.CompTolr, before.CompTolr);
  // The number ends at the comma, and the rest makes the whole entry invalid; the 2 before it is
  // not used.
  EXPECT_EQ(s.BboxOffset, before.BboxOffset);
  // A leading plus, a missing leading zero and an exponent are all accepted: +.25e1 is 2.5.
  EXPECT_FLOAT_EQ(s.CycleEpsilon, 2.5f);
  EXPECT_EQ(s.Multax, 0);
  EXPECT_EQ(shellSettings.UseLastDir, 1);
  EXPECT_EQ(s.MachineType, before.MachineType);
  EXPECT_EQ(s.MarkerRadius, before.MarkerRadius);
  EXPECT_EQ(s.OriginAxesLength, before.OriginAxesLength);
  EXPECT_FLOAT_EQ(s.HolderThick, -0.75f);
  EXPECT_EQ(s.WindowRotateSize, -12);
  EXPECT_EQ(s.Editor, "vim -p");
  EXPECT_EQ(s.LogFile, cwd + "/kolbrane.out");
  EXPECT_EQ(s.AptExtensions, "apt");
  EXPECT_FLOAT_EQ(s.toolDia, 0.25f);
  EXPECT_FLOAT_EQ(s.toolMaxFeed, -7.0f);
  EXPECT_EQ(s.HolderFile, "/lib/h.lib");
  // The profile does not name this key, so the built-in value stays.
  EXPECT_FLOAT_EQ(s.toolHeight, 3.0f);
}

// The tolerances and the sides of revolved solids: damage, or a value
// outside the bound the dialogs keep, leaves the default, one line each.
TEST_F(SettingsStoreTest, DamagedTolerancesAndSidesFallBackToTheirDefaults) {
  // 400 digits overflow both a double and a 32-bit integer, so one text serves both kinds of
  // setting.
  const std::string digits(400, '7');
  // 1e308 still fits a double and fails only on the tolerance bound, whose upper end is 1e6. Zero
  // and -1 are good numbers that lie below both bounds.
  const std::pair<std::string, const char*> damaged[] = {
      {"nan", "not a number"},        {"inf", "not a number"},         {"1e308", "out of range"},
      {digits, "out of range"},       {"2abc", "text after the number"}, {"word", "not a number"},
      {"0", "out of range"},          {"-1", "out of range"},
  };
  for (const std::string key : {"CircInterpTolr", "FormToolTolr", "TurnToolTolr", "GammaTolr", "CompTolr",
                                "CycleEpsilon", "TurnRevSides"}) {
    for (auto [text, reason] : damaged) {
      // A whole number ends at the 'e', so the 1 is followed by leftover text.
      if (key == "TurnRevSides" && text == "1e308") reason = "text after the number";  // a whole number
      WriteProfile("[KolbraneResources]\n" + key + "=" + text + "\n");
      // Each case starts from a copy of the defaults, and settings stays unchanged as the
      // reference.
      SystemDefaults read = settings;
      const std::vector<std::string> lines = Lines(ReadSystemDefaults(read));
      ASSERT_EQ(lines.size(), 1u) << key << "=" << text;
      EXPECT_NE(lines[0].find(key + " \"" + text + "\": " + reason + "; the default "), std::string::npos)
          << lines[0];
      // Goes through all six tolerances, not just the damaged one, so a value stored in the wrong
      // field shows up too. Exact comparison works because an untouched default is a plain copy.
      for (float SystemDefaults::*tolerance : {&SystemDefaults::CircInterpTolr, &SystemDefaults::FormToolTolr,
                                               &SystemDefaults::TurnToolTolr, &SystemDefaults::GammaTolr,
                                               &SystemDefaults::CompTolr, &SystemDefaults::CycleEpsilon})
        EXPECT_EQ(read.*tolerance, settings.*tolerance) << key << "=" << text;
      EXPECT_EQ(read.TurnRevSides, settings.TurnRevSides) << key << "=" << text;
    }
  }
  // One past the bound of the sides, and the bound itself.
  for (const auto& [text, sides] : {std::pair{"64", 72}, std::pair{"501", 72}, std::pair{"65", 65}, std::pair{"500", 500}}) {
    // Both ends of the bound are allowed: 65 and 500 are taken, while 64 and 501 leave the default
    // 72.
    WriteProfile(std::string("[KolbraneResources]\nTurnRevSides=") + text + "\n");
    SystemDefaults read = settings;
    ReadSystemDefaults(read);
    EXPECT_EQ(read.TurnRevSides, sides) << text;
  }
}

// A log in a folder that does not exist, or that is no regular file, is
// never silently lost: the default log takes its place, with one line.
TEST_F(SettingsStoreTest, ALogFileThatCannotBeWrittenGivesWayToTheDefaultLog) {
  std::filesystem::create_directory(dir.File("folder.out"));
  // Three ways a log path can fail: its folder is missing, it names a device, or it names a
  // directory.
  const std::pair<std::string, std::string> cases[] = {
      {dir.File("missing/kolbrane.out"), "its folder " + dir.File("missing") + " does not exist"},
      {"/dev/null", "Is a device"},
      {dir.File("folder.out"), "Is a directory"},
  };
  for (const auto& [log, reason] : cases) {
    WriteProfile("[KolbraneResources]\nLogFile=" + log + "\n");
    // Compares the whole result, so the complaint about the log must be the only one and has no
    // newline at its end.
    EXPECT_EQ(ReadSystemDefaults(settings), "The settings file '" + dir.File("kolbrane.ini") + "' gives LogFile \"" + log +
                                                "\": " + reason + "; the log is written to " + cwd + "/kolbrane.out.");
    EXPECT_EQ(settings.LogFile, cwd + "/kolbrane.out");
  }
  // The file does not exist yet, but its folder does, and that is enough for the path to be
  // accepted.
  WriteProfile("[KolbraneResources]\nLogFile=" + dir.File("new.out") + "\n");
  EXPECT_EQ(ReadSystemDefaults(settings), "");
  EXPECT_EQ(settings.LogFile, dir.File("new.out"));
}

// The default log lies in the folder each start is made in, also where a
// chosen log could not be written; a log the user chose (in the sheet, or
// in the profile) stays where it was chosen.
TEST_F(SettingsStoreTest, OnlyAChosenLogFileIsWrittenBack) {
  // The two folders stand for the places where two successive runs are started.
  std::filesystem::create_directories(dir.File("x"));
  std::filesystem::create_directories(dir.File("y"));
  // An empty chosen means that the user picks nothing during the first run; inY is the log
  // expected when the second run starts in y.
  struct Case {
    std::string profile, chosen, inY;
  } cases[] = {{"", "", dir.File("y/kolbrane.out")},
               {"", dir.File("chosen.out"), dir.File("chosen.out")},
               {"LogFile=" + dir.File("kept.out") + "\n", "", dir.File("kept.out")},
               {"LogFile=" + dir.File("missing/a.out") + "\n", "", dir.File("y/kolbrane.out")}};
  for (const Case& c : cases) {
    WriteProfile("[KolbraneResources]\n" + c.profile);
    // Has to come before the read, which derives the default log from the current directory.
    std::filesystem::current_path(dir.File("x"));
    ReadSystemDefaults(settings);
    if (!c.chosen.empty()) settings.LogFile = c.chosen;
    WriteSystemDefaults(settings, 0);
    std::filesystem::current_path(dir.File("y"));
    // Reads what the first run stored. Had that run saved its default as a full path, the log
    // would still be in x here; the first and last cases would then fail.
    ReadSystemDefaults(settings);
    // Back to the first directory before the check, so that the temporary one is not current when
    // it is removed.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(settings.LogFile, c.inY) << c.profile << c.chosen;
  }
}

TEST_F(SettingsStoreTest, InterruptResponseTimeOutsideItsRangeIsReset) {
  // The accepted range includes 60 and excludes 0 and 61. A number outside it is replaced by 2 in
  // the struct and also in the file, whereas text that is no number gives the default but stays in
  // the file.
  struct Case {
    const char* stored;
    float value;
    const char* inFile;
  } cases[] = {{"0", 2.0f, "2.000000"},   {"-1", 2.0f, "2.000000"}, {"61", 2.0f, "2.000000"},
               {"60", 60.0f, "60"},       {"0.5", 0.5f, "0.5"},     {"junk", 2.0f, "junk"}};
  for (const Case& c : cases) {
    WriteProfile(std::string("[KolbraneResources]\nInterruptResponseTime=") + c.stored + "\n");
    // Needed for each case, since a bad entry keeps the value already in the struct: after "60",
    // the "junk" case would otherwise give 60 or whatever came last.
    SetBuiltInDefaults(settings);
    ReadSystemDefaults(settings);
    EXPECT_FLOAT_EQ(settings.InterruptResponseTime, c.value) << c.stored;
    // The test never calls WriteSystemDefaults, so a changed text in the file can only come from
    // the read itself.
    NcIniFile profile;
    profile.Load(dir.File("kolbrane.ini"));
    EXPECT_EQ(profile.GetString("KolbraneResources", "InterruptResponseTime"), c.inFile) << c.stored;
  }
}

TEST_F(SettingsStoreTest, WritesEveryKeyInOrderWithSixDecimals) {
  // Beep is already in its section and keeps its place as first key; the others are added behind
  // it. The [Settings] section is not the store's and must survive the write.
  WriteProfile("[Settings]\nWindowPos=1,2\n[KolbraneResources]\nBeep=0\n");
  ReadSystemDefaults(settings);
  // This value must not reach the file: the table below expects the current directory for
  // LastOpenDir.
  settings.LastOpenDir = "/somewhere/else";
  // The second argument is what ends up as ColorMode: the struct holds 0, yet the file gets 1.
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
  // 28 numbers, from toolAxisX to GrooveHeight, and five names of forms, holders and files.
  EXPECT_EQ(KeysOf("KolbraneToolDefaults").size(), 33u);
  EXPECT_EQ(KeysOf("KolbraneToolDefaults").front(), "toolAxisX");
  EXPECT_EQ(KeysOf("KolbraneToolDefaults").back(), "CutterFile");
  NcIniFile profile;
  profile.Load(dir.File("kolbrane.ini"));
  // Kept in a named string because the table below stores only a pointer to its characters.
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
  // A reference, so the checks at the end see the values read back and not the ones set here.
  SystemDefaults& s = settings;
  ReadSystemDefaults(settings);
  // The values set here differ from the built-in defaults, so a key that was not stored cannot
  // pass by accident.
  s.InchUnits = 0;
  s.toolDia = 12.5f;
  s.SelectRadius = -3;
  s.ControllerName = "FANUC 0M";
  s.OptmzSmallMove = 0;
  shellSettings.UseLastDir = 1;
  const SystemDefaults written = s;
  WriteSystemDefaults(settings, 0);
  // Clears both objects and sets the defaults again, so that the changed values can come only from
  // the profile.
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
  // The editor line is 7 characters over the limit, so the whole file is refused along with its
  // good entries. The response time of 99 is out of range, which in an accepted profile makes the
  // read rewrite the file; here even that must not happen.
  const std::string text = "[KolbraneResources]\nCornerAxesLength=99\nInterruptResponseTime=99\nEditor=" +
                           std::string(NcIniFile::kMaxLine, 'e') + "\n";
  WriteProfile(text);
  const SystemDefaults before = settings;
  // A position of 0 means that the result begins with this text.
  EXPECT_EQ(ReadSystemDefaults(settings).find("The settings file '" + dir.File("kolbrane.ini") + "' has a line"), 0u);
  EXPECT_EQ(settings.CornerAxesLength, before.CornerAxesLength);
  EXPECT_EQ(settings.LogFile, cwd + "/kolbrane.out");
  // Must leave the refused profile as it is, although the struct now holds usable defaults.
  WriteSystemDefaults(settings, 0);
  EXPECT_EQ(dir.Read("kolbrane.ini"), text);
}

TEST_F(SettingsStoreTest, EditorDefaultsToTheUsersEditor) {
  // VISUAL goes before EDITOR, an empty VISUAL is passed over, and with neither set the desktop's
  // opener is used. A null pointer here means that the variable is removed.
  struct Case {
    const char *visual, *editor, *chosen;
  } cases[] = {{"emacs", "vi", "emacs"}, {"", "vi", "vi"}, {nullptr, nullptr, "xdg-open"}};
  const std::string visual = std::getenv("VISUAL") ? std::getenv("VISUAL") : "";
  const std::string editor = std::getenv("EDITOR") ? std::getenv("EDITOR") : "";
  for (const Case& c : cases) {
    for (auto [name, value] : {std::pair{"VISUAL", c.visual}, std::pair{"EDITOR", c.editor}})
      value ? setenv(name, value, 1) : unsetenv(name);
    // The environment is looked up in this call and not in the read, so it has to follow each
    // change of the variables.
    SetBuiltInDefaults(settings);
    ReadSystemDefaults(settings);
    EXPECT_EQ(settings.Editor, c.chosen);
  }
  WriteProfile("[KolbraneResources]\nEditor=kate\n");
  ReadSystemDefaults(settings);
  // The profile wins over the environment and the built-in choice.
  EXPECT_EQ(settings.Editor, "kate");
  // A variable that was empty before the test is removed, not set to an empty text; DefaultEditor
  // treats the two alike.
  visual.empty() ? unsetenv("VISUAL") : setenv("VISUAL", visual.c_str(), 1);
  editor.empty() ? unsetenv("EDITOR") : setenv("EDITOR", editor.c_str(), 1);
}

// Needs no fixture, as no profile is involved. The names are part of the file format: a changed
// name would leave the entries of existing profiles unread.
TEST(SettingsSections, Names) {
  std::string resources, tools;
  GetSettingsSections(resources, tools);
  EXPECT_EQ(resources, "KolbraneResources");
  EXPECT_EQ(tools, "KolbraneToolDefaults");
}

}  // namespace
