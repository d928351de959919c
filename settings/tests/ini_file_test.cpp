/*
 * Checks how NcIniFile parses, edits and saves a settings file, and how ProfilePath picks its
 * location. Most tests write exact bytes into a fresh temporary directory, load them, change
 * values in memory and compare the saved file byte for byte. A refused load also blocks later
 * saves to that path, so the refusal tests check Load, Refusal and Save together. The path test
 * works on the process environment and puts it back afterwards.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "test_support/file_size_limit.h"
#include "test_support/temp_directory.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
  TempDirectory dir;
  // Mixes CRLF and LF endings and adds a key before the first section, a repeated key, a padded
  // section name and two lines that are no valid key.
  dir.Write("a.ini", Bytes("top=level\r\n; comment\r\n[Main]\r\nName = two words \r\nPath=a=b\r\n"
                           "name=second\r\n[ Other ]\nKey=\nnot a key line\n=no key\n"));
  NcIniFile ini;
  ASSERT_TRUE(ini.Load(dir.File("a.ini")));
  // The first of two equal keys wins, so "name=second" is not seen. A line splits at its first
  // '=', which makes "a=b" the value of Path. An empty value is returned as it is, without the
  // fallback, and a key above the first section cannot be reached through an empty section name.
  struct Case {
    const char *section, *key, *value;
  } cases[] = {{"Main", "Name", "two words"}, {"MAIN", "name", "two words"}, {"main", "PATH", "a=b"},
               {"Other", "Key", ""},          {"Other", "Missing", "fallback"}, {"Nowhere", "Name", "fallback"},
               {"", "top", "fallback"}};
  for (const Case& c : cases) EXPECT_EQ(ini.GetString(c.section, c.key, "fallback"), c.value) << c.section << c.key;
  EXPECT_TRUE(ini.Has("other", "key"));
  EXPECT_FALSE(ini.Has("other", "missing"));
}

TEST(IniFile, WritesKeepOtherLinesAndAddNewOnesAtTheEnds) {
  TempDirectory dir;
  dir.Write("a.ini", Bytes("; kept\n[One]\nA=1\n# also kept\nB=2\n[Two]\nC=3\n"));
  NcIniFile ini;
  ini.Load(dir.File("a.ini"));
  // The lookup ignores case, but the line keeps the spelling in the file: "b" updates B.
  EXPECT_TRUE(ini.WriteString("one", "b", "20"));
  // A new key goes after the last line of its own section, before [Two], and its value loses the
  // outer spaces.
  EXPECT_TRUE(ini.WriteString("One", "New", " spaced "));
  EXPECT_TRUE(ini.WriteString("Three", "D", "4"));
  ASSERT_TRUE(ini.Save(dir.File("a.ini")));
  EXPECT_EQ(dir.Read("a.ini"), "; kept\n[One]\nA=1\n# also kept\nB=20\nNew=spaced\n[Two]\nC=3\n[Three]\nD=4\n");
}

TEST(IniFile, AByteOrderMarkKeepsTheFirstSectionAndASaveAddsNoSecond) {
  TempDirectory dir;
  // The three bytes of the UTF-8 mark stand before '['. Unless they are dropped, the first line
  // does not start with a bracket and the section is lost.
  dir.Write("a.ini", Bytes("\xEF\xBB\xBF[Settings]\nLogFile=mine.out\n"));
  NcIniFile ini;
  ASSERT_TRUE(ini.Load(dir.File("a.ini")));
  EXPECT_EQ(ini.GetString("Settings", "LogFile", "fallback"), "mine.out");
  EXPECT_TRUE(ini.WriteString("Settings", "LogFile", "other.out"));
  ASSERT_TRUE(ini.Save(dir.File("a.ini")));
  EXPECT_EQ(dir.Read("a.ini"), "[Settings]\nLogFile=other.out\n");
}

TEST(IniFile, RefusesWhatWouldBreakTheLines) {
  NcIniFile ini;
  // Each of these would read back as something else: a line break splits the entry, "a=b" would
  // become key a with value "b=v", ";K" would turn into a comment, and the space before " K" would
  // be trimmed.
  struct Case {
    const char *section, *key, *value;
  } cases[] = {{"S", "K", "two\nlines"}, {"S", "a=b", "v"}, {"S", "", "v"},     {"S]", "K", "v"},
               {"", "K", "v"},           {"S", ";K", "v"},  {"S", " K", "v"}, {"S", "K", "cr\r"}};
  for (const Case& c : cases) EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.section << c.key;
  // The first and last cases use the valid name K, so this shows that a refused value leaves no
  // key behind.
  EXPECT_FALSE(ini.Has("S", "K"));
}

TEST(IniFile, MissingFileIsEmptyAndSaveMakesTheDirectory) {
  TempDirectory dir;
  NcIniFile ini;
  // False tells the caller that there was no file; the object stays usable as an empty one, as the
  // write and save below show.
  EXPECT_FALSE(ini.Load(dir.File("none.ini")));
  EXPECT_EQ(ini.GetString("S", "K", "x"), "x");
  ini.WriteString("S", "K", "v");
  ASSERT_TRUE(ini.Save(dir.File("sub/dir/new.ini")));
  EXPECT_EQ(dir.Read("sub/dir/new.ini"), "[S]\nK=v\n");
  // A regular file where a directory is needed makes creating the folders impossible, so Save has
  // to report failure.
  dir.Write("file", {});
  EXPECT_FALSE(ini.Save(dir.File("file/under/a/file.ini")));
}

TEST(IniFile, OverLongInputIsRefusedAndTheFileIsNeverReplaced) {
  TempDirectory dir;
  // "K=" and kMaxLine - 2 letters make a line of exactly kMaxLine characters; the CR LF does not
  // count. The second case below is one letter longer and is refused.
  const std::string longest = "[S]\nK=" + std::string(NcIniFile::kMaxLine - 2, 'v') + "\r\n";
  std::string largest;
  while (largest.size() < NcIniFile::kMaxFileSize) largest += ";234567\n";
  // The filler lines are 8 bytes, so 131072 of them make exactly 1048576 bytes, which is still
  // read. The last case goes 7 bytes past that.
  const struct Case {
    std::string text;
    std::string refusal;  // empty: read
  } cases[] = {
      {longest, ""},
      {"[S]\nK=" + std::string(NcIniFile::kMaxLine - 1, 'v'), "has a line longer than 4096 characters"},
      {largest, ""},
      {largest + "[S]\nK=1", "is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    dir.Write("a.ini", Bytes(c.text));
    NcIniFile ini;
    EXPECT_EQ(ini.Load(dir.File("a.ini")), c.refusal.empty());
    if (c.refusal.empty()) {
      EXPECT_EQ(ini.Refusal(), "");
      continue;
    }
    EXPECT_EQ(ini.Refusal(), "The settings file '" + dir.File("a.ini") + "' " + c.refusal +
                                 "; the built-in settings are used and the file is left as it is.");
    // Nothing of a refused file is kept, not even the section that stands before the line that is
    // too long.
    EXPECT_FALSE(ini.Has("S", "K"));
    ini.WriteString("S", "K", "new");
    // Saving now would replace the user's settings with the single key written above, so it fails
    // and the text on disk stays the same.
    EXPECT_FALSE(ini.Save(dir.File("a.ini")));
    EXPECT_EQ(dir.Read("a.ini"), c.text);
  }
}

// A disk that fills up part way through the file.
TEST(IniFile, AFailedSaveKeepsThePreviousFileAndTellsWhy) {
  TempDirectory dir;
  const std::string previous = "[S]\nK=old\n";
  dir.Write("a.ini", Bytes(previous));
  NcIniFile ini;
  ASSERT_TRUE(ini.Load(dir.File("a.ini")));
  // Below the line limit of 4096, so the value itself is accepted, yet well above the 1000 bytes
  // that the disk will take.
  ini.WriteString("S", "K", std::string(4000, 'v'));
  {
    // The limit ends with this block, which lets the second save succeed.
    FileSizeLimit limit(1000);
    EXPECT_FALSE(ini.Save(dir.File("a.ini")));
  }
  EXPECT_EQ(ini.SaveError(), "The settings could not be written to '" + dir.File("a.ini") + "': " +
                                 std::strerror(EFBIG) + "; the previous settings file is left as it is.");
  EXPECT_EQ(dir.Read("a.ini"), previous);
  // The failed save has not lost the changes in memory; a retry writes them and clears the error
  // text.
  EXPECT_TRUE(ini.Save(dir.File("a.ini")));
  EXPECT_EQ(ini.SaveError(), "");
}

// A named pipe would hold the reader until someone writes into it.
TEST(IniFile, ANamedPipeIsRefusedAndNeverReplaced) {
  TempDirectory dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe.ini").c_str(), 0600), 0);
  NcIniFile ini;
  // Has to return at once: opening a pipe for reading normally waits for a writer, and the test
  // would hang.
  EXPECT_FALSE(ini.Load(dir.File("pipe.ini")));
  EXPECT_EQ(ini.Refusal(), "The settings file '" + dir.File("pipe.ini") +
                               "' cannot be read: Is a named pipe; the built-in settings are used and the file is left as "
                               "it is.");
  EXPECT_FALSE(ini.Save(dir.File("pipe.ini")));
}

TEST(IniFile, ProfilePathFromTheEnvironment) {
  // The explicit profile wins, then the configuration directory, then .config below the home
  // directory. An empty profile variable counts as unset, and a relative configuration directory
  // is ignored.
  struct Case {
    const char *profile, *config, *home, *path;
  } cases[] = {{"/tmp/p.ini", "/cfg", "/home/u", "/tmp/p.ini"},
               {"", "/cfg", "/home/u", "/cfg/kolbrane/kolbrane.ini"},
               {nullptr, nullptr, "/home/u", "/home/u/.config/kolbrane/kolbrane.ini"},
               {nullptr, "relative", "/home/u", "/home/u/.config/kolbrane/kolbrane.ini"}};
  const auto set = [](const char* name, const char* value) {
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  // Copied into strings because the pointers from getenv may become invalid once setenv changes
  // the variable.
  const std::string saved[3] = {std::getenv("KOLBRANE_PROFILE") ? std::getenv("KOLBRANE_PROFILE") : "",
                                std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "",
                                std::getenv("HOME") ? std::getenv("HOME") : ""};
  for (const Case& c : cases) {
    set("KOLBRANE_PROFILE", c.profile);
    set("XDG_CONFIG_HOME", c.config);
    set("HOME", c.home);
    EXPECT_EQ(ProfilePath(), c.path);
  }
  set("KOLBRANE_PROFILE", saved[0].empty() ? nullptr : saved[0].c_str());
  set("XDG_CONFIG_HOME", saved[1].empty() ? nullptr : saved[1].c_str());
  set("HOME", saved[2].c_str());
}

}  // namespace
