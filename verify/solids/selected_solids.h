// Operations of the Model menu on the solids selected by picking: set their
// type, delete, move and turn them. Moves and turns carry the toolpath along
// when it is selected too.
#pragma once

#include <cstdint>

// Every selected node takes the solid type; the selection is then redrawn
// in its type colours and deselected.
void SetSelectedSolidsType(std::uint16_t type);
// Unlinks and frees every selected node.
void DeleteSelectedSolids();
void TranslateSelectedSolids(float dx, float dy, float dz);
// Turns about the origin by whole tenths of a degree about axis 'x', 'y'
// or 'z'.
void RotateSelectedSolids(float angle, char axis, bool redraw);
