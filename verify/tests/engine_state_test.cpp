/*
 * Checks the conversion of settings between inch and metric, the take-over of loaded settings, and
 * start-up and shutdown. The tests write to the shared ncEngine, call one routine and read the
 * results back from it. InchUnits picks the direction of ConvertSettingsUnits, which takes the
 * lengths to be in the other unit still, so the flag has to change before the call.
 */
#include "engine/engine_state.h"
#include "verify/run/engine_init.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/text_font.h"
#include "support/engine_fixture.h"

using EngineState = EngineTest;

namespace {

float SystemDefaults::* const kConverted[] = {
    &SystemDefaults::CircInterpTolr,  &SystemDefaults::FormToolTolr,
    &SystemDefaults::TurnToolTolr,    &SystemDefaults::CompTolr,
    &SystemDefaults::CycleEpsilon,    &SystemDefaults::CutterThick,
    &SystemDefaults::HolderThick,     &SystemDefaults::toolMaxFeed,
    &SystemDefaults::toolMinLength,   &SystemDefaults::toolMaxLength,
    &SystemDefaults::toolMinDia,      &SystemDefaults::toolDia,
    &SystemDefaults::toolRadius,      &SystemDefaults::toolElength,
    &SystemDefaults::toolFlength,     &SystemDefaults::toolHeight,
    &SystemDefaults::DiamondNoseRad,  &SystemDefaults::DiamondInscribedCircle,
    &SystemDefaults::CircleInscribedCircle, &SystemDefaults::SquareNoseRad,
    &SystemDefaults::SquareInscribedCircle, &SystemDefaults::TriangleNoseRad,
    &SystemDefaults::TriangleInscribedCircle, &SystemDefaults::GrooveNoseRad,
    &SystemDefaults::GrooveWidth,     &SystemDefaults::GrooveHeight,
};

float SystemDefaults::* const kKept[] = {
    &SystemDefaults::GammaTolr,         &SystemDefaults::BboxOffset,
    &SystemDefaults::FitFraction,       &SystemDefaults::DiamondNoseAngle,
    &SystemDefaults::DiamondMountAngle, &SystemDefaults::SquareMountAngle,
    &SystemDefaults::TriangleMountAngle, &SystemDefaults::toolAlpha,
    &SystemDefaults::toolBeta,          &SystemDefaults::toolAxisZ,
    &SystemDefaults::InterruptResponseTime,
};

}  // namespace

TEST_F(EngineState, MetricAndBackRestoresEveryLengthSetting) {
  SystemDefaults& s = ncEngine.settings;
  // Zero defaults would hide a missed conversion.
  s.toolRadius = 0.125f;
  s.toolElength = 0.25f;
  s.toolFlength = 1.75f;
  // One of the kept settings: scaled by mistake, it would read 254.
  s.toolAlpha = 10.0f;
  const SystemDefaults before = s;

  s.InchUnits = 0;
  ConvertSettingsUnits();
  // The tolerance is a millionth of the inch value, which is less than one float step at the 25.4
  // times larger result, so the product has to match exactly. A zero setting gets zero tolerance.
  for (auto setting : kConverted)
    EXPECT_NEAR(s.*setting, before.*setting * 25.4f, std::abs(before.*setting) * 1e-6f);
  for (auto setting : kKept) EXPECT_EQ(s.*setting, before.*setting);
  // Set outright for the unit, not scaled: converting 1.0 would give 25.4.
  EXPECT_EQ(s.OriginAxesLength, 10.0f);
  EXPECT_EQ(ncEngine.unitsCommand, kNcUnitsMetricCommand);

  s.InchUnits = 1;
  ConvertSettingsUnits();
  for (auto setting : kConverted)
    EXPECT_NEAR(s.*setting, before.*setting, std::abs(before.*setting) * 1e-6f);
  for (auto setting : kKept) EXPECT_EQ(s.*setting, before.*setting);
  EXPECT_EQ(s.OriginAxesLength, 1.0f);
  EXPECT_EQ(ncEngine.unitsCommand, kNcUnitsInchCommand);
}

TEST_F(EngineState, LoadedSettingsAreTakenOver) {
  ncEngine.settings.Multax = 0;
  ncEngine.settings.InchUnits = 0;
  ncEngine.settings.BboxOffset = 2.0f;
  ApplyLoadedSettings();
  EXPECT_EQ(ncEngine.multiAxis, 0);
  EXPECT_EQ(ncEngine.unitsCommand, kNcUnitsMetricCommand);
  // Taken over as it stands although the units are metric; a conversion would give 50.8.
  EXPECT_EQ(ncEngine.bboxOffsetInUse, 2.0f);
  EXPECT_EQ(ncEngine.appTitle, "Kolbrane Test");
}

TEST_F(EngineState, StartUpChainStampsTheLogAndSelectsCutColourOne) {
  ncEngine.engineMode = 0;
  // Cleared so that the 1 expected below has to come from EngineInit.
  ncEngine.cutColorIndex = 0;
  EngineInit();
  EXPECT_EQ(ncEngine.engineMode, kNcModeSetup);
  EXPECT_EQ(ncEngine.cutColorIndex, 1);
  EXPECT_TRUE(TextFontReady());
  // Closed before the lines are read, so that text still buffered reaches the file.
  CloseLogFile();
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  // With a start position of 0, rfind can match at the very beginning alone, so this tests the
  // prefix and leaves the rest of the line open.
  EXPECT_EQ(lines[0].rfind("Kolbrane Test ", 0), 0u);
  EngineShutdown();
  EXPECT_FALSE(TextFontReady());
}
