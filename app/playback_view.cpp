/*
 * Ties the playback windows to the replay state in ncPlayback and to the main frame. The document
 * registers itself with the main frame and closes the playback when it goes. Each view owns a
 * graphics context that shows its picture through the view's screen window; the display commands
 * flip a flag in that context and blit the window again.
 */
#include "app/playback_view.h"

#include <algorithm>

#include "app/main_frame.h"
#include "app/view_image_export.h"
#include "app/view_printing.h"
#include "app/view_screen_window.h"
#include "app/verification_view.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/playback/playback_file.h"
#include "verify/playback/playback_state.h"
#include "verify/view/view_images.h"

NcPlayDoc::NcPlayDoc() {
  if (NcMainFrame* frame = MainFrame()) frame->SetPlaybackDocument(this);
}

NcPlayDoc::~NcPlayDoc() {
  ClosePlayback();
  DeletePlaybackWindows();
  NcMainFrame* frame = MainFrame();
  // Another playback document may have registered since; its entry must not be cleared.
  if (frame != nullptr && frame->PlaybackDocument() == this) frame->SetPlaybackDocument(nullptr);
}

int NcPlayDoc::CountPlayViews() const {
  // The cast gives null for views of other types, which counts as false.
  return static_cast<int>(std::count_if(Views().begin(), Views().end(),
                                        [](PlatformView* view) { return dynamic_cast<NcPlayView*>(view); }));
}

NcPlayView::NcPlayView() : screen_(std::make_unique<ViewScreenWindow>(*this)) { RouteCommands(); }

NcPlayView::~NcPlayView() {
  // Without a context, never made or already released, there is nothing to undo.
  if (!context_) return;
  // A window closed while its document stays: the replay forgets it.
  std::erase_if(ncPlayback.windows, [this](const NcPlaybackWindow& w) { return w.context == context_.get(); });
  // Called after the replay's entries are gone, so none of them points to a destroyed context; the
  // object itself is freed with context_ after this body.
  DestroyWindowContext(context_.get());
}

QWidget* NcPlayView::MakeWidget() {
  auto* widget = new VerifyViewWidget(*this, *screen_);
  screen_->Attach(widget);
  return widget;
}

void NcPlayView::OnInitialUpdate() {
  // A context that already exists is kept, since making another would free it under those still
  // holding its pointer.
  if (!context_) CreateContext();
  if (Frame() != nullptr) Frame()->SetTitle(std::string(LookupString(IDS_PLAYBACK_VIEW_TITLE)));
}

ViewGraphicsContext* NcPlayView::CreateContext() {
  context_ = std::make_unique<ViewGraphicsContext>();
  ViewGraphicsContext* context = context_.get();
  InitViewContext(context, screen_.get(), 0);
  // Set after InitViewContext, so that its starting values cannot override them.
  context->axesShown = 1;
  context->toolDrawn = 1;
  context->toolShown = 1;
  context->shadows = 0;
  SetCutColorIndex(0);
  return context;
}

void NcPlayView::ReleaseContext() { context_.reset(); }

void NcPlayView::OnDraw() {
  if (context_ && context_->bitmap != nullptr) BlitWindow(context_.get());
}

void NcPlayView::OnSetFocus() {
  if (NcMainFrame* frame = MainFrame()) frame->OnPlayViewActivated();
  Invalidate();
}

void NcPlayView::OnShowTool() {
  ViewGraphicsContext* context = context_.get();
  if (context == nullptr) return;
  context->toolShown = !context->toolShown;
  if (context->toolShown) {
    DrawPlaybackTool(context);
  } else {
    // Erasing works on the replay's window entry and not on the context, so the list is searched
    // for the entries of this one.
    for (NcPlaybackWindow& window : ncPlayback.windows)
      if (window.context == context) ErasePlaybackTool(window);
  }
  BlitWindow(context);
}

void NcPlayView::RouteCommands() {
  Commands().Add(kCmdWriteImageFile, [this] { WriteViewImageFile(context_.get()); });
  // A function is passed instead of the pointer: the constructor routes the commands before the
  // context exists, and it may be replaced later.
  RouteImagePrintCommands(*this, [this] { return context_.get(); });
  Commands().Add(kCmdShowTool, [this] { OnShowTool(); }, [this](CommandUi& ui) {
    if (context_) ui.SetCheck(context_->toolShown ? 1 : 0);
  });
  Commands().Add(kCmdShowAxes, [this] {
    if (!context_) return;
    context_->axesShown = !context_->axesShown;
    BlitWindow(context_.get());
  }, [this](CommandUi& ui) {
    if (context_) ui.SetCheck(context_->axesShown ? 1 : 0);
  });
}
