/*
 * Holds a dialog's state in control records, which the item calls look up by id, change and then
 * pass to ShowControlState. OpenControls makes the records, BuildWidgets connects them with
 * widgets, and OnInitDialog fills them through UpdateData; lookups find nothing once CloseControls
 * has run. User actions come back through Notify, which runs the handlers added with On or the
 * default for OK and Cancel. A modal dialog is closed by DoModal after its event loop ends, a
 * modeless one by DestroyWindow.
 */
#include "platform/dialog.h"

#include <algorithm>
#include <utility>

#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QStyle>
#include <QWidget>

#include "platform/data_exchange.h"
#include "platform/dialog_script.h"
#include "platform/dialog_window.h"
#include "platform/mdi_frame.h"

struct PlatformDialog::Impl {
  DialogTemplate layout;
  std::vector<DialogControl> controls;
  struct Route {
    int id;
    ControlEvent event;
    std::function<void()> handler;
  };
  std::vector<Route> routes;
  // Lasts from OpenControls to CloseControls. A modal dialog that has called EndDialog is ended
  // but still open until DoModal cleans up.
  bool open = false;
  bool modal = false;
  bool ended = false;
  int result = kDlgCancel;
  // Not reset when the dialog opens again, so a key from an earlier run does not match controls
  // added later.
  int lastAddedKey = 0;
  PlatformMdiFrame* owner = nullptr;  // of an open modeless dialog
  DialogWindow* window = nullptr;     // the dialog's own window on the screen
  // Replaced whenever the controls close, so that late messages of a
  // closing window reach nobody.
  std::shared_ptr<int> openToken = std::make_shared<int>(0);
};

PlatformDialog::PlatformDialog(DialogTemplate layout) : impl_(std::make_unique<Impl>()) {
  impl_->layout = std::move(layout);
}

// Takes a modeless dialog that is still open off its owner's tracking and disposes of its window.
PlatformDialog::~PlatformDialog() { DestroyWindow(); }

// Makes fresh records from the layout, so texts, checks and added controls of an earlier run are
// gone. A caption set with SetCaption stays, because it is kept in the layout.
void PlatformDialog::OpenControls() {
  impl_->controls = MakeControlRecords(impl_->layout);
  impl_->open = true;
  impl_->ended = false;
  impl_->result = kDlgCancel;
}

void PlatformDialog::CloseControls() {
  impl_->openToken = std::make_shared<int>(0);
  impl_->open = false;
  // The records outlive the widgets, so their pointers are cleared.
  for (DialogControl& control : impl_->controls) control.widget = nullptr;
}

void PlatformDialog::BuildWidgets(QWidget& body) { BuildWidgets(impl_->layout, body); }

void PlatformDialog::BuildWidgets(const DialogTemplate& layout, QWidget& body) {
  // The callback holds the token weakly and tests it before touching this. CloseControls replaces
  // the token and the destructor drops it, so a late message is ignored in both cases.
  std::weak_ptr<int> token = impl_->openToken;
  BuildControlWidgets(layout, impl_->controls, body, [this, token](int id, ControlEvent event) {
    if (!token.expired()) Notify(id, event);
  });
}

const DialogTemplate& PlatformDialog::Layout() const { return impl_->layout; }

// Returns the result given to EndDialog, or -1 when the dialog is already open. An installed
// dialog handler takes the place of the window and its event loop.
int PlatformDialog::DoModal() {
  if (impl_->open) return -1;
  impl_->modal = true;
  if (DialogHandlerInstalled()) return RunScriptedDialog(*this);
  OpenControls();
  auto window = std::make_unique<DialogWindow>(DialogParentWindow(), [this] { OnCancel(); });
  window->setWindowTitle(QString::fromStdString(impl_->layout.caption));
  BuildWidgets(*window);
  impl_->window = window.get();
  OnInitDialog();
  // OnInitDialog may already have ended the dialog, and a done() made before exec() would not keep
  // the loop from starting.
  if (!impl_->ended) window->exec();
  // The local window is destroyed on return, so the pointer to it and those in the records are
  // cleared first.
  impl_->window = nullptr;
  CloseControls();
  return impl_->result;
}

bool PlatformDialog::Create(PlatformMdiFrame& owner) {
  if (impl_->open) return false;
  impl_->modal = false;
  OpenControls();
  auto* window = new DialogWindow(&owner.Window(), [this] { OnCancel(); });
  window->setWindowFlag(Qt::Tool);
  window->setWindowTitle(QString::fromStdString(impl_->layout.caption));
  BuildWidgets(*window);
  impl_->window = window;
  impl_->owner = &owner;
  // Tracking starts before OnInitDialog, which may close the dialog; in the other order a closed
  // dialog would be left tracked.
  owner.TrackModeless(*this, true);
  OnInitDialog();
  // Create still returns true when OnInitDialog has closed the dialog, but then shows no window.
  if (impl_->open) window->show();
  return true;
}

void PlatformDialog::MoveToClientBottomLeft() {
  if (impl_->window == nullptr || impl_->owner == nullptr) return;
  DialogWindow& window = *impl_->window;
  window.adjustSize();
  // The window manager adds the caption only once the window is mapped.
  int height = window.frameGeometry().height();
  // Equal heights mean the frame is not counted yet, so the style's title bar height stands in:
  // 200 with a title bar of 24 gives 224.
  if (height == window.height()) height += window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const QWidget& area = impl_->owner->MdiArea();
  const QPoint corner = area.mapToGlobal(QPoint(0, area.height()));
  // Sets the bottom edge on that of the client area, but not above the top of the screen
  // coordinates: a corner at 900 and a height of 224 give 676, and a corner at 100 gives 0.
  window.move(corner.x(), std::max(corner.y() - height, 0));
}

bool PlatformDialog::HasWindow() const { return impl_->open; }

void PlatformDialog::DestroyWindow() {
  if (!impl_->open) return;
  // A modal window belongs to DoModal, so it is just asked to end here.
  if (impl_->modal) {
    EndDialog(kDlgCancel);
    return;
  }
  // Marks the dialog closed first, so a nested call during the steps below returns at once.
  CloseControls();
  if (impl_->owner != nullptr) impl_->owner->TrackModeless(*this, false);
  impl_->owner = nullptr;
  if (impl_->window != nullptr) {
    impl_->window->hide();
    // The call may come from a handler of a control in this very window, so deletion waits for the
    // event loop.
    impl_->window->deleteLater();
  }
  impl_->window = nullptr;
}

// Stores the result before closing, so Ended and Result still answer afterwards. A modal dialog
// without a window merely records both; one with a window also leaves exec().
void PlatformDialog::EndDialog(int result) {
  if (!impl_->open) return;
  impl_->result = result;
  impl_->ended = true;
  if (!impl_->modal) {
    DestroyWindow();
  } else if (impl_->window != nullptr) {
    impl_->window->done(result);
  }
}

bool PlatformDialog::Ended() const { return impl_->ended; }
int PlatformDialog::Result() const { return impl_->result; }

int PlatformDialog::DefaultButton() const { return DefaultButtonId(impl_->controls); }

std::string PlatformDialog::Caption() const { return impl_->layout.caption; }

void PlatformDialog::SetCaption(std::string_view caption) {
  impl_->layout.caption = caption;
  if (impl_->window != nullptr) impl_->window->setWindowTitle(QString::fromStdString(impl_->layout.caption));
}

bool PlatformDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void PlatformDialog::OnOK() {
  if (UpdateData(true)) EndDialog(kDlgOk);
}

void PlatformDialog::OnCancel() { EndDialog(kDlgCancel); }

// Gives false for a closed dialog as well as for a failed check, so OnOK ends the dialog only
// after a complete save.
bool PlatformDialog::UpdateData(bool save) {
  if (!impl_->open) return false;
  DataExchange exchange(*this, save);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

void PlatformDialog::On(int id, ControlEvent event, std::function<void()> handler) {
  impl_->routes.push_back({id, event, std::move(handler)});
}

void PlatformDialog::Notify(int id, ControlEvent event) {
  if (!impl_->open) return;
  bool routed = false;
  // A handler may add routes or close the dialog: walk a copy.
  const std::vector<Impl::Route> routes = impl_->routes;
  for (const Impl::Route& route : routes) {
    if (route.id != id || route.event != event) continue;
    routed = true;
    route.handler();
  }
  // A handler for a click on OK or Cancel takes the place of the default, so the dialog then
  // closes only if that handler closes it.
  if (routed || event != ControlEvent::kClicked) return;
  if (id == kDlgOk) OnOK();
  if (id == kDlgCancel) OnCancel();
}

// Returns the first record with the id, or null while the dialog is closed. The pointer goes into
// a vector, so adding or removing controls can invalidate it.
DialogControl* PlatformDialog::Find(int id) {
  if (!impl_->open) return nullptr;
  for (DialogControl& control : impl_->controls)
    if (control.id == id) return &control;
  return nullptr;
}

const DialogControl* PlatformDialog::Find(int id) const { return const_cast<PlatformDialog*>(this)->Find(id); }

// Collects the radios that share the group of firstId, in record order; any member of a group
// gives the same list. An id that is not a radio gives an empty one.
std::vector<int> PlatformDialog::RadioGroup(int firstId) const {
  std::vector<int> ids;
  const DialogControl* first = Find(firstId);
  if (first == nullptr || first->kind != ControlKind::kRadio) return ids;
  for (const DialogControl& control : impl_->controls)
    if (control.kind == ControlKind::kRadio && control.group == first->group) ids.push_back(control.id);
  return ids;
}

bool PlatformDialog::HasControl(int id) const { return Find(id) != nullptr; }

// Inserts new controls right after the anchor's record and returns a key for RemoveControls, or 0
// when the anchor is unknown or an item has id 0. The ids are checked before anything changes. The
// records start hidden, so ShowItem has to reveal them.
int PlatformDialog::AddControls(int anchorId, const std::vector<DialogItem>& items) {
  const DialogControl* anchor = Find(anchorId);
  if (anchor == nullptr) return 0;
  const DialogTemplate added{{}, items};
  std::vector<DialogControl> records = MakeControlRecords(added);
  for (const DialogControl& record : records)
    if (record.id == 0) return 0;
  const int key = ++impl_->lastAddedKey;
  for (DialogControl& record : records) {
    record.visible = false;
    record.addedAs = key;
  }
  // Read before the insertion, which may move the vector's storage and leave anchor dangling.
  QWidget* anchorWidget = anchor->widget;
  // The pointer difference is the anchor's index: an anchor at 2 puts the new records at 3.
  const auto at = impl_->controls.begin() + (anchor - impl_->controls.data()) + 1;
  impl_->controls.insert(at, records.begin(), records.end());
  if (QWidget* holder = MakeWidgetAfter(anchorWidget)) {
    // Runs after the insertion, because the widgets are built against impl_->controls.
    BuildWidgets(added, *holder);
    FollowInTabOrder(*anchorWidget, *holder);
    holder->layout()->setContentsMargins(0, 0, 0, 0);
  }
  return key;
}

void PlatformDialog::RemoveControls(int key) {
  // AddControls returns 0 when it fails, so that key removes nothing.
  if (!impl_->open || key == 0) return;
  std::erase_if(impl_->controls, [key](const DialogControl& control) {
    if (control.addedAs != key) return false;
    if (control.widget != nullptr) {
      // Later: the control may be the one whose message runs now.
      control.widget->hide();
      control.widget->deleteLater();
    }
    return true;
  });
}

void PlatformDialog::SetItemText(int id, std::string_view text) {
  DialogControl* control = Find(id);
  if (control == nullptr) return;
  control->text = text;
  ShowControlState(*control);
}

std::string PlatformDialog::ItemText(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->text : std::string();
}

void PlatformDialog::CheckButton(int id, int check) {
  DialogControl* control = Find(id);
  if (control == nullptr) return;
  if (control->kind == ControlKind::kRadio && check != 0) {
    // Checking a radio concerns its whole group, so the full list of records goes along;
    // unchecking one changes its own record alone.
    CheckRadio(impl_->controls, *control);
    return;
  }
  control->check = check != 0 ? 1 : 0;
  ShowControlState(*control);
}

int PlatformDialog::IsButtonChecked(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->check : 0;
}

void PlatformDialog::EnableItem(int id, bool enable) {
  DialogControl* control = Find(id);
  if (control == nullptr) return;
  control->enabled = enable;
  ShowControlState(*control);
}

bool PlatformDialog::IsItemEnabled(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr && control->enabled;
}

void PlatformDialog::ShowItem(int id, bool show) {
  DialogControl* control = Find(id);
  if (control == nullptr) return;
  control->visible = show;
  ShowControlState(*control);
}

bool PlatformDialog::IsItemVisible(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr && control->visible;
}

void PlatformDialog::SetFocusTo(int id) {
  if (const DialogControl* control = Find(id)) FocusControl(*control);
}

int PlatformDialog::AddString(int id, std::string_view text) { return InsertString(id, -1, text); }

int PlatformDialog::InsertString(int id, int index, std::string_view text) {
  DialogControl* control = Find(id);
  if (control == nullptr) return -1;
  const int count = static_cast<int>(control->items.size());
  // A negative index or one past the end appends, which is how AddString works with -1.
  if (index < 0 || index > count) index = count;
  control->items.insert(control->items.begin() + index, std::string(text));
  // Keeps the same item selected: with selection 2, inserting at 1 moves it to 3. No selection,
  // -1, stays as it is.
  if (control->selection >= index) ++control->selection;
  ShowControlState(*control);
  return index;
}

void PlatformDialog::DeleteString(int id, int index) {
  DialogControl* control = Find(id);
  if (control == nullptr || index < 0 || index >= static_cast<int>(control->items.size())) return;
  control->items.erase(control->items.begin() + index);
  // Deleting the selected item clears the selection, and deleting an earlier one moves it down:
  // with selection 3, removing row 1 gives 2. After the reset to -1 the next test cannot hold.
  if (control->selection == index) control->selection = -1;
  if (control->selection > index) --control->selection;
  ShowControlState(*control);
}

void PlatformDialog::ResetContent(int id) {
  DialogControl* control = Find(id);
  if (control == nullptr) return;
  control->items.clear();
  control->selection = -1;
  ShowControlState(*control);
}

int PlatformDialog::ItemCount(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? static_cast<int>(control->items.size()) : 0;
}

std::string PlatformDialog::ItemString(int id, int index) const {
  const DialogControl* control = Find(id);
  if (control == nullptr || index < 0 || index >= static_cast<int>(control->items.size())) return {};
  return control->items[index];
}

void PlatformDialog::SetCurSel(int id, int index) {
  DialogControl* control = Find(id);
  if (control == nullptr) return;
  control->selection = index >= 0 && index < static_cast<int>(control->items.size()) ? index : -1;
  ShowControlState(*control);
}

void PlatformDialog::SetScrollRange(int id, int low, int high) {
  DialogControl* control = Find(id);
  // A reversed range is ignored, since std::clamp here and in SetScrollPos requires low not to
  // exceed high.
  if (control == nullptr || low > high) return;
  control->low = low;
  control->high = high;
  // The position follows the range: 80 becomes 50 when the range shrinks to 0 to 50.
  control->position = std::clamp(control->position, low, high);
  ShowControlState(*control);
}

void PlatformDialog::SetScrollPos(int id, int position) {
  DialogControl* control = Find(id);
  if (control == nullptr) return;
  control->position = std::clamp(position, control->low, control->high);
  ShowControlState(*control);
}

int PlatformDialog::ScrollPos(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->position : 0;
}

int PlatformDialog::LastScrollMove(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->lastMove : 0;
}

int PlatformDialog::LastScrollThumb(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->lastThumb : 0;
}

int PlatformDialog::CurSel(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->selection : -1;
}

int PlatformDialog::PictureWidth(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->pictureWidth : 0;
}

int PlatformDialog::PictureHeight(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->pictureHeight : 0;
}

// Copies a row by row image to the top left of the picture, cutting off what does not fit. A
// negative size or a pixel count other than width times height leaves the picture unchanged.
void PlatformDialog::SetPicturePixels(int id, int width, int height, std::vector<std::uint32_t> pixels) {
  DialogControl* control = Find(id);
  if (control == nullptr || control->kind != ControlKind::kPicture || width < 0 || height < 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  // Clears the whole picture first, so an image smaller than it leaves 0 around itself.
  control->pixels.assign(static_cast<std::size_t>(control->pictureWidth) * control->pictureHeight, 0);
  // Source and picture may differ in row length, so each index uses its own width: from a 2 by 2
  // image into a 4 wide picture, the pixel at x 1, y 1 goes from 3 to 5.
  for (int y = 0; y < std::min(height, control->pictureHeight); ++y)
    for (int x = 0; x < std::min(width, control->pictureWidth); ++x)
      control->pixels[static_cast<std::size_t>(y) * control->pictureWidth + x] =
          pixels[static_cast<std::size_t>(y) * width + x];
  ShowControlState(*control);
}

std::vector<std::uint32_t> PlatformDialog::PicturePixels(int id) const {
  const DialogControl* control = Find(id);
  return control != nullptr ? control->pixels : std::vector<std::uint32_t>{};
}
