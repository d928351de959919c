/*
 * Keeps one QAction per command id and places these actions on a QToolBar in the layout that suits
 * its orientation, or in a grid of tool buttons. The actions survive a change of layout, while
 * separators, gaps and the grid are made anew each time. A click triggers the action, which runs
 * the command through the frame; Update goes the other way and copies each command's state into
 * its action. Button icons are made again when the bitmap, the image index or the indeterminate
 * state changes.
 */
#include "platform/old_tool_bar.h"

#include <map>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/bar_image_painter.h"
#include "platform/mdi_frame.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A gap of a fixed width along the bar.
QWidgetAction* MakeGap(QToolBar& bar, int width) {
  // The action belongs to the bar and the spacer widget to the action, so deleting the action in
  // ClearLayout removes both.
  auto* gap = new QWidgetAction(&bar);
  auto* space = new QWidget;
  space->setFixedSize(width, 1);
  gap->setDefaultWidget(space);
  return gap;
}

}  // namespace

// Shows status prompts of a floating bar, which is a window of its own, in
// the frame's status bar, and takes any bar's prompt away when the mouse
// leaves the bar, so that it does not hide the messages of a run.
class BarPromptForwarder : public QObject {
 public:
  BarPromptForwarder(PlatformMdiFrame& frame, QToolBar& bar) : frame_(frame), bar_(bar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &bar_) return false;
    QStatusBar* status = frame_.Window().statusBar();
    if (event->type() == QEvent::Leave) {
      if (status != nullptr) status->clearMessage();
      // The event is only observed: returning false lets the bar handle the mouse leaving as well.
      return false;
    }
    // A docked bar's tip is left to Qt, which passes it up to the main window. For a floating bar
    // the event is consumed below, so nothing else handles it again.
    if (event->type() != QEvent::StatusTip || !bar_.isWindow()) return false;
    if (status != nullptr) status->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }

 private:
  PlatformMdiFrame& frame_;
  QToolBar& bar_;
};

struct COldToolBar::Impl {
  struct Button {
    QAction* action = nullptr;
    int image = -1;
    bool indeterminate = false;
  };

  Impl(PlatformMdiFrame& owner, QToolBar& widget) : frame(owner), bar(widget), prompts(owner, widget) {}

  PlatformMdiFrame& frame;
  QToolBar& bar;
  BarPromptForwarder prompts;
  QObject context;  // ends the bar's connections with this object
  // Not owned; while it is null the buttons have empty icons.
  const BarBitmap* bitmap = nullptr;
  // Keyed by command id. Entries are never erased, and map references stay valid as others are
  // added, so MakeButton can hand one out.
  std::map<int, Button> buttons;
  std::vector<BarEntry> horizontal;
  std::vector<BarEntry> vertical;
  std::vector<QAction*> layoutActions;  // separators, gaps and the palette made for the layout shown
  std::map<int, QWidgetAction*> controls;
  QSize buttonSize{24, 22};
  QSize imageSize{16, 15};
  // 0 is an ordinary bar, a positive number the width of the grid in buttons.
  int columns = 0;
  bool toolTips = true;
  std::function<void()> updateHook;

  QIcon ButtonIcon(const Button& button) const {
    if (bitmap == nullptr) return {};
    const QPixmap image = PaintBarImage(*bitmap, button.image);
    return QIcon(button.indeterminate ? IndeterminateImage(image, bar.palette()) : image);
  }

  // The text is cleared together with the tool tip because QAction falls back to its text when the
  // tool tip is empty; otherwise switching tips off would still show one.
  void ApplyTexts(int command, QAction& action) const {
    const QString tip = toolTips ? FromUtf8(CommandTip(command)) : QString();
    action.setText(tip);
    action.setToolTip(tip);
    action.setStatusTip(toolTips ? FromUtf8(CommandPrompt(command)) : QString());
  }

  // Creates the action at the first call for a command; later calls return the existing button and
  // ignore the image argument.
  Button& MakeButton(int command, int image) {
    Button& button = buttons[command];
    if (button.action != nullptr) return button;
    button.image = image;
    button.action = new QAction(&bar);
    ApplyTexts(command, *button.action);
    button.action->setIcon(ButtonIcon(button));
    PlatformMdiFrame* owner = &frame;
    QObject::connect(button.action, &QAction::triggered, &context, [owner, command] { owner->ExecuteCommand(command); });
    return button;
  }

  // Removing an action from the bar does not delete it, so command buttons and controls live on
  // for the next layout. Only the actions made for this layout are deleted, and a deleted
  // QWidgetAction takes its widget with it, for the palette the whole grid.
  void ClearLayout() {
    for (QAction* action : bar.actions()) bar.removeAction(action);
    for (QAction* made : layoutActions) delete made;
    layoutActions.clear();
  }

  // A grid of buttons in one bar widget.
  void LayOutPalette(const std::vector<BarEntry>& entries) {
    auto* palette = new QWidget;
    auto* grid = new QGridLayout(palette);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Counts buttons and not entries, so gaps leave no holes: with 3 columns the fifth button has
    // index 4 and lands in row 1, column 1.
    int index = 0;
    for (const BarEntry& entry : entries) {
      if (entry.id == 0) continue;
      auto* tool = new QToolButton;
      // The tool button mirrors the shared action's icon, state and tip and triggers it when
      // clicked, so Update needs no special case for a palette.
      tool->setDefaultAction(buttons[entry.id].action);
      tool->setFixedSize(buttonSize);
      tool->setIconSize(imageSize);
      tool->setAutoRaise(true);
      grid->addWidget(tool, index / columns, index % columns);
      ++index;
    }
    auto* holder = new QWidgetAction(&bar);
    holder->setDefaultWidget(palette);
    layoutActions.push_back(holder);
    bar.addAction(holder);
  }

  void LayOut() {
    ClearLayout();
    const bool standing = bar.orientation() == Qt::Vertical;
    // A standing bar without a vertical layout of its own uses the horizontal one.
    const std::vector<BarEntry>& entries = standing && !vertical.empty() ? vertical : horizontal;
    if (columns > 0) {
      LayOutPalette(entries);
      return;
    }
    // An entry without a button is tried as a control, then as a fixed gap, and ends as a
    // separator. For example, id 0 with width 8 and no control is an 8-pixel gap in a lying bar
    // but a separator in a standing one, and a control that has not been added yet falls through
    // in the same way.
    for (const BarEntry& entry : entries) {
      if (entry.id != 0) {
        bar.addAction(buttons[entry.id].action);
      } else if (entry.control != 0 && controls.contains(entry.control)) {
        bar.addAction(controls[entry.control]);
      } else if (entry.width > 0 && !standing) {
        layoutActions.push_back(MakeGap(bar, entry.width));
        bar.addAction(layoutActions.back());
      } else {
        layoutActions.push_back(new QAction(&bar));
        layoutActions.back()->setSeparator(true);
        bar.addAction(layoutActions.back());
      }
    }
  }

  // In a palette the bar itself holds just the one holder action, so the command's action has to
  // be looked for among the grid's tool buttons.
  bool Shows(QAction* action) const {
    if (bar.actions().contains(action)) return true;
    for (QAction* made : layoutActions)
      if (auto* holder = qobject_cast<QWidgetAction*>(made); holder != nullptr && holder->defaultWidget() != nullptr)
        for (const QToolButton* tool : holder->defaultWidget()->findChildren<QToolButton*>())
          if (tool->defaultAction() == action) return true;
    return false;
  }
};

COldToolBar::COldToolBar(PlatformMdiFrame& frame, QToolBar& bar, int id)
    : impl_(std::make_unique<Impl>(frame, bar)), id_(id) {
  bar.installEventFilter(&impl_->prompts);
  bar.setIconSize(impl_->imageSize);
  // Docking the bar at another side changes its orientation, and the matching layout is then put
  // in place without a call from outside.
  QObject::connect(&bar, &QToolBar::orientationChanged, &impl_->context, [this] { impl_->LayOut(); });
}

// The filter is part of Impl and must leave the bar before Impl is freed. The bar therefore has to
// outlive this object.
COldToolBar::~COldToolBar() { impl_->bar.removeEventFilter(&impl_->prompts); }

// May come before or after SetButtons, as existing buttons get their icons here and later ones in
// MakeButton. An unknown id keeps the former bitmap.
bool COldToolBar::LoadBitmap(int resourceId) {
  const BarBitmap* bitmap = FindBarBitmap(resourceId);
  if (bitmap == nullptr) return false;
  impl_->bitmap = bitmap;
  for (auto& [command, button] : impl_->buttons) button.action->setIcon(impl_->ButtonIcon(button));
  return true;
}

// An id takes an image number at its first appearance only. With horizontal ids 10, 0, 11 and
// vertical ids 11, 12, the images are 10 to 0, 11 to 1 and 12 to 2. Ids known from an earlier call
// keep their action and image and use up no number.
void COldToolBar::SetButtons(std::vector<BarEntry> horizontal, std::vector<BarEntry> vertical) {
  int image = 0;
  for (const std::vector<BarEntry>* layout : {&horizontal, &vertical})
    for (const BarEntry& entry : *layout)
      if (entry.id != 0 && !impl_->buttons.contains(entry.id)) impl_->MakeButton(entry.id, image++);
  impl_->horizontal = std::move(horizontal);
  impl_->vertical = std::move(vertical);
  impl_->LayOut();
}

void COldToolBar::AddControl(int id, QWidget* control) {
  // The holder takes ownership of the control, which lives as long as the holder does and moves in
  // and out of layouts with it.
  auto* holder = new QWidgetAction(&impl_->bar);
  holder->setDefaultWidget(control);
  impl_->controls[id] = holder;
  impl_->bar.addAction(holder);
}

void COldToolBar::SetButtonImage(int command, int image) {
  const auto found = impl_->buttons.find(command);
  // An unchanged image returns early, so an update hook can call this every time without new icons
  // being painted.
  if (found == impl_->buttons.end() || found->second.image == image) return;
  found->second.image = image;
  found->second.action->setIcon(impl_->ButtonIcon(found->second));
}

// The bar takes the image size directly, but the button size is used just for the tool buttons of
// a palette, which are rebuilt by the new layout.
void COldToolBar::SetSizes(int buttonWidth, int buttonHeight, int imageWidth, int imageHeight) {
  impl_->buttonSize = QSize(buttonWidth, buttonHeight);
  impl_->imageSize = QSize(imageWidth, imageHeight);
  impl_->bar.setIconSize(impl_->imageSize);
  impl_->LayOut();
}

void COldToolBar::SetColumns(int n) {
  impl_->columns = n > 0 ? n : 0;
  impl_->LayOut();
}

int COldToolBar::Columns() const { return impl_->columns; }

// With tips on, the next Update replaces the plain prompts set here by those that fit each
// command's state.
void COldToolBar::SetToolTips(bool on) {
  impl_->toolTips = on;
  for (auto& [command, button] : impl_->buttons) impl_->ApplyTexts(command, *button.action);
}

void COldToolBar::SetDockable(bool dockable) {
  impl_->bar.setAllowedAreas(dockable ? Qt::AllToolBarAreas : Qt::NoToolBarArea);
  if (dockable) return;
  // A bar that only floats is a tool window of the frame, outside its
  // dock areas.
  impl_->frame.Window().removeToolBar(&impl_->bar);
  // Qt hides a widget whose parent is set anew, so the bar has to be shown again after this.
  impl_->bar.setParent(&impl_->frame.Window(), Qt::Tool);
}

bool COldToolBar::IsVertical() const { return impl_->bar.orientation() == Qt::Vertical; }

void COldToolBar::InvalidateButton(int command) {
  const auto found = impl_->buttons.find(command);
  if (found == impl_->buttons.end()) return;
  // An action that is not on the bar at the moment, such as one of the other layout, has no widget
  // there.
  if (QWidget* button = impl_->bar.widgetForAction(found->second.action)) button->update();
}

QToolBar& COldToolBar::Widget() const { return impl_->bar; }

void COldToolBar::SetUpdateHook(std::function<void()> hook) { impl_->updateHook = std::move(hook); }

void COldToolBar::Update(const std::function<CommandUi(int)>& update) {
  // The hook comes first so that images it changes are in place before the states are applied.
  if (impl_->updateHook) impl_->updateHook();
  for (auto& [command, button] : impl_->buttons) {
    const CommandUi ui = update(command);
    button.action->setEnabled(ui.Enabled());
    if (impl_->toolTips) button.action->setStatusTip(FromUtf8(StatusPrompt(ui)));
    // A command whose handler says nothing about a check keeps the state it had and is not made
    // checkable.
    if (!ui.CheckSet()) continue;
    // Must precede setChecked, which has no effect on an action that is not checkable.
    button.action->setCheckable(true);
    button.action->setChecked(ui.Check() == 1);
    // Check value 1 is checked and 2 indeterminate. The latter leaves the action unchecked and is
    // shown by the changed image alone, which is repainted only when this state flips.
    const bool indeterminate = ui.Check() == 2;
    if (indeterminate == button.indeterminate) continue;
    button.indeterminate = indeterminate;
    button.action->setIcon(impl_->ButtonIcon(button));
  }
}

BarButtonState COldToolBar::ButtonState(int command) const {
  const auto found = impl_->buttons.find(command);
  // An unknown command gives the default state: not present, disabled and image -1.
  if (found == impl_->buttons.end()) return {};
  const QAction& action = *found->second.action;
  return BarButtonState{impl_->Shows(found->second.action), action.isEnabled(), action.isChecked(),
                        found->second.indeterminate, found->second.image, action.toolTip().toStdString(),
                        action.statusTip().toStdString()};
}

void COldToolBar::Click(int command) {
  const auto found = impl_->buttons.find(command);
  if (found == impl_->buttons.end()) return;
  QAction* action = found->second.action;
  if (!action->isEnabled() || !impl_->Shows(action)) return;
  // A check box in the indeterminate state becomes checked.
  if (found->second.indeterminate) {
    // The action is unchecked first because trigger toggles a checkable action, so it arrives at
    // checked before the command runs.
    found->second.indeterminate = false;
    action->setChecked(false);
    action->setIcon(impl_->ButtonIcon(found->second));
  }
  action->trigger();
}
