#include "engine/engine_options.h"

namespace {

std::uint8_t& OptionFlag(NcOption option) {
  switch (option) {
    case NcOption::kMultiAxis: return ncEngine.multiAxis;
    case NcOption::kImageAtToolChange: return ncEngine.writeImageAtToolChange;
    case NcOption::kImageAtError: return ncEngine.writeImageAtError;
    case NcOption::kEnhanceImage: return ncEngine.enhanceWrittenImage;
    case NcOption::kColorWithTool: break;
  }
  return ncEngine.changeColorWithTool;
}

}  // namespace

void NcSetEngineMode(NcEngineMode mode) { ncEngine.engineMode = mode; }

bool NcOptionOn(NcOption option) { return OptionFlag(option) != 0; }

void NcSetOption(NcOption option, bool on) { OptionFlag(option) = on ? 1 : 0; }

void NcSetMachineType(std::int32_t type) { ncEngine.machineTypeInUse = type; }

void NcChangeUnits(bool inch) {
  ncEngine.settings.InchUnits = inch ? 1 : 0;
  ConvertSettingsUnits();
}

void NcStoreSettings(const SystemDefaults& settings) { ncEngine.settings = settings; }
