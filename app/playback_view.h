// The windows of a playback file: the playback document and one playback
// view per recorded window. The engine copies the recorded image blocks
// into the views' contexts and draws the recorded tool; while a playback
// view has the focus the engine is in playback mode.
#pragma once

#include <memory>

#include "platform/doc_template.h"

struct ViewGraphicsContext;
class ViewScreenWindow;

class NcPlayDoc : public PlatformDocument {
 public:
  NcPlayDoc();
  // Ends the replay, closes the playback file and frees every playback
  // window of the engine.
  ~NcPlayDoc() override;

  int CountPlayViews() const;
};

class NcPlayView : public PlatformView {
 public:
  NcPlayView();
  ~NcPlayView() override;

  void OnInitialUpdate() override;
  void OnDraw() override;
  void OnSetFocus() override;

  ViewGraphicsContext* Context() const { return context_.get(); }
  // A new context for the view's window, every time; the engine links it
  // on its playback window list and frees the earlier one first.
  ViewGraphicsContext* CreateContext();
  // The engine has unlinked and emptied the context: it goes.
  void ReleaseContext();

 protected:
  QWidget* MakeWidget() override;

 private:
  void RouteCommands();
  void OnShowTool();

  std::unique_ptr<ViewScreenWindow> screen_;
  std::unique_ptr<ViewGraphicsContext> context_;
};
