// Test support for the verification engine: the engine-state guard with
// the playback state reset as well, and solids made through the stock
// commands.
#pragma once

#include "engine/solids_list.h"
#include "engine/tests/support/engine_fixture.h"
#include "verify/playback/playback_file.h"
#include "verify/solids/stock_commands.h"

// Creates a box of the current solid type through the stock command and
// returns its node (the tail of the solids list), or none.
inline pslist* AddBox(float x0, float y0, float z0, float x1, float y1, float z1) {
  const float corners[6] = {x0, y0, z0, x1, y1, z1};
  for (int i = 0; i < 6; ++i) ncEngine.boxCorners[i] = corners[i];
  NcCreateBox();
  pslist* last = ncEngine.solids;
  while (last != nullptr && last->next != nullptr) last = last->next;
  return last;
}

class EngineTest : public EngineStateTest {
 protected:
  void SetUp() override {
    EngineStateTest::SetUp();
    ResetPlaybackGlobals();
  }
};
