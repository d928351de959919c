/*
 * Keeps one engine graphics context for the view and passes the window's events on to the engine.
 * The first initial update makes the context, links it to the engine's windows and turns it to a
 * standard view; paint, size and focus events then work on it. Mouse events go through drag_ to
 * CallMouseTool, which picks a tool by display mode, mouse mode and button. The context is absent
 * before the first update and after ReleaseContext. The engine holds its pointer too, so
 * NcForgetWindow has to come before the context is freed.
 */
#include "app/verification_view.h"

#include <algorithm>

#include "app/main_frame.h"
#include "app/verification_document.h"
#include "app/view_engine_calls.h"
#include "app/view_screen_window.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "platform/platform_message.h"
#include "resources/string_table.h"
#include "verify/solids/selected_solids.h"
#include "verify/solids/solids_fit.h"
#include "verify/view/engine_windows.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

namespace {

constexpr int kIsometric1 = 6;
constexpr int kStandardViewCount = 10;
constexpr int kLastOrthographicView = 5;
// Indexed by standardView_, so the letters stand in the order of the commands from
// kCmdStandardFront on: command 32826 gives index 2 and the letter 'l'.
constexpr char kStandardViewLetters[kStandardViewCount + 1] = "fblrtuijkm";

}  // namespace

// The screen window asks for the image through the lambda each time, so it follows a replaced
// context and gets null while there is none.
KolbraneView::KolbraneView()
    : screen_(std::make_unique<ViewScreenWindow>(
          *this, [this]() -> const NcImage* { return context_ ? context_->bitmap : nullptr; })) {
  RouteCommands();
}

KolbraneView::~KolbraneView() {
  if (!context_) return;
  NcForgetWindow(context_.get());
  DestroyWindowContext(context_.get());
}

QWidget* KolbraneView::MakeWidget() {
  auto* widget = new VerifyViewWidget(*this, *screen_);
  screen_->Attach(widget);
  return widget;
}

// The count takes in this view, so 1 means that it is the first. primary_ has to be set before
// CreateContext, which hands it to the engine. The caption relies on the view names having
// consecutive string ids in the order of the commands.
void KolbraneView::OnInitialUpdate() {
  const auto* document = dynamic_cast<KolbraneDoc*>(Document());
  primary_ = document != nullptr && document->CountVerifyViews() == 1;
  if (!context_) CreateContext();
  SetCaption(IDS_GRAPHICS_VIEW_FRONT + static_cast<unsigned>(standardView_));
  titleNamesStandardView_ = 1;
}

void KolbraneView::CreateContext() {
  context_ = std::make_unique<ViewGraphicsContext>();
  ViewGraphicsContext* context = context_.get();
  axesShown_ = 1;
  InitViewContext(context, screen_.get(), primary_);
  // Tool > Show starts on: the engine draws the tool where it is shown.
  context->toolShown = context->toolDrawn;
  // The primary view keeps each motion's changed cells for the accurate
  // zoom's selection.
  context->pickRectangle = static_cast<std::uint8_t>(primary_);
  NcLinkViewWindow(context);
  MakeCurrentWindow(context);
  view_engine::SetStandardView(kStandardViewLetters[kIsometric1], context);
  SetCutColorIndex(0);
}

void KolbraneView::SetCaption(unsigned stringId) {
  if (Frame() != nullptr) Frame()->SetTitle(std::string(LookupString(stringId)));
}

// A command outside the ten standard views falls back to isometric 1. Indexes 0 to 5 count as
// orthographic, 6 to 9 do not. With a context the order is turn, fit, draw: the fit depends on the
// new direction, and the image on both. Without one, only the view's own state and the caption
// change.
bool KolbraneView::ApplyStandardView(int command) {
  standardView_ = command - kCmdStandardFront;
  if (standardView_ < 0 || standardView_ >= kStandardViewCount) standardView_ = kIsometric1;
  orthographic_ = standardView_ <= kLastOrthographicView ? 1 : 0;
  if (context_) {
    view_engine::SetStandardView(kStandardViewLetters[standardView_], context_.get());
    SolidsBoundingBox(context_.get());
    SetupWindowDC(context_.get(), false);
  }
  SetCaption(IDS_GRAPHICS_VIEW_FRONT + static_cast<unsigned>(standardView_));
  titleNamesStandardView_ = 1;
  return true;
}

void KolbraneView::ResetToOrient() {
  if (InSetupMode() || InPlaybackMode()) return;
  mouseMode_ = kOrient;
  BlitWindow(context_.get());
}

// Unlike the destructor, this does not call DestroyWindowContext, because the engine has already
// emptied the context; reset() frees the structure that is left.
void KolbraneView::ReleaseContext() {
  if (!context_) return;
  NcForgetWindow(context_.get());
  context_.reset();
  Invalidate();
}

// The view keeps ownership of the returned context, so the pointer is good only until the next
// call here, ReleaseContext or the destructor.
ViewGraphicsContext* KolbraneView::MakeSizedContext(int left, int top, int width, int height) {
  if (context_) {
    NcForgetWindow(context_.get());
    DestroyWindowContext(context_.get());
  }
  if (PlatformChildFrame* frame = Frame()) {
    // The frame is larger than the client area by its borders, which are measured on the present
    // window. With a frame 420 wide around a client of 400, a wanted width of 600 makes the frame
    // 620.
    const int borderWidth = frame->WindowWidth() - ClientWidth();
    const int borderHeight = frame->WindowHeight() - ClientHeight();
    frame->SetWindowRect(left, top, width + borderWidth, height + borderHeight);
    frame->Activate();
  }
  // The view takes its new size before its image is made, so that a later
  // paint finds the image and the grid at the client's size.
  if (NcMainFrame* frame = MainFrame()) frame->DrainWindowMessages();
  context_ = std::make_unique<ViewGraphicsContext>();
  InitViewContext(context_.get(), screen_.get(), primary_);
  context_->toolShown = context_->toolDrawn;
  SetupWindowDC(context_.get(), false);
  return context_.get();
}

void KolbraneView::PaintView() {
  if (!context_) return;
  if (context_->bitmap == nullptr) SetupWindowDC(context_.get(), false);
  BlitWindow(context_.get());
}

void KolbraneView::OnDraw() { PaintView(); }

void KolbraneView::OnSetFocus() {
  if (NcMainFrame* frame = MainFrame()) frame->OnVerifyViewActivated();
  // During a run the engine's focus window stays as it is, though the main frame is still told of
  // the activation.
  if (context_ && !ncEngine.running) {
    NcSetFocusWindow(context_.get());
  }
  Invalidate();
}

// A width or height below 2, as when a window is minimised, leaves the image alone.
void KolbraneView::OnSize(int cx, int cy) {
  // In simulation and playback the image keeps its size.
  if (InSetupMode() && context_ && cx >= 2 && cy >= 2) view_engine::RefreshWindowDC(context_.get());
}

// False leaves the key unhandled. The key is tested first, so that RequireSelection is called for
// Delete alone.
bool KolbraneView::OnKeyDown(int keyCode) {
  if (keyCode != kVkDelete || !view_engine::RequireSelection(false)) return false;
  DeleteSelectedSolids();
  RedrawAllWindows();
  return true;
}

void KolbraneView::OnMouse(ViewMouseEvent event, int x, int y) {
  drag_.Handle(*this, event, x, y,
               [this](int button, int toolX, int toolY, int action) { CallMouseTool(button, toolX, toolY, action); });
}

// The tools below use the context unchecked and rely on the test here. Playback takes no mouse
// tools at all.
void KolbraneView::CallMouseTool(int button, int x, int y, int action) {
  if (!context_ || InPlaybackMode()) return;
  if (InSetupMode())
    SetupModeTool(button, x, y, action);
  else
    SimulationModeTool(button, x, y, action);
}

void KolbraneView::SetupModeTool(int button, int x, int y, int action) {
  ViewGraphicsContext* context = context_.get();
  const bool left = button == kLeftButton;
  switch (mouseMode_) {
    case kSelect:
      left ? view_engine::PickSolids(context, x, y, action) : view_engine::RubberBandSelect(context, x, y, action);
      break;
    case kOrient:
      if (left) {
        view_engine::DragPanWindow(context, x, y, action);
        break;
      }
      // The press alone drops the standard view's name from the caption, once, until another
      // standard view is applied. The orthographic mark goes only on a move, so a plain click
      // keeps it.
      if (action == kPress && titleNamesStandardView_) {
        SetCaption(IDS_GRAPHICS_VIEW);
        titleNamesStandardView_ = 0;
      }
      if (action == kMove) orthographic_ = 0;
      view_engine::TrackballRotate(context, x, y, action);
      break;
    case kZoom:
      left ? view_engine::DragZoomWindow(context, x, y, action) : view_engine::BoxZoomWindow(context, x, y, action);
      break;
    default:
      break;
  }
}

// Zoom mode takes both buttons. In the other mouse modes the left button goes to the engine's
// mouse tool, and the right one to the inspection tool, which rests while the comparison is shown.
void KolbraneView::SimulationModeTool(int button, int x, int y, int action) {
  ViewGraphicsContext* context = context_.get();
  if (mouseMode_ == kZoom) {
    if (action == kPress || (action == kRelease && button == kRightButton)) BlitWindow(context);
    // The magnifier is there before the zoom box ends, so that it shows
    // the box.
    if (button == kLeftButton && action == kRelease && MainFrame() != nullptr)
      MainFrame()->ShowModelessDialog(kMagnifierDialog);
    // The path selection draws on the changed cells that CreateContext has only the primary view
    // keep, so in other views the right button draws a zoom box too.
    if (button == kLeftButton || !primary_)
      view_engine::ImageZoomBox(context, x, y, action);
    else
      view_engine::SelectZoomPath(context, x, y, action);
    return;
  }
  if (button == kLeftButton) {
    view_engine::ViewMouseTool(context, x, y, action);
    return;
  }
  if (view_engine::ComparisonOn()) return;
  switch (inspectionTool_) {
    case kRotateSolid: view_engine::RotateSolidImage(context, x, y, action); break;
    case kZoomImageTool: view_engine::SelectZoomPath(context, x, y, action); break;
    case kMoveLight: view_engine::MoveLightSource(context, x, y, action); break;
    default: break;
  }
}

// Plays a vertical drag from the middle of the view. A press is sent only when the direction
// changes; repeats carry on as moves. In a client 600 high, Up presses at 300 and moves to 295,
// then 290; a Down after that presses at 300 again and moves to 305.
void KolbraneView::ZoomKey(int direction) {
  constexpr int kStep = 5;
  if (!context_) return;
  if (zoomKeyDirection_ != direction) {
    zoomKeyY_ = ClientHeight() / 2;
    view_engine::DragZoomWindow(context_.get(), 0, zoomKeyY_, kPress);
    zoomKeyDirection_ = direction;
  }
  zoomKeyY_ += direction == 1 ? -kStep : kStep;
  view_engine::DragZoomWindow(context_.get(), 0, zoomKeyY_, kMove);
}
