// Test support for the APT CL reader: a fresh engine and reader for every
// test, and helpers that walk the toolpath.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apt/process_line.h"
#include "apt/reader_state.h"
#include "engine/free_toolpath.h"
#include "engine/tests/support/engine_fixture.h"
#include "engine/toolpath.h"

class ReaderTest : public EngineStateTest {
 protected:
  void SetUp() override {
    EngineStateTest::SetUp();
    InitReaderTables();
  }

  void TearDown() override {
    NcSetAllocationBudget(-1);
    InitReaderTables();
    EngineStateTest::TearDown();
  }

  // One input line through the interpreter, as the file readers hand it.
  std::int16_t Line(const std::string& text) {
    ++aptReader.inputLine;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return NcProcessLine(buffer.data(), static_cast<int>(text.size()), buildSolids);
  }
  // Lines in order; the stop code of each.
  std::vector<std::int16_t> Lines(const std::vector<std::string>& texts) {
    std::vector<std::int16_t> codes;
    for (const std::string& text : texts) codes.push_back(Line(text));
    return codes;
  }

  static std::vector<ClTool*> Tools() {
    std::vector<ClTool*> tools;
    for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next) tools.push_back(tool);
    return tools;
  }

  static std::vector<ClMotion*> Motions(const ClTool* tool) {
    std::vector<ClMotion*> motions;
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) motions.push_back(motion);
    return motions;
  }

  bool buildSolids = true;

  // Every motion of the toolpath in order.
  static std::vector<ClMotion*> AllMotions() {
    std::vector<ClMotion*> motions;
    for (ClTool* tool : Tools())
      for (ClMotion* motion : Motions(tool)) motions.push_back(motion);
    return motions;
  }
};
