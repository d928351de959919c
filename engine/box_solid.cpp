#include <algorithm>

#include "engine/messages.h"
#include "engine/primitive_solids.h"
#include "engine/solid_builder.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

SolidFace* NcCreateBoxSolid(const BoxPrimitive* box) {
  const float x0 = std::min(box->first[0], box->second[0]), x1 = std::max(box->first[0], box->second[0]);
  const float y0 = std::min(box->first[1], box->second[1]), y1 = std::max(box->first[1], box->second[1]);
  const float z0 = std::min(box->first[2], box->second[2]), z1 = std::max(box->first[2], box->second[2]);
  struct FaceSpec {
    float normal[3];
    float corners[4][3];
  };
  const FaceSpec faces[6] = {
      {{0, 0, 1}, {{x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}}},
      {{0, 1, 0}, {{x0, y1, z1}, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}}},
      {{0, 0, -1}, {{x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}}},
      {{0, -1, 0}, {{x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}}},
      {{-1, 0, 0}, {{x0, y0, z1}, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}}},
      {{1, 0, 0}, {{x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, {x1, y0, z0}}},
  };
  NcFaceChain chain;
  for (const FaceSpec& spec : faces) {
    const float* n = spec.normal;
    SolidFace* face = chain.Add(n[0], n[1], n[2]);
    bool built = face != nullptr;
    for (int i = 0; built && i < 4; ++i) {
      const float* c = spec.corners[i];
      built = NcAppendVertex(face, c[0], c[1], c[2], n[0], n[1], n[2]) != nullptr;
    }
    if (!built) {
      WriteLogText(NcText(IDS_BOX_SOLID_NO_MEMORY));
      FreeFaceList(chain.first);
      return nullptr;
    }
  }
  return chain.first;
}
