#include "graphics/color_map.h"

#include <gtest/gtest.h>

#include "engine/host_services.h"
#include "support/graphics_fixture.h"

namespace {

class ColorMapTest : public ::testing::Test {
 protected:
  void Build(bool trueColor, bool twoTone = false, bool grey = false) {
    BuildDefaultColorMaps(trueColor, twoTone, grey);
  }
};

TEST_F(ColorMapTest, EntryCountsAndLayoutOfEachMode) {
  struct Case {
    bool trueColor, twoTone;
    int entries, highestShade, slotShift;
    unsigned fixedSix;
  } cases[] = {
      {false, false, 234, 15, 4, 14 * 16 + 6},
      {true, false, 458, 31, 5, 14 * 32 + 6},
      {false, true, 202, 7, 4, 3 * 64 + 6},
      {true, true, 3082, 31, 5, 3 * 1024 + 6},
  };
  for (const Case& c : cases) {
    Build(c.trueColor, c.twoTone);
    SCOPED_TRACE(std::to_string(c.entries));
    EXPECT_EQ(CurrentColorMap.entryCount, c.entries);
    EXPECT_EQ(CurrentColorMap.Entries().size(), static_cast<std::size_t>(c.entries));
    EXPECT_EQ(CurrentColorMap.highestShade, c.highestShade);
    EXPECT_EQ(CurrentColorMap.slotShift, c.slotShift);
    EXPECT_EQ(FixedColorIndex(6), c.fixedSix);
    EXPECT_EQ(CurrentColorMap.Entry(c.fixedSix), Rgb(255, 255, 255));
    EXPECT_EQ(CurrentColorMap.Entry(c.fixedSix + 3), Rgb(0, 0, 0));
  }
}

TEST_F(ColorMapTest, SingleRampsRunFromFullColourDown) {
  Build(false);
  EXPECT_EQ(CurrentColorMap.Entry(0x4F), Rgb(255, 255, 0));
  EXPECT_EQ(CurrentColorMap.Entry(0x40), Rgb(75, 75, 0));
  EXPECT_EQ(CurrentColorMap.Entry(0x0F), Rgb(245, 222, 96));
  EXPECT_EQ(CurrentColorMap.Entry(14 * 16 + 0), Rgb(0, 0, 255));
  EXPECT_EQ(CurrentColorMap.Entry(14 * 16 + 8), Rgb(127, 127, 127));
  Build(true);
  EXPECT_EQ(CurrentColorMap.Entry(4 << 5 | 31), Rgb(255, 255, 0));
  EXPECT_EQ(CurrentColorMap.Entry(4 << 5), Rgb(69, 69, 0));  // 255 x (1 - 0.75 x 31 / 32)
}

TEST_F(ColorMapTest, GreyMapsUseLuminanceAndTheirOwnFixedColours) {
  Build(false, false, true);
  EXPECT_EQ(CurrentColorMap.Entry(3 << 4 | 15), Rgb(76, 76, 76));
  EXPECT_EQ(CurrentColorMap.Entry(14 * 16 + 1), Rgb(0, 0, 0));
  EXPECT_EQ(CurrentColorMap.Entry(14 * 16 + 9), Rgb(255, 255, 255));
  CurrentColorMap.grey = false;
  SelectColorMaps();
  EXPECT_EQ(CurrentColorMap.Entry(3 << 4 | 15), Rgb(255, 0, 0));
}

TEST_F(ColorMapTest, TwoToneBlendsMixColourAndBase) {
  Build(false, true);
  // Slot 1 blends red with the white base: shade a of the red, shade b of the base.
  EXPECT_EQ(CurrentColorMap.Entry(1 << 6 | 7 << 3 | 7), Rgb(255, 127, 127));
  EXPECT_EQ(CurrentColorMap.Entry(2 << 6 | 7 << 3 | 7), Rgb(127, 127, 255));
  // a = 0, b = 0 with gamma 0.5: 255 x 0.5 x sqrt(1/8) each.
  EXPECT_EQ(CurrentColorMap.Entry(1 << 6), Rgb(90, 45, 45));
  EXPECT_EQ(CurrentColorMap.Entry(63), Rgb(255, 255, 255));
  EXPECT_EQ(CurrentColorMap.Entry(0), Rgb(66, 66, 66));  // 255 x (1 - 0.75 x 63 / 64)
}

TEST_F(ColorMapTest, RebuiltRampReachesBothSingleMaps) {
  Build(false);
  BuildColorRamp(0, Rgb(255, 0, 0));
  EXPECT_EQ(CurrentColorMap.Entry(15), Rgb(255, 0, 0));
  CurrentColorMap.grey = true;
  SelectColorMaps();
  EXPECT_EQ(CurrentColorMap.Entry(15), Rgb(76, 76, 76));
}

TEST_F(ColorMapTest, NearestIndexFindsExactAndCloseColours) {
  Build(false);
  EXPECT_EQ(NearestColorIndex(Rgb(255, 255, 0)), 0x4Fu);
  EXPECT_EQ(NearestColorIndex(Rgb(1, 1, 1)), 14u * 16 + 9);
  EXPECT_EQ(CurrentColorMap.Entry(NearestColorIndex(Rgb(0, 0, 250))), Rgb(0, 0, 255));
}

class ColourBoxHost : public NcHostServices {
 public:
  std::vector<int> selected;
  void SelectCutColorEntry(int number) override { selected.push_back(number); }
};

TEST_F(ColorMapTest, CutColourNumbersSelectSlotsFourToThirteen) {
  Build(false);
  ColourBoxHost host;
  SetNcHost(&host);
  ncEngine.cutColorIndex = 1;
  for (int ignored : {0, 11, -1}) {
    SetCutColorIndex(ignored);
    EXPECT_EQ(ncEngine.cutColorIndex, 1);
    EXPECT_EQ(CurrentColorMap.cutColorSlot, 4);
  }
  SetCutColorIndex(3);
  EXPECT_EQ(ncEngine.cutColorIndex, 3);
  EXPECT_EQ(CurrentColorMap.cutColorSlot, 6);
  ncEngine.zoomPass = 1;  // recomputing the zoom views leaves the colour box alone
  SetCutColorIndex(10);
  ncEngine.zoomPass = 0;
  EXPECT_EQ(CurrentColorMap.cutColorSlot, 13);
  SetNcHost(nullptr);
  EXPECT_EQ(host.selected, std::vector<int>{3});
}

TEST_F(ColorMapTest, BuildersTakeTheEnginesColours) {
  InitEngineGlobals();
  ncEngine.cutColors[0] = Rgb(1, 2, 3);
  ncEngine.colorSlots[4] = Rgb(9, 9, 9);
  ColorMap defaults;
  CurrentColorMap = defaults;
  BuildColorMaps();
  EXPECT_EQ(CurrentColorMap.Entry(4 << 4 | 15), Rgb(1, 2, 3));
  EXPECT_EQ(CurrentColorMap.Entry(14 * 16), Rgb(9, 9, 9));
}

}  // namespace
