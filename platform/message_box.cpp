/*
 * Turns a numeric style into Qt's buttons and icon, runs the box modally and turns the pressed
 * button back into a numeric answer; an unknown code falls back to a lone OK button, no icon and
 * the OK answer.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "graphics/message_box.h"

namespace {

constexpr unsigned kButtonMask = 0x0f;
constexpr unsigned kIconMask = 0xf0;

// The masked value is one code, not a set of flags, so it is compared whole: style 0x24 gives
// button code 0x4 here and icon code 0x20 in Icon.
QMessageBox::StandardButtons Buttons(unsigned style) {
  switch (style & kButtonMask) {
    case kMbOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case kMbYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case kMbYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon Icon(unsigned style) {
  switch (style & kIconMask) {
    case kMbIconStop:
      return QMessageBox::Critical;
    case kMbIconQuestion:
      return QMessageBox::Question;
    case kMbIconExclamation:
      return QMessageBox::Warning;
    case kMbIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Closing a box that has just an OK button also answers OK, since Qt takes a lone button as the
// escape button.
int Answer(int button) {
  switch (button) {
    case QMessageBox::Cancel:
      return kIdCancel;
    case QMessageBox::Yes:
      return kIdYes;
    case QMessageBox::No:
      return kIdNo;
    default:
      return kIdOk;
  }
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int ShowPlatformMessageBox(std::string_view text, std::string_view caption, unsigned style) {
  QMessageBox box(Icon(style), ToQString(caption), ToQString(text), Buttons(style), QApplication::activeWindow());
  return Answer(box.exec());
}
