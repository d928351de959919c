// What the replay of a playback file keeps between its steps; shared by the
// reader, the stepping and the tool drawing.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/toolpath.h"

struct ViewGraphicsContext;
struct pslist;

// A recorded tool: its cutter values and the solids rebuilt from them.
struct NcPlaybackTool {
  ClCutter cutter{};
  float radius = 0, height = 0;
  float holderValues[3] = {0, 0, 0};  // the two holder values and the flute length
  std::int32_t toolId = 0;
  bool formTool = false;  // a turning tool: its height points the other way
  pslist* cutterSolids = nullptr;
  pslist* holderSolids = nullptr;
};

// A cell rectangle: min column, max column, min row, max row.
using NcCellRect = std::array<int, 4>;

// What the replay keeps of each playback view besides its context.
struct NcPlaybackWindow {
  ViewGraphicsContext* context = nullptr;
  NcCellRect changed{};    // cells a step changed
  NcCellRect toolExtent{};  // cells under the tool drawn last
  bool toolDrawn = false;
};

struct NcPlaybackState {
  std::string path;
  std::FILE* file = nullptr;
  long long position = 0;   // of the next step forwards
  long long firstStep = 0;  // of the first step
  long long fileSize = 0;
  std::vector<NcPlaybackTool> tools;
  std::vector<NcPlaybackWindow> windows;  // in the file's window order
  int currentTool = -1;
  // The replayed motion with its modal state.
  ClMotion motion{};
  ClMotionAttr motionState{};
  bool firstStepOfRun = false;
  bool atEnd = true;
};

extern NcPlaybackState ncPlayback;

// Bytes of one pixel of the playback images (3 in RGB mode, else 1).
int PlaybackPixelBytes();
// Copies a rectangle of a view's playback image rows into its bitmap.
void CopyImageBlock(NcPlaybackWindow& window, const NcCellRect& rect);
// Copies a rectangle of a view's bitmap to the screen.
void RepaintPlaybackWindow(NcPlaybackWindow& window, const NcCellRect& rect);
// The cells the tool covers at the replay position in a view.
NcCellRect PlaybackToolExtent(const NcPlaybackWindow& window);
// Restores the image under the tool drawn in one view.
void ErasePlaybackTool(NcPlaybackWindow& window);
// An empty rectangle that any widening replaces.
NcCellRect EmptyCellRect();
void WidenCellRect(NcCellRect& rect, const NcCellRect& by);
