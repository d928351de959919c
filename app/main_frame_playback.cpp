// The main frame's playback views: the playback document's views reused
// or made for the windows of a playback file, as the engine's reader asks.
#include <vector>

#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/playback_view.h"
#include "verify/playback/playback_state.h"

void NcMainFrame::PreparePlayViewReuse() {
  KolbraneApp* application = KolbraneApplication();
  if (playbackDocument_ == nullptr && application != nullptr)
    application->Template(kPlaybackTemplate)->OpenDocumentFile("", false);
  viewsToReuse_ = playbackDocument_ == nullptr ? 0 : playbackDocument_->CountPlayViews();
  if (playbackDocument_ != nullptr) playbackDocument_->SetTitle(ncPlayback.path);
  nextViewToReuse_ = 0;
}

ViewGraphicsContext* NcMainFrame::OpenSizedPlayView(int left, int top, int width, int height) {
  KolbraneApp* application = KolbraneApplication();
  if (playbackDocument_ == nullptr || application == nullptr) return nullptr;
  // Views of the document are reused in their order, then new ones made.
  int seen = 0;
  for (PlatformView* view : playbackDocument_->Views()) {
    auto* play = dynamic_cast<NcPlayView*>(view);
    if (play == nullptr || play->Frame() == nullptr || seen++ < nextViewToReuse_) continue;
    if (nextViewToReuse_ >= viewsToReuse_) break;
    ++nextViewToReuse_;
    play->Frame()->SetClientRect(left, top, width, height);
    play->Frame()->Show();
    play->Frame()->Activate();
    return play->CreateContext();
  }
  PlatformDocTemplate* playbacks = application->Template(kPlaybackTemplate);
  PlatformChildFrame* frame = playbacks->CreateNewFrame(*playbackDocument_);
  if (frame == nullptr) return nullptr;
  frame->SetClientRect(left, top, width, height);
  playbacks->InitialUpdateFrame(*frame, true);
  auto* play = dynamic_cast<NcPlayView*>(frame->ActiveView());
  return play == nullptr ? nullptr : play->Context();
}

void NcMainFrame::CloseEmptyPlayViews() {
  if (playbackDocument_ == nullptr) return;
  for (PlatformView* view : std::vector<PlatformView*>(playbackDocument_->Views())) {
    auto* play = dynamic_cast<NcPlayView*>(view);
    if (play != nullptr && play->Context() == nullptr && play->Frame() != nullptr) play->Frame()->Destroy();
  }
}

void NcMainFrame::ReleasePlayViewContext(ViewGraphicsContext* context) {
  if (playbackDocument_ == nullptr) return;
  for (PlatformView* view : playbackDocument_->Views())
    if (auto* play = dynamic_cast<NcPlayView*>(view); play != nullptr && play->Context() == context)
      play->ReleaseContext();
}
