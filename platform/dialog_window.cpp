/*
 * Turns layouts and control records into Qt widgets and keeps the two in step. BuildControlWidgets
 * walks a layout, makes the widgets and links them to their records. From then on user input goes
 * from a widget's signal into the record and on to the dialog through the notify callback, while
 * the dialog's own changes go from the record to the widget through ShowControlState. The signal
 * handlers search the caller's vector of records by id, so that vector must outlive the widgets.
 */
#include "platform/dialog_window.h"

#include "platform/custom_control.h"
#include "platform/dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The pointer is good only until the vector grows, so signal handlers keep the vector's address
// and search again on each signal. With equal ids the first record wins.
DialogControl* FindRecord(std::vector<DialogControl>& records, int id) {
  for (DialogControl& record : records)
    if (record.id == id) return &record;
  return nullptr;
}

// Tells the dialog when the focus leaves one of its edits.
class FocusLeaveWatcher : public QObject {
 public:
  FocusLeaveWatcher(int id, ControlNotify notify, QObject* parent)
      : QObject(parent), id_(id), notify_(std::move(notify)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) notify_(id_, ControlEvent::kKillFocus);
    return QObject::eventFilter(watched, event);
  }

 private:
  int id_;
  ControlNotify notify_;
};

class WidgetBuilder {
 public:
  WidgetBuilder(std::vector<DialogControl>& records, ControlNotify notify)
      : records_(records), notify_(std::move(notify)) {}

  void AddColumn(const std::vector<DialogItem>& items, QVBoxLayout& column, QWidget& parent) {
    for (const DialogItem& item : items) {
      if (item.kind == ControlKind::kRow) {
        // A row is a nested layout, not a widget: its controls get the same parent as the
        // column's, which is why LayoutHolding has to search inner layouts.
        auto* row = new QHBoxLayout;
        AddRow(item.children, *row, parent);
        column.addLayout(row);
      } else {
        column.addWidget(Make(item, parent), 0);
      }
    }
  }

 private:
  void AddRow(const std::vector<DialogItem>& items, QHBoxLayout& row, QWidget& parent) {
    QLabel* pendingLabel = nullptr;
    bool stretched = false;
    for (const DialogItem& item : items) {
      QWidget* widget = Make(item, parent);
      stretched = stretched || (item.style & kStyleStretch) != 0;
      row.addWidget(widget, (item.style & kStyleStretch) != 0 ? 1 : 0);
      // A label names the field after it, so its mnemonic reaches the field.
      if (pendingLabel != nullptr && item.kind != ControlKind::kLabel) pendingLabel->setBuddy(widget);
      // A widget that is no QLabel clears this, so in Label, Edit, Edit only the first edit
      // becomes the buddy; of two labels in a row, the second gets the field.
      pendingLabel = qobject_cast<QLabel*>(widget);
    }
    // Without a stretching item the row keeps to the left, so that rows
    // line up under each other.
    if (!stretched) row.addStretch(1);
  }

  QWidget* Make(const DialogItem& item, QWidget& parent) {
    QWidget* widget = MakeWidget(item, parent);
    // Set before the width below, which is measured in this font.
    if ((item.style & kStyleFixedPitch) != 0) widget->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (item.width > 0 && item.kind != ControlKind::kGroup && item.kind != ControlKind::kPicture &&
        item.kind != ControlKind::kCustom) {
      // Converts characters to pixels: width 10 at an average of 7 pixels gives 10 * 7 + 12 = 82.
      // An edit that does not stretch gets exactly that; other controls may grow beyond it.
      const int width = item.width * widget->fontMetrics().averageCharWidth() + 12;
      if (item.kind == ControlKind::kEdit && (item.style & kStyleStretch) == 0)
        widget->setFixedWidth(width);
      else  // never narrower than the control's own text
        widget->setMinimumWidth(std::max(width, widget->sizeHint().width()));
    }
    // The record, not the layout, gives the widget its state: an edit's first text and a combo
    // box's rows arrive only through ShowControlState.
    if (DialogControl* record = FindRecord(records_, item.id); record != nullptr && item.id != 0) {
      record->widget = widget;
      ShowControlState(*record);
    }
    return widget;
  }

  QWidget* MakeWidget(const DialogItem& item, QWidget& parent) {
    const int id = item.id;
    switch (item.kind) {
      case ControlKind::kLabel:
        return new QLabel(ToQString(item.text), &parent);
      case ControlKind::kEdit: {
        auto* edit = new QLineEdit(&parent);
        // textEdited comes from the user's input, not from setText, so texts set by the dialog
        // raise no kChanged. The record is written first because a handler may read it.
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [records = &records_, notify = notify_, id](const QString& text) {
                           if (DialogControl* record = FindRecord(*records, id)) record->text = text.toStdString();
                           notify(id, ControlEvent::kChanged);
                         });
        edit->installEventFilter(new FocusLeaveWatcher(id, notify_, edit));
        // A validator rather than a maximum length: it refuses what the
        // user puts in, while the dialog's own texts stay whole.
        if (item.maxChars > 0)
          edit->setValidator(new QRegularExpressionValidator(
              QRegularExpression(QString("^.{0,%1}$").arg(item.maxChars)), edit));
        return edit;
      }
      case ControlKind::kButton: {
        auto* button = new QPushButton(ToQString(item.text), &parent);
        button->setDefault((item.style & kStyleDefault) != 0);
        // A button with the focus takes Enter; but where the dialog has no
        // default button, Enter in a field presses none, as in a script.
        button->setAutoDefault(DefaultButtonId(records_) != 0);
        QObject::connect(button, &QPushButton::clicked, button,
                         [notify = notify_, id] { notify(id, ControlEvent::kClicked); });
        return button;
      }
      case ControlKind::kCheckBox: {
        auto* box = new QCheckBox(ToQString(item.text), &parent);
        QObject::connect(box, &QCheckBox::clicked, box, [records = &records_, notify = notify_, id](bool on) {
          if (DialogControl* record = FindRecord(*records, id)) record->check = on ? 1 : 0;
          notify(id, ControlEvent::kClicked);
        });
        return box;
      }
      case ControlKind::kRadio:
        return MakeRadio(item, parent);
      case ControlKind::kComboBox: {
        auto* combo = new QComboBox(&parent);
        // activated reports the user's choice, also when the same row is picked again, so a
        // handler must expect kSelChange without a change.
        QObject::connect(combo, &QComboBox::activated, combo, [records = &records_, notify = notify_, id](int index) {
          if (DialogControl* record = FindRecord(*records, id)) record->selection = index;
          notify(id, ControlEvent::kSelChange);
        });
        return combo;
      }
      case ControlKind::kListBox:
        return MakeList(item, parent);
      case ControlKind::kScrollBar:
        return MakeScrollBar(item, parent);
      case ControlKind::kGroup: {
        auto* box = new QGroupBox(ToQString(item.text), &parent);
        auto* column = new QVBoxLayout(box);
        AddColumn(item.children, *column, *box);
        return box;
      }
      case ControlKind::kPicture: {
        auto* picture = new QLabel(&parent);
        picture->setFixedSize(item.width, item.rows);
        picture->setStyleSheet("background-color: black");
        return picture;
      }
      case ControlKind::kCustom:
        return MakeCustom(item, parent);
      case ControlKind::kRow:
        break;
    }
    return new QWidget(&parent);
  }

  // An unregistered class leaves an empty area of the control's size.
  QWidget* MakeCustom(const DialogItem& item, QWidget& parent) {
    const int id = item.id;
    CustomControlWidget* control = MakeCustomControl(item.text, parent);
    QWidget* widget = control != nullptr ? control : new QWidget(&parent);
    widget->setFixedSize(item.width, item.rows);
    if (control != nullptr) {
      control->SetUserSetHandler([records = &records_, notify = notify_, id](int position) {
        DialogControl* record = FindRecord(*records, id);
        if (record == nullptr) return;
        record->lastMove = kScrollThumb;
        record->lastThumb = position;
        notify(id, ControlEvent::kScrolled);
      });
    }
    return widget;
  }

  QWidget* MakeRadio(const DialogItem& item, QWidget& parent) {
    const int id = item.id;
    auto* radio = new QRadioButton(ToQString(item.text), &parent);
    // The records keep the group's state; the widget must not switch its
    // neighbours by itself.
    radio->setAutoExclusive(false);
    QObject::connect(radio, &QRadioButton::clicked, radio, [records = &records_, notify = notify_, id] {
      DialogControl* record = FindRecord(*records, id);
      if (record == nullptr) return;
      // With auto-exclusion off, a click on a checked radio unchecks its widget; CheckRadio shows
      // the whole group's records again and so puts the mark back.
      CheckRadio(*records, *record);
      notify(id, ControlEvent::kClicked);
    });
    return radio;
  }

  QWidget* MakeScrollBar(const DialogItem& item, QWidget& parent) {
    const int id = item.id;
    auto* bar = new QScrollBar(Qt::Horizontal, &parent);
    // The dialog moves the bar: each user action is handed on as a move,
    // and the position the dialog sets is shown again afterwards.
    QObject::connect(bar, &QScrollBar::actionTriggered, bar, [records = &records_, notify = notify_, id, bar](int action) {
      DialogControl* record = FindRecord(*records, id);
      if (record == nullptr) return;
      // ScrollMove has no page step, so a page counts as a line.
      if (action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderPageStepSub)
        record->lastMove = kScrollLineLeft;
      else if (action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd)
        record->lastMove = kScrollLineRight;
      else if (action == QAbstractSlider::SliderMove)
        record->lastMove = kScrollThumb, record->lastThumb = bar->sliderPosition();
      else
        return;
      notify(id, ControlEvent::kScrolled);
      // During this signal Qt has moved the slider but not yet taken its position as the value, so
      // this call replaces Qt's own step. From 40 a step right puts the slider at 41; if the
      // handler leaves the position at 40, the bar returns to 40.
      bar->setSliderPosition(record->position);
    });
    return bar;
  }

  QWidget* MakeList(const DialogItem& item, QWidget& parent) {
    const int id = item.id;
    auto* list = new QListWidget(&parent);
    if (item.rows > 0) list->setFixedHeight(item.rows * list->fontMetrics().height() + 2 * list->frameWidth() + 4);
    // This signal also follows setCurrentRow; ShowControlState blocks it, so that the dialog's own
    // changes are not reported as the user's. A row of -1 means no selection.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [records = &records_, notify = notify_, id](int row) {
      if (DialogControl* record = FindRecord(*records, id)) record->selection = row;
      notify(id, ControlEvent::kSelChange);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [notify = notify_, id](QListWidgetItem*) { notify(id, ControlEvent::kDoubleClick); });
    return list;
  }

  std::vector<DialogControl>& records_;
  ControlNotify notify_;
};

// Edits rows in place and leaves matching ones alone: going from A, B, C to A, C drops the last
// row and renames the second. The caller sets the selection afterwards.
void ShowItems(const std::vector<std::string>& items, QComboBox& combo) {
  while (combo.count() > static_cast<int>(items.size())) combo.removeItem(combo.count() - 1);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const QString text = ToQString(items[i]);
    if (i >= combo.count())
      combo.addItem(text);
    else if (combo.itemText(i) != text)
      combo.setItemText(i, text);
  }
}

// Works as for the combo box, but takeItem hands the row to the caller, hence the delete.
void ShowItems(const std::vector<std::string>& items, QListWidget& list) {
  while (list.count() > static_cast<int>(items.size())) delete list.takeItem(list.count() - 1);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const QString text = ToQString(items[i]);
    if (i >= list.count())
      list.addItem(text);
    else if (list.item(i)->text() != text)
      list.item(i)->setText(text);
  }
}

}  // namespace

void BuildControlWidgets(const DialogTemplate& layout, std::vector<DialogControl>& records, QWidget& body,
                         ControlNotify notify) {
  auto* column = new QVBoxLayout(&body);
  // The builder is gone after this statement, so the connected handlers hold copies of notify and
  // the address of records, not of the builder.
  WidgetBuilder(records, std::move(notify)).AddColumn(layout.items, *column, body);
  // Takes up the spare height at the bottom, so the controls stay together at the top.
  column->addStretch(1);
}

namespace {

// indexOf sees only direct entries, so a control in a row is found by descending into the nested
// layouts. Null when no box layout holds the widget.
QBoxLayout* LayoutHolding(QLayout& layout, QWidget& widget) {
  auto* box = qobject_cast<QBoxLayout*>(&layout);
  if (box != nullptr && box->indexOf(&widget) >= 0) return box;
  for (int i = 0; i < layout.count(); ++i)
    if (QLayout* inner = layout.itemAt(i)->layout())
      if (QBoxLayout* found = LayoutHolding(*inner, widget)) return found;
  return nullptr;
}

}  // namespace

// The holder lands below the anchor in a column and beside it in a row, and belongs to the
// anchor's parent. Null when the anchor has no widget or no box layout holds it.
QWidget* MakeWidgetAfter(QWidget* anchor) {
  if (anchor == nullptr || anchor->parentWidget() == nullptr || anchor->parentWidget()->layout() == nullptr)
    return nullptr;
  QBoxLayout* layout = LayoutHolding(*anchor->parentWidget()->layout(), *anchor);
  if (layout == nullptr) return nullptr;
  auto* holder = new QWidget(anchor->parentWidget());
  layout->insertWidget(layout->indexOf(anchor) + 1, holder);
  // A widget added to a window on the screen stays hidden until told.
  holder->show();
  return holder;
}

// Qt puts new widgets at the end of the tab chain, so the holder's are linked one by one behind
// the anchor. The holder must be filled before the call, as widgets added later are not linked.
void FollowInTabOrder(QWidget& anchor, QWidget& holder) {
  QWidget* previous = &anchor;
  for (QWidget* widget : holder.findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void ShowControlState(const DialogControl& record) {
  QWidget* widget = record.widget;
  if (widget == nullptr) return;
  // Without this, removing list rows could move the current row, and the signal handler would
  // overwrite the record's selection before it is shown.
  const QSignalBlocker blocker(widget);
  const QString text = ToQString(record.text);
  switch (record.kind) {
    case ControlKind::kLabel:
      static_cast<QLabel*>(widget)->setText(text);
      break;
    case ControlKind::kEdit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      // setText moves the cursor to the end. After typing, the record already matches, so the
      // cursor stays where the user has it.
      if (edit->text() != text) edit->setText(text);
      edit->setReadOnly((record.style & kStyleReadOnly) != 0);
      break;
    }
    case ControlKind::kButton:
    case ControlKind::kCheckBox:
    case ControlKind::kRadio: {
      auto* button = static_cast<QAbstractButton*>(widget);
      button->setText(text);
      if (record.kind != ControlKind::kButton) button->setChecked(record.check != 0);
      break;
    }
    case ControlKind::kComboBox: {
      auto* combo = static_cast<QComboBox*>(widget);
      ShowItems(record.items, *combo);
      combo->setCurrentIndex(record.selection);
      break;
    }
    case ControlKind::kListBox: {
      auto* list = static_cast<QListWidget*>(widget);
      ShowItems(record.items, *list);
      list->setCurrentRow(record.selection);
      break;
    }
    case ControlKind::kScrollBar: {
      auto* bar = static_cast<QScrollBar*>(widget);
      // The range goes first because setValue clamps to it: with an old range of 0 to 100, a new
      // position of 300 would end at 100.
      bar->setRange(record.low, record.high);
      bar->setValue(record.position);
      break;
    }
    case ControlKind::kGroup:
      static_cast<QGroupBox*>(widget)->setTitle(text);
      break;
    case ControlKind::kPicture:
      if (!record.pixels.empty()) {
        // The image borrows the record's pixels, which must number at least width times height;
        // the pixmap made from it is a copy, so the borrowing ends with this block.
        const QImage image(reinterpret_cast<const uchar*>(record.pixels.data()), record.pictureWidth,
                           record.pictureHeight, QImage::Format_RGB32);
        static_cast<QLabel*>(widget)->setPixmap(QPixmap::fromImage(image));
      }
      break;
    case ControlKind::kCustom:
      if (auto* control = dynamic_cast<CustomControlWidget*>(widget)) control->ShowPosition(record.low, record.high, record.position);
      break;
    case ControlKind::kRow:
      break;
  }
  widget->setEnabled(record.enabled);
  widget->setHidden(!record.visible);
}

// radio must be an element of records, since it is told apart by its address. Choosing the second
// of three radios leaves the checks 0, 1, 0.
void CheckRadio(std::vector<DialogControl>& records, DialogControl& radio) {
  for (DialogControl& other : records) {
    if (other.kind != ControlKind::kRadio || other.group != radio.group) continue;
    other.check = &other == &radio ? 1 : 0;
    ShowControlState(other);
  }
}

void FocusControl(const DialogControl& record) {
  if (record.widget == nullptr) return;
  record.widget->setFocus(Qt::OtherFocusReason);
  // With the text selected, the next typing replaces the old value.
  if (auto* edit = qobject_cast<QLineEdit*>(record.widget)) edit->selectAll();
}

DialogWindow::DialogWindow(QWidget* parent, std::function<void()> onCancel)
    : QDialog(parent), onCancel_(std::move(onCancel)) {}

// QDialog calls this for Escape and the close box. The base is not called, so the window stays
// open unless onCancel_ ends it; an empty onCancel_ would throw.
void DialogWindow::reject() { onCancel_(); }

QWidget* DialogParentWindow() {
  // An open modal window blocks input to the windows beneath it, so a nested dialog has to belong
  // to it. Without one, the result is null when no window is active.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}
