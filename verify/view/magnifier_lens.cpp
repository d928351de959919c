/*
 * Keeps the state of the one lens and links it to two windows: the frame is inverted on the view's
 * window, and the pixels under it go magnified to the picture. SetLensSize has to run before a
 * frame or a paint, since both use the lens size it stores. During a drag the frame must be
 * inverted again at its old place before the centre changes.
 */
#include "verify/view/magnifier_lens.h"

#include <algorithm>

#include "graphics/graphics_context.h"
#include "graphics/pixel_image.h"
#include "graphics/screen_window.h"
#include "verify/view/image_stretch.h"
#include "verify/view/rubber_band.h"

NcMagnifier ncMagnifier;

namespace {

bool HasImage(const ViewGraphicsContext* view) {
  return view != nullptr && view->bitmap != nullptr && view->window != nullptr;
}

}  // namespace

void SetLensSize(int factor) {
  NcMagnifier& m = ncMagnifier;
  m.factor = std::clamp(factor, kNcLeastMagnification, kNcMostMagnification);
  if (m.picture != nullptr) {
    m.pictureWidth = m.picture->ClientWidth();
    m.pictureHeight = m.picture->ClientHeight();
  }
  // The extra pixel covers the remainder: a picture 250 wide at factor 4 gets a lens of 63, which
  // fills 252.
  m.lensWidth = m.pictureWidth / m.factor + 1;
  m.lensHeight = m.pictureHeight / m.factor + 1;
}

void LensRect(const ViewGraphicsContext* view, int* left, int* top) {
  const NcMagnifier& m = ncMagnifier;
  // The upper limit is applied first and zero last, so a lens larger than the image starts at 0.
  // In an image 400 wide, a lens of 63 centred on 390 starts at 337.
  const int width = view->bitmap->Width(), height = view->bitmap->Height();
  *left = std::max(std::min(m.centreX - m.lensWidth / 2, width - m.lensWidth), 0);
  *top = std::max(std::min(m.centreY - m.lensHeight / 2, height - m.lensHeight), 0);
}

void LensFrame(ViewGraphicsContext* view) {
  if (!HasImage(view)) return;
  int left, top;
  LensRect(view, &left, &top);
  const int width = std::min(ncMagnifier.lensWidth, view->bitmap->Width()) + 2;
  const int height = std::min(ncMagnifier.lensHeight, view->bitmap->Height()) + 2;
  --left, --top;
  NcScreenWindow& screen = *view->window;
  screen.InvertRect(left, top, width, 1);
  screen.InvertRect(left, top + height - 1, width, 1);
  // The sides leave out the corners, which a second inversion would turn back.
  screen.InvertRect(left, top + 1, 1, height - 2);
  screen.InvertRect(left + width - 1, top + 1, 1, height - 2);
}

void LensPaint(ViewGraphicsContext* view) {
  if (!HasImage(view) || ncMagnifier.picture == nullptr) return;
  int left, top;
  LensRect(view, &left, &top);
  const NcMagnifier& m = ncMagnifier;
  ShowMagnifiedRect(*view->bitmap, left, top, m.lensWidth, m.lensHeight, m.factor, *m.picture);
}

void CentreLensInView(ViewGraphicsContext* view) {
  if (!HasImage(view)) return;
  ncMagnifier.centreX = view->bitmap->Width() / 2;
  ncMagnifier.centreY = view->bitmap->Height() / 2;
  LensPaint(view);
}

void ShowBoxInLens(ViewGraphicsContext* view, int left, int top, int width, int height) {
  NcMagnifier& m = ncMagnifier;
  if (!HasImage(view) || m.picture == nullptr || width < 1 || height < 1) return;
  // The smaller ratio lets both directions fit: a box of 50 by 25 in a picture of 250 by 250 gives
  // 5, not 10. A box larger than the picture gives 0, which is raised to 1.
  SetLensSize(std::min(m.picture->ClientWidth() / width, m.picture->ClientHeight() / height));
  m.centreX = left + width / 2;
  m.centreY = top + height / 2;
  LensPaint(view);
}

void MagnifierDrag(ViewGraphicsContext* view, int x, int y, int action) {
  if (!HasImage(view)) return;
  NcMagnifier& m = ncMagnifier;
  x = std::clamp(x, 0, view->bitmap->Width() - 1);
  y = std::clamp(y, 0, view->bitmap->Height() - 1);
  if (action == kNcMouseDown) {
    m.centreX = x, m.centreY = y;
    LensFrame(view);
    LensPaint(view);
    m.pressX = x, m.pressY = y;
    m.tracking = true;
  } else if (action == kNcMouseMove) {
    if ((x == m.pressX && y == m.pressY) || !m.tracking) return;
    // Removes the old frame while the centre still holds its place.
    LensFrame(view);
    m.centreX = x, m.centreY = y;
    LensFrame(view);
    LensPaint(view);
  } else if (action == kNcMouseUp && m.tracking) {
    LensFrame(view);
    m.tracking = false;
  }
}
