/*
 * Prints an image on one page or text lines on several, each page framed by the page setup's
 * header and footer. Both printers fill a PrintJobRequest and give RunPrintJob a callback that
 * draws on the canvas. In the callback the header font is selected first, because DrawPageFrame
 * measures with the font in force; the content then goes into the body rectangle it returns.
 */
#include "app/view_printing.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "app/app_message.h"
#include "app/page_setup.h"
#include "app/print_layout.h"
#include "engine/host_services.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/message_box.h"
#include "platform/doc_template.h"
#include "platform/print_job.h"

namespace {

// The header's font: 75 units of a 600-dots-per-inch printer, kept at that
// size on any printer.
constexpr int kHeaderFontUnits = 75;
constexpr int kReferenceDotsPerInch = 600;
// Pixel heights given to PrintTextLines are taken at this density: 16 pixels become 16 * 600 / 96
// = 100 units on a printer of 600 dots per inch.
constexpr int kScreenDotsPerInch = 96;

// The file's last change when the choice is 0 and the path names a file
// with an extension, else now.
std::time_t PageTime(const PlatformView& view, int choice) {
  const PlatformDocument* document = view.Document();
  const std::string path = document == nullptr ? std::string() : document->PathName();
  struct stat status {};
  // A document without a path fails the dot test, and a file that stat cannot find falls through
  // as well; both get the current time.
  if (choice == 0 && path.find('.') != std::string::npos && stat(path.c_str(), &status) == 0) return status.st_mtime;
  return std::time(nullptr);
}

struct PageTexts {
  std::string header, footer;
};

// Made anew for each page, since the page number goes into both texts. Header and footer each
// follow their own time choice, so one can show the file's time and the other the present.
PageTexts TextsOfPage(const PlatformView& view, int page) {
  const NcPageSetupDlg& setup = PageSetup();
  const std::string file = PrintedFileName(view);
  PageTexts texts;
  setup.FormatHeader(texts.header, PageTime(view, setup.headerTime), file, page);
  setup.FormatFooter(texts.footer, PageTime(view, setup.footerTime), file, page);
  return texts;
}

// Draws header and footer and gives the body's rectangle.
PrintRect DrawPageFrame(PrintCanvas& canvas, const PageTexts& texts) {
  const PrintRect printable{0, 0, canvas.PageWidth(), canvas.PageHeight()};
  // The text height is that of the font now selected, so SelectHeaderFont has to come before this.
  // Empty texts are reported to the layout and get neither text nor line below.
  const PrintedPageLayout layout =
      LayOutPrintedPage(printable, canvas.TextHeight(), !texts.header.empty(), !texts.footer.empty());
  if (!texts.header.empty()) {
    canvas.DrawText(printable.left, layout.headerY, texts.header);
    canvas.DrawLine(printable.left, layout.headerLineY, printable.right, layout.headerLineY);
  }
  if (!texts.footer.empty()) {
    canvas.DrawText(printable.left, layout.footerY, texts.footer);
    canvas.DrawLine(printable.left, layout.footerLineY, printable.right, layout.footerLineY);
  }
  return layout.body;
}

void SelectHeaderFont(PrintCanvas& canvas) {
  // Multiplied before dividing, to lose little in whole numbers: at 300 dots per inch 75 * 300 /
  // 600 gives 37, at 1200 it gives 150.
  canvas.SelectFont(kHeaderFontUnits * canvas.DotsPerInchY() / kReferenceDotsPerInch);
}

std::string DocumentName(const PlatformView& view) {
  return view.Document() == nullptr ? std::string("Kolbrane") : view.Document()->Title();
}

}  // namespace

std::string PrintedFileName(const PlatformView& view) {
  const PlatformDocument* document = view.Document();
  if (document == nullptr) return {};
  return document->PathName().empty() ? document->Title() : document->PathName();
}

bool PrintViewImage(const PlatformView& view, const ViewGraphicsContext* context, bool preview) {
  const auto palette = CurrentColorMap.trueColor ? std::span<const std::uint32_t>{} : CurrentColorMap.Entries();
  return PrintImage(view, context == nullptr ? nullptr : context->bitmap, palette, preview);
}

bool PrintImage(const PlatformView& view, const NcImage* captured, std::span<const std::uint32_t> palette,
                bool preview, const PrintScaling& scaling) {
  // Refused before the request is made, so no print job starts without an image.
  if (captured == nullptr) {
    ShowAppMessage("Error: Unable to capture image.", kMbIconStop);
    return false;
  }
  const NcImage& image = *captured;
  PrintJobRequest request;
  request.documentName = DocumentName(view);
  request.preview = preview;
  request.singlePage = true;
  // The callback holds the locals by reference, so it must have finished when RunPrintJob returns.
  return RunPrintJob(request, [&](PrintCanvas& canvas) {
    SelectHeaderFont(canvas);
    const PrintRect body = DrawPageFrame(canvas, TextsOfPage(view, 1));
    const PrintRect target = PrintedPictureRect(scaling, body, image.Width(), image.Height(),
                                                canvas.DotsPerInchX(), canvas.DotsPerInchY());
    canvas.DrawImage(image, palette, target.left, target.top, target.right - target.left,
                     target.bottom - target.top);
  });
}

bool PrintTextLines(const PlatformView& view, const std::vector<std::string>& lines, int fontPixelHeight,
                    const std::string& fontFace, bool preview) {
  PrintJobRequest request;
  request.documentName = DocumentName(view);
  request.preview = preview;
  return RunPrintJob(request, [&](PrintCanvas& canvas) {
    std::size_t next = 0;
    // The test for page 1 gives an empty text one page with its header and footer; further pages
    // come only while lines remain.
    for (int page = 1; page == 1 || next < lines.size(); ++page) {
      if (page > 1) canvas.NewPage();
      // Selected again on each page, because the previous page ended with the body font in force.
      SelectHeaderFont(canvas);
      const PrintRect body = DrawPageFrame(canvas, TextsOfPage(view, page));
      // The screen font's size, kept on the printer.
      canvas.SelectFont(fontPixelHeight * canvas.DotsPerInchY() / kScreenDotsPerInch, fontFace);
      // A height of 0 would put all lines of a page at the same y.
      const int lineHeight = std::max(canvas.TextHeight(), 1);
      for (int y = body.top; next < lines.size() && y + lineHeight <= body.bottom; y += lineHeight)
        canvas.DrawText(body.left, y, lines[next++]);
      // In a body lower than one line the loop above draws nothing; dropping a line per page lets
      // the page loop end, at the price of that line's text.
      if (body.bottom - body.top < lineHeight && next < lines.size()) ++next;  // never a page without progress
    }
  });
}

void RouteImagePrintCommands(PlatformView& view, std::function<const ViewGraphicsContext*()> context) {
  // The context is asked for when the command runs, not when it is routed, so a view may route its
  // commands before its context exists.
  view.Commands().Add(kCmdFilePrint, [&view, context] { PrintViewImage(view, context(), false); });
  view.Commands().Add(kCmdFilePrintPreview, [&view, context] { PrintViewImage(view, context(), true); });
}
