// The control panel: a small form on the verification document that shows
// the state of the machine while a program is simulated, as a controller's
// display would, with a bar of the share of the program's machining time
// done. The main frame refreshes it after each simulated motion.
#pragma once

#include <cstdint>

#include <QPointer>

#include "app/control_panel_texts.h"
#include "platform/percent_bar.h"
#include "platform/doc_template.h"

struct RunStatus;

class NcControlPanelView : public PlatformView {
 public:
  NcControlPanelView();
  ~NcControlPanelView() override;

  void OnInitialUpdate() override;

  const ControlPanelTexts& Texts() const { return texts_; }
  ControlPanelTexts& Texts() { return texts_; }
  PercentBar* Bar() const { return percentBar_; }
  // Copies the texts to the controls (false) or back (true).
  void UpdateData(bool fromControls);
  // The text of a control of the form by its id; empty when none.
  std::string ControlText(int controlId) const;

 protected:
  QWidget* MakeWidget() override;

 private:
  std::int32_t firstUpdatePending_ = 1;
  // Owned by the form once attached to it.
  QPointer<PercentBar> percentBar_;
  ControlPanelTexts texts_;
  std::int32_t initialised_ = 0;
  std::int32_t formWidth_ = 0;
  std::int32_t formHeight_ = 0;
};

// Fills the panel's texts from a run's status, sets the percent bar (when
// the whole program was read before the run) and writes the texts to the
// controls.
void UpdateControlPanel(NcControlPanelView& view, const RunStatus& status);
// Empties every text and the bar: no program is loaded.
void ClearControlPanel(NcControlPanelView& view);
