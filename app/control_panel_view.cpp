#include "app/control_panel_view.h"

#include <utility>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/run_status.h"
#include "engine/engine_state.h"
#include "platform/percent_bar.h"
#include "resources/string_table.h"

namespace {

constexpr int kPercentBarControl = 1036;
constexpr int kPercentRange = 100;
constexpr std::uint32_t kBarColor = 0x800040;
constexpr std::uint32_t kBarBackground = 0xFFFFFF;
constexpr int kEditWidth = 96;

// The edit controls of the form in data-exchange order, with the text each
// is bound to.
using TextMember = std::string ControlPanelTexts::*;
constexpr std::pair<int, TextMember> kBoundControls[] = {
    {1010, &ControlPanelTexts::blockNumber}, {1003, &ControlPanelTexts::coolant},
    {1001, &ControlPanelTexts::feed},        {1014, &ControlPanelTexts::machiningTime},
    {1018, &ControlPanelTexts::speed},       {1007, &ControlPanelTexts::i},
    {1008, &ControlPanelTexts::j},           {1009, &ControlPanelTexts::k},
    {1004, &ControlPanelTexts::x},           {1005, &ControlPanelTexts::y},
    {1006, &ControlPanelTexts::z},           {1016, &ControlPanelTexts::diameter},
    {1017, &ControlPanelTexts::height},      {1012, &ControlPanelTexts::toolNumber},
    {1015, &ControlPanelTexts::cornerRadius},
};

struct Field {
  const char* label;
  int id;
};

QLineEdit* AddField(QFormLayout& layout, const Field& field) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::number(field.id));
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  edit->setMinimumWidth(kEditWidth);
  layout.addRow(field.label, edit);
  return edit;
}

QGroupBox* Group(const char* title, std::initializer_list<Field> fields) {
  auto* group = new QGroupBox(title);
  auto* layout = new QFormLayout(group);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setVerticalSpacing(2);
  for (const Field& field : fields) AddField(*layout, field);
  return group;
}

}  // namespace

NcControlPanelView::NcControlPanelView() : percentBar_(new PercentBar) {}

NcControlPanelView::~NcControlPanelView() {
  if (percentBar_ != nullptr && percentBar_->parent() == nullptr) delete percentBar_;
}

QWidget* NcControlPanelView::MakeWidget() {
  auto* form = new QWidget;
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(Group("Block", {{"Number", 1010}, {"X", 1004}, {"Y", 1005}, {"Z", 1006}, {"I", 1007},
                                    {"J", 1008}, {"K", 1009}}));
  layout->addWidget(Group("Tool", {{"Number", 1012}, {"Diameter", 1016}, {"Height", 1017}, {"Corner radius", 1015}}));
  layout->addWidget(Group("", {{"Feed", 1001}, {"Speed", 1018}, {"Coolant", 1003}}));
  auto* time = new QFormLayout;
  time->setContentsMargins(6, 0, 6, 0);
  AddField(*time, {"Machining time", 1014});
  layout->addLayout(time);
  auto* barFrame = new QFrame;
  barFrame->setObjectName(QString::number(kPercentBarControl));
  barFrame->setFrameShape(QFrame::NoFrame);
  layout->addWidget(barFrame);
  return form;
}

void NcControlPanelView::OnInitialUpdate() {
  if (!firstUpdatePending_) return;
  firstUpdatePending_ = 0;
  if (Widget() != nullptr)
    percentBar_->Attach(kPercentBarControl, *Widget(), kPercentRange, kBarColor, kBarBackground);
  PlatformChildFrame* frame = Frame();
  if (frame == nullptr || Widget() == nullptr) return;
  frame->SetTitle(std::string(LookupString(IDS_CONTROL_PANEL_TITLE)));
  const QSize form = Widget()->sizeHint();
  formWidth_ = form.width();
  formHeight_ = form.height();
  frame->SetClientRect(0, 0, formWidth_, formHeight_);
  frame->Activate();
  initialised_ = 1;
}

void NcControlPanelView::UpdateData(bool fromControls) {
  if (Widget() == nullptr) return;
  for (const auto& [id, member] : kBoundControls) {
    auto* edit = Widget()->findChild<QLineEdit*>(QString::number(id));
    if (edit == nullptr) continue;
    if (fromControls) {
      texts_.*member = edit->text().toStdString();
    } else {
      const QString text = QString::fromStdString(texts_.*member);
      if (edit->text() != text) edit->setText(text);
    }
  }
}

std::string NcControlPanelView::ControlText(int controlId) const {
  if (Widget() == nullptr) return {};
  const auto* edit = Widget()->findChild<QLineEdit*>(QString::number(controlId));
  return edit == nullptr ? std::string() : edit->text().toStdString();
}

void ClearControlPanel(NcControlPanelView& view) {
  view.Texts() = ControlPanelTexts{};
  if (view.Bar() != nullptr) view.Bar()->SetPos(0);
  view.UpdateData(false);
}

void UpdateControlPanel(NcControlPanelView& view, const RunStatus& status) {
  FillControlPanelTexts(view.Texts(), status.PanelSource());
  if (!ncEngine.runTimeRead && view.Bar() != nullptr)
    view.Bar()->SetPos(ControlPanelPercent(status.elapsed, status.total));
  view.UpdateData(false);
}
