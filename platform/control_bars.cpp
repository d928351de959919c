/*
 * Keeps the frame's tool bars and their combo boxes in maps under impl_, keyed by integer ids. A
 * bar has to exist before a box can be added to it; later calls find the box by its own id, and an
 * unknown id is ignored or answered with a neutral value. For a box drawn by its owner, one helper
 * serves both the rows of the list and the closed field, handing the draw handler a small adapter
 * over QPainter. Bar layout, the test for messages on bar ground and popup menus work on the same
 * frame window, and choices from boxes and menus run through ExecuteCommand.
 */
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QStylePainter>
#include <QWindow>

#include "platform/mdi_frame_impl.h"
#include "platform/qt_color.h"

namespace {

// Turns the ItemPainter calls of a draw handler into QPainter calls. It holds the painter by
// reference and so must not outlive the drawing of one item. Right and bottom edges of a rect lie
// just outside it.
class QtItemPainter : public ItemPainter {
 public:
  QtItemPainter(QPainter& painter, const QColor& text) : painter_(painter), text_(text) {}
  void FillSolidRect(const ItemRect& r, std::uint32_t rgb) override {
    painter_.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QtColor(rgb));
  }
  void FrameRect(const ItemRect& r, std::uint32_t rgb) override {
    // An empty or inverted rect has no frame; without this test the sizes below would turn
    // negative.
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    painter_.setPen(QtColor(rgb));
    painter_.setBrush(Qt::NoBrush);
    // With a one pixel pen, drawRect covers one pixel more than the width and height it is given.
    // A rect from 0 to 10 is therefore drawn 9 wide and covers pixels 0 to 9, the same ones
    // FillSolidRect fills.
    painter_.drawRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
  }
  void TextOut(int x, int y, std::string_view text) override {
    painter_.setPen(text_);
    // Qt places text by its baseline while y is the top of the text: with y 4 and an ascent of 11
    // the baseline goes to 15.
    painter_.drawText(x, y + painter_.fontMetrics().ascent(),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }

 private:
  QPainter& painter_;
  QColor text_;
};

// Calls the owner's drawing for one item on a cleared ground.
void DrawOwnerItem(QPainter& painter, const DrawItemHandler& draw, const QRect& rect, int item, std::uint32_t data,
                   unsigned state, const QPalette& palette) {
  // The handler changes pen and brush on a painter that the caller goes on using, so its state is
  // put back afterwards.
  painter.save();
  painter.fillRect(rect, palette.color(QPalette::Base));
  QtItemPainter itemPainter(painter, palette.color(QPalette::Text));
  DrawItemStruct drawing;
  drawing.itemId = item;
  drawing.action = kOdaDrawEntire;
  drawing.state = state;
  // QRect::right() is left + width - 1, so the outer edges are computed from the sizes: left 10
  // and width 20 give 30, not 29.
  drawing.rect = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  drawing.itemData = data;
  // Points to a local object, so a handler must not keep it beyond the call.
  drawing.painter = &itemPainter;
  draw(drawing);
  painter.restore();
}

// Draws the rows of the drop-down list through its own copy of the handler. A row without user
// data hands the handler 0, because an invalid QVariant converts to that.
class OwnerDrawDelegate : public QAbstractItemDelegate {
 public:
  OwnerDrawDelegate(QObject* parent, DrawItemHandler draw, int height)
      : QAbstractItemDelegate(parent), draw_(std::move(draw)), height_(height) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const unsigned state = option.state.testFlag(QStyle::State_Selected) ? unsigned{kOdsSelected} : 0U;
    DrawOwnerItem(*painter, draw_, option.rect, index.row(), index.data(Qt::UserRole).toUInt(), state,
                  option.palette);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), height_};
  }

 private:
  DrawItemHandler draw_;
  int height_;
};

}  // namespace

// A combo box whose items its owner may draw; the closed box then shows
// the selected item drawn the same way.
class BarComboBox : public QComboBox {
 public:
  // While this is empty the box paints itself in the standard way.
  DrawItemHandler draw;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!draw) {
      QComboBox::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    // Draws the frame and the arrow; the label is a separate style element and is not asked for,
    // as the owner's drawing fills the field.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no selection the field stays as the style drew it, and the handler is not called with
    // item -1.
    if (currentIndex() < 0) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawOwnerItem(painter, draw, field, currentIndex(), itemData(currentIndex(), Qt::UserRole).toUInt(),
                  kOdsSelected | kOdsComboBoxEdit, palette());
  }
};

// Refuses an id already in use and leaves the existing bar as it is. The main window becomes the
// parent of the new bar.
bool PlatformMdiFrame::CreateControlBar(int id, std::string_view title) {
  if (impl_->bars.contains(id)) return false;
  auto* bar = new QToolBar(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  // QMainWindow::saveState tells tool bars apart by object name, so BarStateText depends on each
  // bar having its own.
  bar->setObjectName(QString::number(id));
  impl_->window->addToolBar(Qt::TopToolBarArea, bar);
  impl_->bars[id] = bar;
  impl_->toolBars[id] = std::make_unique<COldToolBar>(*this, *bar, id);
  return true;
}

void PlatformMdiFrame::AddBarComboBox(int barId, int comboId, int width) {
  const auto bar = impl_->bars.find(barId);
  if (bar == impl_->bars.end() || impl_->comboBoxes.contains(comboId)) return;
  auto* combo = new BarComboBox;
  combo->setFixedWidth(width);
  impl_->toolBars[barId]->AddControl(comboId, combo);
  // activated is sent when the user picks an item, not when the program sets the index, so
  // SelectComboItem does not run the command.
  QObject::connect(combo, &QComboBox::activated, combo, [this, comboId] { ExecuteCommand(comboId); });
  impl_->comboBoxes[comboId] = combo;
}

void PlatformMdiFrame::SetComboItems(int comboId, const std::vector<std::string>& items) {
  const auto combo = impl_->comboBoxes.find(comboId);
  if (combo == impl_->comboBoxes.end()) return;
  // Listeners would otherwise hear of the index changes made while the list is emptied and
  // refilled.
  const QSignalBlocker quiet(combo->second);
  combo->second->clear();
  for (const std::string& item : items) combo->second->addItem(QString::fromStdString(item));
  // Adding the first item to an empty box makes it the current one, so the selection has to be
  // cleared after the loop.
  combo->second->setCurrentIndex(-1);
}

void PlatformMdiFrame::SelectComboItem(int comboId, int index) {
  const auto combo = impl_->comboBoxes.find(comboId);
  if (combo == impl_->comboBoxes.end()) return;
  const QSignalBlocker quiet(combo->second);
  // An index outside the list clears the selection: with three items, both 3 and -2 become -1.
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

void PlatformMdiFrame::SetComboOwnerDraw(int comboId, int itemHeight, DrawItemHandler draw) {
  const auto found = impl_->comboBoxes.find(comboId);
  if (found == impl_->comboBoxes.end()) return;
  // The cast relies on the map holding BarComboBox objects, which is what AddBarComboBox stores.
  auto* combo = static_cast<BarComboBox*>(found->second);
  // The closed box takes its copy before the next line moves the handler into the delegate for the
  // list.
  combo->draw = draw;
  combo->setItemDelegate(new OwnerDrawDelegate(combo, std::move(draw), itemHeight));
  combo->setMinimumHeight(itemHeight + 6);
}

// Replaces the whole list with items that have no text, one for each value. addItem stores the
// value under Qt::UserRole, where the drawing code and ComboItemData read it.
void PlatformMdiFrame::SetComboItemData(int comboId, const std::vector<std::uint32_t>& data) {
  const auto found = impl_->comboBoxes.find(comboId);
  if (found == impl_->comboBoxes.end()) return;
  const QSignalBlocker quiet(found->second);
  found->second->clear();
  for (const std::uint32_t value : data) found->second->addItem(QString(), QVariant(value));
  found->second->setCurrentIndex(-1);
}

std::uint32_t PlatformMdiFrame::ComboItemData(int comboId, int index) const {
  const auto found = impl_->comboBoxes.find(comboId);
  if (found == impl_->comboBoxes.end() || index < 0 || index >= found->second->count()) return 0;
  return found->second->itemData(index, Qt::UserRole).toUInt();
}

void PlatformMdiFrame::SetComboFont(int comboId, bool bold, int pixelHeight) {
  const auto found = impl_->comboBoxes.find(comboId);
  if (found == impl_->comboBoxes.end()) return;
  QFont font = found->second->font();
  font.setBold(bold);
  font.setPixelSize(pixelHeight);
  found->second->setFont(font);
}

bool PlatformMdiFrame::HasControlBar(int id) const { return impl_->bars.contains(id); }

COldToolBar* PlatformMdiFrame::ToolBar(int id) const {
  const auto found = impl_->toolBars.find(id);
  return found == impl_->toolBars.end() ? nullptr : found->second.get();
}

std::string PlatformMdiFrame::BarStateText() const {
  // The saved state is binary, so it is encoded to travel as plain text.
  return impl_->window->saveState().toBase64().toStdString();
}

void PlatformMdiFrame::ShowControlBar(int id, bool show) {
  const auto bar = impl_->bars.find(id);
  if (bar != impl_->bars.end()) bar->second->setVisible(show);
}

bool PlatformMdiFrame::IsControlBarVisible(int id) const {
  const auto bar = impl_->bars.find(id);
  // isHidden reports the bar's own setting, so a bar counts as visible even while the frame itself
  // is not yet on the screen.
  return bar != impl_->bars.end() && !bar->second->isHidden();
}

void PlatformMdiFrame::DockControlBarOnNewRow(int id) {
  const auto bar = impl_->bars.find(id);
  if (bar == impl_->bars.end()) return;
  // The break must come first: addToolBar then moves the bar behind it, to the start of a new row.
  impl_->window->addToolBarBreak(Qt::TopToolBarArea);
  impl_->window->addToolBar(Qt::TopToolBarArea, bar->second);
}

void PlatformMdiFrame::FloatControlBar(int id, int x, int y) {
  const auto bar = impl_->bars.find(id);
  if (bar == impl_->bars.end()) return;
  QToolBar* toolBar = bar->second;
  // A tool window of the frame, titled with the bar's name.
  toolBar->setWindowFlags(Qt::Tool);
  toolBar->move(x, y);
  toolBar->adjustSize();
  // Changing the window flags hides a widget, so it has to be shown again.
  toolBar->show();
}

// Finds the top-level widget that belongs to the message's window, takes the child under the point
// and climbs its parents until one of them is a bar or the status bar.
bool PlatformMdiFrame::IsControlBarTarget(const PlatformMessage& message) const {
  auto* window = static_cast<QObject*>(message.target);
  auto* native = qobject_cast<QWindow*>(window);
  if (native == nullptr) return false;
  QWidget* hit = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == native) hit = top->childAt(message.x, message.y);
  for (QWidget* widget = hit; widget != nullptr; widget = widget->parentWidget()) {
    // Tested ahead of the bars, because a box on a bar has that bar among its parents.
    if (qobject_cast<QComboBox*>(widget) != nullptr) return false;
    if (widget == impl_->window->statusBar()) return true;
    for (const auto& [id, bar] : impl_->bars)
      if (widget == bar) return true;
  }
  return false;
}

void PlatformMdiFrame::TrackPopupMenu(const std::vector<MenuItem>& items, const PlatformMessage& at) {
  auto* menu = new QMenu(impl_->window.get());
  // popup() returns at once, so the menu lives on the heap and deletes itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  impl_->viewCommands = ActiveViewCommands();
  for (const MenuItem& item : items) {
    if (item.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(item.text));
    impl_->ApplyUpdate(item.id, *action);
    // Copied because the choice arrives after this function has returned, when items may be gone.
    const int id = item.id;
    QObject::connect(action, &QAction::triggered, menu, [this, id] { ExecuteCommand(id); });
  }
  auto* native = qobject_cast<QWindow*>(static_cast<QObject*>(at.target));
  const QPoint local(at.x, at.y);
  // The point is relative to the target window; without such a window it is taken as a screen
  // position.
  menu->popup(native != nullptr ? native->mapToGlobal(local) : local);
}
