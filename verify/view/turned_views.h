// Side views of the stock turned about the screen X or Y axis: each output
// line is drawn from one line of the grid, segment by segment, the nearer
// ones covering what lies behind them.
#pragma once

#include <cstdint>

struct ViewGraphicsContext;

// The image column `column` (grid height pixels from row 0, mirrored) of
// the view turned by `angle` radians about the screen X axis.
void RenderRowsRotX(const ViewGraphicsContext* window, int column, std::uint8_t* line, float angle,
                    float cosAngle, float sinAngle);
// The image row `row` (grid width pixels) of the view turned by `angle`
// radians about the screen Y axis.
void RenderRowsRotY(const ViewGraphicsContext* window, int row, std::uint8_t* line, float angle,
                    float cosAngle, float sinAngle);
// Renders the whole image of a view turned about the screen X axis (or,
// without that flag, the Y axis) line by line. False, with "Out of memory"
// reported, when the image buffer could not be had.
bool NcDrawTurnedView(ViewGraphicsContext* window);
