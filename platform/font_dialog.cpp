/*
 * Runs Qt's font dialog on a FontChoice that serves as both input and result, or hands it to an
 * installed handler.
 */
#include "platform/font_dialog.h"

#include <QApplication>
#include <QFontDialog>

namespace {

FontDialogHandler scriptedHandler;

// A weight of 0 or less means none was given and becomes normal, 400.
int QtWeight(int weight) { return weight <= 0 ? QFont::Normal : weight; }

}  // namespace

void SetFontDialogHandler(FontDialogHandler handler) { scriptedHandler = std::move(handler); }

bool RunFontDialog(FontChoice& font) {
  if (scriptedHandler) return scriptedHandler(font);
  QFont start(QString::fromStdString(font.faceName));
  if (font.pixelHeight > 0) start.setPixelSize(font.pixelHeight);
  start.setWeight(static_cast<QFont::Weight>(QtWeight(font.weight)));
  start.setItalic(font.italic);
  start.setUnderline(font.underline);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, QApplication::activeWindow());
  // Cancelling leaves the caller's font untouched.
  if (!ok) return false;
  font.faceName = chosen.family().toStdString();
  // A font sized in points has a pixel size of -1; QFontInfo then gives the pixels it really gets.
  font.pixelHeight = chosen.pixelSize() > 0 ? chosen.pixelSize() : QFontInfo(chosen).pixelSize();
  font.weight = chosen.weight();
  font.italic = chosen.italic();
  font.underline = chosen.underline();
  return true;
}
