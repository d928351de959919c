/*
 * Holds the pointer to the current drawing context and brings contexts into a usable state. The
 * constructor sets the matrices, InitViewContext takes the sizes from a window, and SizeViewGrid
 * prepares the cell grid, which InitViewContext leaves alone.
 */
#include "graphics/graphics_context.h"

#include <algorithm>
#include <cstring>

ViewGraphicsContext* CurrentGraphicsContext = nullptr;

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

// These arrays have no initializers in the struct. Of the stack only slot 0 is set, since top
// starts there.
ViewGraphicsContext::ViewGraphicsContext() {
  for (float* m : {viewMatrix, savedViewMatrix, imageTransform, drawingMatrix,
                   matrixStack.slots[0]})
    std::memcpy(m, kIdentity, sizeof kIdentity);
}

// Null is accepted and leaves no current context.
void MakeCurrentWindow(ViewGraphicsContext* context) {
  CurrentGraphicsContext = context;
  if (context != nullptr && context->window != nullptr) context->window->TakeFocus();
}

// The context must not be null. Without a window only the window and view kind are set. A client
// area of 1600 by 900 gives a bitmap of 1300 by 900.
void InitViewContext(ViewGraphicsContext* context, NcScreenWindow* window, int viewKind) {
  context->window = window;
  context->viewKind = viewKind;
  if (window == nullptr) return;
  context->frameWidth = window->FrameWidth();
  context->frameHeight = window->FrameHeight();
  // A window larger than the grid shows its image at the grid's size.
  context->bitmapWidth = std::min(window->ClientWidth(), kMaxGridColumns);
  context->bitmapHeight = std::min(window->ClientHeight(), kMaxGridRows);
  context->maxTrackWidth = window->DisplayWidth();
  context->maxTrackHeight = window->DisplayHeight();
}

unsigned char* const* ncDexChunkNodes = nullptr;

void SizeViewGrid(ViewGraphicsContext* context, int width, int height) {
  context->gridWidth = std::clamp(width, 0, kMaxGridColumns);
  context->gridHeight = std::clamp(height, 0, kMaxGridRows);
  context->cells.Reset(context->gridWidth, context->gridHeight);
  // The cells were just emptied, so neither flag may survive from the old grid.
  context->gridBuilt = 0;
  context->materialBounded = 0;
  const std::size_t rows = context->gridHeight + 1;
  for (auto* table : {&context->rowFarDepth, &context->rowNearDepth}) table->assign(rows, 0.0f);
  for (auto* table : {&context->toolFirstColumn, &context->toolLastColumn, &context->rowFirstColumn,
                      &context->rowLastColumn})
    table->assign(rows, 0);
}
