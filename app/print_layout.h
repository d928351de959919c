// Where a printed page puts its header, its footer, the lines under and
// over them and the body between; and the size and place a view's image
// takes on the page. Rows grow downward.
#pragma once

#include <cstdint>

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

// How a picture takes the page's body: at its best fit, stretched over all
// of it, or with its pixels scaled by whole factors.
enum PrintScalingMode : std::int32_t { kPrintBestFit = 0, kPrintStretchToPage = 1, kPrintScaled = 2 };

struct PrintScaling {
  std::int32_t mode = kPrintBestFit;
  std::uint16_t xFactor = 1, yFactor = 1;
};

// The rectangle a picture of imageWidth by imageHeight pixels is drawn
// into, from the body's top left corner: the whole body when stretched;
// the factors times the picture's pixels when scaled; otherwise (the best
// fit, also for an unknown mode) the body's width with the picture's
// proportions kept, narrowed to the body's height where that is too
// little, so no part of the picture runs off the page.
PrintRect PrintedPictureRect(const PrintScaling& scaling, const PrintRect& body, int imageWidth, int imageHeight,
                             int dotsPerInchX, int dotsPerInchY);
