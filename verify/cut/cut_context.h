// What a cut is given and what it gives back. A cut reads no engine-wide
// state: the run hands it the colour layout, the display flags, the motion
// being cut, the way to write a view's image and the scratch it may use,
// and takes back the errors it found and the cut state it carries on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/run_codes.h"
#include "verify/grid/view_image.h"

struct ClMotion;
struct ClTool;
struct ColorMap;
struct SolidFace;
struct ViewGraphicsContext;

// Memory the cuts reuse from one motion to the next, owned by their caller.
struct NcCutScratch {
  std::vector<float> movedPoints;  // a swept part's front-face points before the move
  // Side faces of earlier sweeps, each with its ring of four corners,
  // linked through next.
  SolidFace* spareSideFaces = nullptr;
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

// Which fixtures a cut of the verdict model's grids meets: each fixture's
// box as a grid sees it (column, row and depth, in cells, a cell wider all
// round than the samples that can fall in it), and which of the fixtures
// had material met inside their box.
struct NcFixtureMeets {
  struct SeenBox {
    const ViewGraphicsContext* grid;
    std::size_t fixture;
    float low[3], high[3];
  };
  std::vector<SeenBox> boxes;
  std::vector<bool> met;  // by fixture

  // Fixture material met in the grid's cell at column and row, from depth
  // `farDepth` to `nearDepth`.
  void Note(const ViewGraphicsContext* grid, int column, int row, float farDepth, float nearDepth);
};

struct NcCutContext {
  NcViewImage image;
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
  // The errors of the motion as the verdict model decided them: set, the
  // cut raises none of its own and gives its new faces the error class
  // exactly where the verdict found that kind of error.
  const NcCutResult* verdict = nullptr;
  // The grids cut are no view's (the verdict model's): no image shows them.
  bool noViews = false;
  // The cut only looks: it raises the errors it would and changes no cell.
  bool probe = false;
  // Only the parts whose every cut is an error (the holder and the part
  // above the flutes) are swept.
  bool errorPartsOnly = false;
  // The sub-steps in which the verdict model's grids sweep a motion whose
  // tool axis turns, counted once for the motion with the whole tool, so
  // that the look and the cut take the very same poses; 0: the cut counts
  // them with the tool it is given.
  std::int32_t modelSubSteps = 0;
  // Set, the cut notes there which fixtures' material it meets.
  NcFixtureMeets* fixtureMeets = nullptr;
};
