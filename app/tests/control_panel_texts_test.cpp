/*
 * Checks the strings a control panel shows for a motion, its feed, spindle and coolant state, and
 * its tool, and the percentage for a time bar. Small builders make the input records, and
 * FillControlPanelTexts writes into a ControlPanelTexts that several tests reuse on purpose. Reuse
 * shows which fields a later fill clears and which it leaves, a difference that fresh objects
 * would hide.
 */
#include "app/control_panel_texts.h"

#include <gtest/gtest.h>

#include "engine/toolpath.h"

namespace {

// The three tip values differ in size and sign, so swapped coordinates or a lost minus would show.
// The axis points along the third component, so i reads 0 and k reads 1.
ClMotion Motion(int clId) {
  ClMotion motion{};
  motion.clId = clId;
  motion.tip[0] = 1.5f;
  motion.tip[1] = -2.25f;
  motion.tip[2] = 10.0f;
  motion.axis[2] = 1.0f;
  return motion;
}

// Feed rate and spindle speed are the same in all cases, so differences in the text come from the
// state words alone.
ClMotionAttr State(std::uint16_t feedUnit, std::uint16_t spindle, std::uint16_t coolant, bool rapid = false) {
  ClMotionAttr state{};
  state.rapid = rapid;
  state.feedUnit = feedUnit;
  state.feedRate = 12.5f;
  state.spindleState = spindle;
  state.spindleSpeed = 1200.0f;
  state.coolantState = coolant;
  return state;
}

TEST(ControlPanelTextsTest, BlockTextsOfAMillingMotion) {
  const ClMotion motion = Motion(42);
  ClTool tool{};
  ControlPanelTexts texts;
  // The last value is a time in seconds: 3725.9 is 1 hour, 2 minutes and 5 whole seconds, with the
  // fraction dropped. Coordinates are padded on the right to ten characters.
  FillControlPanelTexts(texts, {&motion, &tool, nullptr, nullptr, 3725.9});
  EXPECT_EQ(texts.blockNumber, "#42");
  EXPECT_EQ(texts.x, "1.5000    ");
  EXPECT_EQ(texts.y, "-2.2500   ");
  EXPECT_EQ(texts.z, "10.0000   ");
  EXPECT_EQ(texts.i, "0.0000    ");
  EXPECT_EQ(texts.k, "1.0000    ");
  EXPECT_EQ(texts.machiningTime, "01:02:05");
  EXPECT_EQ(texts.toolNumber, "");  // tool number 0

  const ClMotion unnumbered = Motion(0);
  FillControlPanelTexts(texts, {&unnumbered, &tool, nullptr, nullptr, 0.0});
  EXPECT_EQ(texts.blockNumber, "");
  // The coordinates filled by the earlier calls must be cleared when there is no motion, not left
  // standing.
  FillControlPanelTexts(texts, {nullptr, &tool, nullptr, nullptr, 0.0});
  for (const std::string* text : {&texts.x, &texts.y, &texts.z, &texts.i, &texts.j, &texts.k})
    EXPECT_EQ(*text, "");
}

TEST(ControlPanelTextsTest, FeedSpeedAndCoolantByState) {
  struct Case {
    ClMotionAttr state;
    const char* feed;
    const char* speed;
    const char* coolant;
  };
  // The same rate of 12.5 shows three decimals for IPR but one for the other units. Off drops the
  // speed number, and an unset state leaves the text empty.
  const Case cases[] = {
      {State(kClFeedIpr, kClStateOn, kClStateOn), "12.500 IPR", "ON  1200 ", "ON"},
      {State(kClFeedIpm, kClSpindleClockwise, kClStateOff), "12.5 IPM", "CLW 1200 ", "OFF"},
      {State(kClFeedMmpr, kClSpindleCounterClockwise, kClCoolantFlood), "12.5 MMPR", "CCW 1200 ", "FLOOD"},
      {State(kClFeedMmpm, kClStateOff, kClCoolantMist), "12.5 MMPM", "OFF", "MIST"},
      {State(kClFeedOtherWord, kClStateNone, kClStateNone), "12.5", "", ""},
      {State(kClFeedNone, 0, 0), "", "", ""},
      // A rapid motion shows RAPID whatever the feed mode.
      {State(kClFeedIpm, kClStateOn, kClStateOn, true), "RAPID", "ON  1200 ", "ON"},
  };
  const ClMotion motion = Motion(1);
  ClTool tool{};
  for (const Case& c : cases) {
    ControlPanelTexts texts;
    FillControlPanelTexts(texts, {&motion, &tool, &c.state, nullptr, 0.0});
    EXPECT_EQ(texts.feed, c.feed);
    EXPECT_EQ(texts.speed, c.speed);
    EXPECT_EQ(texts.coolant, c.coolant);
  }
  // Without a motion state the feed and coolant empty, the speed stays.
  ControlPanelTexts texts;
  const ClMotionAttr on = State(kClFeedIpm, kClStateOn, kClStateOn);
  // This first fill puts a speed in place; without it the check after the second fill could not
  // tell a kept text from one never written.
  FillControlPanelTexts(texts, {&motion, &tool, &on, nullptr, 0.0});
  FillControlPanelTexts(texts, {&motion, &tool, nullptr, nullptr, 0.0});
  EXPECT_EQ(texts.feed, "");
  EXPECT_EQ(texts.coolant, "");
  EXPECT_EQ(texts.speed, "ON  1200 ");
}

TEST(ControlPanelTextsTest, ToolTextsOfMillingAndTurningTools) {
  ClCutter cutter{};
  cutter.D = 10.0f;
  cutter.R = 0.5f;
  cutter.H = 30.0f;
  // Differs from D, so the diameter text reveals which of the two fields was used.
  cutter.inscribedCircle = 12.7f;
  ClTool mill{};
  mill.toolId = 7;
  const ClMotion motion = Motion(3);
  const ClMotionAttr state = State(kClFeedIpm, kClStateOn, kClStateOn);
  ControlPanelTexts texts;
  FillControlPanelTexts(texts, {&motion, &mill, &state, &cutter, 0.0});
  EXPECT_EQ(texts.toolNumber, "7");
  EXPECT_EQ(texts.diameter, "10.000    ");
  EXPECT_EQ(texts.cornerRadius, "0.500     ");
  EXPECT_EQ(texts.height, "30.000    ");

  // A turning tool leaves Y, I, J, K, Speed and Height empty; the diameter
  // is the insert's inscribed circle, none for a form insert.
  ClTool turning = mill;
  turning.turningInsert = 1;
  cutter.kind = kClInsertDiamond;
  // Uses the same texts as the milling fill, so fields that do not apply to turning must be
  // emptied actively.
  FillControlPanelTexts(texts, {&motion, &turning, &state, &cutter, 0.0});
  for (const std::string* text : {&texts.y, &texts.i, &texts.j, &texts.k, &texts.speed, &texts.height})
    EXPECT_EQ(*text, "");
  EXPECT_EQ(texts.diameter, "12.700    ");
  cutter.kind = kClInsertForm;
  FillControlPanelTexts(texts, {&motion, &turning, &state, &cutter, 0.0});
  EXPECT_EQ(texts.diameter, "");

  // Back to the milling tool, but without a cutter there are no dimensions to show.
  FillControlPanelTexts(texts, {&motion, &mill, &state, nullptr, 0.0});
  EXPECT_EQ(texts.diameter, "");
  EXPECT_EQ(texts.cornerRadius, "");
}

TEST(ControlPanelTextsTest, PercentOfTheMachiningTime) {
  EXPECT_EQ(ControlPanelPercent(30.0, 120.0), 25);
  // 119.9 of 120 is 99.9 percent and shows 99, so the bar is not full before the end; 130 of 120
  // is held at 100.
  EXPECT_EQ(ControlPanelPercent(119.9, 120.0), 99);
  EXPECT_EQ(ControlPanelPercent(130.0, 120.0), 100);
  // An empty program has no total: the bar stays at 0, never divides by 0.
  EXPECT_EQ(ControlPanelPercent(0.0, 0.0), 0);
  EXPECT_EQ(ControlPanelPercent(5.0, 0.0), 0);
}

}  // namespace
