#include "verify/run/engine_init.h"

#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "graphics/text_font.h"
#include "verify/playback/playback_file.h"

void EngineInit() {
  LogSessionTimeStamp();
  BuildColorMaps();
  ResetDisplayColors();
  CreateTextFont();
  InitEngineTables();
  ResetPlaybackGlobals();
  ChooseCutColor(1);
}
