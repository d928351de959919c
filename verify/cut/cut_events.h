// What a cut tells the floors above it, which it may not call itself: the
// run answers each event with the views' work (run/cut_events.cpp).
#pragma once

struct ViewGraphicsContext;

struct NcCutEvents {
  // The cells under the last tool image changed in every view: shade them
  // again.
  void (*toolImageChanged)();
  // Cells c0..c1 x r0..r1 (rows from the bottom) of one view changed: put
  // them on the screen.
  void (*cellsChanged)(ViewGraphicsContext* window, int c0, int c1, int r0, int r1);
};

const NcCutEvents& NcCutReports();
