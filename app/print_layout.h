// Where a printed page puts its header, its footer, the lines under and
// over them and the body between; and the size a view's image takes on the
// page. Rows grow downward.
#pragma once

struct PrintRect {
  int left, top, right, bottom;
};

struct PrintedPageLayout {
  int headerY = 0;     // the header's top, when there is one
  int headerLineY = 0;
  int footerY = 0;     // the footer's top, when there is one
  int footerLineY = 0;
  PrintRect body{};
};

// A text height t and gap g = t / 4: a header at the top, a line t + g
// below it, the body g further down; a footer t above the bottom with a
// line g above it, the body ending t + 2g above the bottom.
PrintedPageLayout LayOutPrintedPage(const PrintRect& printable, int textHeight, bool hasHeader, bool hasFooter);

struct PrintedImageSize {
  int width, height;
};

// The image fills the page's width; its height keeps the image's aspect in
// the printer's pixels, which may differ in width and height.
PrintedImageSize SizeOfPrintedImage(int pageWidth, int imageWidth, int imageHeight, int dotsPerInchX,
                                    int dotsPerInchY);
