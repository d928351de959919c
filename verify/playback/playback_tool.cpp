// The recorded tool in the playback views, and the transfer of the replayed
// image rows to the views' bitmaps. The tool is drawn into the bitmap only,
// so the image rows under it restore what it covered.
#include <algorithm>
#include <cstring>

#include "engine/axis_frame.h"
#include "engine/engine_state.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "graphics/color_map.h"
#include "graphics/drawing_primitives.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_image.h"
#include "verify/playback/playback_file.h"
#include "verify/playback/playback_state.h"
#include "verify/view/view_images.h"

namespace {

// The shade is OR-ed into the low bits of a color index, so it must stay below 1 << slotShift or
// it would alter the slot.
constexpr int kToolShade = 1;
constexpr int kRapidToolShade = 2;

// Bounds are inclusive. A rectangle wholly outside comes out inverted rather than moved inside:
// columns 120 to 130 in a view 100 wide become 120 to 99, which EmptyRect catches.
NcCellRect ClipToWindow(const NcCellRect& rect, const ViewGraphicsContext* context) {
  return {std::max(rect[0], 0), std::min(rect[1], context->gridWidth - 1), std::max(rect[2], 0),
          std::min(rect[3], context->gridHeight - 1)};
}

bool EmptyRect(const NcCellRect& rect) { return rect[1] < rect[0] || rect[3] < rect[2]; }

// Null while currentTool is -1 or when the index lies past the tools held. The pointer goes into
// the vector, so it must not be kept across a change of that vector.
const NcPlaybackTool* CurrentPlaybackTool() {
  const int index = ncPlayback.currentTool;
  if (index < 0 || index >= static_cast<int>(ncPlayback.tools.size())) return nullptr;
  return &ncPlayback.tools[static_cast<std::size_t>(index)];
}

NcPlaybackWindow* FindWindow(const ViewGraphicsContext* context) {
  for (NcPlaybackWindow& window : ncPlayback.windows)
    if (window.context == context) return &window;
  return nullptr;
}

// The frame that places tool-local points at the replay position: the
// tool axis along local +y, the tip at the origin.
bool ToolFrame(float frame[16]) {
  const float* axis = ncPlayback.motion.axis;
  return BuildAxisFrame(true, axis[0], axis[1], axis[2], nullptr, frame);
}

// A tool-local point in a view's image: its column and row.
void ImagePoint(const ViewGraphicsContext* context, const float frame[16], const float local[3], float out[2]) {
  const float* tip = ncPlayback.motion.tip;
  float world[3];
  // The frame is stored by columns, so local y runs along frame[4] to frame[6], the tool axis. The
  // tip is added here because the frame is used for directions alone.
  for (int i = 0; i < 3; ++i) world[i] = tip[i] + local[0] * frame[i] + local[1] * frame[4 + i] + local[2] * frame[8 + i];
  const float* m = context->imageTransform;
  out[0] = m[0] * world[0] + m[4] * world[1] + m[8] * world[2] + m[12];
  out[1] = m[1] * world[0] + m[5] * world[1] + m[9] * world[2] + m[13];
  // A flipped view mirrors columns: 30 in a view 100 wide becomes 70. Drawing and extent both pass
  // through here, so they stay on the same side.
  if (context->flippedView) out[0] = static_cast<float>(context->gridWidth) - out[0];
}

void DrawPieces(const ViewGraphicsContext* context, const float frame[16], pslist* pieces) {
  for (pslist* piece = pieces; piece != nullptr; piece = piece->next)
    for (SolidFace* face = piece->solid; face != nullptr; face = face->next)
      ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
        // A use without a predecessor has no start point, so no line is drawn for it.
        if (use->previous == nullptr) return;
        float from[2], to[2];
        ImagePoint(context, frame, use->previous->vertex->point, from);
        ImagePoint(context, frame, use->vertex->point, to);
        Move3(from[0], from[1], 0.0f);
        Draw3(to[0], to[1], 0.0f);
      });
}

}  // namespace

// Each minimum starts far above its maximum, so the rectangle still counts as empty after a margin
// of one cell, and the first cell of the grid merged in replaces all four bounds.
NcCellRect EmptyCellRect() { return {2 * kMaxGridColumns, -kMaxGridColumns, 2 * kMaxGridRows, -kMaxGridRows}; }

void WidenCellRect(NcCellRect& rect, const NcCellRect& by) {
  // An inverted rectangle must not be merged: columns 120 to 99 would stretch 10 to 20 into 10 to
  // 99.
  if (EmptyRect(by)) return;
  rect = {std::min(rect[0], by[0]), std::max(rect[1], by[1]), std::min(rect[2], by[2]), std::max(rect[3], by[3])};
}

void CopyImageBlock(NcPlaybackWindow& window, const NcCellRect& rect) {
  ViewGraphicsContext* context = window.context;
  NcImage* bitmap = context->bitmap;
  const int pixelBytes = PlaybackPixelBytes();
  // The row arithmetic below relies on equal pixel sizes and on an image of exactly the grid's
  // size; when either differs, nothing is copied.
  if (bitmap == nullptr || bitmap->BitsPerPixel() != pixelBytes * 8) return;
  const std::size_t rowBytes = static_cast<std::size_t>(context->gridWidth) * pixelBytes;
  if (context->playbackImage.size() != rowBytes * context->gridHeight) return;
  NcCellRect r = ClipToWindow(rect, context);
  // The bitmap can be smaller than the grid, so the clip to the window alone would not keep the
  // writes inside it.
  r[1] = std::min(r[1], bitmap->Width() - 1);
  r[3] = std::min(r[3], bitmap->Height() - 1);
  if (EmptyRect(r)) return;
  // Both ends are included: columns 10 to 19 at 3 bytes a pixel copy 30 bytes from byte 30 of the
  // row.
  for (int row = r[2]; row <= r[3]; ++row)
    std::memcpy(bitmap->Row(row) + static_cast<std::size_t>(r[0]) * pixelBytes,
                context->playbackImage.data() + row * rowBytes + static_cast<std::size_t>(r[0]) * pixelBytes,
                static_cast<std::size_t>(r[1] - r[0] + 1) * pixelBytes);
}

void RepaintPlaybackWindow(NcPlaybackWindow& window, const NcCellRect& rect) {
  const NcCellRect r = ClipToWindow(rect, window.context);
  if (!EmptyRect(r)) BlitWindowRect(window.context, r[0], r[1], r[2], r[3]);
}

// Projects the eight corners of a box around the tool. The projection has no perspective divide,
// so the corners bound everything inside the box.
NcCellRect PlaybackToolExtent(const NcPlaybackWindow& window) {
  const ViewGraphicsContext* context = window.context;
  const NcPlaybackTool* tool = CurrentPlaybackTool();
  NcCellRect extent = EmptyCellRect();
  float frame[16];
  if (tool == nullptr || !context->toolShown || !ToolFrame(frame)) return extent;
  const bool holders = !ncEngine.holderHidden;
  // The first holder value serves as a half width and the second as a height; they count only
  // while the holder is drawn.
  const float halfWidth = holders ? std::max(tool->radius, tool->holderValues[0]) : tool->radius;
  float height = holders ? std::max(tool->height, tool->holderValues[1]) : tool->height;
  if (tool->formTool) height = -height;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the corner number choose x, y and z: corner 3 is +halfWidth, height,
    // -halfWidth.
    const float local[3] = {corner & 1 ? halfWidth : -halfWidth, corner & 2 ? height : 0.0f,
                            corner & 4 ? halfWidth : -halfWidth};
    float at[2];
    ImagePoint(context, frame, local, at);
    const NcCellRect cell{static_cast<int>(at[0]), static_cast<int>(at[0]), static_cast<int>(at[1]),
                          static_cast<int>(at[1])};
    WidenCellRect(extent, cell);
  }
  // One cell of margin for the lines drawn on the box's edge.
  return ClipToWindow({extent[0] - 1, extent[1] + 1, extent[2] - 1, extent[3] + 1}, context);
}

// An earlier drawing must be erased first, because its extent is overwritten here and its cells
// could no longer be restored.
void DrawPlaybackTool(ViewGraphicsContext* context) {
  NcPlaybackWindow* window = FindWindow(context);
  const NcPlaybackTool* tool = CurrentPlaybackTool();
  float frame[16];
  if (window == nullptr || tool == nullptr || !context->toolShown || !ToolFrame(frame)) return;
  const ColorMap& map = CurrentColorMap;
  const int shade = ncPlayback.motionState.rapid ? kRapidToolShade : kToolShade;
  MakeCurrentWindow(context);
  SetPenColor(map.Entry(static_cast<unsigned>(kFixedColorSlot << map.slotShift | shade)));
  DrawPieces(context, frame, tool->cutterSolids);
  if (!ncEngine.holderHidden) DrawPieces(context, frame, tool->holderSolids);
  // The extent is stored now because the replay position may have moved by the time the tool is
  // erased.
  window->toolExtent = PlaybackToolExtent(*window);
  window->toolDrawn = true;
}

// Only the bitmap is restored; adding the extent to the changed cells records that the screen
// still needs them. A second call does nothing.
void ErasePlaybackTool(NcPlaybackWindow& window) {
  if (!window.toolDrawn) return;
  CopyImageBlock(window, window.toolExtent);
  WidenCellRect(window.changed, window.toolExtent);
  window.toolDrawn = false;
}

void EraseAllPlaybackTools() {
  for (NcPlaybackWindow& window : ncPlayback.windows) ErasePlaybackTool(window);
}
