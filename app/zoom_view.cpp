/*
 * Runs the zoom window: the constructor routes the commands, OnInitialUpdate creates the graphics
 * context once and PrepareZoomWindow sizes and places the window for a zoom. Painting copies the
 * context's bitmap to the screen window. Mouse events pass through drag_ to CallMouseTool, which
 * picks the tool by button and by the inspection tool chosen in the menu. Until the context
 * exists, drawing and mouse tools do nothing.
 */
#include "app/zoom_view.h"

#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/verification_view.h"
#include "app/view_engine_calls.h"
#include "app/view_image_export.h"
#include "app/view_printing.h"
#include "app/view_screen_window.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/graphics_context.h"
#include "platform/desktop_services.h"
#include "platform/platform_message.h"
#include "verify/grid/flip_stock.h"
#include "verify/run/run_control.h"
#include "verify/view/view_images.h"

namespace {

constexpr int kZoomClientSize = 300;
constexpr int kBottomGap = 50;
constexpr const char* kZoomTitle = "Accurate Zoom View";
constexpr const char* kZoomCancelled = "Accurate zoom cancelled.";

}  // namespace

NcZoomView::NcZoomView() : screen_(std::make_unique<ViewScreenWindow>(*this)) { RouteCommands(); }

NcZoomView::~NcZoomView() {
  // Done in the destructor's body, while the screen window that the context was set up with still
  // exists.
  if (context_) DestroyWindowContext(context_.get());
}

QWidget* NcZoomView::MakeWidget() {
  auto* widget = new VerifyViewWidget(*this, *screen_);
  screen_->Attach(widget);
  return widget;
}

void NcZoomView::OnInitialUpdate() {
  // A repeated initial update keeps the context with its view and only readies the window again.
  if (!context_) CreateContext();
  if (Frame() != nullptr) Frame()->SetTitle(kZoomTitle);
  PrepareZoomWindow();
}

void NcZoomView::CreateContext() {
  // Sized before the context reads the window's size.
  if (Frame() != nullptr) Frame()->SetClientRect(0, 0, kZoomClientSize, kZoomClientSize);
  if (Widget() != nullptr) Widget()->resize(kZoomClientSize, kZoomClientSize);
  context_ = std::make_unique<ViewGraphicsContext>();
  ViewGraphicsContext* context = context_.get();
  InitViewContext(context, screen_.get(), 0);
  // These switches come after InitViewContext, so that its setup cannot override them.
  context->axesShown = 0;
  context->toolDrawn = 0;
  context->shadows = 0;
  MakeCurrentWindow(context);
  view_engine::SetStandardView('i', context);
  SetCutColorIndex(0);
}

void NcZoomView::PrepareZoomWindow() {
  ViewGraphicsContext* context = context_.get();
  if (context == nullptr) return;
  // Clears the translucent bit alone; the other view flags stay as they were.
  context->viewFlags &= ~static_cast<std::uint32_t>(kViewTranslucent);
  for (std::int16_t& word : context->displayWords) word = 0;
  fixedFrameWidth_ = fixedFrameHeight_ = kZoomClientSize;
  context->frameWidth = context->frameHeight = kZoomClientSize;
  NcMainFrame* main = MainFrame();
  if (Frame() != nullptr) {
    fixedFrameWidth_ = -1;  // free to take the new size
    Frame()->SetClientRect(0, 0, kZoomClientSize, kZoomClientSize);
    fixedFrameWidth_ = kZoomClientSize;
    // Read after the client area is set, so that the held size is the outer one, borders included,
    // around 300 by 300.
    heldFrame_[0] = Frame()->WindowWidth();
    heldFrame_[1] = Frame()->WindowHeight();
    // In a main frame with a client height of 800, a frame 330 high goes to 800 - 330 - 50 = 420.
    // In a low main frame the result is negative, and the max below keeps the window at the top
    // edge.
    const int y = main == nullptr ? 0 : main->ClientHeight() - Frame()->WindowHeight() - kBottomGap;
    Frame()->SetWindowRect(0, std::max(y, 0), Frame()->WindowWidth(), Frame()->WindowHeight());
  }
  // A bitmap from an earlier zoom is shown again; without one, SetupWindowDC has to make it.
  // OnDraw tests the same, as a paint may come while there is no bitmap.
  if (context->bitmap != nullptr)
    BlitWindow(context);
  else
    SetupWindowDC(context, false);
}

void NcZoomView::OnDraw() {
  if (!context_) return;
  if (context_->bitmap == nullptr) SetupWindowDC(context_.get(), false);
  BlitWindow(context_.get());
}

bool NcZoomView::OnKeyDown(int keyCode) {
  // Escape is taken only while the engine's continue flag is set; otherwise false reports the key
  // as not handled.
  if (keyCode != kVkEscape || !ncEngine.continueFlag) return false;
  PlatformBeep();
  SetStatusText(kZoomCancelled);
  InterruptProcessing();
  return true;
}

void NcZoomView::CallMouseTool(int button, int x, int y, int action) {
  ViewGraphicsContext* context = context_.get();
  // Checked here as well as in the menu, since a mouse event arrives whatever commands are
  // enabled.
  if (context == nullptr || InSetupMode() || InPlaybackMode()) return;
  // The comparison display stops only the right button's tools; the left button's tool still works
  // in it.
  if (button == kLeftButton) {
    view_engine::ViewMouseTool(context, x, y, action);
  } else if (button == kRightButton && !view_engine::ComparisonOn()) {
    if (inspectionTool_ == kRotateSolid)
      view_engine::RotateSolidImage(context, x, y, action);
    else
      view_engine::MoveLightSource(context, x, y, action);
  }
}

void NcZoomView::OnMouse(ViewMouseEvent event, int x, int y) {
  drag_.Handle(*this, event, x, y,
               [this](int button, int toolX, int toolY, int action) { CallMouseTool(button, toolX, toolY, action); });
}

void NcZoomView::RouteCommands() {
  CommandMap& commands = Commands();
  // The context is read inside the lambda because routing happens in the constructor, when
  // context_ is still null.
  commands.Add(kCmdWriteImageFile, [this] { WriteViewImageFile(context_.get()); });
  RouteImagePrintCommands(*this, [this] { return context_.get(); });
  commands.Add(kCmdFlipSolid, [this] { FlipStock(context_.get()); },
               [](CommandUi& ui) { ui.Enable(!InSetupMode() && !InPlaybackMode()); });
  commands.Add(kCmdResetView, [this] { view_engine::RefreshWindow(context_.get()); },
               [](CommandUi& ui) { ui.Enable(!InSetupMode()); });
  // Choosing the command moves nothing yet: it sets which tool the next right-button drag uses.
  // The radio mark shows the choice, and Move Light Source sets the same field, so one of the two
  // is in force.
  commands.Add(kCmdRotateSolid, [this] { inspectionTool_ = kRotateSolid; }, [this](CommandUi& ui) {
    ui.Enable(!InSetupMode() && !view_engine::ComparisonOn());
    ui.SetRadio(inspectionTool_ == kRotateSolid);
  });
  commands.Add(kCmdMoveLightSource, [this] { inspectionTool_ = kMoveLight; }, [this](CommandUi& ui) {
    ui.Enable(!InSetupMode() && !InPlaybackMode() && !view_engine::ComparisonOn());
    ui.SetRadio(inspectionTool_ == kMoveLight);
  });
  // The run commands wait while this view has the focus.
  for (const int command : {static_cast<int>(kCmdSetupMode), static_cast<int>(kCmdSimulateMode),
                            static_cast<int>(kCmdTurbo), static_cast<int>(kCmdStart), static_cast<int>(kCmdStop)})
    commands.AddUpdate(command, [](CommandUi& ui) { ui.Enable(false); });
}
