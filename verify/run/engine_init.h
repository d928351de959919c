// The engine's start-up chain once the settings are known.
#pragma once

// Time stamp, colour maps, text font, tables and playback state, cut
// colour 1.
void EngineInit();
