#include "app/print_layout.h"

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
