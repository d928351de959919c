#include "app/text_view_settings.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "test_support/temp_directory.h"

namespace {

class TextViewSettingsTest : public testing::Test {
 protected:
  void SetUp() override { setenv("KOLBRANE_PROFILE", directory.File("kolbrane.ini").c_str(), 1); }
  void TearDown() override { unsetenv("KOLBRANE_PROFILE"); }
  void WriteProfile(const std::string& text) { directory.Write("kolbrane.ini", {text.begin(), text.end()}); }
  std::string Profile() { return directory.Read("kolbrane.ini"); }
  TempDirectory directory{true};
};

TEST_F(TextViewSettingsTest, WithoutAFontNothingIsReadOrWritten) {
  WriteProfile("[Font]\nWeight=700\n");
  LoadTextViewSettings();
  EXPECT_EQ(textViewSettings.displayFont, LogicalFont{});
  EXPECT_EQ(textViewSettings.tabStops, 32);
  EXPECT_EQ(textViewSettings.wordWrap, 0);
  SaveTextViewSettings();
  EXPECT_EQ(Profile(), "[Font]\nWeight=700\n");
}

TEST_F(TextViewSettingsTest, OnlyChangedValuesAreWritten) {
  WriteProfile("[Settings]\nWordWrap=1\n[PrintFont]\nHeight=-13\nWeight=400\nFaceName=Courier\n");
  LoadTextViewSettings();
  EXPECT_EQ(textViewSettings.wordWrap, 1);
  EXPECT_EQ(textViewSettings.printerFont.height, -13);
  EXPECT_EQ(textViewSettings.printerFont.faceName, "Courier");
  textViewSettings.displayFont.height = -16;
  textViewSettings.displayFont.weight = 700;
  textViewSettings.displayFont.faceName = "Mono";
  textViewSettings.printerFont.italic = 1;
  SaveTextViewSettings();
  const std::string profile = Profile();
  for (const char* written : {"Height=-16", "Weight=700", "FaceName=Mono", "Italic=1"})
    EXPECT_NE(profile.find(written), std::string::npos) << written;
  for (const char* kept : {"TabStops", "Underline", "PitchAndFamily"})
    EXPECT_EQ(profile.find(kept), std::string::npos) << kept;
  // A second save has nothing new to write.
  SaveTextViewSettings();
  EXPECT_EQ(Profile(), profile);
}

}  // namespace
