// Reading a view's dexel grid back into model geometry: the point and
// surface normal under a pixel, refined against the solid or the cutter
// motion that made the surface; the wall thickness through the material;
// the stock volume. Lengths are in the toolpath's units.
#pragma once

struct ClMotion;
struct ClTool;
struct ViewGraphicsContext;

// Pick results.
inline constexpr int kNcPickNothing = 0;
inline constexpr int kNcPickPoint = 1;      // the grid's point; the normal is zero
inline constexpr int kNcPickExact = 2;      // point and normal of the exact surface

// Ray results: no hit, a turning tool's surface, a solid's or a milling
// tool's surface.
inline constexpr int kNcRayMissed = 0;
inline constexpr int kNcRayTurnTool = 2;
inline constexpr int kNcRaySurface = 3;

// The model point and normal under cell (column, row). A cell outside the
// grid, or one without material, gives nothing.
int CellToWorldPoint(const ViewGraphicsContext* window, int column, int row, double point[3],
                     double normal[3]);
// CellToWorldPoint under a cursor position of the view's client area (y
// counted from the top).
int PickWindowPoint(const ViewGraphicsContext* window, int cursorX, int cursorY, double point[3],
                    double normal[3]);

// Intersects the ray origin + t direction with the solids (no motion), or
// with the tool swept over the motion that starts at `motion`. The
// direction is normalised in place; a zero direction meets nothing.
// Components of the point and normal below 1e-8 come back as 0.
void IntersectRay(const double origin[3], double direction[3], const ClTool* tool,
                  const ClMotion* motion, double point[3], double normal[3], int* result);
void IntersectRaySolids(const double origin[3], const double direction[3], double point[3],
                        double normal[3], int* result);
void IntersectRayMillTool(const double origin[3], const double direction[3], const ClTool* tool,
                          const ClMotion* motion, double point[3], double normal[3], int* result);
void IntersectRayTurnTool(const double origin[3], const double direction[3], const ClTool* tool,
                          const ClMotion* motion, double point[3], double normal[3], int* result);

// The thickness of material from a surface point along a unit direction
// (the inward normal), through the view's grid; result as CellToWorldPoint.
double MarchWallThickness(const double origin[3], const double direction[3],
                          const ViewGraphicsContext* window, int* result);

// The exact volume of the one stock primitive into the view's initial
// stock volume (0 without stock). False when there is more than one stock
// or its primitive has no formula.
bool StockPrimitiveVolume(ViewGraphicsContext* window);
// The volume of the material in the view's grid, fixtures left out.
double StockVolume(const ViewGraphicsContext* window);

// The motion of the toolpath whose running number is `number`, with its
// tool group; none for 0 or a number no motion has.
const ClMotion* FindClMotionById(int number, const ClTool** tool);
