// The magnifier's lens over a view: a frame the left button drags across
// the image, and the image under it stretched into the magnifier's
// picture. The frame is drawn by inverting the window's pixels, so drawing
// it twice removes it.
#pragma once

class NcScreenWindow;
struct ViewGraphicsContext;

inline constexpr int kNcLeastMagnification = 1;
inline constexpr int kNcMostMagnification = 32;

struct NcMagnifier {
  NcScreenWindow* picture = nullptr;  // none while the magnifier is closed
  int pictureWidth = 0, pictureHeight = 0;
  int lensWidth = 0, lensHeight = 0;
  int factor = 4;
  int centreX = 0, centreY = 0;  // window pixels, rows from the top
  int pressX = 0, pressY = 0;
  bool tracking = false;
};

extern NcMagnifier ncMagnifier;

// Takes the picture's size and the factor (brought into 1..32) and sizes
// the lens: the picture over the factor, plus one.
void SetLensSize(int factor);
// The lens rectangle of the view (left, top; rows from the top), wholly
// inside the image whatever the centre.
void LensRect(const ViewGraphicsContext* view, int* left, int* top);
// Inverts the lens outline, one pixel outside the lens, on the view's
// window.
void LensFrame(ViewGraphicsContext* view);
// Shows the image under the lens in the picture, each pixel magnified
// factor times.
void LensPaint(ViewGraphicsContext* view);
// Centres the lens on the middle of the view's image and paints it.
void CentreLensInView(ViewGraphicsContext* view);
// The largest factor that shows the box (window pixels, rows from the
// top) whole in the picture, the lens centred on it, painted. Nothing
// while the magnifier is closed.
void ShowBoxInLens(ViewGraphicsContext* view, int left, int top, int width, int height);
// The lens drag (kNcMouseDown, Move, Up; rows from the top).
void MagnifierDrag(ViewGraphicsContext* view, int x, int y, int action);
