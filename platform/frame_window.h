// The Qt windows behind the platform's frames: they pass the window
// system's close, size, key and activation events on to their owners.
#pragma once

#include <memory>

#include <QMainWindow>
#include <QMdiSubWindow>

class PlatformMdiFrame;
class PlatformChildFrame;
class QKeyEvent;

// The virtual key code of a key event (0 for keys the system never tests).
int VirtualKeyCode(const QKeyEvent& event);

class FrameWindow : public QMainWindow {
 public:
  explicit FrameWindow(PlatformMdiFrame& owner);
  bool destroying = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  PlatformMdiFrame& owner_;
};

// An MDI child window; it owns the platform frame that it shows.
class ChildFrameWindow : public QMdiSubWindow {
 public:
  ChildFrameWindow();
  ~ChildFrameWindow() override;
  void Adopt(std::unique_ptr<PlatformChildFrame> frame);
  PlatformChildFrame* Owner() const { return owner_.get(); }
  // A window without a sizing border keeps the size it first shows with.
  void SetFixedSizeFrame(bool fixed) { fixedSize_ = fixed; }
  // Closes the frame without asking it and deletes the window later.
  void DestroyFrame();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::unique_ptr<PlatformChildFrame> owner_;
  bool fixedSize_ = false;
};
