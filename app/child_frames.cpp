#include "app/child_frames.h"

#include "app/document_views.h"
#include "app/movie_view.h"
#include "app/playback_view.h"
#include "app/zoom_view.h"
#include "engine/engine_state.h"
#include "graphics/graphics_context.h"

namespace {

ViewGraphicsContext* VerifyContext(PlatformView* view) {
  auto* verify = dynamic_cast<KolbraneView*>(view);
  return verify == nullptr ? nullptr : verify->Context();
}

}  // namespace

void NcChildFrame::OnGetMinMaxInfo(FrameSizeLimits& limits) {
  // The zoom view's frame keeps the size that holds its fixed client area.
  if (const auto* zoom = dynamic_cast<const NcZoomView*>(ActiveView())) {
    if (zoom->FixedFrameWidth() == -1) return;
    limits.minWidth = limits.maxWidth = zoom->HeldFrameWidth();
    limits.minHeight = limits.maxHeight = zoom->HeldFrameHeight();
    return;
  }
  const ViewGraphicsContext* context = VerifyContext(ActiveView());
  if (context == nullptr || ncEngine.engineMode == kNcModeSetup) return;
  limits.minWidth = context->minTrackWidth;
  limits.minHeight = context->minTrackHeight;
  limits.maxWidth = context->maxTrackWidth;
  limits.maxHeight = context->maxTrackHeight;
}

void NcChildFrame::OnSize() {

  ViewGraphicsContext* context = VerifyContext(ActiveView());
  if (context == nullptr) return;
  context->frameWidth = WindowWidth();
  context->frameHeight = WindowHeight();
}

void NcPlayFrame::OnGetMinMaxInfo(FrameSizeLimits& limits) {
  if (const auto* movie = dynamic_cast<const GvMovieView*>(ActiveView())) {
    if (movie->Width() <= 0) return;
    limits.minWidth = limits.maxWidth = movie->Width();
    limits.minHeight = limits.maxHeight = movie->Height();
    return;
  }
  auto* play = dynamic_cast<NcPlayView*>(ActiveView());
  const ViewGraphicsContext* context = play == nullptr ? nullptr : play->Context();
  if (context == nullptr) return;
  limits.minWidth = context->minTrackWidth;
  limits.minHeight = context->minTrackHeight;
  limits.maxWidth = context->maxTrackWidth;
  limits.maxHeight = context->maxTrackHeight;
}

void NcPlayFrame::OnSize() {
  auto* play = dynamic_cast<NcPlayView*>(ActiveView());
  ViewGraphicsContext* context = play == nullptr ? nullptr : play->Context();
  if (context == nullptr) return;
  context->frameWidth = WindowWidth();
  context->frameHeight = WindowHeight();
}
