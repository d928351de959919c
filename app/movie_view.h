// The movie window: a movie file played frame by frame in a window of the
// movie's size, with Start, Stop, Step and Reset.
#pragma once

#include <memory>
#include <vector>

#include <QImage>

#include "machine/movie_player.h"
#include "modeller/offscreen_bitmap.h"
#include "platform/doc_template.h"

// Commands of the movie view besides Simulate > Start and Stop.
inline constexpr int kCmdMovieStep = 32944;
inline constexpr int kCmdMovieReset = 32945;

class GvMovieDoc : public PlatformDocument {
 public:
  GvMovieDoc();
  ~GvMovieDoc() override;

  // Opens the file for playback; "Error: Unable to prepare movie player"
  // when it cannot.
  bool OnOpenDocument(const std::string& path) override;

  MoviePlayer& Player() { return player_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  MoviePlayer player_;
  int width_ = -1;
  int height_ = -1;
};

class GvMovieView : public PlatformView, public ImageWindow {
 public:
  GvMovieView();

  // Starts playback in this view and sizes the frame to the movie.
  void OnInitialUpdate() override;
  void OnDraw() override;
  void ShowImage(const BitmapDescription& description, const std::vector<std::uint8_t>& pixels) override;

  // The frame's outer size, -1 until the movie has one.
  int Width() const { return width_; }
  int Height() const { return height_; }
  const QImage& Shown() const { return shown_; }

 private:
  GvMovieDoc* MovieDocument() const;
  void RouteCommands();

  int width_ = -1;
  int height_ = -1;
  QImage shown_;
};
