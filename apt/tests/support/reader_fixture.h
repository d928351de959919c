// Test support for the APT CL reader: a fresh engine and reader for every
// test, and helpers that walk the toolpath.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "apt/reader_state.h"
#include "apt/toolpath.h"
#include "verify/free_toolpath.h"
#include "verify/tests/support/engine_fixture.h"

class ReaderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    aptReader = AptReaderState{};
    ResetReaderState();
  }

  void TearDown() override {
    NcSetAllocationBudget(-1);
    FreeToolpath();
    ResetCycleState(aptReader.cycle);
    aptReader = AptReaderState{};
    EngineTest::TearDown();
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

  // Every motion of the toolpath in order.
  static std::vector<ClMotion*> AllMotions() {
    std::vector<ClMotion*> motions;
    for (ClTool* tool : Tools())
      for (ClMotion* motion : Motions(tool)) motions.push_back(motion);
    return motions;
  }
};
