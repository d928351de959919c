#include "app/print_layout.h"

#include <algorithm>

PrintedPageLayout LayOutPrintedPage(const PrintRect& printable, int textHeight, bool hasHeader, bool hasFooter) {
  const int gap = textHeight / 4;
  PrintedPageLayout layout;
  layout.body = printable;
  if (hasHeader) {
    layout.headerY = printable.top;
    layout.headerLineY = printable.top + textHeight + gap;
    layout.body.top = layout.headerLineY + gap;
  }
  if (hasFooter) {
    layout.footerY = printable.bottom - textHeight;
    layout.footerLineY = layout.footerY - gap;
    layout.body.bottom = printable.bottom - (textHeight + 2 * gap);
  }
  return layout;
}

PrintedImageSize SizeOfPrintedImage(int pageWidth, int imageWidth, int imageHeight, int dotsPerInchX,
                                    int dotsPerInchY) {
  if (imageWidth <= 0 || imageHeight <= 0 || dotsPerInchX <= 0) return {0, 0};
  const double height = static_cast<double>(pageWidth) * imageHeight / imageWidth * dotsPerInchY / dotsPerInchX;
  return {pageWidth, static_cast<int>(height)};
}

PrintRect PrintedPictureRect(const PrintScaling& scaling, const PrintRect& body, int imageWidth, int imageHeight,
                             int dotsPerInchX, int dotsPerInchY) {
  const int bodyWidth = std::max(body.right - body.left, 0), bodyHeight = std::max(body.bottom - body.top, 0);
  const auto from = [&body](int width, int height) {
    return PrintRect{body.left, body.top, body.left + width, body.top + height};
  };
  if (scaling.mode == kPrintStretchToPage) return from(bodyWidth, bodyHeight);
  if (scaling.mode == kPrintScaled) return from(scaling.xFactor * imageWidth, scaling.yFactor * imageHeight);
  const PrintedImageSize fill = SizeOfPrintedImage(bodyWidth, imageWidth, imageHeight, dotsPerInchX, dotsPerInchY);
  if (fill.height <= bodyHeight) return from(fill.width, fill.height);
  // Too tall for the body: its height decides, at the same proportions.
  const PrintedImageSize turned =
      SizeOfPrintedImage(bodyHeight, imageHeight, imageWidth, dotsPerInchY, dotsPerInchX);
  return from(turned.height, turned.width);
}
