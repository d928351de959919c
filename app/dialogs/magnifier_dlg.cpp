#include "app/dialogs/magnifier_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "engine/messages.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_image.h"
#include "graphics/screen_window.h"
#include "resources/string_table.h"
#include "verify/view/magnifier_lens.h"
#include "verify/view/view_drawing.h"

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 240;
constexpr int kScrollScale = 100;  // scroll positions per unit of factor

// The current verification view, when it is one.
ViewGraphicsContext* LensView() {
  ViewGraphicsContext* view = CurrentGraphicsContext;
  return view != nullptr && IsGraphicsWindow(view) ? view : nullptr;
}

}  // namespace

// The picture control as the lens routines see a screen window: what is
// shown on it becomes the control's pixels.
class MagnifierPicture : public NcScreenWindow {
 public:
  explicit MagnifierPicture(MagnifierDlg& dialog) : dialog_(dialog) {}

  int ClientWidth() const override { return dialog_.PictureWidth(MagnifierDlg::kPictureId); }
  int ClientHeight() const override { return dialog_.PictureHeight(MagnifierDlg::kPictureId); }
  int FrameWidth() const override { return ClientWidth(); }
  int FrameHeight() const override { return ClientHeight(); }
  int DisplayWidth() const override { return ClientWidth(); }
  int DisplayHeight() const override { return ClientHeight(); }
  void TakeFocus() override {}
  void ShowImage(const NcImage& image, std::span<const std::uint32_t> palette, int left, int top, int width,
                 int height) override {
    width = std::min(width, image.Width() - left);
    height = std::min(height, image.Height() - top);
    if (left < 0 || top < 0 || width <= 0 || height <= 0) return;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const bool indexed = image.BitsPerPixel() == 8;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = image.Row(image.Height() - 1 - (top + y));
      for (int x = 0; x < width; ++x) {
        std::uint32_t bgr;  // 0x00BBGGRR
        if (indexed) {
          const std::uint8_t index = row[left + x];
          bgr = index < palette.size() ? palette[index] : 0;
        } else {
          const std::uint8_t* p = row + 3 * static_cast<std::size_t>(left + x);
          bgr = p[2] | (p[1] << 8) | (static_cast<std::uint32_t>(p[0]) << 16);
        }
        pixels[static_cast<std::size_t>(y) * width + x] =
            ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
      }
    }
    dialog_.SetPicturePixels(MagnifierDlg::kPictureId, width, height, std::move(pixels));
    // A zoom box may have chosen the factor of what is shown.
    dialog_.ShowLensFactor();
  }
  void DrawWhiteLine(int, int, int, int) override {}
  void InvertRect(int, int, int, int) override {}

 private:
  MagnifierDlg& dialog_;
};

MagnifierDlg::MagnifierDlg()
    : PlatformDialog({NcText(IDS_ZOOM_VIEW_CAPTION),
                      {Row({ScrollBar(kScrollBarId, 24), Edit(kFactorId, 4)}),
                       Picture(kPictureId, kPictureWidth, kPictureHeight),
                       Row({Label({}, 0, 0), Button(kCloseId, "Close", kStyleDefault)})}}),
      picture_(std::make_unique<MagnifierPicture>(*this)) {
  On(kFactorId, ControlEvent::kChanged, [this] { OnFactorTyped(); });
  On(kScrollBarId, ControlEvent::kScrolled, [this] { OnScroll(); });
}

MagnifierDlg::~MagnifierDlg() {
  if (ncMagnifier.picture == picture_.get()) ncMagnifier.picture = nullptr;
}

bool MagnifierDlg::OnInitDialog() {
  SetScrollRange(kScrollBarId, kNcLeastMagnification * kScrollScale, kNcMostMagnification * kScrollScale);
  SetScrollPos(kScrollBarId, ncMagnifier.factor * kScrollScale);
  SetItemText(kFactorId, std::to_string(ncMagnifier.factor));
  ncMagnifier.picture = picture_.get();
  ClearPicture();
  SetLensSize(ncMagnifier.factor);
  CentreLensInView(LensView());
  return true;
}

void MagnifierDlg::ShowLensFactor() {
  const std::string text = std::to_string(ncMagnifier.factor);
  if (ItemText(kFactorId) == text) return;
  SetScrollPos(kScrollBarId, ncMagnifier.factor * kScrollScale);
  SetItemText(kFactorId, text);
}

void MagnifierDlg::ClearPicture() { SetPicturePixels(kPictureId, 0, 0, {}); }

void MagnifierDlg::ApplyFactor(int factor, bool frameShown) {
  SetScrollPos(kScrollBarId, factor * kScrollScale);
  SetItemText(kFactorId, std::to_string(factor));
  ViewGraphicsContext* view = LensView();
  if (frameShown && view != nullptr) LensFrame(view);
  SetLensSize(factor);
  if (frameShown && view != nullptr) LensFrame(view);
  if (view != nullptr) LensPaint(view);
}

void MagnifierDlg::OnFactorTyped() {
  const int factor = std::clamp(std::atoi(ItemText(kFactorId).c_str()), kNcLeastMagnification, kNcMostMagnification);
  if (factor != ncMagnifier.factor) ApplyFactor(factor, false);
  else if (ItemText(kFactorId) != std::to_string(factor) && !ItemText(kFactorId).empty())
    SetItemText(kFactorId, std::to_string(factor));
}

void MagnifierDlg::OnScroll() {
  const int position = ScrollPos(kScrollBarId);
  int factor = ncMagnifier.factor;
  switch (LastScrollMove(kScrollBarId)) {
    case kScrollLineLeft: factor = std::max(position - 15, kNcLeastMagnification * kScrollScale) / kScrollScale; break;
    case kScrollLineRight: factor = std::min(position + 115, kNcMostMagnification * kScrollScale) / kScrollScale; break;
    case kScrollThumb: factor = LastScrollThumb(kScrollBarId) / kScrollScale; break;
    default: return;
  }
  ApplyFactor(std::clamp(factor, kNcLeastMagnification, kNcMostMagnification), ncMagnifier.tracking);
}

void MagnifierDlg::OnOK() {
  if (NcMainFrame* frame = MainFrame()) frame->CloseModelessDialog(kMagnifierDialog);
}

void MagnifierDlg::OnCancel() { OnOK(); }
