// StlSolid: a solid read from an ASCII STL file, every facet a triangular
// face, vertices shared between facets, coordinates turned into inches.
#pragma once

#include "modeller/solid.h"

class StlSolid : public Solid {
 public:
  // unit: 0 inch (and any code outside 1..4), 1 mm, 2 cm, 3 metre, 4 feet.
  StlSolid(String name, const char* fileName, std::int32_t unit);

  void Dump(std::FILE* stream, int level) override;
  int GetKind() const override { return kStl; }
  void WriteStatement(std::FILE* out) override;
  // Reads the file: 1 with the new model, or -2 and no model when the file
  // cannot be opened or breaks the grammar; lineNumber then tells the line
  // at which reading stopped.
  std::int16_t BuildModel(Model*& out);

  String fileName;
  std::int32_t lineNumber = 0;
  std::int32_t unit;
};
