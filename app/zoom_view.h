// The accurate zoom view: a small window of fixed size on the verification
// document into whose own grid the engine simulates the program again at a
// finer scale, for the area the user selected. It offers a few inspection
// commands, writes its image, and lets Escape cancel the computation.
#pragma once

#include <cstdint>
#include <memory>

#include "app/view_mouse_drag.h"
#include "platform/doc_template.h"

struct ViewGraphicsContext;
class ViewScreenWindow;

class NcZoomView : public PlatformView {
 public:
  enum InspectionTool : std::int32_t { kRotateSolid = 1, kMoveLight = 2 };

  NcZoomView();
  ~NcZoomView() override;

  void OnInitialUpdate() override;
  void OnDraw() override;
  void OnMouse(ViewMouseEvent event, int x, int y) override;
  bool OnKeyDown(int keyCode) override;

  ViewGraphicsContext* Context() const { return context_.get(); }
  std::int32_t Tool() const { return inspectionTool_; }
  // The size the frame is held to; -1 while there is none.
  int FixedFrameWidth() const { return fixedFrameWidth_; }
  int FixedFrameHeight() const { return fixedFrameHeight_; }
  // The outer size of the frame around the fixed client area.
  int HeldFrameWidth() const { return heldFrame_[0]; }
  int HeldFrameHeight() const { return heldFrame_[1]; }
  // Readies the window for a new zoom: an empty solid map, the view at its
  // fixed size near the bottom left of the main frame, painted.
  void PrepareZoomWindow();

 protected:
  QWidget* MakeWidget() override;

 private:
  void CreateContext();
  void RouteCommands();
  void CallMouseTool(int button, int x, int y, int action);

  std::unique_ptr<ViewScreenWindow> screen_;
  std::unique_ptr<ViewGraphicsContext> context_;
  ViewMouseDrag drag_;
  std::int32_t inspectionTool_ = kRotateSolid;
  std::int32_t fixedFrameWidth_ = -1;
  std::int32_t fixedFrameHeight_ = -1;
  int heldFrame_[2] = {0, 0};
};
