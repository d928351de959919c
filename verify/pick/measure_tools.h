// The left-button tools of a view in simulation mode: pick a point on the
// machined part (crosshair, point, normal, radius, wall thickness, the
// motion that cut it) or measure the distance between two picked points.
// One set of results for all views; the Measure window shows them.
#pragma once

#include <string>

struct ViewGraphicsContext;

// The Measure window's page chooses the mouse tool; only the distance tool
// changes what the left button does.
inline constexpr int kNcMouseToolPoint = 1;
inline constexpr int kNcMouseToolDistance = 6;

// Stages of a distance measurement.
inline constexpr int kNcMeasureNone = 0;
inline constexpr int kNcMeasureFirst = 1;   // first point taken
inline constexpr int kNcMeasureSecond = 2;  // second point taken
inline constexpr int kNcMeasureDone = 3;    // distance computed

// Radius results.
inline constexpr int kNcRadiusNone = 0;
inline constexpr int kNcRadiusPlane = 1;  // the normals are parallel: a flat surface
inline constexpr int kNcRadiusFound = 2;

// Reference planes of the radius: (u, v) = (x, y), (z, y), (x, z).
inline constexpr int kNcPlaneXY = 0;
inline constexpr int kNcPlaneYZ = 1;
inline constexpr int kNcPlaneZX = 2;

// A point of the part with its unit normal (zero when unknown).
struct NcSurfacePoint {
  double point[3] = {0, 0, 0};
  double normal[3] = {0, 0, 0};
};

struct NcMeasureTools {
  // The pick.
  ViewGraphicsContext* pickedView = nullptr;
  int pickedColumn = 0, pickedRow = 0;  // grid cell, rows from the bottom
  bool picked = false;
  int crosshairX = 0, crosshairY = 0;  // window pixels, rows from the top
  float pickedPoint[3] = {0, 0, 0};    // also the section plane's point
  int pressColumn = 0, pressRow = 0;   // rows from the bottom

  // What the Measure window shows of the pick: quality as the pick result
  // (1 approximate, 2 accurate, else none).
  NcSurfacePoint surface;
  int pointQuality = 0;
  double thickness = 0;
  int thicknessQuality = 0;
  std::string clIdText, toolText, motionText;

  // The distance tool.
  int state = kNcMeasureNone;
  // A click without a drag took the first point: the next click takes the
  // second.
  bool awaitingSecond = false;
  // The status bar says a pick was refused in a rotated window.
  bool pickRefused = false;
  // The status bar shows the picked point.
  bool pointShown = false;
  NcSurfacePoint first, second;
  int firstCell[2] = {0, 0}, secondCell[2] = {0, 0};      // grid cells, rows from the bottom
  int firstMarker[2] = {0, 0}, secondMarker[2] = {0, 0};  // window pixels, rows from the top
  int startX = 0, startY = 0, lastX = 0, lastY = 0;       // rubber band, rows from the bottom
  double dx = 0, dy = 0, dz = 0, distance = 0;

  // The radius at the pick.
  double centre[3] = {0, 0, 0};
  double radius = 0;
  int plane = kNcPlaneXY;
  int radiusStatus = kNcRadiusNone;

  int mouseTool = kNcMouseToolPoint;
};

extern NcMeasureTools ncMeasure;

// Mouse actions are kNcMouseDown, Move and Up (rubber_band.h); x, y are
// client pixels with rows from the top.
// The distance tool when it is chosen, else the pick.
void ViewMouseTool(ViewGraphicsContext* view, int x, int y, int action);
// Picks the cell under a released button: refused in a turned view;
// marks it, resolves the point and what the Measure window shows of it,
// and shows the point on the status bar.
void PickPoint(ViewGraphicsContext* view, int x, int y, int action);
// The tools' status texts end with their step: the prompt for the second
// point of a distance (which no longer waits for it), the refusal of a
// pick in a rotated window and the picked point leave the status bar.
void EndMeasureStatus();
// The Measure window is hidden: the left button picks single points again,
// and a distance waiting for its second point ends with its marker. The
// tool that was chosen, for the window to take up when it shows again.
int SuspendMouseTool();
// A view about to be destroyed takes the pick made in it along.
void ForgetPickedView(const ViewGraphicsContext* view);
// Drops the pick and every measured result, as a new program leaves
// nothing to measure; the chosen tool and plane stay. The Measure window
// is told.
void ForgetMeasurements();
// Press on the first point, drag a rubber band, release on the second.
void MeasureDistance(ViewGraphicsContext* view, int x, int y, int action);
// The differences and the distance of the two measured points, asked of
// the grid again; all results 0 when either point no longer resolves.
void ComputeDistance();
// The local radius of the surface at a cell of the picked view, in the
// chosen plane, from its left and right (else lower and upper) neighbours.
void RadiusAtCell(int column, int row);

// The centre (cu, cv) and radius of the circle whose normals at two points
// of a plane meet there; false when the normals are parallel or vanish in
// the plane.
bool CircleFromNormals(const double p1[2], const double n1[2], const double p2[2], const double n2[2],
                       double centre[2], double* radius);

// The window position (rows from the top) at which a cell of a view is
// shown, through its tilt and zoom.
void CellWindowPosition(const ViewGraphicsContext* view, int column, int row, int* x, int* y);
// The crosshair of the picked cell into the picked view's image.
void DrawPickMarker();
// The crosshair of a cell straight on the view's window; its position
// (rows from the top) goes out.
void DrawMeasureMarker(ViewGraphicsContext* view, int column, int row, int* x, int* y);
