/*
 * Draws the document's machine into an off-screen image and shows that image in a Qt widget.
 * Wireframe goes to a plain frame image, and the other display modes to an image with a depth
 * buffer. Render does the drawing: it refits the camera if asked, aims the light, draws, and
 * passes the picture to the movie when recording. Painting only copies the last picture held in
 * shown_, so it needs no new rendering. OnInitialUpdate must create the images before a size can
 * take effect, and OnSize keeps the images and the clearing rows at the same width.
 */
#include "app/machine_view.h"

#include <cmath>
#include <new>

#include <QPainter>

#include "app/app_message.h"
#include "app/machine_document.h"
#include "app/machine_view_image.h"
#include "app/view_screen_window.h"
#include "engine/host_services.h"
#include "graphics/message_box.h"
#include "modeller/graphics_settings.h"
#include "modeller/polygon_renderer.h"
#include "modeller/renderer.h"
#include "platform/view_widget.h"

namespace {

constexpr int kFirstImageSide = 10;
constexpr int kFirstFrameSide = 400;
const Color kClearColour{233, 233, 233, 255};
constexpr std::uint32_t kFarthestDepth = 2147483647u;
const Color kWhite{255, 255, 255, 255};

class MachineViewWidget : public PlatformViewWidget {
 public:
  explicit MachineViewWidget(NcMachineView& view) : PlatformViewWidget(view), view_(view) {
    // Tells Qt not to erase the background first, so Paint has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    view_.Paint(painter);
  }

 private:
  NcMachineView& view_;
};

// Each part is 1 / sqrt(3), about 0.577, which makes the length 1.
Vector3 UnitDiagonal() {
  const float third = 1.0f / std::sqrt(3.0f);
  return Vector3(third, third, third);
}

}  // namespace

NcMachineView::NcMachineView() { RouteCommands(); }

NcMachineView::~NcMachineView() = default;

QWidget* NcMachineView::MakeWidget() { return new MachineViewWidget(*this); }

NcMachineDoc* NcMachineView::MachineDocument() const { return dynamic_cast<NcMachineDoc*>(Document()); }

// Null until OnInitialUpdate has made the images.
const FrameImage* NcMachineView::DisplayedImage() const {
  if (displayMode_ == kWireframe) return frameImage_.get();
  return depthImage_.get();
}

// The images start at 10 by 10 and get their real size from the OnSize call at the end. That call
// is needed because any earlier OnSize returns while frameImage_ is null. Without a frame they
// stay small until a later resize.
void NcMachineView::OnInitialUpdate() {
  bitDepth_ = GraphicsMode;
  headLight_ = UnitDiagonal();
  frameImage_ = std::make_unique<FrameImage>(kFirstImageSide, kFirstImageSide, this);
  depthImage_ = std::make_unique<ZBufferImage>(kFirstImageSide, kFirstImageSide, this);
  if (Frame() == nullptr) return;
  Frame()->SetWindowRect(Frame()->X(), Frame()->Y(), kFirstFrameSide, kFirstFrameSide);
  Frame()->SetTitle("Machine View");
  OnSize(ClientWidth(), ClientHeight());
}

// A pending refit also blocks the copy, since the stored image would show the machine from an
// outdated camera.
bool NcMachineView::CanDraw() const {
  const NcMachineDoc* document = MachineDocument();
  return document != nullptr && document->HasMachine() && needsFit_ == 0 && !document->RefitRequested() &&
         DisplayedImage() != nullptr;
}

void NcMachineView::OnDraw() { Redisplay(); }

void NcMachineView::Redisplay() {
  if (CanDraw()) DisplayedImage()->Blit();
}

void NcMachineView::ShowImage(const BitmapDescription& description, const std::vector<std::uint8_t>& pixels) {
  const std::unique_ptr<NcImage> image = ImageOfPixels(description, pixels);
  // When no image can be made, the last picture stays on screen.
  if (image == nullptr) return;
  const std::vector<std::uint32_t> palette = MachinePaletteEntries();
  // Keeps the picture for Paint, which runs later when Qt handles the repaint that Invalidate asks
  // for.
  shown_ = ImageRect(*image, palette, 0, 0, image->Width(), image->Height());
  Invalidate();
}

void NcMachineView::Paint(QPainter& painter) {
  // The fill covers what the picture leaves free, for instance before the first picture exists.
  // The rubber band is painted last so that it lies on top.
  painter.fillRect(painter.viewport(), QColor(kClearColour.red, kClearColour.green, kClearColour.blue));
  if (!shown_.isNull()) painter.drawImage(0, 0, shown_);
  PaintRubberBand(painter);
}

void NcMachineView::OnSize(int cx, int cy) {
  // The limits are tested before the sizes are narrowed to 16 bits below.
  if (cx < 1 || cy < 1 || cx > kLargestSide || cy > kLargestSide) return;
  // Both images are made together, so testing one is enough. The rows come first: if they cannot
  // be made, the images are not resized.
  if (frameImage_ == nullptr || !MakeClearRows(cx, cy)) return;
  frameImage_->Resize(static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy));
  depthImage_->Resize(static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy));
  camera_.Invalidate();
  Render();
}

bool NcMachineView::MakeClearRows(int width, int height) {
  // One row serves every line of the image, so only the width matters. Going from 400 by 300 to
  // 400 by 500 keeps the rows; going to 500 wide builds new ones with 500 entries.
  if (width != clientWidth_ || clearColours_.empty()) {
    clearColours_.clear();
    clearDepths_.clear();
    try {
      clearColours_.assign(static_cast<std::size_t>(width), kClearColour);
      clearDepths_.assign(static_cast<std::size_t>(width), kFarthestDepth);
    } catch (const std::bad_alloc&) {
      // The images keep their old size rather than be drawn without rows.
      clearColours_.clear();
      clearDepths_.clear();
      // A width of 0 and empty rows make Render stop before drawing until a later resize succeeds.
      clientWidth_ = 0;
      ShowAppMessage("Fatal Error: Insufficient memory to render graphics. Please reduce window size / switch "
                     "to a lower resolution / increase memory", kMbIconStop);
      return false;
    }
  }
  clientWidth_ = width;
  clientHeight_ = height;
  return true;
}

void NcMachineView::HeadLight() {
  NcMachineDoc* document = MachineDocument();
  if (document == nullptr) return;
  // Depends on the camera as it stands, so it has to be called after each change of view.
  camera_.GetHeadlightDirection(headLight_, document->Centre());
}

// Needs a document, which Render has checked before it calls. The camera is fitted first, then
// turned to the last standard view, and the head light follows the final camera. The document's
// own refit request is left standing, because other views may still have to answer it.
void NcMachineView::FitToMachine() {
  NcMachineDoc* document = MachineDocument();
  BoundedModelList& models = document->Models();
  float x = 0.0f, y = 0.0f, z = 0.0f;
  models.GetCenter(x, y, z);
  camera_.FitModels(document->ViewUp(), document->ViewFront(), models.extent);
  camera_.SetStandardView(lastStandardView_, models.extent);
  HeadLight();
  needsFit_ = 0;
  viewTransform_.Reset();
}

void NcMachineView::ApplyStandardView(int code) {
  NcMachineDoc* document = MachineDocument();
  if (document == nullptr) return;
  // Remembered so that a later refit returns to this view.
  lastStandardView_ = code;
  BoundedModelList& models = document->Models();
  float x = 0.0f, y = 0.0f, z = 0.0f;
  models.GetCenter(x, y, z);
  camera_.SetStandardView(code, models.extent);
  HeadLight();
  viewTransform_.Reset();
  Render();
}

void NcMachineView::SetDisplayMode(std::int32_t mode) {
  displayMode_ = mode;
  Render();
}

void NcMachineView::Render() {
  NcMachineDoc* document = MachineDocument();
  if (document == nullptr || !document->HasMachine() || frameImage_ == nullptr) return;
  // Comes before the size test, so a view without a usable size still takes its part in a refit.
  if (needsFit_ != 0 || document->RefitRequested()) FitToMachine();
  if (clientWidth_ <= 0 || clientHeight_ <= 0 || clearColours_.empty()) return;
  // A model size of 200 gives axes 50 long.
  const float axisLength = document->Models().size / 4.0f;
  // All views share the document's one light, so each aims it along its own head light before
  // drawing.
  document->Light().Set(kWhite, headLight_);
  viewTransform_.SetCamera(&camera_);
  viewTransform_.SetScale(1.0f, 0);
  viewTransform_.SetViewportSize(static_cast<std::uint16_t>(clientWidth_),
                                 static_cast<std::uint16_t>(clientHeight_));
  if (displayMode_ == kWireframe)
    RenderWireframe(axisLength);
  else
    RenderShaded(axisLength);
  // Runs after drawing, so the movie receives the finished picture of whichever image is in use.
  if (recording_ != 0) document->AddMovieFrame(*DisplayedImage());
}

void NcMachineView::RenderWireframe(float axisLength) {
  frameImage_->Clear(clearColours_.data());
  Renderer lines;
  lines.SetViewTransform(&viewTransform_);
  lines.SetImage(frameImage_.get());
  lines.SetModels(&MachineDocument()->Models().models);
  // Lines are drawn without a depth test, so edges at the back stay visible.
  lines.SetDepthBuffering(0);
  lines.bitDepth = static_cast<std::uint8_t>(bitDepth_);
  lines.SetSmoothShading(smoothLines_);
  lines.EnableSubpixelLines();
  lines.Render();
  if (showAxes_ != 0) lines.DrawAxes(Vector3(0.0f, 0.0f, 0.0f), axisLength);
  // Presented after the axes, so that they are part of the picture.
  frameImage_->Present();
}

void NcMachineView::RenderShaded(float axisLength) {
  NcMachineDoc* document = MachineDocument();
  depthImage_->Clear(clearColours_.data());
  // Depths must be reset along with the colours, or the previous picture's depths would hide parts
  // of the new one.
  depthImage_->ClearDepth(clearDepths_.data());
  PolygonRenderer polygons;
  polygons.SetViewTransform(&viewTransform_);
  // The same image takes both the colours and the depths.
  polygons.SetImage(depthImage_.get());
  polygons.SetDepthImage(depthImage_.get());
  polygons.SetModels(&document->Models().models);
  polygons.SetLights(&document->Lights());
  polygons.SetDepthBuffering(1);
  polygons.bitDepth = static_cast<std::uint8_t>(bitDepth_);
  // The view's display mode is passed as the mode to force, together with the flag on the next
  // line.
  polygons.forcedRenderMode = displayMode_;
  polygons.forceMode = 1;
  polygons.backFaceCulling = 1;
  polygons.Render();
  if (showAxes_ != 0) {
    Renderer lines;
    lines.SetViewTransform(&viewTransform_);
    lines.SetImage(depthImage_.get());
    // Uses the depths the polygons have just left, so the machine hides the parts of the axes that
    // lie behind it.
    lines.SetDepthImage(depthImage_.get());
    lines.SetModels(&document->Models().models);
    lines.SetDepthBuffering(1);
    lines.bitDepth = static_cast<std::uint8_t>(bitDepth_);
    lines.SetSmoothShading(smoothLines_);
    lines.EnableSubpixelLines();
    lines.DrawAxes(Vector3(0.0f, 0.0f, 0.0f), axisLength);
  }
  depthImage_->Present();
}
