#include "app/splash_dialog.h"
#include "app/app_message.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "engine/host_services.h"
#include "graphics/dib_file.h"
#include "graphics/message_box.h"
#include "graphics/placeholder_text.h"
#include "resources/string_table.h"

namespace {

constexpr const char* kPictureFile = "kolbrane.ifp";
constexpr int kTitlePoints = 20;
constexpr int kSplashWidth = 420;
constexpr int kSplashHeight = 300;
const QColor kLightGrey(192, 192, 192);

QRgb TableColor(std::uint32_t entry) { return qRgb((entry >> 16) & 0xFF, (entry >> 8) & 0xFF, entry & 0xFF); }

// The picture of 8 or 24 bits per pixel as a Qt image; a null image for
// other depths.
QImage PictureImage(const NcDib& dib) {
  const int width = DIBWidth(dib), height = DIBHeight(dib);
  if (width <= 0 || height <= 0 || (dib.bitCount != 8 && dib.bitCount != 24)) return {};
  const bool indexed = dib.bitCount == 8;
  const std::size_t stride = ((indexed ? width : 3 * width) + 3) / 4 * 4;
  if (dib.pixels.size() < stride * static_cast<std::size_t>(height)) return {};
  QImage image(width, height, indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
  if (indexed) {
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (std::size_t i = 0; i < dib.colorTable.size() && i < 256; ++i)
      table[static_cast<qsizetype>(i)] = TableColor(dib.colorTable[i]);
    image.setColorTable(table);
  }
  for (int y = 0; y < height; ++y)
    std::copy_n(dib.pixels.data() + static_cast<std::size_t>(height - 1 - y) * stride, indexed ? width : 3 * width,
                image.scanLine(y));
  return image;
}

// The picture of the current directory, else the one in the program's
// folder; the current directory's name when neither exists.
std::string PicturePath(const std::string& programFolder) {
  std::error_code error;
  if (programFolder.empty() || std::filesystem::exists(kPictureFile, error)) return kPictureFile;
  const std::string beside = (std::filesystem::path(programFolder) / kPictureFile).string();
  return std::filesystem::exists(beside, error) ? beside : kPictureFile;
}

}  // namespace

// The window: the picture at its natural size from the top-left corner on
// light grey, cut at the window's edge, the program's name over it.
class SplashDialog::Window : public QWidget {
 public:
  Window(QWidget& parent, QImage picture)
      : QWidget(&parent, Qt::Dialog | Qt::FramelessWindowHint), picture_(std::move(picture)) {
    resize(picture_.isNull() ? QSize(kSplashWidth, kSplashHeight) : picture_.size().boundedTo(parent.size()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kLightGrey);
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    QFont title = font();
    title.setPointSize(kTitlePoints);
    painter.setFont(title);
    painter.drawText(rect().adjusted(0, 16, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(GetAppTitle()));
  }

 private:
  QImage picture_;
};

SplashDialog::SplashDialog() = default;

SplashDialog::~SplashDialog() { Destroy(); }

bool SplashDialog::Create(QWidget& parent, const std::string& programFolder) {
  // A missing or unreadable picture is told; the splash then shows on its
  // grey.
  const std::string path = PicturePath(programFolder);
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  picture_ = ReadDIBFile(bytes);
  if (!picture_) ShowAppMessage(FillPlaceholder(LookupString(IDS_UNABLE_TO_OPEN_FILE), path), kMbIconStop);
  window_ = new Window(parent, picture_ ? PictureImage(*picture_) : QImage());
  return true;
}

void SplashDialog::Show() {
  if (window_ == nullptr) return;
  QWidget* parent = window_->parentWidget();
  if (parent != nullptr) window_->move(parent->geometry().center() - window_->rect().center());
  window_->show();
  window_->raise();
  window_->repaint();
}

bool SplashDialog::Exists() const { return window_ != nullptr; }

void SplashDialog::Destroy() {
  if (window_ == nullptr) return;
  window_->hide();
  window_->deleteLater();
  window_ = nullptr;
  picture_.reset();
}

bool ShowSplashDialog(SplashDialog& splash, QWidget& parent, const std::string& programFolder) {
  return splash.Create(parent, programFolder);
}
