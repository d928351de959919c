// What a cut is given and what it gives back. A cut reads no engine-wide
// state: the run hands it the colour layout, the display flags, the motion
// being cut, the way to write a view's image and the scratch it may use,
// and takes back the errors it found and the cut state it carries on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/run_codes.h"

struct ClMotion;
struct ClTool;
struct ColorMap;
struct SolidFace;
struct ViewGraphicsContext;

// How a cut writes the pixels of a view's image, handed to it by the floor
// that draws the views. A pixel row holds one pixel per cell.
struct NcCutImage {
  int pixelBytes = 1;  // bytes of one pixel: 3 in true colour, else 1
  std::uint16_t backgroundCode = 0;
  // Stores the background into columns c0..c1 of a pixel row.
  void (*fillBackground)(std::uint8_t* row, int c0, int c1) = nullptr;
  // Stores the cells c0..c1 of a row, shaded as the view shows them, from
  // `pixels` on.
  void (*shadeCellRow)(const ViewGraphicsContext* window, int row, int c0, int c1, std::uint8_t* pixels) = nullptr;
  // Writes n pixels from `data` to the view's image at column x of row y.
  void (*writeRow)(ViewGraphicsContext* window, int n, const std::uint8_t* data, int x, int y) = nullptr;
};

// Memory the cuts reuse from one motion to the next, owned by their caller.
struct NcCutScratch {
  std::vector<float> movedPoints;  // a swept part's front-face points before the move
  // Side faces of earlier sweeps, each with its ring of four corners,
  // linked through next.
  SolidFace* spareSideFaces = nullptr;
};

struct NcCutContext {
  NcCutImage image;
  const ColorMap* colors = nullptr;  // the layout of the codes the cut writes
  ViewGraphicsContext* views = nullptr;  // the views to cut in, linked through next
  bool displayUpdates = false;     // the views' images follow the cut
  bool toolImagePass = false;      // the tool's image is drawn as it cuts
  bool recordSweepRect = false;    // each sweep's box becomes its view's last sweep rectangle
  bool rapid = false;              // the motion being cut is a rapid move
  bool holderHidden = false;       // the holder neither cuts nor shows
  bool newMotion = false;          // the motion starts afresh, not where the last one ended
  ClTool* tool = nullptr;          // the current tool
  ClMotion* motion = nullptr;      // the record the motion being cut starts at
  float turningTolerance = 0.0f;   // the chord tolerance of a turning profile's arcs
  NcCutScratch* scratch = nullptr;
};

// What a cut found, and the state it carries from one motion to the next:
// the caller fills lastCutKind and subSteps before the call and keeps them
// after. An error flag is only ever raised.
struct NcCutResult {
  bool fixtureCut = false;
  bool rapidCut = false;
  bool holderHit = false;
  bool aboveFlute = false;
  std::int32_t lastCutKind = kNcCutNone;  // an NcCutKind
  std::int32_t subSteps = -1;  // sub-steps of a split motion still to sweep; -1 none
};
