#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

constexpr unsigned kButtonMask = 0x0f;
constexpr unsigned kIconMask = 0xf0;

QMessageBox::StandardButtons Buttons(unsigned style) {
  switch (style & kButtonMask) {
    case 1:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case 3:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4:
      return QMessageBox::Yes | QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon Icon(unsigned style) {
  switch (style & kIconMask) {
    case 0x10:
      return QMessageBox::Critical;
    case 0x20:
      return QMessageBox::Question;
    case 0x30:
      return QMessageBox::Warning;
    case 0x40:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int Answer(int button) {
  switch (button) {
    case QMessageBox::Cancel:
      return 2;
    case QMessageBox::Yes:
      return 6;
    case QMessageBox::No:
      return 7;
    default:
      return 1;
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
