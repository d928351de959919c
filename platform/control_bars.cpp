#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QWindow>

#include "platform/mdi_frame_impl.h"

bool PlatformMdiFrame::CreateControlBar(int id, std::string_view title) {
  if (impl_->bars.contains(id)) return false;
  auto* bar = new QToolBar(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  bar->setObjectName(QString::number(id));
  impl_->window->addToolBar(Qt::TopToolBarArea, bar);
  impl_->bars[id] = bar;
  return true;
}

void PlatformMdiFrame::AddBarComboBox(int barId, int comboId, int width) {
  const auto bar = impl_->bars.find(barId);
  if (bar == impl_->bars.end() || impl_->comboBoxes.contains(comboId)) return;
  auto* combo = new QComboBox;
  combo->setFixedWidth(width);
  bar->second->addWidget(combo);
  QObject::connect(combo, &QComboBox::activated, combo, [this, comboId] { ExecuteCommand(comboId); });
  impl_->comboBoxes[comboId] = combo;
}

void PlatformMdiFrame::SetComboItems(int comboId, const std::vector<std::string>& items) {
  const auto combo = impl_->comboBoxes.find(comboId);
  if (combo == impl_->comboBoxes.end()) return;
  const QSignalBlocker quiet(combo->second);
  combo->second->clear();
  for (const std::string& item : items) combo->second->addItem(QString::fromStdString(item));
  combo->second->setCurrentIndex(-1);
}

void PlatformMdiFrame::SelectComboItem(int comboId, int index) {
  const auto combo = impl_->comboBoxes.find(comboId);
  if (combo == impl_->comboBoxes.end()) return;
  const QSignalBlocker quiet(combo->second);
  combo->second->setCurrentIndex(index >= 0 && index < combo->second->count() ? index : -1);
}

int PlatformMdiFrame::ComboSelection(int comboId) const {
  const auto combo = impl_->comboBoxes.find(comboId);
  return combo == impl_->comboBoxes.end() ? -1 : combo->second->currentIndex();
}

int PlatformMdiFrame::ComboCount(int comboId) const {
  const auto combo = impl_->comboBoxes.find(comboId);
  return combo == impl_->comboBoxes.end() ? 0 : combo->second->count();
}

bool PlatformMdiFrame::HasControlBar(int id) const { return impl_->bars.contains(id); }

void PlatformMdiFrame::ShowControlBar(int id, bool show) {
  const auto bar = impl_->bars.find(id);
  if (bar != impl_->bars.end()) bar->second->setVisible(show);
}

bool PlatformMdiFrame::IsControlBarVisible(int id) const {
  const auto bar = impl_->bars.find(id);
  return bar != impl_->bars.end() && !bar->second->isHidden();
}

void PlatformMdiFrame::DockControlBarOnNewRow(int id) {
  const auto bar = impl_->bars.find(id);
  if (bar == impl_->bars.end()) return;
  impl_->window->addToolBarBreak(Qt::TopToolBarArea);
  impl_->window->addToolBar(Qt::TopToolBarArea, bar->second);
}

void PlatformMdiFrame::FloatControlBar(int id, int x, int y) {
  const auto bar = impl_->bars.find(id);
  if (bar == impl_->bars.end()) return;
  QToolBar* toolBar = bar->second;
  toolBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
  toolBar->move(x, y);
  toolBar->adjustSize();
  toolBar->show();
}

bool PlatformMdiFrame::IsControlBarTarget(const PlatformMessage& message) const {
  auto* window = static_cast<QObject*>(message.target);
  auto* native = qobject_cast<QWindow*>(window);
  if (native == nullptr) return false;
  QWidget* hit = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == native) hit = top->childAt(message.x, message.y);
  for (QWidget* widget = hit; widget != nullptr; widget = widget->parentWidget()) {
    if (qobject_cast<QComboBox*>(widget) != nullptr) return false;
    if (widget == impl_->window->statusBar()) return true;
    for (const auto& [id, bar] : impl_->bars)
      if (widget == bar) return true;
  }
  return false;
}

void PlatformMdiFrame::TrackPopupMenu(const std::vector<MenuItem>& items, const PlatformMessage& at) {
  auto* menu = new QMenu(impl_->window.get());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  impl_->viewCommands = ActiveViewCommands();
  for (const MenuItem& item : items) {
    if (item.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(item.text));
    impl_->ApplyUpdate(item.id, *action);
    const int id = item.id;
    QObject::connect(action, &QAction::triggered, menu, [this, id] { ExecuteCommand(id); });
  }
  auto* native = qobject_cast<QWindow*>(static_cast<QObject*>(at.target));
  const QPoint local(at.x, at.y);
  menu->popup(native != nullptr ? native->mapToGlobal(local) : local);
}
