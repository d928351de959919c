// The verification view: the 3-D view of the verification document. It
// owns one graphics context from its first initial update, shows the
// engine's image of that context, turns mouse drags into the engine's
// pick, pan, zoom, rotate, selection and inspection tools by display mode
// and mouse mode, and carries the view commands of the verification menu.
// The first verification view made is the primary one.
#pragma once

#include <cstdint>
#include <memory>

#include "app/view_mouse_drag.h"
#include "platform/doc_template.h"

struct ViewGraphicsContext;
class ViewScreenWindow;

// Commands of the verification view.
enum VerifyViewCommand : int {
  kCmdRotateSolid = 32810,
  kCmdZoomImage = 32812,
  kCmdFit = 32813,
  kCmdCenter = 32814,
  kCmdShowAxes = 32815,
  kCmdShowTool = 32816,
  kCmdEnhance = 32817,
  kCmdSection = 32818,
  kCmdCompareWithDesign = 32819,
  kCmdResetView = 32821,
  kCmdRemoveChips = 32822,
  kCmdShadow = 32823,
  kCmdStandardFront = 32824,  // to 32833: Front, Back, Left, Right, Top, Bottom, Isometric 1 to 4
  kCmdStandardIso4 = 32833,
  kCmdSelectMode = 32834,
  kCmdOrientMode = 32835,
  kCmdWriteImageFile = 32839,
  kCmdMoveLightSource = 32843,
  kCmdZoomDown = 32844,
  kCmdZoomUp = 32845,
  kCmdZoomMode = 32848,
  kCmdTranslucent = 32849,
  kCmdShowToolAxes = 32902,
  kCmdFlipSolid = 32904,
  kCmdRemoveFixtures = 32911,
};

class KolbraneView : public PlatformView {
 public:
  enum MouseMode : std::int32_t { kSelect = 0, kOrient = 1, kZoom = 2 };
  enum InspectionTool : std::int32_t { kNoTool = 0, kRotateSolid = 1, kZoomImageTool = 2, kMoveLight = 3 };

  KolbraneView();
  ~KolbraneView() override;

  void OnInitialUpdate() override;
  void OnDraw() override;
  void OnMouse(ViewMouseEvent event, int x, int y) override;
  bool OnKeyDown(int keyCode) override;
  void OnSetFocus() override;
  void OnSize(int cx, int cy) override;

  ViewGraphicsContext* Context() const { return context_.get(); }
  bool IsPrimary() const { return primary_ != 0; }
  std::int32_t MouseModeNow() const { return mouseMode_; }
  std::int32_t Tool() const { return inspectionTool_; }
  std::int32_t StandardView() const { return standardView_; }
  bool Orthographic() const { return orthographic_ != 0; }
  // Where the drag that Zoom Up and Zoom Down simulate has got to.
  std::int32_t ZoomKeyDragY() const { return zoomKeyY_; }

  // Turns the view to the standard view of a command (Front to Isometric
  // 4), fits it to the solids and names it in the caption.
  bool ApplyStandardView(int command);
  int StandardViewCommand() const { return kCmdStandardFront + standardView_; }
  // Outside setup and playback: back to orient mode, the image shown again.
  void ResetToOrient();
  // Drops the context that the engine has unlinked and emptied; the window
  // stays for reuse.
  void ReleaseContext();
  // A fresh context of a client size, not on the window list, for a view a
  // WIP file restores: the old context is unlinked and freed and the frame
  // put at its place and sized to hold the new one.
  ViewGraphicsContext* MakeSizedContext(int left, int top, int width, int height);

 protected:
  QWidget* MakeWidget() override;

 private:
  void CreateContext();
  void RouteCommands();
  void RouteDisplayCommands();
  void RouteInspectionCommands();
  void PaintView();
  void SetCaption(unsigned stringId);
  void CallMouseTool(int button, int x, int y, int action);
  void SetupModeTool(int button, int x, int y, int action);
  void SimulationModeTool(int button, int x, int y, int action);
  void ZoomKey(int direction);
  void OnZoomCommand();
  void OnTranslucent();
  void OnEnhance();

  std::unique_ptr<ViewScreenWindow> screen_;
  std::unique_ptr<ViewGraphicsContext> context_;
  ViewMouseDrag drag_;
  std::int32_t standardView_ = 6;
  std::int32_t mouseMode_ = kOrient;
  std::int32_t zoomKeyY_ = 0;
  std::int32_t zoomKeyDirection_ = 0;
  std::int32_t inspectionTool_ = kNoTool;
  std::uint8_t translucentShown_ = 0;
  std::uint8_t enhanceShown_ = 0;
  std::int32_t axesShown_ = 1;
  std::int32_t titleNamesStandardView_ = 0;
  std::int32_t orthographic_ = 0;
  std::int32_t primary_ = 1;
};
