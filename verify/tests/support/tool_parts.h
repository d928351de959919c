// Test support for the cutters: tool pieces built by hand.
#pragma once

#include <cmath>
#include <cstdlib>

#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "view_fixture.h"

// A prism tool piece of 24 sides about the local y axis from y0 to y1,
// wound outward with its edges mated, as tool pieces are built.
inline pslist* MakeToolPart(std::uint16_t kind, float radius, float y0, float y1) {
  constexpr int kSides = 24;
  float c[kSides], sn[kSides];
  for (int k = 0; k < kSides; ++k) {
    c[k] = static_cast<float>(std::cos(2 * M_PI * k / kSides));
    sn[k] = static_cast<float>(std::sin(2 * M_PI * k / kSides));
  }
  NcFaceChain chain;
  SolidFace* top = chain.Add(0, 1, 0);
  for (int k = 0; k < kSides; ++k) {
    const int a = (kSides - k) % kSides;
    NcAppendVertex(top, radius * c[a], y1, radius * sn[a], 0, 1, 0);
  }
  SolidFace* bottom = chain.Add(0, -1, 0);
  for (int k = 0; k < kSides; ++k) NcAppendVertex(bottom, radius * c[k], y0, radius * sn[k], 0, -1, 0);
  for (int k = 0; k < kSides; ++k) {
    const int a = k, b = (k + 1) % kSides;
    const float mid = static_cast<float>(2 * M_PI * (k + 0.5) / kSides);
    SolidFace* side = chain.Add(std::cos(mid), 0, std::sin(mid));
    NcAppendVertex(side, radius * c[a], y1, radius * sn[a], c[a], 0, sn[a]);
    NcAppendVertex(side, radius * c[b], y1, radius * sn[b], c[b], 0, sn[b]);
    NcAppendVertex(side, radius * c[b], y0, radius * sn[b], c[b], 0, sn[b]);
    NcAppendVertex(side, radius * c[a], y0, radius * sn[a], c[a], 0, sn[a]);
  }
  auto* node = static_cast<pslist*>(std::calloc(1, sizeof(pslist)));
  node->solid = chain.first;
  node->solidType = kind;
  for (SolidFace* face = node->solid; face != nullptr; face = face->next) face->owner = node;
  PairMatesByPosition(node->solid);
  return node;
}
