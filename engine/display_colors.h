// The colour maps made from the engine's colours: the maps built from the
// colour slots, cut colours, colour mode in use and gamma, the remaking of
// the views' images after a change of the grey or two-tone flag, and the
// choice of the current cut colour.
#pragma once

// Builds the four maps from the engine's colours, its colour mode in use
// and its gamma ("GammaTolr"), and selects the current one.
void BuildColorMaps();

// Selects the maps again and remakes the image of every view on the
// engine's window list; after a change of the grey or two-tone flag.
void ResetDisplayColors();

// Makes cut colour number 1 to 10 the engine's current cut colour (slots
// 4 to 13) and shows it in the main frame; other numbers change nothing.
void SetCutColorIndex(int number);

// The user's choice of cut colour (the colour box, the tool colour menu):
// made current now, and again by SelectChosenCutColor whenever the program
// starts over (a run from its start, Setup, another program), so that the
// colours the tool changes of a run went on to do not carry over.
void ChooseCutColor(int number);
void SelectChosenCutColor();
