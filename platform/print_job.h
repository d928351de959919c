// Printing: a print job draws its pages on a canvas of the printer's
// pixels, to the printer the user chooses, to a PDF file, or in a print
// preview. A test installs a handler that answers the print dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class NcImage;
class QPainter;

// One page being printed.
class PrintCanvas {
 public:
  PrintCanvas(QPainter& painter, std::function<void()> newPage, int dotsPerInchX, int dotsPerInchY);

  int PageWidth() const;
  int PageHeight() const;
  int DotsPerInchX() const { return dotsPerInchX_; }
  int DotsPerInchY() const { return dotsPerInchY_; }
  // A font of a character height in printer pixels (0 the default), or of
  // a face; the height of its text lines.
  void SelectFont(int pixelHeight, std::string_view face = {});
  int TextHeight() const;
  void DrawText(int x, int top, std::string_view text);
  void DrawLine(int x0, int y0, int x1, int y1);
  // Ends the page and starts the next.
  void NewPage();
  // An image (rows bottom-up, 8-bit through the palette or 24-bit) into a
  // rectangle.
  void DrawImage(const NcImage& image, std::span<const std::uint32_t> palette, int x, int y, int width,
                 int height);

 private:
  QPainter& painter_;
  std::function<void()> newPage_;
  int dotsPerInchX_, dotsPerInchY_;
};

struct PrintJobRequest {
  std::string documentName;
  bool preview = false;  // shown in a print preview window
  std::string pdfPath;   // where a PDF goes; empty: the print dialog asks
  bool singlePage = false;  // the job has one page: the dialog offers no page range
};

// Draws every page, starting each after the first with NewPage.
using PrintPageDrawer = std::function<void(PrintCanvas&)>;
// Answers the print dialog: false cancels; may set the request's PDF path.
using PrintDialogHandler = std::function<bool(PrintJobRequest&)>;

void SetPrintDialogHandler(PrintDialogHandler handler);

// Runs the job: asks (unless a PDF path is given), then draws the pages.
// False when cancelled or the printer could not start.
bool RunPrintJob(PrintJobRequest request, const PrintPageDrawer& drawPage);
