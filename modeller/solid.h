// Solid: a primitive of the machine model file (box, cylinder, cone, sphere,
// revolved and swept profiles, STL file, turret). It holds the statement's
// parameters and a placement that "Rotate" and "Translate" statements
// accumulate, builds a polyhedral Model from them, writes its statement back
// and dumps its parameters. Once built, the model owns its solid.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"
#include "modeller/entity.h"

class Model;

class Solid : public Entity {
 public:
  enum Kind : int {
    kBox = 0,
    kCylinder = 1,
    kCone = 2,
    kSphere = 3,
    kRevolve = 4,
    kSweep = 5,
    kStl = 6,
    kTurret = 8,
  };

  explicit Solid(String name) : name(name) {}

  int GetClassCode() const override { return kSolidClass; }
  String GetName() const override { return name; }
  // Writes the parameters to stream, or to the file named after the solid
  // with ".DMP" when stream is null (that file is closed afterwards).
  virtual void Dump(std::FILE* stream, int level) = 0;
  virtual int GetKind() const = 0;
  virtual Vector3 GetAxis() const { return Vector3(1, 0, 0); }
  virtual Vector3 GetOrigin() const { return Vector3(); }
  // placement = placement x m.
  virtual void Transform(const Matrix4& m);
  // The solid's model-file statement and its placement lines.
  virtual void WriteStatement(std::FILE* out) = 0;

  String name;
  // The model built from this solid; null until built.
  Model* model = nullptr;
  // 1 once a constructor has set the parameters.
  std::uint16_t state = 0;
  Matrix4 placement;

 protected:
  // Names model after the solid and links the two.
  void Adopt(Model* built);
  // Drops a model whose build failed.
  void Discard(Model*& built);
  // "Rotate" and "Translate" lines for the placement, after setting its
  // elements within 0.0001 of zero to zero.
  void WritePlacement(std::FILE* out);
  // The dump record: header, name, the parameter lines (each line given
  // ends with "\n"; a blank line follows them when there are any) and
  // "End of record".
  void WriteDump(std::FILE* stream, const char* header, const char* parameters);
  // The name's text, "" for an empty name.
  const char* NameText() const;
};
