// Entity: the root of every geometric object of the modeller. Each entity
// answers its class code and a name; generated objects are named after their
// kind and a serial id that their owner gives them ("Face_12").
#pragma once

#include <cstdint>

#include "foundation/library_string.h"

enum EntityClass : int {
  kModelClass = 0,
  kAssemblyClass = 1,
  kSolidClass = 3,
  kFaceClass = 5,
  kLoopClass = 6,
  kEdgeClass = 7,
  kVertexClass = 8,
  kSurfaceClass = 9,
  kCurveClass = 10,
  kBboxClass = 11,
};

class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = default;
  Entity& operator=(const Entity&) = default;
  virtual ~Entity() = default;

  virtual int GetClassCode() const = 0;
  virtual String GetName() const = 0;

  // 0 until the owner numbers the entity.
  std::uint16_t id = 0;

 protected:
  // kind, "_" and the id.
  String GeneratedName(const char* kind) const;
};
