#include "app/child_frames.h"

#include "app/document_views.h"
#include "engine/engine_state.h"
#include "graphics/graphics_context.h"

namespace {

ViewGraphicsContext* VerifyContext(PlatformView* view) {
  auto* verify = dynamic_cast<KolbraneView*>(view);
  return verify == nullptr ? nullptr : verify->Context();
}

}  // namespace

void NcChildFrame::OnGetMinMaxInfo(FrameSizeLimits& limits) {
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
