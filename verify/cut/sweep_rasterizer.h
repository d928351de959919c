// The sweep rasteriser: scan-converts the solids that a tool part sweeps in
// one motion through a view's grid and removes the enclosed depth spans
// from the cells. New faces take the class of the cut (the cut colour, or
// the error class), the tool surface's shade and the motion number; cuts
// into fixtures, rapid cuts and cuts with the holder or above the flute
// raise the cut-error flags. While the tool image pass is on, the
// same pass draws the tool into the view's image.
#pragma once

#include <cstdint>
#include <limits>

#include "verify/cut/cut_context.h"

struct ViewGraphicsContext;
struct pslist;

inline constexpr float kNcNoAxialLimit = std::numeric_limits<float>::infinity();

// How one sweep cuts and draws, as its cutter wants it.
struct NcSweepSettings {
  bool rapid = false;              // a rapid move: every cut is an error
  std::uint32_t motionNumber = 0;  // stamped into the faces the sweep makes
  bool toolShown = false;          // the tool's own image shows in the swept cells
  bool drawImage = false;          // the swept rows' pixels go to the view's image
  bool recordRect = false;         // the sweep's box becomes the view's last sweep rectangle
  // How far along the frame's axis (the solids' local y) the solids can
  // meet material: the rows that only the solids' parts beyond it cover
  // are left uncut.
  float axialReach = kNcNoAxialLimit;
  // A row cut whole finds its longest run of cells free about the spans,
  // for the next sweep over it to pass over unread; the runs found before
  // stay true either way, as a cut only takes material away.
  bool findFreeRuns = true;
};

// The settings that the cut's context gives a sweep in a view: the
// motion's number and rapid flag, the view's tool-drawn flag, the tool
// image pass and the sweep rectangle recording.
NcSweepSettings NcCurrentSweepSettings(const NcCutContext& context, const ViewGraphicsContext* window);

// Sweeps the solids of lists a and b (either may be empty) placed at image
// position (x, y, z) with the cutter's settings: a solid's local point p
// goes to scale * (p.x u + p.y axis + p.z w) + position with the frame rows
// u, axis, w. Without a frame one is built about the axis (i, j, k), about
// the view's turning reference when `turning` is set. The errors raised go
// to `found`. False when a node was not available; the cells changed so
// far stay changed.
bool SweepRasterizeWith(const NcCutContext& context, NcCutResult& found, const NcSweepSettings& settings,
                        ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                        const float* frame, pslist* a, pslist* b, bool turning);

// Draws the tool image of lists a and b at (x, y, z) about the axis into
// the view's image, leaving its grid alone and raising no error.
bool NcSweepToolImage(const NcCutContext& context, ViewGraphicsContext* window, double x, double y, double z,
                      double i, double j, double k, pslist* a, pslist* b, bool turning);
