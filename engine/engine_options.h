// What the shell changes in the engine's mode, menu options and settings.
// The shell reads ncEngine freely but changes it through these.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

// The check-mark options of the Tool and Options menus.
enum class NcOption {
  kMultiAxis,
  kImageAtToolChange,
  kImageAtError,
  kEnhanceImage,
  kColorWithTool,
};

void NcSetEngineMode(NcEngineMode mode);

bool NcOptionOn(NcOption option);
void NcSetOption(NcOption option, bool on);

// The machine type the views are set up for (the setting keeps its own).
void NcSetMachineType(std::int32_t type);
// Switches the unit system and converts every length setting.
void NcChangeUnits(bool inch);
// Takes an edited copy of the settings in place of the engine's.
void NcStoreSettings(const SystemDefaults& settings);
