// The view classes of the verification document. The verification view
// shows the part; the control panel shows the run's state beside it.
#pragma once

#include "app/verification_view.h"
#include "platform/doc_template.h"

class NcControlPanelView : public PlatformView {
 public:
  void OnInitialUpdate() override;

 protected:
  // The panel's controls come with its form; until then an empty form of
  // the panel's size.
  QWidget* MakeWidget() override;
};
