#include "platform/status_panes.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>

namespace {

// A fresh message stays until the pointer moves: a button's prompt that
// comes back while the pointer rests on the button (as a dialog that the
// button opened closes over it) does not cover it.
class FreshMessageGuard : public QObject {
 public:
  void Hold() {
    held_ = true;
    heldAt_ = QCursor::pos();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::StatusTip || !held_) return false;
    if (QCursor::pos() != heldAt_) {
      held_ = false;
      return false;
    }
    // Taking a prompt away is always let through.
    return !static_cast<QStatusTipEvent*>(event)->tip().isEmpty();
  }

 private:
  bool held_ = false;
  QPoint heldAt_;
};

// The message pane: a text wider than the pane ends in an ellipsis, and
// the pane's tool tip then holds the whole text.
class MessagePane : public QLabel {
 public:
  void SetMessage(const QString& text) {
    setText(text);
    UpdateTip();
  }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
  }
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    UpdateTip();
  }

 private:
  void UpdateTip() {
    const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
    setToolTip(cut ? text() : QString());
  }
};

}  // namespace

struct StatusPanes::Impl {
  QPointer<QStatusBar> bar;
  FreshMessageGuard guard;
  std::vector<QLabel*> labels;
  std::vector<int> widths;
  std::vector<bool> stretches;

  QLabel* Label(int index) const {
    if (bar.isNull() || index < 0 || index >= static_cast<int>(labels.size())) return nullptr;
    return labels[static_cast<std::size_t>(index)];
  }
};

StatusPanes::StatusPanes() : impl_(std::make_unique<Impl>()) {}
StatusPanes::~StatusPanes() = default;

void StatusPanes::Create(QMainWindow& window, const std::vector<StatusPane>& panes) {
  impl_->bar = window.statusBar();
  window.installEventFilter(&impl_->guard);
  impl_->labels.clear();
  for (std::size_t i = 0; i < panes.size(); ++i) {
    QLabel* label = i == 0 ? new MessagePane : new QLabel;
    label->setText(QString::fromStdString(panes[i].text));
    label->setFrameShape(i == 0 ? QFrame::NoFrame : QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    if (i == 0)
      impl_->bar->addWidget(label, 1);
    else
      impl_->bar->addPermanentWidget(label);
    impl_->labels.push_back(label);
  }
  impl_->widths.assign(panes.size(), 0);
  impl_->stretches.assign(panes.size(), false);
}

bool StatusPanes::Exists() const { return !impl_->bar.isNull(); }

void StatusPanes::Show(bool show) {
  if (Exists()) impl_->bar->setVisible(show);
}

bool StatusPanes::IsVisible() const { return Exists() && !impl_->bar->isHidden(); }

int StatusPanes::PaneCount() const { return Exists() ? static_cast<int>(impl_->labels.size()) : 0; }

void StatusPanes::SetPaneText(int index, std::string_view text, bool repaintNow) {
  QLabel* label = impl_->Label(index);
  if (label == nullptr) return;
  const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // A new message takes the place of a lingering menu or button prompt.
  if (index == 0 && !shown.isEmpty()) {
    impl_->bar->clearMessage();
    impl_->guard.Hold();
  }
  // A run writes its panes after every motion: only a change is painted.
  if (label->text() == shown) return;
  if (auto* message = dynamic_cast<MessagePane*>(label))
    message->SetMessage(shown);
  else
    label->setText(shown);
  if (repaintNow) label->repaint();
}

std::string StatusPanes::PaneText(int index) const {
  QLabel* label = impl_->Label(index);
  return label == nullptr ? std::string() : label->text().toStdString();
}

std::string StatusPanes::PaneTip(int index) const {
  QLabel* label = impl_->Label(index);
  return label == nullptr ? std::string() : label->toolTip().toStdString();
}

void StatusPanes::SetPaneWidth(int index, int width, bool stretch) {
  QLabel* label = impl_->Label(index);
  if (label == nullptr) return;
  const auto slot = static_cast<std::size_t>(index);
  impl_->widths[slot] = width;
  impl_->stretches[slot] = stretch;
  if (stretch) {
    label->setMinimumWidth(0);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    label->setFixedWidth(width);
  }
}

int StatusPanes::PaneWidth(int index) const {
  return impl_->Label(index) == nullptr ? 0 : impl_->widths[static_cast<std::size_t>(index)];
}

bool StatusPanes::PaneStretches(int index) const {
  return impl_->Label(index) != nullptr && impl_->stretches[static_cast<std::size_t>(index)];
}
