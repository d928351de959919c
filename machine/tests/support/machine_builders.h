// Builders shared by the machine tests: assemblies hung into a tree and
// cube components owned by them.
#pragma once

#include <gtest/gtest.h>

#include "machine/assembly.h"
#include "modeller/tests/support/model_checks.h"

// A new assembly of that type, joined under parent when one is given (the
// parent then owns it).
inline Assembly* AddAssembly(Assembly* parent, const char* name, std::int32_t type) {
  Assembly* assembly = new Assembly(String(name), 10, 10);
  assembly->type = type;
  if (parent) {
    EXPECT_EQ(assembly->JoinTo(parent), 1);
  }
  return assembly;
}

// A unit cube at low, a component of assembly.
inline Model* AddCube(Assembly* assembly, const char* name, const Vector3& low) {
  Model* cube = MakeBoxModel(low, low.Add(Vector3(1, 1, 1))).release();
  cube->name = name;
  cube->owner = assembly;
  assembly->components.Add(cube);
  return cube;
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

inline Vector3 MinCorner(const Model* model) {
  return Vector3(model->bbox.xmin, model->bbox.ymin, model->bbox.zmin);
}
