/*
 * Checks the way from a program's path to the road it is read by. The path is first cut down to an
 * extension of at most three characters; that is then looked for as a substring in comma-separated
 * lists built from the engine's settings, once to accept it and once to choose the road. Because
 * the settings are shared state, each fixture test starts from lists set here.
 */
#include "app/program_extension.h"

#include <gtest/gtest.h>

#include "app/open_file_filter.h"
#include "engine/engine_state.h"
#include "graphics/placeholder_text.h"
#include "settings/settings_store.h"

namespace {

struct ExtensionCase {
  const char* path;
  bool ruleMet;
  const char* extension;
  bool accepted;
};

class ProgramExtensionTest : public testing::Test {
 protected:
  void SetUp() override {
    ncEngine.settings.AptExtensions = "apt,cl,acl";
    ncEngine.settings.GcodeExtensions = "nc";
  }
};

TEST_F(ProgramExtensionTest, TheExtensionRuleAndTheSubstringTest) {
  // "part.gcode" leaves "ode", as only the last three characters are looked at, and these lists do
  // not hold it.
  const ExtensionCase cases[] = {
      {"part.cl", true, "cl", true},
      {"part.APT", true, "apt", true},
      {"part.apt  ", true, "apt", true},
      {"part.inc", true, "inc", true},
      {"part.job", true, "job", true},
      {"part.ap", true, "ap", true},  // found inside "apt"
      {"part.txt", true, "txt", false},
      {"part.gcode", true, "ode", false},
      {".cl", true, "cl", true},
      {"cl", false, "cl", false},  // too short for the rule
      {" a ", false, "a", false},
      {"", false, "", false},
  };
  for (const ExtensionCase& c : cases) {
    std::string extension;
    const bool ruleMet = ProgramFileExtension(c.path, extension);
    EXPECT_EQ(ruleMet, c.ruleMet) << c.path;
    EXPECT_EQ(extension, c.extension) << c.path;
    // Both tests must pass: the bare "cl" is in the list but fails the rule.
    EXPECT_EQ(ruleMet && IsAcceptedExtension(extension), c.accepted) << c.path;
  }
}

TEST_F(ProgramExtensionTest, TheAcceptedListJoinsTheSettings) {
  EXPECT_EQ(BuildAcceptedExtensionList(), "apt,cl,acl,nc,job,inc");
  ncEngine.settings.GcodeExtensions = "nc,tap";
  // "tap" is accepted right after the setting changes, so the list is not kept from the call
  // before.
  EXPECT_TRUE(IsAcceptedExtension("tap"));
}

TEST_F(ProgramExtensionTest, TheFirstListHoldingTheExtensionChoosesTheRoad) {
  // Order decides: "c" and "nc" also occur in later lists, but the first match wins. The empty
  // extension gets no road, although an empty string is part of any list.
  const std::pair<const char*, InputRoad> cases[] = {
      {"apt", InputRoad::kAptCl}, {"cl", InputRoad::kAptCl},    {"pt", InputRoad::kAptCl},
      {"c", InputRoad::kAptCl},   {"nc", InputRoad::kGcodeOrJob}, {"job", InputRoad::kGcodeOrJob},
      {"inc", InputRoad::kInc},   {"in", InputRoad::kInc},       {"txt", InputRoad::kNone},
      {"", InputRoad::kNone},
  };
  for (const auto& [extension, road] : cases) EXPECT_EQ(ClassifyInputExtension(extension), road) << extension;
}

// Programs under the names CAM posts and controls give them open as G-code
// by default, and the open dialog's G-code filter lists those names.
TEST_F(ProgramExtensionTest, GcodeProgramsOpenUnderTheirUsualNames) {
  // With these defaults "part.gcode" passes, since its "ode" is found inside "gcode".
  ncEngine.settings.GcodeExtensions = kDefaultGcodeExtensions;
  for (const char* path : {"part.nc", "part.ngc", "part.TAP", "part.gcode", "part.cnc"}) {
    std::string extension;
    ASSERT_TRUE(ProgramFileExtension(path, extension)) << path;
    EXPECT_TRUE(IsAcceptedExtension(extension)) << path;
    EXPECT_EQ(ClassifyInputExtension(extension), InputRoad::kGcodeOrJob) << path;
  }
  EXPECT_NE(BuildOpenFileFilter().find("G Code files (*.nc;*.ngc;*.tap;*.gcode;*.cnc)"), std::string::npos);
}

TEST(PlaceholderTextTest, EveryPercentOneIsFilled) {
  EXPECT_EQ(FillPlaceholder("Files with extension '%1' are not supported for this function.", "txt"),
            "Files with extension 'txt' are not supported for this function.");
  EXPECT_EQ(FillPlaceholder("%1 and %1", "x"), "x and x");
  // Other codes stay as they are.
  EXPECT_EQ(FillPlaceholder("none %2", "x"), "none %2");
}

}  // namespace
