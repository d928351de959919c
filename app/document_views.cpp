#include "app/document_views.h"

#include <QWidget>

#include "resources/string_table.h"

namespace {

constexpr int kPanelWidth = 240;
constexpr int kPanelHeight = 480;

}  // namespace

void NcControlPanelView::OnInitialUpdate() {
  if (Frame() != nullptr) Frame()->SetTitle(std::string(LookupString(IDS_CONTROL_PANEL_TITLE)));
}

QWidget* NcControlPanelView::MakeWidget() {
  auto* form = new QWidget;
  form->setMinimumSize(kPanelWidth, kPanelHeight);
  return form;
}
