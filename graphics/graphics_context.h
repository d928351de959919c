// The per-view drawing context of the graphics layer and the current
// context that every drawing and matrix call works on.
//
// Each verification, zoom and playback view owns one ViewGraphicsContext:
// its screen window, an off-screen image selected into a memory context,
// the pen, a stack of 32 matrices, the current point and the viewport.
// The engine keeps its own part of the view in the same record (the dexel
// grid, its view placement and its display switches); the graphics layer
// touches only the window, image, pen and matrix fields.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/dexel_rows.h"
#include "graphics/pixel_image.h"
#include "graphics/screen_window.h"

// A view's grid and image are at most this many columns and rows; a larger
// window shows its image at that size.
constexpr int kMaxGridColumns = 1300;
constexpr int kMaxGridRows = 1100;

// Bits of ViewGraphicsContext::viewFlags.
enum ViewFlag : std::uint32_t {
  kViewTiltedX = 1,
  kViewTiltedY = 2,
  kViewEnhanced = 4,
  kViewZoomed = 8,
  kViewSection = 16,
  kViewLightMoved = 32,
  kViewTranslucent = 64,
};

constexpr int kMatrixStackSlots = 32;

// Matrices are 16 floats, row-major, applied to row vectors (p x M), with
// the translation in elements 12 to 14.
struct MatrixStack {
  float slots[kMatrixStackSlots][16];
  int top = 0;            // slot of the current matrix; slot 0 is the bottom
  int ignoredPushes = 0;  // pushes refused on a full stack, each cancels a pop
};

// Angle and axis of the last tilt of the image.
struct ViewRotation {
  float angle = 0.0f;
  char axis = 0;
};

struct ViewGraphicsContext {
  ViewGraphicsContext* next = nullptr;  // the engine's window list

  // The screen and the off-screen image.
  NcScreenWindow* window = nullptr;
  NcImage* bitmap = nullptr;
  NcImage* previousBitmap = nullptr;  // what the bitmap replaced in the memory context
  NcMemoryContext* memoryContext = nullptr;
  std::uint8_t* dibBits = nullptr;  // first pixel byte of the bitmap
  std::int32_t frameWidth = 0, frameHeight = 0;
  std::uint32_t clearColor = 0x00FF00;  // colour of the last clear, 0x00BBGGRR
  std::uint32_t brushColor = 0x00FF00;
  std::int32_t bitmapWidth = 0, bitmapHeight = 0;
  std::int32_t minTrackWidth = 1, minTrackHeight = 1;
  std::int32_t maxTrackWidth = 0, maxTrackHeight = 0;
  std::int32_t drawingWidth = 0, drawingHeight = 0;
  MatrixStack matrixStack;
  std::uint32_t penColor = 256;  // no colour value, so the first SetPenColor takes
  float currentPoint[3] = {0, 0, 0};
  float viewportCentre[2] = {0, 0};
  std::int32_t viewKind = 0;

  // The engine's dexel grid: one chain of segments per cell, its first
  // segment in the cell itself (DexCell), kept row by row only where
  // material may lie (DexRows); the cell of column c and row r is at
  // r * gridWidth + c. The per-row tables hold gridHeight + 1 entries
  // (SizeViewGrid).
  std::int32_t gridWidth = 0, gridHeight = 0;
  DexRows cells;
  std::uint8_t gridBuilt = 0;
  std::vector<float> rowFarDepth;   // least far depth of each row
  std::vector<float> rowNearDepth;  // greatest near depth of each row
  // Set by a grid build from the solids: rowNearDepth bounds the material
  // of each row, and the box (model coordinates) all of it, as long as only
  // cuts change the cells; cleared by whatever else fills or moves them.
  std::uint8_t materialBounded = 0;
  float materialLow[3] = {0, 0, 0}, materialHigh[3] = {0, 0, 0};
  std::vector<std::int32_t> toolFirstColumn, toolLastColumn;
  std::int32_t toolFirstRow = 0, toolLastRow = 0;
  std::vector<std::int32_t> rowFirstColumn, rowLastColumn;
  std::int32_t firstGridRow = 0, lastGridRow = 0;

  // Rectangles of cells: min column, max column, min row, max row.
  std::int16_t viewRect[4] = {0, 0, 0, 0};  // cells that may hold material
  std::int16_t dirtyRect[4] = {0, 0, 0, 0};
  std::int16_t savedDirtyRect[4] = {0, 0, 0, 0};
  std::int32_t sweepRect[4] = {0, 0, 0, 0};
  std::int32_t savedSweepRect[4] = {0, 0, 0, 0};

  // View placement (identity matrices at creation).
  float viewMatrix[16];
  float savedViewMatrix[16];
  float imageTransform[16];
  float drawingMatrix[16];
  float panX = 0, panY = 0, savedPanX = 0, savedPanY = 0;
  std::int32_t spareWords[2] = {0, 0};
  float viewScale = 1.0f;  // pixels per model unit

  // Display state.
  std::uint32_t viewFlags = 0;  // ViewFlag bits
  std::uint8_t spareByte = 0;
  std::int32_t zoomFactor = 1;
  std::int32_t zoomCentre[2] = {0, 0};  // column, row from the bottom
  std::int32_t zoomOrigin[2] = {0, 0};
  float tiltX = 0, tiltY = 0;  // degrees
  float light[3] = {0, 0, 1};
  ViewRotation lastRotation;
  std::int16_t renderMode = 0;
  std::int16_t displayWords[3] = {1, 2, 1};  // the first fits the setup view
  std::uint8_t axesShown = 1;
  std::uint8_t toolDrawn = 1;
  std::uint8_t toolShown = 0;
  std::uint8_t toggle = 0;
  std::uint8_t shadows = 0;  // runs the shadow test ScanTiltedView per pixel
  std::uint8_t flippedView = 0;
  std::uint8_t newWindow = 0;
  std::uint8_t pickRectangle = 0;
  std::uint8_t motionChangedNothing = 0;

  // The engine's tool image caches.
  float cachedToolPosition[3] = {0, 0, 0}, cachedToolAxis[3] = {0, 0, 0};
  float cachedTip[3] = {0, 0, 0}, cachedUnitAxis[3] = {0, 0, 0}, rawAxis[3] = {0, 0, 0};
  float stepPosition[3] = {0, 0, 0}, stepUnitAxis[3] = {0, 0, 0};
  float positionStep[3] = {0, 0, 0}, axisStep[3] = {0, 0, 0};
  double lastToolTip[3] = {0, 0, 0};
  // The cells the wire-frame tool drawn last covers (left, right, bottom,
  // top; rows from the bottom); empty when none is drawn.
  std::int32_t toolFrameCells[4] = {0, -1, 0, -1};
  float turningReference[3] = {0, 0, 0};  // frames of turning tool images

  std::int32_t drawingExtents[4] = {0, 0, 0, 0};
  std::vector<std::uint8_t> rowBuffer;      // one image row
  std::vector<std::uint8_t> playbackImage;  // image rows of a playback step
  double initialStockVolume = 0;
  std::int16_t pickMode = 0;
  std::int16_t rowCounter = 0;
  std::uint32_t viewWords[2] = {0, 0};  // carried unchanged by WIP and playback files

  ViewGraphicsContext();
};

// The cell of a column and row inside the grid (empty where its row keeps
// no cells).
inline const DexCell& GridCell(const ViewGraphicsContext* context, int column, int row) {
  return context->cells.At(column, row);
}
// The cell of a column and row inside the grid, to change its material;
// none where its row keeps no cells, as it then holds none.
inline DexCell* GridKeptCell(ViewGraphicsContext* context, int column, int row) {
  return context->cells.Kept(column, row);
}

// The chain of a cell; none outside the grid or before its cells are made.
inline const Dexblock* GridChain(const ViewGraphicsContext* context, int column, int row) {
  if (column < 0 || row < 0 || column >= context->gridWidth || row >= context->gridHeight) return nullptr;
  if (context->cells.Width() != context->gridWidth || row >= context->cells.Height()) return nullptr;
  return context->cells.At(column, row).First();
}

// The context that every drawing and matrix call works on. It is not
// cleared when a context is freed; callers make a context current before
// they draw.
extern ViewGraphicsContext* CurrentGraphicsContext;

// Makes the context current and gives its window the focus.
void MakeCurrentWindow(ViewGraphicsContext* context);

// Sets a new context up for a view's window as a view does on its first
// update: frame and client sizes, track limits from the display, view kind.
// Linking it on the engine's window list and choosing its standard view
// are the caller's.
void InitViewContext(ViewGraphicsContext* context, NcScreenWindow* window, int viewKind);

// Sizes the grid of a view for a client area, at most kMaxGridColumns by
// kMaxGridRows; empties the cells and resizes the per-row tables to match.
void SizeViewGrid(ViewGraphicsContext* context, int width, int height);
