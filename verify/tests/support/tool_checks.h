// Checks of tool-piece solids for tests: every edge is shared by two faces
// whose uses are mated the way the fixed-axis sweep reads them, and every
// face runs counter-clockwise about its outward normal.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/solid_builder.h"
#include "engine/solids_list.h"

inline bool SamePosition(const SolidVertex* a, const SolidVertex* b) {
  return a->point[0] == b->point[0] && a->point[1] == b->point[1] && a->point[2] == b->point[2];
}

// Newell's normal of a face's ring (not normalised).
inline std::array<double, 3> NewellNormal(SolidFace* face) {
  std::array<double, 3> n{0, 0, 0};
  ForEachEdgeUse(face, [&n](SolidEdgeUse* use) {
    const float* p = use->vertex->point;
    const float* q = use->next->vertex->point;
    n[0] += (double(p[1]) - q[1]) * (double(p[2]) + q[2]);
    n[1] += (double(p[2]) - q[2]) * (double(p[0]) + q[0]);
    n[2] += (double(p[0]) - q[0]) * (double(p[1]) + q[1]);
  });
  return n;
}

// The volume the faces enclose, from each face's own plane (Newell's
// normal), whatever normals the faces carry.
inline double EnclosedVolume(SolidFace* solid) {
  double volume = 0;
  for (SolidFace* face = solid; face != nullptr; face = face->next) {
    const std::array<double, 3> n = NewellNormal(face);
    const float* p = face->loop->vertex->point;
    volume += (n[0] * p[0] + n[1] * p[1] + n[2] * p[2]) / 6;
  }
  return volume;
}

// A use e's mate m lies at e's vertex and is followed by the use at the
// vertex before e, in another face; every use is some use's mate once.
inline void ExpectMatedAndOriented(SolidFace* solid, const pslist* owner) {
  int uses = 0, mated = 0;
  for (SolidFace* face = solid; face != nullptr; face = face->next) {
    EXPECT_EQ(face->owner, owner);
    const std::array<double, 3> n = NewellNormal(face);
    EXPECT_GT(n[0] * face->normal[0] + n[1] * face->normal[1] + n[2] * face->normal[2], 0.0)
        << "a face runs clockwise about its normal";
    ForEachEdgeUse(face, [&](SolidEdgeUse* e) {
      ++uses;
      EXPECT_EQ(e->face, face);
      SolidEdgeUse* m = e->mate;
      if (m == nullptr) {
        ADD_FAILURE() << "an edge use has no mate";
        return;
      }
      EXPECT_NE(m->face, face);
      EXPECT_TRUE(SamePosition(m->vertex, e->vertex));
      EXPECT_TRUE(SamePosition(m->next->vertex, e->previous->vertex));
      ++mated;
    });
  }
  EXPECT_EQ(mated, uses);
  // Mates are distinct: each use serves as a mate once.
  for (SolidFace* face = solid; face != nullptr; face = face->next)
    ForEachEdgeUse(face, [](SolidEdgeUse* e) { e->bucketNext = nullptr; });
  for (SolidFace* face = solid; face != nullptr; face = face->next)
    ForEachEdgeUse(face, [](SolidEdgeUse* e) {
      if (e->mate == nullptr) return;
      EXPECT_EQ(e->mate->bucketNext, nullptr) << "two uses share a mate";
      e->mate->bucketNext = e;
    });
  for (SolidFace* face = solid; face != nullptr; face = face->next)
    ForEachEdgeUse(face, [](SolidEdgeUse* e) { e->bucketNext = nullptr; });
}
