// What a cut tells, or asks, the floors above it, which it may not call
// itself: the run answers each through the views or its own motion walk
// (run/floor_events.cpp).
#pragma once

struct ClMotion;
struct ClTool;
struct NcCutContext;
struct ViewGraphicsContext;

struct NcFloorEvents {
  // The cells under the last tool image changed in every view: shade them
  // again.
  void (*toolImageChanged)();
  // Cells c0..c1 x r0..r1 (rows from the bottom) of one view changed: put
  // them on the screen.
  void (*cellsChanged)(ViewGraphicsContext* window, int c0, int c1, int r0, int r1);
  // Whether the motion that starts at the record goes on cutting with a
  // turning axis (its first sub-step then stamps the pose this one ends at).
  bool (*continuesMultiAxisCut)(const ClTool* tool, const ClMotion* record);
  // The context a cut runs with in the engine's present state.
  void (*cutContext)(NcCutContext& context);
  // Every cell of the view's grid may have changed: its image is drawn
  // again from the grid.
  void (*gridChanged)(ViewGraphicsContext* window);
  // The views stand in a new state as a whole: a recording writes it in full.
  void (*viewsReplaced)();
  // The solids changed: every window is drawn again.
  void (*solidsChanged)();
  // The material in a grid changed outside a run: the volume shown is
  // reckoned again.
  void (*volumeChanged)();
  // A view's image is about to be dragged: a running run stops first.
  void (*stopRun)();
  // The selected solids are drawn again in every window in the selection
  // mode (as the views' highlighting takes it: 2 in their types' colours
  // and deselected, 3 erased).
  void (*selectionChanged)(int mode);
  // A view is about to be destroyed: a pick made in it is forgotten.
  void (*viewClosing)(const ViewGraphicsContext* window);
};

const NcFloorEvents& NcFloorReports();
