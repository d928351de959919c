#include "app/command_rules.h"

#include "engine/engine_state.h"
#include "platform/command_ui.h"
#include "resources/string_table.h"

void EnableInSetup(CommandUi& ui) { ui.Enable(InSetupMode(), IDS_GREY_SETUP_MODE); }

// Simulate > Simulate, which the grey command points to, is grey itself
// in playback.
void EnableInSimulation(CommandUi& ui) {
  ui.Enable(InSimulationMode(), InPlaybackMode() ? IDS_GREY_PLAYBACK : IDS_GREY_SIMULATE_MODE);
}

void EnableAtRest(CommandUi& ui) { ui.Enable(!ncEngine.running, IDS_GREY_RUN_GOING); }

void EnableInSimulationAtRest(CommandUi& ui) {
  EnableInSimulation(ui);
  if (ui.Enabled()) EnableAtRest(ui);
}

void EnableOutsideSetup(CommandUi& ui) { ui.Enable(!InSetupMode(), IDS_GREY_NOT_SETUP); }

void EnableOutsidePlayback(CommandUi& ui) { ui.Enable(!InPlaybackMode(), IDS_GREY_PLAYBACK); }

void GreyWhileComparing(CommandUi& ui, bool comparing) {
  if (ui.Enabled() && comparing) ui.Enable(false, IDS_GREY_COMPARING);
}
