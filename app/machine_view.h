// The machine view: the machine tool of the machine document, rendered by
// the modeller's software renderers into images of the view's own and
// copied to the window. It carries the camera and the ways to move it
// (standard views, pan and zoom window with the left button, orbit with
// the right button, zoom up and down, one-step reset), the display mode
// (wireframe, flat or smooth shaded), the axis triad, writing the picture
// to a bitmap file, printing it, and recording every frame to a movie.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "app/print_layout.h"
#include "foundation/vector3.h"
#include "modeller/camera.h"
#include "modeller/color.h"
#include "modeller/frame_image.h"
#include "modeller/view_transform.h"
#include "platform/doc_template.h"

class NcImage;
class NcMachineDoc;
class QPainter;

// Commands of the machine view besides those it shares with the
// verification view.
enum MachineViewCommand : int {
  kCmdMachineWireframe = 32921,
  kCmdMachineFlatShaded = 32922,
  kCmdMachineSmoothShaded = 32923,
  kCmdMachineViewSpare = 32926,
};

// The machine view's display modes, which only it carries.
inline bool IsMachineDisplayCommand(int command) {
  return command >= kCmdMachineWireframe && command <= kCmdMachineSmoothShaded;
}

// The pixel rectangle of a zoom window dragged between two points, rows
// counted from the top of a window of height h, given back as its lower
// left and upper right corners with rows counted from the bottom.
void ZoomWindowCorners(int x0, int y0, int x1, int y1, int h, Vector3& lowerLeft, Vector3& upperRight);

class NcMachineView : public PlatformView, public ImageWindow {
 public:
  enum DisplayMode : std::int32_t { kWireframe = 0, kFlatShaded = 1, kSmoothShaded = 2 };
  // Neither side of a window may be larger for the images to follow it.
  static constexpr int kLargestSide = 1300;

  NcMachineView();
  ~NcMachineView() override;

  void OnInitialUpdate() override;
  void OnDraw() override;
  void OnMouse(ViewMouseEvent event, int x, int y) override;
  void OnSize(int cx, int cy) override;
  void ShowImage(const BitmapDescription& description, const std::vector<std::uint8_t>& pixels) override;

  // Renders the document's machine and shows it; while recording, the
  // frame goes to the document's movie.
  void Render();
  // Shows the last rendered image again without rendering.
  virtual void Redisplay();
  void ApplyStandardView(int code);
  void ReapplyStandardView() { ApplyStandardView(lastStandardView_); }
  void SetDisplayMode(std::int32_t mode);
  // The picture to the window painting it.
  void Paint(QPainter& painter);

  std::int32_t GetDisplayMode() const { return displayMode_; }
  bool ZoomMode() const { return zoomMode_ != 0; }
  bool ShowsAxes() const { return showAxes_ != 0; }
  bool IsRecording() const { return recording_ != 0; }
  std::int32_t LastStandardView() const { return lastStandardView_; }
  const Camera& GetCamera() const { return camera_; }
  // How the last confirmed print dialog scaled the picture on the page.
  const PrintScaling& GetPrintScaling() const { return printScaling_; }
  // The image of the display mode: the frame image in wireframe, the
  // depth image when shaded; null before the first update.
  const FrameImage* DisplayedImage() const;
  // The last picture copied to the window.
  const QImage& Shown() const { return shown_; }

 protected:
  QWidget* MakeWidget() override;

 private:
  NcMachineDoc* MachineDocument() const;
  bool CanDraw() const;
  void HeadLight();
  void FitToMachine();
  void RenderWireframe(float axisLength);
  void RenderShaded(float axisLength);
  // False, with the message shown, when the rows cannot be made.
  bool MakeClearRows(int width, int height);

  void RouteCommands();
  void RouteCameraCommands();
  // The picture of the display mode as an image of the graphics layer.
  std::unique_ptr<NcImage> CaptureImage() const;
  void OnWriteImage();
  void OnRecord();
  void OnPrint(bool preview);

  void OnLeftDown(int x, int y);
  void OnLeftMove(int x, int y);
  void OnLeftUp(int x, int y);
  void OnRightDown(int x, int y);
  void OnRightUp(int x, int y);
  void MoveRubberBand(int x, int y);
  void SetArrowhead();
  void EndDrag();
  void PaintRubberBand(QPainter& painter) const;

  Vector3 downPoint_;
  Vector3 upPoint_;
  std::uint8_t zoomMode_ = 0;
  std::int32_t displayMode_ = kWireframe;
  ViewTransform viewTransform_;
  Camera camera_;
  std::unique_ptr<FrameImage> frameImage_;
  std::unique_ptr<ZBufferImage> depthImage_;
  std::uint8_t smoothLines_ = 0;
  std::uint8_t needsFit_ = 1;
  std::vector<Color> clearColours_;
  std::vector<std::uint32_t> clearDepths_;
  std::int16_t bitDepth_ = 8;
  std::uint8_t showAxes_ = 0;
  Vector3 headLight_;
  std::uint8_t rightDrag_ = 0;
  std::uint8_t leftDrag_ = 0;
  std::int32_t lastStandardView_ = Camera::kFront;
  std::int32_t anchor_[2] = {0, 0};
  std::int32_t current_[2] = {0, 0};
  std::int32_t head1_[2] = {0, 0};
  std::int32_t head2_[2] = {0, 0};
  bool arrowhead_ = false;
  std::int32_t clientWidth_ = 0;
  std::int32_t clientHeight_ = 0;
  PrintScaling printScaling_;
  std::int32_t recording_ = 0;
  QImage shown_;
};
