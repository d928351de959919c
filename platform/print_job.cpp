/*
 * Chooses a target for a print job, opens a painter on it and lets the caller's function draw the
 * pages through a canvas around that painter. A scripted handler, when set, is asked first and may
 * cancel or change the request. After that a PDF path takes precedence over a preview, and a
 * preview over the print dialog. The canvas holds a reference to the painter, so it must not be
 * kept after the drawing function returns.
 */
#include "platform/print_job.h"

#include <algorithm>

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "graphics/pixel_image.h"
#include "platform/qt_color.h"

namespace {

PrintDialogHandler scriptedHandler;

QImage ToQImage(const NcImage& image, std::span<const std::uint32_t> palette) {
  const bool indexed = image.BitsPerPixel() == 8;
  QImage out(image.Width(), image.Height(), indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
  if (indexed) {
    // Starts as 256 black entries, so pixels beyond a short palette still have a colour; entries
    // past 256 are ignored.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (std::size_t i = 0; i < palette.size() && i < 256; ++i)
      table[static_cast<qsizetype>(i)] = QtRgb(palette[i]);
    out.setColorTable(table);
  }
  const int rowBytes = image.Width() * (indexed ? 1 : 3);
  // Source rows run bottom-up and QImage's top-down, so row 0 comes from the last one. Just the
  // pixel bytes are copied, as QImage pads its lines to four bytes: a 24-bit row 5 pixels wide
  // copies 15 bytes into a line of 16.
  for (int y = 0; y < image.Height(); ++y)
    std::copy_n(image.Row(image.Height() - 1 - y), rowBytes, out.scanLine(y));
  return out;
}

void DrawPages(QPrinter& printer, const PrintPageDrawer& drawPage) {
  QPainter painter;
  // Opening the painter also starts the first page.
  if (!painter.begin(&printer)) return;
  PrintCanvas canvas(painter, [&printer] { printer.newPage(); }, printer.logicalDpiX(), printer.logicalDpiY());
  drawPage(canvas);
  painter.end();
}

}  // namespace

PrintCanvas::PrintCanvas(QPainter& painter, std::function<void()> newPage, int dotsPerInchX, int dotsPerInchY)
    : painter_(painter), newPage_(std::move(newPage)), dotsPerInchX_(dotsPerInchX), dotsPerInchY_(dotsPerInchY) {}

void PrintCanvas::NewPage() { newPage_(); }

int PrintCanvas::PageWidth() const { return painter_.device()->width(); }
int PrintCanvas::PageHeight() const { return painter_.device()->height(); }

// Starts from the application's font each time, so neither size nor face carries over from an
// earlier call.
void PrintCanvas::SelectFont(int pixelHeight, std::string_view face) {
  QFont font = QApplication::font();
  if (!face.empty()) font.setFamily(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
  if (pixelHeight > 0) font.setPixelSize(pixelHeight);
  painter_.setFont(font);
}

int PrintCanvas::TextHeight() const { return painter_.fontMetrics().height(); }

void PrintCanvas::DrawText(int x, int top, std::string_view text) {
  // Qt places text by its baseline; the ascent turns the given top into that.
  painter_.drawText(x, top + painter_.fontMetrics().ascent(),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void PrintCanvas::DrawLine(int x0, int y0, int x1, int y1) { painter_.drawLine(x0, y0, x1, y1); }

void PrintCanvas::DrawImage(const NcImage& image, std::span<const std::uint32_t> palette, int x, int y, int width,
                            int height) {
  // The image is scaled to fill the rectangle, whatever its own proportions.
  painter_.drawImage(QRect(x, y, width, height), ToQImage(image, palette));
}

void SetPrintDialogHandler(PrintDialogHandler handler) { scriptedHandler = std::move(handler); }

bool RunPrintJob(PrintJobRequest request, const PrintPageDrawer& drawPage) {
  // The request is this function's own copy, so a PDF path set by the handler steers the choice
  // below and does not reach the caller.
  if (scriptedHandler && !scriptedHandler(request)) return false;
  QPrinter printer(QPrinter::HighResolution);
  // The print dialog proposes "<directory>/<document name>.pdf" for a
  // print to file: a path in the name would make that a path that cannot
  // exist.
  printer.setDocName(QFileInfo(QString::fromStdString(request.documentName)).fileName());
  if (!request.pdfPath.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(request.pdfPath));
  } else if (request.preview) {
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    // The preview may ask for its pages more than once, for instance after a change of paper, so
    // the drawing function must be able to run repeatedly. Capturing by reference works because
    // exec returns before these locals end.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* shown) { DrawPages(*shown, drawPage); });
    preview.exec();
    // The pages were drawn on request by the preview, so nothing is drawn here.
    return true;
  } else {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (request.singlePage) {
      dialog.setMinMax(1, 1);
      dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  DrawPages(printer, drawPage);
  return true;
}
