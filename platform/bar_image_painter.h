// Paints the vector images of a bar bitmap into pixmaps.
#pragma once

#include <QPalette>
#include <QPixmap>

#include "resources/bar_bitmaps.h"

// Image index of a bitmap at its size, on a transparent ground; an index
// the bitmap does not have gives an empty image of that size.
QPixmap PaintBarImage(const BarBitmap& bitmap, int index);
// The image of a button in the indeterminate state: embossed on a dither
// of the button face and highlight colours.
QPixmap IndeterminateImage(const QPixmap& image, const QPalette& palette);
