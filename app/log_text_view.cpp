/*
 * Shows a log as plain text in a Qt edit and lets the user wrap, copy, cut, print and restyle it.
 * The document holds no text of its own: opening, saving and clearing all go through its first
 * view, whose edit widget is the only store. Menu commands reach the view's methods through the
 * table filled by RouteCommands. Fonts and word wrap are read from and written to the shared
 * textViewSettings, where a font height of 0 means that no font is chosen. Font changes go through
 * ApplyFonts, which also recomputes the tab stops, since their distance depends on the font.
 */
#include "app/log_text_view.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include "app/main_frame.h"
#include "app/text_view_settings.h"
#include "app/view_printing.h"
#include "engine/host_services.h"
#include "foundation/regular_file.h"
#include "platform/font_dialog.h"

namespace {

constexpr int kLogViewWidth = 400;
constexpr int kLogViewHeight = 300;
constexpr const char* kLogViewTitle = "Session Log View";

// The sign of the height is dropped, so heights of -16 and 16 both reach the dialog as 16 pixels.
FontChoice ToChoice(const LogicalFont& font) {
  return {font.faceName, font.height < 0 ? -font.height : font.height, font.weight, font.italic != 0,
          font.underline != 0};
}

// The height is never stored as 0, because 0 marks an unset font in the settings: a choice of 16
// gives -16, and a choice of 0 gives -1.
LogicalFont FromChoice(const FontChoice& choice) {
  LogicalFont font;
  // A negative height is the character height, as the font dialog gives it.
  font.height = -(choice.pixelHeight > 0 ? choice.pixelHeight : 1);
  font.weight = choice.weight;
  font.italic = choice.italic;
  font.underline = choice.underline;
  font.faceName = choice.faceName;
  return font;
}

// The width the edit gives a line of text, each tab reaching to the next
// tab stop.
qreal LineWidth(const QString& line, const QFontMetricsF& metrics, qreal tabStop) {
  qreal width = 0;
  const QStringList parts = line.split(QLatin1Char('\t'));
  for (qsizetype part = 0; part < parts.size(); ++part) {
    // A tab always moves on, even from exactly on a stop. With stops every 32 pixels, a width of
    // 40 goes to 64, and so does a width of 32.
    if (part > 0 && tabStop > 0) width = (std::floor(width / tabStop) + 1) * tabStop;
    width += metrics.horizontalAdvance(parts[part]);
  }
  return width;
}

// The height must not be 0, as Qt needs a pixel size above zero; ApplyFonts checks this before it
// calls. A weight of 0 leaves Qt's default weight.
QFont ToQFont(const LogicalFont& font) {
  QFont made(QString::fromStdString(font.faceName));
  made.setPixelSize(font.height < 0 ? -font.height : font.height);
  if (font.weight > 0) made.setWeight(static_cast<QFont::Weight>(font.weight));
  made.setItalic(font.italic != 0);
  made.setUnderline(font.underline != 0);
  return made;
}

}  // namespace

CTextDoc::CTextDoc() {
  if (NcMainFrame* frame = MainFrame()) frame->SetLogDocument(this);
}

CTextDoc::~CTextDoc() {
  NcMainFrame* frame = MainFrame();
  // Another document may have registered since, so the frame's pointer is cleared only while it
  // still names this one.
  if (frame != nullptr && frame->LogDocument() == this) frame->SetLogDocument(nullptr);
}

CTextView* CTextDoc::FirstView() const {
  // Gives null also when the first view is of another type, so callers must test the result.
  return Views().empty() ? nullptr : dynamic_cast<CTextView*>(Views().front());
}

bool CTextDoc::OnOpenDocument(const std::string& path) {
  // A named pipe or a device would hold the window for ever.
  std::string text, reason;
  // The file is read completely before the old text is touched, so a failed read leaves the
  // document as it was.
  if (!ReadRegularFile(path, text, reason)) return false;
  DeleteContents();
  if (CTextView* view = FirstView()) view->SetText(text);
  SetModifiedFlag(false);
  return true;
}

bool CTextDoc::OnSaveDocument(const std::string& path) {
  const CTextView* view = FirstView();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  if (view != nullptr) out << view->Text();
  // Closing flushes the buffered text, so the test after it also catches errors that show only at
  // the last write.
  out.close();
  if (!out) return false;
  SetModifiedFlag(false);
  return true;
}

void CTextDoc::DeleteContents() {
  if (CTextView* view = FirstView()) view->SetText("");
}

CTextView::CTextView() { RouteCommands(); }

QWidget* CTextView::MakeWidget() {
  auto* edit = new QPlainTextEdit;
  edit->setLineWrapMode(textViewSettings.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  // The signal comes when the modified state flips, not at each key press. Only the flip to
  // modified is passed on; the document's own flag is cleared by loading and saving. With the edit
  // as context, the connection ends when the edit is destroyed.
  QObject::connect(edit, &QPlainTextEdit::modificationChanged, edit, [this](bool changed) {
    if (changed && Document() != nullptr) Document()->SetModifiedFlag(true);
  });
  return edit;
}

QPlainTextEdit* CTextView::Edit() const { return static_cast<QPlainTextEdit*>(Widget()); }

void CTextView::OnInitialUpdate() {
  // Must come before ApplyFonts, which turns this value into pixels. It is a copy, so a later
  // change of the setting does not reach this view.
  tabStops_ = textViewSettings.tabStops;
  ApplyFonts();
  if (PlatformChildFrame* frame = Frame()) {
    frame->SetWindowRect(frame->X(), frame->Y(), kLogViewWidth, kLogViewHeight);
    frame->SetTitle(kLogViewTitle);
  }
}

// Measures each line with fractional widths and rounds up once at the end, so rounding errors do
// not add up over a line. It does nothing without an edit or a frame, or while the frame is an
// icon.
void CTextView::FitWidthToLines(int areaWidth) {
  PlatformChildFrame* frame = Frame();
  if (Edit() == nullptr || frame == nullptr || frame->IsIconic() || areaWidth <= 0) return;
  const QFontMetricsF metrics(Edit()->font());
  qreal longest = 0;
  for (const QString& line : Edit()->toPlainText().split(QLatin1Char('\n')))
    longest = std::max(longest, LineWidth(line, metrics, Edit()->tabStopDistance()));
  // Around the text: the document's margins, the edit's frame, its
  // vertical scroll bar and the caret after the last character.
  const int around = static_cast<int>(std::ceil(2 * Edit()->document()->documentMargin())) + 2 * Edit()->frameWidth() +
                     Edit()->verticalScrollBar()->sizeHint().width() + Edit()->cursorWidth() + 1;
  const int wanted = static_cast<int>(std::ceil(longest)) + around + frame->HorizontalBorder();
  // The frame never shrinks unless the area itself is narrower. In an area of 1000, a frame at x
  // 300 that is 400 wide and wants 900 becomes 900 wide and moves to x 100; one that wants 1200
  // gets 1000 at x 0.
  const int width = std::min(std::max(wanted, frame->WindowWidth()), areaWidth);
  const int x = std::max(0, std::min(frame->X(), areaWidth - width));
  frame->SetWindowRect(x, frame->Y(), width, frame->WindowHeight());
}

std::string CTextView::Text() const { return Edit() == nullptr ? std::string() : Edit()->toPlainText().toStdString(); }

void CTextView::SetText(const std::string& text) {
  if (Edit() == nullptr) return;
  // The explicit size keeps a null byte from ending the text early.
  Edit()->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  Edit()->document()->setModified(false);
}

bool CTextView::WordWrap() const { return Edit() != nullptr && Edit()->lineWrapMode() != QPlainTextEdit::NoWrap; }

void CTextView::SetWordWrap(bool on) {
  // Returning early when nothing changes keeps the cursor and selection; a real switch moves the
  // cursor to the start and drops the selection.
  if (Edit() == nullptr || WordWrap() == on) return;
  Edit()->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  Edit()->moveCursor(QTextCursor::Start);
  Edit()->ensureCursorVisible();
}

void CTextView::OnEditCopy() {
  SetWaitCursor(true);
  if (Edit() != nullptr) Edit()->copy();
  SetWaitCursor(false);
}

void CTextView::OnEditCut() {
  if (Edit() == nullptr) return;
  Edit()->copy();
  // textCursor() returns a copy, but removing through it still edits the shared document. Without
  // a selection nothing is removed.
  Edit()->textCursor().removeSelectedText();
}

void CTextView::OnSetFont() {
  FontChoice choice = ToChoice(textViewSettings.displayFont);
  // With no font chosen yet, the dialog starts from what the edit shows. QFontInfo supplies the
  // pixel size, because QFont itself reports -1 when its size was set in points.
  if (textViewSettings.displayFont.height == 0 && Edit() != nullptr) {
    const QFont current = Edit()->font();
    choice = {current.family().toStdString(), QFontInfo(current).pixelSize(), current.weight(), current.italic(),
              current.underline()};
  }
  if (!RunFontDialog(choice)) return;
  textViewSettings.displayFont = FromChoice(choice);
  ApplyFonts();
}

void CTextView::OnSetPrinterFont() {
  const LogicalFont& start =
      textViewSettings.printerFont.height != 0 ? textViewSettings.printerFont : textViewSettings.displayFont;
  FontChoice choice = ToChoice(start);
  if (!RunFontDialog(choice)) return;
  textViewSettings.printerFont = FromChoice(choice);
}

// Print and OnSetPrinterFont take a printer font height of 0 as a sign to use the display font.
void CTextView::OnMirrorDisplayFont() { textViewSettings.printerFont = LogicalFont{}; }

void CTextView::Print(bool preview) {
  const LogicalFont& font =
      textViewSettings.printerFont.height != 0 ? textViewSettings.printerFont : textViewSettings.displayFont;
  int height = font.height < 0 ? -font.height : font.height;
  std::string face = font.faceName;
  // Reached when neither a printer font nor a display font is set; the edit's own font is then
  // used.
  if (height == 0 && Edit() != nullptr) {
    height = QFontInfo(Edit()->font()).pixelSize();
    face = Edit()->font().family().toStdString();
  }
  std::vector<std::string> lines;
  std::istringstream text(Text());
  // A final newline adds no extra line, while empty lines inside the text are kept: "a\n\nb\n"
  // gives "a", "" and "b".
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  PrintTextLines(*this, lines, height, face, preview);
}

void CTextView::ApplyFonts() {
  if (Edit() == nullptr) return;
  if (textViewSettings.displayFont.height != 0) Edit()->setFont(ToQFont(textViewSettings.displayFont));
  // Runs even when no font was set, and after setFont, because it measures the edit's current
  // font.
  ApplyTabStops();
}

void CTextView::ApplyTabStops() {
  // Dialog units: a quarter of the average character width each.
  const QFontMetrics metrics(Edit()->font());
  // For example, 32 units with an average character width of 8 pixels give 32 * 8 / 4 = 64 pixels,
  // or eight characters.
  Edit()->setTabStopDistance(tabStops_ * metrics.averageCharWidth() / 4.0);
}

void CTextView::RouteCommands() {
  Commands().Add(kCmdSetFont, [this] { OnSetFont(); });
  Commands().Add(kCmdSetPrinterFont, [this] { OnSetPrinterFont(); });
  // The item is checked and disabled while printing already follows the display font; choosing a
  // printer font enables it.
  Commands().Add(kCmdMirrorDisplayFont, [this] { OnMirrorDisplayFont(); }, [](CommandUi& ui) {
    const bool printerFont = textViewSettings.printerFont.height != 0;
    ui.Enable(printerFont);
    ui.SetCheck(printerFont ? 0 : 1);
  });
  Commands().Add(kCmdWordWrap, [this] {
    SetWordWrap(!WordWrap());
    // Read back from the edit rather than assumed, so the setting records the mode really in
    // force. MakeWidget uses it for later views.
    textViewSettings.wordWrap = WordWrap() ? 1 : 0;
  }, [this](CommandUi& ui) { ui.SetCheck(WordWrap() ? 1 : 0); });
  Commands().Add(kCmdEditCopy, [this] { OnEditCopy(); });
  Commands().Add(kCmdFilePrint, [this] { Print(false); });
  Commands().Add(kCmdFilePrintPreview, [this] { Print(true); });
  Commands().Add(kCmdEditCut, [this] { OnEditCut(); });
}
