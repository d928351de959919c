// Fitting a window's view to what it shows.
#pragma once

struct ViewGraphicsContext;

// Fits the window's pan and scale to the solids and the toolpath.
void SolidsBoundingBox(ViewGraphicsContext* window);
