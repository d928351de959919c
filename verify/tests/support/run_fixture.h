// Test support for run control: programs read through the APT CL
// interpreter into a view of a box stock, and a driver that runs them as
// the shell's run loop does.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "apt/process_line.h"
#include "apt/reader_state.h"
#include "engine/motion_coincidence.h"
#include "engine/primitive_solids.h"
#include "engine/toolpath.h"
#include "tool_parts.h"
#include "verify/run/run_control.h"
#include "view_fixture.h"

// Seen from the top at 4 pixels a millimetre, model (0, 0) at pixel
// (20, 20). A program's BOX statement makes its stock.
class RunTest : public ViewTest {
 protected:
  static constexpr float kScale = 4.0f;

  void SetUp() override {
    ViewTest::SetUp();
    InitReaderTables();
    ncEngine.continueFlag = 1;
    ncEngine.runState = kNcRunOrdinary;
    ncEngine.cutColorIndex = 1;
    top = AddView(240, 160, kScale, 20, 20);
    // Going back to setup mode restores the view as it was placed.
    std::copy(top->viewMatrix, top->viewMatrix + 16, top->savedViewMatrix);
    top->savedPanX = top->panX;
    top->savedPanY = top->panY;
  }

  void TearDown() override {
    InitReaderTables();
    ViewTest::TearDown();
  }

  // Reads the lines as a whole-file read does: solids built from the stock
  // statements, coinciding motions marked.
  void Load(const std::vector<std::string>& lines) {
    for (const std::string& text : lines) {
      ++aptReader.inputLine;
      std::vector<char> buffer(text.begin(), text.end());
      buffer.push_back('\0');
      NcProcessLine(buffer.data(), static_cast<int>(text.size()), true);
    }
    ASSERT_TRUE(BuildSolidsFromPrimitives());
    CheckToolpathCoincidence();
  }

  // Gives the first tool group a flat cutting part of radius 4 up to the
  // flute length 5, the part above it up to 20, and a holder of radius 10
  // from 20 to 30, in place of the solids its cutter made.
  static void UseStandardTool() {
    ClTool* tool = ncEngine.toolpath;
    FreeSolid(tool->toolSolid);
    for (pslist* node = tool->holderSolids; node != nullptr;) {
      pslist* next = node->next;
      FreeSolid(node);
      node = next;
    }
    tool->toolSolid = MakeToolPart(kNcSolidCutting, 4.0f, 0.0f, 5.0f);
    tool->holderSolids = MakeToolPart(kNcSolidAboveFlute, 4.0f, 5.0f, 20.0f);
    tool->holderSolids->next = MakeToolPart(kNcSolidHolder, 10.0f, 20.0f, 30.0f);
  }

  // Starts a run towards the target and calls SimulateMotion until it
  // reports the end or the run stops; the number of calls.
  int Run(std::int32_t target = kNcGotoEnd) {
    ncEngine.gotoTarget = target;
    StartSimulationRun();
    int calls = 1;
    while (!SimulateMotion() && ncEngine.running && calls < 100000) ++calls;
    return calls;
  }

  // The verification log's lines that begin with the prefix.
  std::vector<std::string> LogLinesStarting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
      if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
  }

  ViewGraphicsContext* top = nullptr;
};
