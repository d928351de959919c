/*
 * Translates Qt's window events into calls on the platform frames. The main window only refers to
 * its frame and leaves a close to it, while a child window owns its frame and ends it when the
 * window closes. A child's frame can therefore be gone while its window still waits for deletion,
 * which is why the child handlers test for an owner first.
 */
#include "platform/frame_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include "platform/doc_template.h"
#include "platform/mdi_frame.h"

int VirtualKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Escape) return kVkEscape;
  if (key == Qt::Key_Delete) return kVkDelete;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return 13;
  if (key == Qt::Key_Space) return 32;
  // Qt's values for digits and letters are their ASCII codes, which are the virtual key codes too.
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
  // F1 is 0x70 and the rest follow in order, so F5 gives 0x74.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
  return 0;
}

FrameWindow::FrameWindow(PlatformMdiFrame& owner) : owner_(owner) {}

void FrameWindow::closeEvent(QCloseEvent* event) {
  // DestroyWindow has set the flag, so the frame has already agreed and is not asked again.
  if (destroying) {
    event->accept();
    return;
  }
  // The owner decides; it destroys the window when the close goes ahead.
  event->ignore();
  owner_.OnClose();
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Minimising is reported by changeEvent, with a size of 0 by 0.
  if (isMinimized()) return;
  owner_.OnSize(isMaximized() ? SizeKind::kMaximized : SizeKind::kRestored, width(), height());
}

void FrameWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  if (isMinimized())
    owner_.OnSize(SizeKind::kMinimized, 0, 0);
  else if (change->oldState() & Qt::WindowMinimized)
    owner_.OnSize(isMaximized() ? SizeKind::kMaximized : SizeKind::kRestored, width(), height());
}

void FrameWindow::keyPressEvent(QKeyEvent* event) {
  owner_.OnKeyDown(VirtualKeyCode(*event));
  // The frame sees the key first, but Qt still handles it afterwards.
  QMainWindow::keyPressEvent(event);
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  // A drop without local files, such as a web link, is left unaccepted.
  if (paths.empty()) return;
  event->acceptProposedAction();
  owner_.OnDropFiles(paths);
}

ChildFrameWindow::ChildFrameWindow() { setAttribute(Qt::WA_DeleteOnClose); }

ChildFrameWindow::~ChildFrameWindow() = default;

void ChildFrameWindow::Adopt(std::unique_ptr<PlatformChildFrame> frame) { owner_ = std::move(frame); }

void ChildFrameWindow::DestroyFrame() {
  hide();
  // The member is emptied before the frame is told, so events that arrive meanwhile find no owner.
  std::unique_ptr<PlatformChildFrame> frame = std::move(owner_);
  if (frame) frame->OnWindowClosed();
  frame.reset();
  // Deferred, because the call may come from inside one of this window's own event handlers.
  deleteLater();
}

void ChildFrameWindow::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  // Fixed only now, because the size is not settled before the window shows.
  if (fixedSize_) setFixedSize(size());
  if (owner_) owner_->UpdateSizeLimits();
}

void ChildFrameWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  if (owner_) owner_->OnSize();
}

void ChildFrameWindow::mousePressEvent(QMouseEvent* event) {
  // A drag of the border may start here: the limits of this moment hold.
  if (owner_) owner_->UpdateSizeLimits();
  QMdiSubWindow::mousePressEvent(event);
}

void ChildFrameWindow::closeEvent(QCloseEvent* event) {
  // The frame can veto the close; nothing has been torn down at this point.
  if (owner_ && !owner_->CanClose()) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
  if (!event->isAccepted() || !owner_) return;
  // The frame and its view go now; the window itself is deleted later.
  owner_->OnWindowClosed();
  owner_.reset();
}
