// The cut of a turning motion: the insert swept through the revolved stock.
#pragma once

struct ClMotion;
struct ClTool;

void CutTurningMotion(ClTool* tool, ClMotion* start, ClMotion* end);
