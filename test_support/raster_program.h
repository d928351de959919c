// An APT CL program of a chosen number of motions that all cut, for
// measuring runs and for runs long enough to watch: a 100 x 80 x 20 box
// stock with its top face at z 0, and a flat end mill of diameter 10
// stepping across it in rows of 0.4 mm moves, 2 mm apart, a layer deeper
// each pass (10,040 motions a layer; the layers share 18 mm of depth).
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

inline std::string RasterProgramText(int motions) {
  constexpr int kRows = 40, kMovesPerRow = 250, kMovesPerLayer = kRows * (kMovesPerRow + 1);
  constexpr double kStep = 0.4, kRowGap = 2.0, kDepth = 18.0;
  const int layers = std::max(1, (motions + kMovesPerLayer - 1) / kMovesPerLayer);
  const double layerDepth = std::min(1.0, kDepth / layers);
  std::string text =
      "PARTNO RASTER\nUNITS/MM\nBOX/50,40,-10,100,80,20\nCUTTER/10,0,0,0,0,0,50\nLOADTL/1\n"
      "SPINDL/RPM,3000,CLW\nFEDRAT/MMPM,1200\nRAPID\nGOTO/0,0,5\n";
  char line[64];
  int written = 0;
  for (int layer = 0; written < motions; ++layer) {
    const double z = -layerDepth * (layer + 1);
    for (int row = 0; row < kRows && written < motions; ++row) {
      for (int move = 0; move <= kMovesPerRow && written < motions; ++move, ++written) {
        const int column = row % 2 == 0 ? move : kMovesPerRow - move;
        std::snprintf(line, sizeof line, "GOTO/%.3f,%.3f,%.3f\n", column * kStep, row * kRowGap, z);
        text += line;
      }
    }
  }
  return text + "RAPID\nGOTO/0,0,5\nFINI\n";
}
