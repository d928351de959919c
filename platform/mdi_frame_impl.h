// The inside of the main frame, shared by the files that implement it.
#pragma once

#include <map>

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QTimer>
#include <QToolBar>

#include "platform/frame_window.h"
#include "platform/mdi_frame.h"
#include "platform/old_tool_bar.h"
#include "platform/status_panes.h"

struct PlatformMdiFrame::Impl {
  std::unique_ptr<FrameWindow> window;
  QMdiArea* mdiArea = nullptr;
  CommandMap commands;
  std::map<int, QAction*> actions;
  std::map<unsigned, QTimer*> timers;
  StatusPanes statusPanes;
  std::map<int, QToolBar*> bars;
  std::map<int, std::unique_ptr<COldToolBar>> toolBars;
  std::map<int, QComboBox*> comboBoxes;
  std::vector<PlatformDialog*> modeless;

  // The active child frame's view answers first for the commands it has.
  const CommandMap* viewCommands = nullptr;

  CommandUi Update(int id) const {
    if (viewCommands != nullptr && viewCommands->Has(id)) return viewCommands->Update(id);
    return commands.Update(id);
  }

  void ApplyUpdate(int id, QAction& action) const {
    const CommandUi ui = Update(id);
    action.setEnabled(ui.Enabled());
    const std::string prompt = StatusPrompt(ui);
    action.setStatusTip(QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())));
    if (!ui.CheckSet()) return;
    action.setCheckable(true);
    action.setChecked(ui.Check() != 0);
  }
};

