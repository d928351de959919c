// The main frame's accurate zoom window: opened, or brought back, for the
// engine's zoom of a selected area.
#include "app/app_message.h"
#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/verification_document.h"
#include "app/zoom_view.h"
#include "engine/host_services.h"
#include "graphics/message_box.h"
#include "resources/string_table.h"

// Null tells the caller there is no window to zoom into. A missing document or application is also
// reported to the user; a failed frame or a view of another type is not.
ViewGraphicsContext* NcMainFrame::OpenZoomView() {
  KolbraneApp* application = KolbraneApplication();
  if (currentDocument_ == nullptr || application == nullptr) {
    ShowAppMessage(LookupString(IDS_COMMAND_FAILED), kMbIconExclamation);
    return nullptr;
  }
  // An existing zoom view is reused: its frame, if it has one, is activated and the window
  // prepared again before the context is handed out.
  if (NcZoomView* zoom = currentDocument_->FindZoomView()) {
    if (zoom->Frame() != nullptr) zoom->Frame()->Activate();
    zoom->PrepareZoomWindow();
    return zoom->Context();
  }
  PlatformDocTemplate* zooms = application->Template(kZoomTemplate);
  PlatformChildFrame* frame = zooms->CreateNewFrame(*currentDocument_);
  if (frame == nullptr) return nullptr;
  zooms->InitialUpdateFrame(*frame, true);
  // Asked for after the initial update, so whatever the view sets up there is in place.
  auto* zoom = dynamic_cast<NcZoomView*>(frame->ActiveView());
  return zoom == nullptr ? nullptr : zoom->Context();
}

bool NcMainFrame::MainDocHasZoomView() const {
  return currentDocument_ != nullptr && currentDocument_->FindZoomView() != nullptr;
}
