// The log text window: a document whose content is the raw text of the
// verification log, shown in a multi-line edit view with word wrap, a
// chosen display font, a separate printer font and tab stops. While the
// document exists the main frame knows it as its log document.
#pragma once

#include <string>

#include "platform/doc_template.h"

class QPlainTextEdit;

// Commands of the log text view.
enum TextViewCommand : int {
  kCmdSetPrinterFont = 32770,
  kCmdMirrorDisplayFont = 32946,
  kCmdSetFont = 32948,
  kCmdWordWrap = 32949,
  kCmdEditCopy = 57634,
  kCmdEditCut = 57635,
};

class CTextDoc : public PlatformDocument {
 public:
  CTextDoc();
  ~CTextDoc() override;

  // Reads the whole file as raw text into the first view.
  bool OnOpenDocument(const std::string& path) override;
  // Writes the first view's text to a file; false when it cannot.
  bool OnSaveDocument(const std::string& path);
  // Empties the first view's text.
  void DeleteContents();
  // The view that shows the text, or null.
  class CTextView* FirstView() const;
};

class CTextView : public PlatformView {
 public:
  CTextView();

  // The frame at 400 by 300 pixels, titled "Session Log View".
  void OnInitialUpdate() override;
  // The frame widened so that its longest line shows whole, as far as an
  // area of that width allows, moved left where it would reach past it.
  void FitWidthToLines(int areaWidth);

  std::string Text() const;
  void SetText(const std::string& text);
  bool WordWrap() const;
  // Keeps the text and the focus.
  void SetWordWrap(bool on);
  // The selection to the clipboard; Cut then clears it.
  void OnEditCopy();
  void OnEditCut();
  void OnSetFont();
  void OnSetPrinterFont();
  void OnMirrorDisplayFont();
  QPlainTextEdit* Edit() const;
  // The text on pages with the page setup's header and footer, in the
  // printer font (the display font without one).
  void Print(bool preview);

 protected:
  QWidget* MakeWidget() override;

 private:
  void RouteCommands();
  void ApplyFonts();
  void ApplyTabStops();

  int tabStops_ = 32;
};
