// The views' dexel grids built from the engine's solids list, shaded and
// shown as the views' display options want them.
#pragma once

#include "verify/cut/verdict_model.h"

struct ViewGraphicsContext;

// Builds the verdict model (unless the comparison display is on) and the
// grid of every view on the window list, in list order. False, with the
// reason reported, as soon as one fails. The model has the cells across
// its material's largest extent, where its least cell allows.
bool BuildDexelGrids(float modelCellsAcross = kNcVerdictCellsAcross);
// Builds the verdict model from the engine's solids list in its units.
bool BuildEngineVerdictModel(float cellsAcross = kNcVerdictCellsAcross);
// Builds one view's grid from the solids list into its (empty) cells and
// draws the view's image row by row.
bool BuildWindowDexelGrid(ViewGraphicsContext* window);
