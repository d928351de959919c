// The verification view windows of a WIP file: the views the document has
// are reused in order, further ones opened through the verification
// template, each sized to the client area the file stored.
#include <vector>

#include "app/document_templates.h"
#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/verification_document.h"
#include "app/verification_view.h"

namespace {

std::vector<KolbraneView*> VerifyViews(const KolbraneDoc* document) {
  std::vector<KolbraneView*> views;
  if (document == nullptr) return views;
  for (PlatformView* view : document->Views())
    if (auto* verifyView = dynamic_cast<KolbraneView*>(view)) views.push_back(verifyView);
  return views;
}

// A new frame with a verification view for the document; none when the
// template could not make one.
KolbraneView* NewVerifyView(KolbraneDoc& document) {
  KolbraneApp* application = KolbraneApplication();
  if (application == nullptr) return nullptr;
  PlatformDocTemplate* views = application->Template(kVerifyTemplate);
  PlatformChildFrame* frame = views->CreateNewFrame(document);
  if (frame == nullptr) return nullptr;
  views->InitialUpdateFrame(*frame, true);
  return dynamic_cast<KolbraneView*>(frame->ActiveView());
}

}  // namespace

void NcMainFrame::PrepareVerifyViewReuse() {
  nextViewToReuse_ = 0;
  viewsToReuse_ = 0;
  if (currentDocument_ == nullptr) return;
  viewsToReuse_ = static_cast<int>(VerifyViews(currentDocument_).size());
  if (viewsToReuse_ == 0 && NewVerifyView(*currentDocument_) != nullptr) viewsToReuse_ = 1;
}

ViewGraphicsContext* NcMainFrame::OpenSizedVerifyView(int left, int top, int width, int height) {
  if (currentDocument_ == nullptr) return nullptr;
  const std::vector<KolbraneView*> views = VerifyViews(currentDocument_);
  KolbraneView* view = nullptr;
  if (nextViewToReuse_ < viewsToReuse_ && nextViewToReuse_ < static_cast<int>(views.size()))
    view = views[static_cast<std::size_t>(nextViewToReuse_++)];
  else
    view = NewVerifyView(*currentDocument_);
  return view == nullptr ? nullptr : view->MakeSizedContext(left, top, width, height);
}

void NcMainFrame::CloseUnusedVerifyViews() {
  std::vector<KolbraneView*> views = VerifyViews(currentDocument_);
  std::size_t open = views.size();
  for (KolbraneView* view : views) {
    if (open <= 1) break;
    if (view->Context() != nullptr || view->Frame() == nullptr) continue;
    view->Frame()->Destroy();
    --open;
  }
}
