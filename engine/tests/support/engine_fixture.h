// Test support for the engine's shared records: a host that records what
// the engine asks of the shell, and a guard fixture that gives every test a
// fresh engine state with its own verification log and restores it after.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/host_services.h"
#include "engine/node_pools.h"
#include "engine/profile_sweep.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"

// Records every call as "kind" or "kind:text".
class RecordingHost : public NcHostServices {
 public:
  std::vector<std::string> calls;

  void SetStatusText(std::string_view text) override { Record("status", text); }
  void UpdateStatusBar(const ClMotion* motion, const ClTool*) override {
    calls.push_back(motion != nullptr ? "panes" : "panes:clear");
  }
  void Beep() override { calls.push_back("beep"); }
  void ReloadSessionLog() override { calls.push_back("reload"); }
  void AppendMessageLine(std::string_view text) override { Record("message", text); }
  void WriteFrameBitmaps(std::string_view text) override { Record("bitmaps", text); }
  void SetWaitCursor(bool on) override { calls.push_back(on ? "wait:on" : "wait:off"); }
  std::string AppTitle() override { return "Kolbrane Test"; }
  void ShowReadProgress(int percent) override {
    Record("progress", std::to_string(percent));
    if (onReadProgress) onReadProgress(percent);
  }
  // Plays the user's part while a read shows its progress.
  std::function<void(int)> onReadProgress;

  // The texts of the calls of one kind, in order.
  std::vector<std::string> Texts(const std::string& kind) const {
    std::vector<std::string> texts;
    for (const std::string& call : calls)
      if (call.compare(0, kind.size() + 1, kind + ":") == 0) texts.push_back(call.substr(kind.size() + 1));
    return texts;
  }
  int Count(const std::string& kind) const {
    int count = 0;
    for (const std::string& call : calls) count += call == kind;
    return count;
  }

 private:
  void Record(const char* kind, std::string_view text) {
    calls.push_back(std::string(kind) + ":" + std::string(text));
  }
};

class EngineStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNcHost(&host);
    NcResetEngine();
    logPath = ::testing::TempDir() + "kolbrane-verify-" + std::to_string(getpid()) + ".out";
    std::remove(logPath.c_str());
    ncEngine.settings.LogFile = logPath;
  }

  void TearDown() override {
    NcResetEngine();
    SetNcHost(nullptr);
    std::remove(logPath.c_str());
  }

  // The lines of the verification log as the file holds them now.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream file(logPath);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  // Appends a motion with axis (0, 0, 1) to the last tool group of the
  // toolpath (made on first use). A non-zero table step or a rapid move
  // gives the motion a record of its modal state.
  static ClMotion* AppendTestMotion(float x, float y, float z, float tableStep = 0,
                                    char tableAxis = 'z', bool rapid = false) {
    ClTool** toolLink = &ncEngine.toolpath;
    while (*toolLink != nullptr && (*toolLink)->next != nullptr) toolLink = &(*toolLink)->next;
    if (*toolLink == nullptr) *toolLink = NcAllocZeroed<ClTool>();
    ClMotion** link = &(*toolLink)->firstMotion;
    while (*link != nullptr) link = &(*link)->next;
    ClMotion* motion = NcNewMotion();
    const float tip[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) motion->tip[i] = tip[i];
    motion->axis[2] = 1.0f;
    if (tableStep != 0 || rapid) {
      motion->attr = NcNewMotionAttr();
      motion->attr->rotaryStep = tableStep;
      motion->attr->rotaryAxis = tableAxis;
      motion->attr->rapid = rapid;
    }
    *link = motion;
    return motion;
  }

  RecordingHost host;
  std::string logPath;
};
