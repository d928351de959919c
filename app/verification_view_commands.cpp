// The view commands of the verification view with their update rules by
// display mode: setup (1), playback (8) and simulation (any other mode).
#include "app/verification_view.h"

#include "app/command_rules.h"
#include "app/main_frame.h"
#include "app/view_engine_calls.h"
#include "app/view_image_export.h"
#include "app/view_printing.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/graphics_context.h"
#include "verify/grid/flip_stock.h"
#include "verify/pick/measure_tools.h"
#include "verify/run/run_control.h"
#include "verify/solids/solids_fit.h"
#include "verify/view/engine_windows.h"
#include "verify/view/remove_chips.h"
#include "verify/view/tool_display.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

namespace {

// A bit of viewFlags that has to be set for the Shadow command to redraw the image at once.
constexpr std::uint32_t kShadowedLight = 0x20;
constexpr std::uint32_t kLowByte = 0xFF;

bool Comparing() { return view_engine::ComparisonOn(); }

// Runs an engine drawing call in a wait cursor.
template <class Work>
void Waiting(Work work) {
  SetWaitCursor(true);
  work();
  SetWaitCursor(false);
}

}  // namespace

// Runs in the constructor, before there is a context. The handlers therefore read context_ when a
// command comes; a pointer taken here would be null, and one taken later would go stale when the
// context is replaced.
void KolbraneView::RouteCommands() {
  CommandMap& commands = Commands();
  commands.Add(kCmdWriteImageFile, [this] { WriteViewImageFile(context_.get()); });
  RouteImagePrintCommands(*this, [this] { return context_.get(); });
  const std::pair<int, MouseMode> modes[] = {{kCmdOrientMode, kOrient}, {kCmdSelectMode, kSelect}};
  // The mode is copied into both handlers, because the array is gone by the time they run.
  for (const auto& [command, mode] : modes) {
    commands.Add(command, [this, mode] { mouseMode_ = mode; }, [this, mode](CommandUi& ui) {
      EnableInSetup(ui);
      ui.SetRadio(mouseMode_ == mode);
    });
  }
  // In setup, zoom is one of three mouse modes and shows as a radio mark. In simulation it is a
  // switch of its own, checked only while the magnifier is open as well, so closing the magnifier
  // clears the mark even though mouseMode_ is still kZoom.
  commands.Add(kCmdZoomMode, [this] { OnZoomCommand(); }, [this](CommandUi& ui) {
    EnableOutsidePlayback(ui);
    if (InSetupMode()) {
      ui.SetRadio(mouseMode_ == kZoom);
      return;
    }
    const NcMainFrame* frame = MainFrame();
    ui.SetCheck(mouseMode_ == kZoom && frame != nullptr && frame->IsModelessDialogOpen(kMagnifierDialog) ? 1 : 0);
  });
  // Centring and fitting only change the view's placement; SetupWindowDC then makes the image that
  // shows it.
  commands.Add(kCmdCenter, [this] {
    view_engine::CenterWindowView(context_.get());
    SetupWindowDC(context_.get(), false);
  }, EnableInSetup);
  commands.Add(kCmdFit, [this] {
    SolidsBoundingBox(context_.get());
    SetupWindowDC(context_.get(), false);
  }, EnableInSetup);
  // Counts through the ids, so the ten standard view commands have to stay consecutive, from 32824
  // to 32833.
  for (int command = kCmdStandardFront; command <= kCmdStandardIso4; ++command) {
    commands.Add(command, [this, command] { ApplyStandardView(command); }, [this, command](CommandUi& ui) {
      EnableInSetup(ui);
      ui.SetRadio(StandardViewCommand() == command);
    });
  }
  commands.Add(kCmdZoomUp, [this] { ZoomKey(1); }, EnableInSetup);
  commands.Add(kCmdZoomDown, [this] { ZoomKey(2); }, EnableInSetup);
  RouteDisplayCommands();
  RouteInspectionCommands();
}

void KolbraneView::RouteDisplayCommands() {
  CommandMap& commands = Commands();
  // In zoom mode the existing image is just shown again. Otherwise RefreshWindow has it drawn
  // anew, upright, with the tilt angles cleared.
  commands.Add(kCmdResetView, [this] {
    if (mouseMode_ == kZoom)
      BlitWindow(context_.get());
    else
      view_engine::RefreshWindow(context_.get());
  }, EnableOutsideSetup);
  commands.Add(kCmdFlipSolid, [this] { FlipStock(context_.get()); }, EnableInSimulation);
  commands.Add(kCmdShadow, [this] {
    Waiting([this] {
      ViewGraphicsContext* context = context_.get();
      context->shadows = context->shadows ? 0 : 1;
      // The setting turns in any case, but without this light bit the present image is left as it
      // is.
      if ((context->viewFlags & kShadowedLight) != 0)
        DrawStockImage(context, false, false, context->toolDrawn != 0, 0, 0, 0, 0);
    });
  }, [this](CommandUi& ui) {
    EnableInSimulation(ui);
    // The update rules may run while the view has no context, hence the test here and in the rules
    // below.
    if (context_) ui.SetCheck(context_->shadows ? 1 : 0);
  });
  // The check mark follows the context's flags, not translucentShown_, so it tells what the engine
  // has set for the image.
  commands.Add(kCmdTranslucent, [this] { OnTranslucent(); }, [this](CommandUi& ui) {
    EnableInSimulation(ui);
    GreyWhileComparing(ui, Comparing());
    if (context_) ui.SetCheck((context_->viewFlags & kViewTranslucent) != 0 ? 1 : 0);
  });
  // Not greyed during a comparison, unlike Translucent: OnEnhance answers with a message instead.
  commands.Add(kCmdEnhance, [this] { OnEnhance(); }, [this](CommandUi& ui) {
    EnableInSimulation(ui);
    if (context_) ui.SetCheck((context_->viewFlags & kViewEnhanced) != 0 ? 1 : 0);
  });
  commands.Add(kCmdShowAxes, [this] {
    if (!context_) return;
    axesShown_ = axesShown_ ? 0 : 1;
    // In turbo only the view's axesShown_ turns. The context's own flag, which the check mark
    // reads, is set by ShowAxes together with the redraw.
    if (!ncEngine.turbo) view_engine::ShowAxes(context_.get(), axesShown_ != 0);
  }, [this](CommandUi& ui) {
    if (context_) ui.SetCheck(context_->axesShown ? 1 : 0);
  });
  commands.Add(kCmdShowTool, [this] {
    if (!context_) return;
    context_->toolDrawn = context_->toolDrawn ? 0 : 1;
    // The two flags are kept equal, as they are when a context is made. Outside simulation and in
    // turbo they are all that changes; otherwise the tool or the cutter is drawn and the blit
    // brings the result to the screen.
    context_->toolShown = context_->toolDrawn;
    if (!InSimulationMode() || ncEngine.turbo) return;
    if (context_->toolDrawn)
      DrawToolInWindow(context_.get());
    else
      DrawCutterInWindow(ncEngine.currentMotion, context_.get());
    BlitWindow(context_.get());
  }, [this](CommandUi& ui) {
    if (context_) ui.SetCheck(context_->toolDrawn ? 1 : 0);
  });
  commands.Add(kCmdShowToolAxes, [this] {
    if (!context_) return;
    context_->toggle = context_->toggle ? 0 : 1;
    view_engine::DrawSetupView(context_.get());
  }, [this](CommandUi& ui) {
    EnableInSetup(ui);
    if (context_) ui.SetCheck(context_->toggle ? 1 : 0);
  });
}

void KolbraneView::RouteInspectionCommands() {
  CommandMap& commands = Commands();
  commands.Add(kCmdCompareWithDesign, [] {
    // The comparison is one engine setting for all windows, so no view is captured. It is switched
    // before the run is stopped and before CompareWithDesign, which gets the same argument whether
    // the comparison goes on or off.
    view_engine::SetComparison(!Comparing());
    StopSimulationRun();
    Waiting([] { view_engine::CompareWithDesign(false); });
  }, [](CommandUi& ui) {
    EnableInSimulationAtRest(ui);
    ui.SetCheck(Comparing() ? 1 : 0);
  });
  commands.Add(kCmdRemoveChips, [this] {
    // The picked column and row belong to the window the pick was made in, so a pick made in
    // another view is refused.
    if (ncEngine.pickWindow != context_.get())
      ReportMessage("Please select the piece not to be removed in the desired window first");
    else if (IsGraphicsWindow(ncEngine.pickWindow))
      RemoveChips(ncEngine.pickWindow, ncMeasure.pickedColumn, ncMeasure.pickedRow);
  }, EnableInSimulationAtRest);
  commands.Add(kCmdRemoveFixtures, [this] { RemoveFixtures(context_.get()); }, EnableInSimulationAtRest);
  commands.Add(kCmdSection, [this] {
    // The section window is named before the dialog opens, so that the dialog starts with this
    // view.
    NcSetSectionWindow(context_.get());
    if (NcMainFrame* frame = MainFrame()) frame->ShowModelessDialog(0);
  }, EnableInSimulationAtRest);
  // These commands only choose the tool; the work is done by right-button drags in
  // SimulationModeTool. Rotate and zoom can be chosen in playback too, but CallMouseTool passes no
  // drags on there.
  const std::pair<int, InspectionTool> tools[] = {
      {kCmdRotateSolid, kRotateSolid}, {kCmdZoomImage, kZoomImageTool}, {kCmdMoveLightSource, kMoveLight}};
  for (const auto& [command, tool] : tools) {
    commands.Add(command, [this, tool] { inspectionTool_ = tool; }, [this, tool](CommandUi& ui) {
      if (tool == kMoveLight)
        EnableInSimulation(ui);
      else
        EnableOutsideSetup(ui);
      if (tool != kZoomImageTool) GreyWhileComparing(ui, Comparing());
      ui.SetRadio(inspectionTool_ == tool);
    });
  }
}

// In setup this only enters zoom mode, which the orient and select commands leave again. In
// simulation a second call leaves it, and goes to orient whatever the mode was before: select,
// zoom, zoom ends in orient.
void KolbraneView::OnZoomCommand() {
  if (InPlaybackMode()) return;
  if (InSetupMode()) {
    mouseMode_ = kZoom;
    return;
  }
  NcMainFrame* frame = MainFrame();
  if (mouseMode_ != kZoom) {
    mouseMode_ = kZoom;
    if (frame != nullptr) frame->ShowModelessDialog(kMagnifierDialog);
    return;
  }
  mouseMode_ = kOrient;
  if (frame != nullptr) frame->CloseModelessDialog(kMagnifierDialog);
  if (context_) BlitWindow(context_.get());
}

void KolbraneView::OnTranslucent() {
  if (!context_) return;
  translucentShown_ = translucentShown_ ? 0 : 1;
  // Only switching on is refused. The flag has been turned already, so it is put back before
  // returning.
  if (translucentShown_ && Comparing()) {
    ReportMessage("Sorry, Cannot convert a comparison display to translucent");
    translucentShown_ = 0;
    return;
  }
  // Only the low byte of the flags goes into the mask: 0x1A4 goes in as 0xA4, before the zoom bit
  // is cleared and the translucent bit set. That bit is set when switching off as well, since
  // ToggleViewFlag does the turning.
  const std::uint32_t low = context_->viewFlags & kLowByte;
  const std::uint32_t mask = (low & ~static_cast<std::uint32_t>(kViewZoomed)) | kViewTranslucent;
  Waiting([this, mask] { view_engine::ToggleViewFlag(context_.get(), mask); });
}

void KolbraneView::OnEnhance() {
  if (!context_) return;
  enhanceShown_ = enhanceShown_ ? 0 : 1;
  if (enhanceShown_ && Comparing()) {
    ReportMessage("Sorry, Cannot enhance a comparison display");
    enhanceShown_ = 0;
    return;
  }
  // Comes after the refusal, so that a refused request leaves the run going.
  StopSimulationRun();
  // Of the present flags only the moved light and translucency are carried over; the enhanced bit
  // names the one to toggle.
  const std::uint32_t mask = (context_->viewFlags & (kViewLightMoved | kViewTranslucent)) | kViewEnhanced;
  Waiting([this, mask] { view_engine::ToggleViewFlag(context_.get(), mask); });
}
