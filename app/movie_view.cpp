/*
 * Plays a movie file in its own window. The document opens the file and holds the player and the
 * movie's size; the view hands itself to the player as the image window, keeps the last frame it
 * receives through ShowImage and paints it in OnDraw. The document has to be open before
 * OnInitialUpdate, which sizes the frame from it.
 */
#include "app/movie_view.h"

#include <QPainter>
#include <QWidget>

#include "app/main_frame_menu.h"
#include "app/message_pump.h"
#include "engine/host_services.h"
#include "app/app_message.h"

namespace {

constexpr const char* kMovieTitle = "Machine simulation playback";

}  // namespace

GvMovieDoc::GvMovieDoc() = default;
GvMovieDoc::~GvMovieDoc() = default;

bool GvMovieDoc::OnOpenDocument(const std::string& path) {
  const int opened = player_.Open(path, kMoviePlayback);
  // Only 1 counts as opened. For -1 the path and the player's own error text are added; other
  // results give the bare message.
  if (opened != 1) {
    const std::string reason = opened == -1 ? "\n" + path + ": " + player_.Error() : "";
    ShowAppMessage("Error: Unable to prepare movie player" + reason, kMbIconInformation);
    return false;
  }
  width_ = player_.Width();
  height_ = player_.Height();
  return true;
}

GvMovieView::GvMovieView() { RouteCommands(); }

GvMovieDoc* GvMovieView::MovieDocument() const { return dynamic_cast<GvMovieDoc*>(Document()); }

void GvMovieView::OnInitialUpdate() {
  GvMovieDoc* document = MovieDocument();
  if (document == nullptr || Frame() == nullptr) return;
  if (document->Player().StartPlayback(this) != 1) {
    ShowAppMessage("Error: Unable to create buffer for playback", kMbIconInformation);
    return;
  }
  Frame()->SetTitle(kMovieTitle);
  width_ = -1;  // free to take the movie's size
  Frame()->SetClientRect(Frame()->X(), Frame()->Y(), document->Width(), document->Height());
  // Read back after the resize, so the two fields hold the window's outer size and not the
  // movie's.
  width_ = Frame()->WindowWidth();
  height_ = Frame()->WindowHeight();
}

void GvMovieView::ShowImage(const BitmapDescription& description, const std::vector<std::uint8_t>& pixels) {
  // The player hands over true-colour rows, bottom-up.
  const int width = description.width, height = description.height;
  // Rows are padded to a multiple of four bytes: a width of 5 has 15 bytes of colour, and (15 + 3)
  // / 4 * 4 gives 16.
  const int stride = (3 * width + 3) / 4 * 4;
  // A frame without a size or with too few bytes is dropped, and the previous image stays on show.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(stride) * height) return;
  QImage image(width, height, QImage::Format_BGR888);
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.data() + static_cast<std::size_t>(height - 1 - y) * stride, 3 * width, image.scanLine(y));
  shown_ = image;
  Invalidate();
}

void GvMovieView::OnDraw() {
  if (Widget() == nullptr) return;
  QPainter painter(Widget());
  if (shown_.isNull())
    painter.fillRect(Widget()->rect(), Qt::black);
  else
    painter.drawImage(0, 0, shown_);
}

void GvMovieView::RouteCommands() {
  const auto always = [](CommandUi& ui) { ui.Enable(true); };
  Commands().Add(kCmdStart, [this] {
    // The document is looked up on each command, as the view has none yet when the constructor
    // routes them.
    if (GvMovieDoc* document = MovieDocument()) GvMoviePlayLoop(document->Player(), PumpMessages);
  }, always);
  Commands().Add(kCmdStop, [this] {
    if (GvMovieDoc* document = MovieDocument()) document->Player().Stop();
  }, always);
  Commands().Add(kCmdMovieStep, [this] {
    if (GvMovieDoc* document = MovieDocument()) StepMovie(document->Player());
  });
  Commands().Add(kCmdMovieReset, [this] {
    if (GvMovieDoc* document = MovieDocument()) document->Player().Rewind();
  });
}
