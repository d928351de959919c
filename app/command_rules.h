// Update rules that commands share, by display mode and run: each greys
// its command with the reason that its status-bar prompt then gives.
#pragma once

class CommandUi;

// Setup mode.
void EnableInSetup(CommandUi& ui);
// Simulation mode.
void EnableInSimulation(CommandUi& ui);
// No run going, in any mode: opening a file would reset it.
void EnableAtRest(CommandUi& ui);
// Simulation mode while no run is going.
void EnableInSimulationAtRest(CommandUi& ui);
// Simulation or playback.
void EnableOutsideSetup(CommandUi& ui);
// Setup or simulation.
void EnableOutsidePlayback(CommandUi& ui);
// Grey while the part is compared with the design, else as the rule left it.
void GreyWhileComparing(CommandUi& ui, bool comparing);
