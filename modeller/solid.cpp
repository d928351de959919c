/*
 * Links a solid with the model built from it, accumulates its placement, and writes the placement
 * and dump text that the primitives share.
 */
#include "modeller/solid.h"

#include <cmath>

#include "modeller/model.h"

void Solid::Transform(const Matrix4& m) { Matrix4::Multiply(placement, placement, m); }

void Solid::Adopt(Model* built) {
  built->name = name;
  built->solid = this;
  model = built;
}

// A model owns its solid, so the link is cut before the delete to let this solid outlive the
// failed build.
void Solid::Discard(Model*& built) {
  if (built) built->solid = nullptr;
  delete built;
  built = nullptr;
  model = nullptr;
}

void Solid::WritePlacement(std::FILE* out) {
  float* m = placement.m;
  // This changes the placement itself. The exact comparisons below rely on it: a residue of
  // 0.00005 in m[12] then writes no Translate line.
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(m[i]) <= 0.0001f) m[i] = 0.0f;
  }
  const char* text = NameText();
  // The diagonal is enough for a pure rotation: its rows have unit length, so three ones leave
  // only zeros elsewhere.
  if (!(m[0] == 1.0f && m[5] == 1.0f && m[10] == 1.0f)) {
    std::fprintf(out, "\tRotate(%s, %g, %g, %g, %g, %g, %g, %g, %g, %g)\n", text, m[0], m[1],
                 m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
  }
  if (!(m[12] == 0.0f && m[13] == 0.0f && m[14] == 0.0f)) {
    std::fprintf(out, "\tTranslate(%s, %g, %g, %g)\n", text, m[12], m[13], m[14]);
  }
}

void Solid::WriteDump(std::FILE* stream, const char* header, const char* parameters) {
  std::FILE* file = stream;
  if (!file) file = std::fopen((name + String(".DMP")).CharAt(0), "w+");
  if (!file) return;
  std::fprintf(file, "%s", header);
  std::fprintf(file, "Name: %s\n", NameText());
  std::fprintf(file, "\n");
  if (parameters[0] != '\0') std::fprintf(file, "%s\n", parameters);
  std::fprintf(file, "End of record\n");
  // A stream the caller passed in stays open: the caller closes it.
  if (!stream) std::fclose(file);
}

const char* Solid::NameText() const {
  const char* text = name.CharAt(0);
  return text ? text : "";
}
