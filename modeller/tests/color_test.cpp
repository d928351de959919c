/*
 * Checks how colour names turn into palette indexes or true colours, how the 256-colour palette is
 * laid out and shown, and how a defaults file changes the settings. The mode, chord height,
 * colours and defaults directory are globals shared by the code under test. Tests that alter them
 * therefore use a fixture that resets the colours before and after. The palette tests set the
 * default colours themselves before they call Create, which copies them into the ramps.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/file_locations.h"
#include "modeller/display_palette.h"
#include "modeller/graphics_settings.h"
#include "test_support/temp_directory.h"

namespace {

bool SameColor(const Color& a, const Color& b) { return a.Packed() == b.Packed(); }

class GraphicsSettingsTest : public testing::Test {
 protected:
  void SetUp() override { SetDefaultGraphicsColors(); }
  void TearDown() override {
    SetDefaultGraphicsColors();
    DefaultsDirectory = String();
  }

  // Writes the text as graphics.def in the test's own directory, then points the global directory
  // there. Both must be done before the read, which takes no path. Returns the reader's result: 1
  // when the file was read.
  int ReadDef(const std::string& text) {
    WriteWholeFile(dir.File("graphics.def"), text);
    DefaultsDirectory = dir.Path().c_str();
    return ReadGraphicsDef();
  }

  TempDirectory dir;
};

TEST_F(GraphicsSettingsTest, LookupGivesRampBaseIn8BitAndTheGlobalIn24Bit) {
  // In 8-bit mode the red channel carries the palette index, here 144 = 9 * 16, the base of the
  // ramp for Blue, and the other channels are 255.
  const Color blue = LookupColor("Blue");
  EXPECT_TRUE(SameColor(blue, Color{144, 255, 255, 255}));
  // Names must match whole and in case: "Tool" and "bLUE" are unknown and fall back to gray, while
  // "ToolColor" finds the ramp at 0.
  EXPECT_EQ(LookupColor("Tool").red, kGrayRampBase);
  EXPECT_EQ(LookupColor("ToolColor").red, 0);
  EXPECT_EQ(LookupColor("bLUE").red, kGrayRampBase);

  // The same lookup now returns the colour itself, with gray still the answer to an unknown name.
  GraphicsMode = kTrueColorGraphics;
  EXPECT_TRUE(SameColor(LookupColor("Blue"), GraphicsColors[kBlue]));
  EXPECT_TRUE(SameColor(LookupColor("ToolColor"), Color{240, 75, 0, 255}));
  EXPECT_TRUE(SameColor(LookupColor("nonsense"), GraphicsColors[kGray]));
}

TEST_F(GraphicsSettingsTest, EveryNameRoundTripsThroughItsRampBase) {
  const char* names[] = {"ToolColor", "StockColor", "FixtureColor", "HighlightColor",
                         "Yellow",    "Blue",       "Green",        "Cyan",
                         "Magenta",   "Brown",      "Purple",       "Olive",
                         "Gray",      "HolderColor"};
  for (const char* name : names) EXPECT_STREQ(GetColorName(LookupColor(name)), name);
  // 100 lies inside a ramp and is not a multiple of 16, so it matches no base and gives the
  // fallback name.
  EXPECT_STREQ(GetColorName(Color{100, 0, 0, 0}), "Gray");
}

TEST_F(GraphicsSettingsTest, OutOfRangeIndexesGiveGray) {
  Color color;
  // Index 14 is still valid here and stands for the single palette entry 233; 15 and -1 are the
  // first values outside the range.
  color.SetNamed(14);
  EXPECT_TRUE(SameColor(color, Color{233, 0, 0, 255}));
  color.SetNamed(15);
  EXPECT_TRUE(SameColor(color, GraphicsColors[kGray]));
  color.SetNamed(-1);
  EXPECT_TRUE(SameColor(color, GraphicsColors[kGray]));
  color = Color{1, 2, 3, 4};
  // For ramps 14 is already out of range. Only red is overwritten, with the gray base 128; the
  // other three channels keep their values.
  color.SetPaletteRamp(14);
  EXPECT_TRUE(SameColor(color, Color{128, 2, 3, 4}));
}

TEST(DisplayPaletteTest, ShadesStepDownByAnEighthOfEachChannel) {
  const auto ramp = DisplayPalette::ShadeRamp(20, 200, 255);
  // Each channel falls by its own fixed step per shade: 1 for 20, 6 for 200 and 7 for 255. After
  // 14 shades that leaves 20 - 14 = 6, 200 - 84 = 116 and 255 - 98 = 157.
  EXPECT_EQ(ramp[1].red, 19);
  EXPECT_EQ(ramp[1].green, 194);
  EXPECT_EQ(ramp[1].blue, 248);
  EXPECT_EQ(ramp[14].red, 6);
  EXPECT_EQ(ramp[14].green, 116);
  EXPECT_EQ(ramp[14].blue, 157);
  const auto dark = DisplayPalette::ShadeRamp(3, 0, 10);
  // A small channel still steps down by 1 and stops at 0 instead of wrapping: 10 is at 1 after
  // nine shades and at 0 after fourteen.
  EXPECT_EQ(dark[4].red, 0);
  EXPECT_EQ(dark[9].blue, 1);
  EXPECT_EQ(dark[14].blue, 0);
  EXPECT_EQ(dark[14].green, 0);
}

TEST(DisplayPaletteTest, BlocksSitAtTheRampBasesAndEndInBlack) {
  SetDefaultGraphicsColors();
  DisplayPalette palette;
  ASSERT_EQ(palette.Create(), 1);
  const PaletteEntry& blue = palette.entries[144];
  EXPECT_EQ(blue.blue, 255);
  EXPECT_EQ(blue.red, 0);
  EXPECT_EQ(blue.flags, DisplayPalette::kNoCollapse);
  EXPECT_EQ(palette.entries[0].red, 240);
  EXPECT_EQ(palette.entries[208].green, 100);
  for (int block = 0; block < 14; ++block) {
    // Blocks are 16 entries long and the last entry of each stays unused. Combining the four bytes
    // with OR gives 0 only if all of them are 0.
    const PaletteEntry& gap = palette.entries[16 * block + 15];
    EXPECT_EQ(gap.red | gap.green | gap.blue | gap.flags, 0) << block;
  }
  // Fourteen blocks of 16 end at 224. In the entries after them, red & blue can equal 255 only
  // when both are 255.
  for (int entry = 224; entry < DisplayPalette::kEntryCount; ++entry) {
    EXPECT_EQ(palette.entries[entry].red & palette.entries[entry].blue, 255);
  }
}

TEST(DisplayPaletteTest, ShownRampsBrightenTowardsTheLinesIndex) {
  SetDefaultGraphicsColors();
  DisplayPalette palette;
  palette.Create();
  // The shown order is the reverse of the stored one: stored ramps start with the full colour and
  // darken, shown ones start at stored shade 14 and end with the full colour at base + 15.
  const auto shown = palette.ShownEntries();
  for (const int base : {0, 128, 208}) {
    SCOPED_TRACE(base);
    // The renderer's brightest shade and the lines show the full colour.
    EXPECT_EQ(shown[base + 15].red, palette.entries[base].red);
    EXPECT_EQ(shown[base + 15].blue, palette.entries[base].blue);
    // Equal neighbours are allowed, since a channel that has reached 0 stays there for several
    // shades.
    for (int shade = 1; shade < 15; ++shade) EXPECT_GE(shown[base + shade + 1].red, shown[base + shade].red);
    EXPECT_EQ(shown[base].green, palette.entries[base + 14].green);
    EXPECT_NE(shown[base].flags, 0);
  }
  EXPECT_EQ(shown[233].green, 255);
}

TEST_F(GraphicsSettingsTest, DefaultsFileSetsModeChordAndColors) {
  // The lines vary on purpose: a comment, both line ends, values with and without an equals sign,
  // commas and brackets. The later Green wins, 10.9 is cut to 10, ToolColor takes its value from
  // another colour's name, and the unknown key is passed over.
  ASSERT_EQ(ReadDef("// graphics\r\n"
                    "GraphicsMode 24\r\n"
                    "ChordHeight = 0.01\n"
                    "Green = 1, 2, 3\n"
                    "Green = 4, 5, 6\n"
                    "HolderColor (10.9, 20, 30)\n"
                    "ToolColor = Blue\n"
                    "Unknown = 7\n"),
            1);
  EXPECT_EQ(GraphicsMode, kTrueColorGraphics);
  EXPECT_FLOAT_EQ(ChordHeight, 0.01f);
  EXPECT_TRUE(SameColor(GraphicsColors[kGreen], Color{4, 5, 6, 255}));
  EXPECT_TRUE(SameColor(GraphicsColors[kHolderColor], Color{10, 20, 30, 255}));
  EXPECT_TRUE(SameColor(GraphicsColors[kToolColor], GraphicsColors[kBlue]));
}

TEST_F(GraphicsSettingsTest, DefaultsFileLinesWithBadValuesChangeNothing) {
  // A bad line is skipped and reading goes on, so the result is still 1. Covered are an
  // unsupported mode, a chord height of zero or nan, a missing channel and channels above 255 or
  // not finite; the values checked below are the defaults.
  ASSERT_EQ(ReadDef("GraphicsMode 16\n"
                    "ChordHeight 0\n"
                    "ChordHeight nan\n"
                    "Green 1 2\n"
                    "Blue 300 0 0\n"
                    "Cyan 1 2 inf\n"
                    "StockColor 256 0 0\n"
                    "FixtureColor 1e30 1 1\n"),
            1);
  EXPECT_EQ(GraphicsMode, kPaletteGraphics);
  EXPECT_FLOAT_EQ(ChordHeight, 0.025f);
  EXPECT_TRUE(SameColor(GraphicsColors[kGreen], Color{0, 255, 0, 255}));
  EXPECT_TRUE(SameColor(GraphicsColors[kBlue], Color{0, 0, 255, 255}));
  EXPECT_TRUE(SameColor(GraphicsColors[kCyan], Color{0, 255, 255, 255}));
  EXPECT_TRUE(SameColor(GraphicsColors[kStockColor], Color{128, 255, 0, 255}));
  EXPECT_TRUE(SameColor(GraphicsColors[kFixtureColor], Color{128, 0, 255, 255}));
}

TEST_F(GraphicsSettingsTest, MissingDefaultsFileIsRefusedAndChangesNothing) {
  DefaultsDirectory = dir.File("absent").c_str();
  EXPECT_EQ(ReadGraphicsDef(), -1);
  EXPECT_EQ(GraphicsMode, kPaletteGraphics);
  EXPECT_TRUE(SameColor(GraphicsColors[kToolColor], Color{240, 75, 0, 255}));
}

}  // namespace
