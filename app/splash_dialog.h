// The splash picture: a window over the main frame that shows the picture
// "kolbrane.ifp" (a bitmap file) of the current directory, else of the
// program's folder, with the program's name over it, from the end of
// start-up until the first key or mouse button, or at most 250000
// milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

struct NcDib;

class SplashDialog {
 public:
  SplashDialog();
  ~SplashDialog();

  // Makes the (hidden) window over the parent and reads the picture of the
  // current directory, else the one in programFolder (when given). A
  // picture that is found nowhere or cannot be read is reported.
  bool Create(QWidget& parent, const std::string& programFolder);
  void Show();
  bool Exists() const;
  void Destroy();
  // The picture, when one was read.
  const NcDib* Picture() const { return picture_.get(); }

 private:
  class Window;
  std::unique_ptr<NcDib> picture_;
  QPointer<QWidget> window_;
};

// Creates the splash over the parent: true when it is ready to show.
bool ShowSplashDialog(SplashDialog& splash, QWidget& parent, const std::string& programFolder);
