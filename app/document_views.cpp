#include "app/document_views.h"

#include <QWidget>

namespace {

constexpr int kPanelWidth = 240;
constexpr int kPanelHeight = 480;

}  // namespace

QWidget* NcControlPanelView::MakeWidget() {
  auto* form = new QWidget;
  form->setMinimumSize(kPanelWidth, kPanelHeight);
  return form;
}
