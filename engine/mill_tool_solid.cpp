#include "engine/mill_tool_solid.h"

#include <cmath>
#include <numbers>

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/mill_cutter.h"
#include "engine/node_pools.h"
#include "engine/revolved_solids.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

struct Angle {
  double s;
  double c;
};

// The angle of sector boundary k of `sides`; boundary `sides` is boundary 0
// exactly, so rings close on the very same points.
Angle SectorAngle(int k, int sides) {
  if (k % sides == 0) return {0.0, 1.0};
  const double t = 2 * std::numbers::pi * k / sides;
  return {std::sin(t), std::cos(t)};
}

// A silhouette point revolved to an angle.
struct RevolvedPoint {
  const SolidVertex* point;
  Angle angle;
};

float RevolvedZ(double radius, double s) {
  const float z = static_cast<float>(radius * s);
  return std::fabs(z) < 0.0001f ? 0.0f : z;
}

SolidEdgeUse* AppendRevolved(SolidFace* face, const RevolvedPoint& p) {
  const double r = p.point->point[0];
  SolidEdgeUse* use = NcAppendVertex(face, static_cast<float>(r * p.angle.c), p.point->point[1],
                                     RevolvedZ(r, p.angle.s), 0, 0, 0);
  if (use != nullptr) RevolvedVertexNormal(p.point->normal[1], p.angle.s, p.angle.c, use->vertex);
  return use;
}

// The lower point of a triangle, on the axis; its normal lies halfway
// between the sector's two angles.
SolidEdgeUse* AppendOnAxis(SolidFace* face, const SolidVertex* point, Angle middle) {
  SolidEdgeUse* use = NcAppendVertex(face, 0, point->point[1], 0, 0, 0, 0);
  if (use != nullptr) RevolvedVertexNormal(point->normal[1], middle.s, middle.c, use->vertex);
  return use;
}

void SetFaceNormalFromVertices(SolidFace* face) {
  float n[3] = {0, 0, 0};
  ForEachEdgeUse(face, [&n](SolidEdgeUse* use) {
    for (int i = 0; i < 3; ++i) n[i] += use->vertex->normal[i];
  });
  const float lengthSquared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
  if (lengthSquared > 1e-8f && lengthSquared != 1.0f) {
    const float length = std::sqrt(lengthSquared);
    for (float& value : n) value /= length;
  }
  for (int i = 0; i < 3; ++i) face->normal[i] = n[i];
}

bool SamePoint(const SolidVertex* p, const SolidVertex* q) {
  return p->point[0] == q->point[0] && p->point[1] == q->point[1];
}

bool IsTriangle(const SolidFace* face) { return face->loop->next->next->next == face->loop; }

// The faces of one sector: each pair of silhouette points from the top down
// gives a quadrilateral, or a triangle where the lower point is on the axis.
// Loops start at the upper point at the sector's first angle, so the first
// use runs the upper edge and, in a quadrilateral, the third the lower one.
bool BuildSector(SolidEdgeUse* silhouette, Angle first, Angle second, pslist* node, NcFaceChain& chain) {
  for (SolidEdgeUse* p = silhouette; p != nullptr && p->next != nullptr; p = p->next) {
    const SolidVertex* upper = p->vertex;
    const SolidVertex* lower = p->next->vertex;
    if (SamePoint(upper, lower)) continue;
    SolidFace* face = chain.Add(0, 0, 0);
    if (face == nullptr) return false;
    face->owner = node;
    bool built = AppendRevolved(face, {upper, first}) && AppendRevolved(face, {upper, second});
    if (std::fabs(lower->point[0]) >= 0.0001f) {
      built = built && AppendRevolved(face, {lower, second}) && AppendRevolved(face, {lower, first});
    } else {
      const Angle middle{(first.s + second.s) / 2, (first.c + second.c) / 2};
      built = built && AppendOnAxis(face, lower, middle);
    }
    if (!built) return false;
    SetFaceNormalFromVertices(face);
  }
  return true;
}

SolidEdgeUse* UpperEdge(SolidFace* face) { return face->loop; }
SolidEdgeUse* LowerEdge(SolidFace* face) { return IsTriangle(face) ? nullptr : face->loop->next->next; }
// The side edge at the sector's second angle runs down, the one at its
// first angle up.
SolidEdgeUse* SideEdgeDown(SolidFace* face) { return face->loop->next; }
SolidEdgeUse* SideEdgeUp(SolidFace* face) { return face->loop->previous; }

SolidFace* Advance(SolidFace* face, int count) {
  for (int i = 0; i < count; ++i) face = face->next;
  return face;
}

// Pairs the mates of the side faces: every sector holds the same faces in
// the same order, so a face meets the faces before and after it in its own
// sector and the same face of each neighbouring sector. The top ring runs
// against the sectors' order, the bottom ring with it.
void PairSectors(SolidFace* firstSide, int perSector, int sides, SolidFace* top, SolidFace* bottom) {
  SolidEdgeUse* topUse = top->loop->previous;
  SolidEdgeUse* bottomUse = bottom != nullptr ? bottom->loop : nullptr;
  SolidFace* sector = firstSide;
  for (int k = 0; k < sides; ++k) {
    SolidFace* nextSector = k + 1 < sides ? Advance(sector, perSector) : firstSide;
    SolidFace* face = sector;
    SolidFace* neighbour = nextSector;
    NcPairEdges(topUse, UpperEdge(face));
    for (int j = 0; j < perSector; ++j) {
      NcPairEdges(SideEdgeDown(face), SideEdgeUp(neighbour));
      SolidEdgeUse* lower = LowerEdge(face);
      if (j + 1 < perSector) {
        if (lower != nullptr) NcPairEdges(lower, UpperEdge(face->next));
      } else if (lower != nullptr && bottomUse != nullptr) {
        NcPairEdges(lower, bottomUse);
      }
      face = face->next;
      neighbour = neighbour->next;
    }
    topUse = topUse->previous;
    if (bottomUse != nullptr) bottomUse = bottomUse->next;
    sector = nextSector;
  }
}

}  // namespace

void RevolvedVertexNormal(double ny, double s, double c, SolidVertex* vertex) {
  const double radial = std::sqrt(std::fmax(0.0, 1.0 - ny * ny));
  double n[3] = {c * radial, ny, s * radial};
  const double lengthSquared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
  if (lengthSquared > 1e-8 && (lengthSquared < 0.99999999 || lengthSquared > 1.00000001)) {
    const double length = std::sqrt(lengthSquared);
    for (double& value : n) value /= length;
  }
  for (int i = 0; i < 3; ++i) vertex->normal[i] = static_cast<float>(n[i]);
}

bool NcCreateSidePolygons(SolidEdgeUse* silhouette, int sides, SolidFace* top, SolidFace* bottom,
                          pslist* node) {
  if (sides < 1) return true;
  NcFaceChain chain;
  bool built = true;
  for (int k = 0; built && k < sides; ++k)
    built = BuildSector(silhouette, SectorAngle(k, sides), SectorAngle(k + 1, sides), node, chain);
  (bottom != nullptr ? bottom : top)->next = chain.first;
  if (!built) {
    WriteLogText(NcText(IDS_SIDE_POLYGONS_NO_MEMORY));
    return false;
  }
  int faces = 0;
  for (SolidFace* face = chain.first; face != nullptr; face = face->next) ++faces;
  if (faces > 0) PairSectors(chain.first, faces / sides, sides, top, bottom);
  return true;
}

namespace {

// A flat face across the axis at `height`: facing up (ny = 1) its ring runs
// against the sectors' order, facing down with it, so that both run
// counter-clockwise about their normals.
SolidFace* RingFace(NcFaceChain& chain, float radius, float height, int sides, float ny, pslist* node) {
  SolidFace* face = chain.Add(0, ny, 0);
  if (face == nullptr) return nullptr;
  face->owner = node;
  for (int i = 0; i < sides; ++i) {
    const Angle angle = SectorAngle(ny > 0 ? sides - i : i, sides);
    if (!NcAppendVertex(face, static_cast<float>(double(radius) * angle.c), height, RevolvedZ(radius, angle.s), 0,
                        ny, 0))
      return nullptr;
  }
  return face;
}

// Completes the corner circle's centre (E, F) and writes it back.
void CompleteCornerCentre(ClCutter* cutter, NcMillCutter& c) {
  if (c.Standard()) {
    const double quarter = std::numbers::pi / 4;
    const double phi = (c.b - c.a) / 2 + quarter;
    const double divisor = std::cos(quarter - (c.b + c.a) / 2);
    c.E = c.D / 2 - c.R * std::cos(phi) / divisor;
    c.F = std::tan(c.a) * c.D / 2 + c.R * std::sin(phi) / divisor;
    if (std::fabs(c.E) < 0.0001) c.E = 0;
    if (std::fabs(c.F) < 0.0001) c.F = 0;
  } else {
    c.F = c.R;
  }
  cutter->E = static_cast<float>(c.E);
  cutter->F = static_cast<float>(c.F);
}

// The part above the flute: the profile from the flute length up to the
// old height, revolved within the form-tool tolerance.
pslist* BuildShank(double fluteLength, double fluteRadius, double topHeight, double topRadius) {
  pslist* shank = NcNewToolNode(kNcSolidAboveFlute);
  if (shank == nullptr) return nullptr;
  NcPointChain chain;
  const bool built = chain.Add(0, fluteLength) && chain.Add(fluteRadius, fluteLength) &&
                     chain.Add(topRadius, topHeight) && chain.Add(0, topHeight);
  shank->primitive = chain.first;
  if (!built || !RevolveProfileRing(chain.first, shank, true, ncEngine.settings.FormToolTolr)) {
    FreeSolid(shank);
    return nullptr;
  }
  return shank;
}

pslist* Fail(pslist* node) {
  FreeSolid(node);
  return nullptr;
}

}  // namespace

pslist* NcCreateMillToolSolid(ClCutter* cutter, double fluteLength, int sides, pslist** shankOut,
                              ProfileSegment** profileSlot) {
  if (shankOut != nullptr) *shankOut = nullptr;
  NcMillCutter c = NcReadMillCutter(*cutter);
  CompleteCornerCentre(cutter, c);
  const double tipHeight = -std::tan(c.a) * c.D / 2;
  const double heightRadius = (tipHeight + c.H) * std::tan(c.b) + c.D / 2;
  const bool hasShank = c.H > fluteLength;
  const double oldHeight = c.H;
  double topRadius = heightRadius;
  double topHeight = c.H;
  if (hasShank) {
    topHeight = fluteLength;
    cutter->H = static_cast<float>(fluteLength);
    topRadius = (fluteLength + tipHeight) * std::tan(c.b) + c.D / 2;
  }
  double bottomRadius = c.Standard() ? c.E + c.R * std::cos(c.b) : topRadius;
  if (sides < 1) sides = 12;

  pslist* node = NcNewToolNode(kNcSolidCutting);
  NcFaceChain chain;
  if (node == nullptr || !RingFace(chain, static_cast<float>(topRadius), static_cast<float>(topHeight), sides, 1, node)) {
    WriteLogText(NcText(IDS_MILL_TOOL_NO_MEMORY));
    if (node != nullptr) node->solid = chain.first;
    return Fail(node);
  }
  node->solid = chain.first;
  SolidEdgeUse* silhouette = NcCreateApt7Silhouette(cutter, topRadius, &bottomRadius, sides, profileSlot);
  if (silhouette == nullptr) return Fail(node);
  SolidFace* bottom = nullptr;
  if (bottomRadius > 0.0001) {
    bottom = RingFace(chain, static_cast<float>(bottomRadius), 0, sides, -1, node);
    if (bottom == nullptr) WriteLogText(NcText(IDS_MILL_TOOL_NO_MEMORY));
  }
  const bool sidesBuilt = (bottomRadius <= 0.0001 || bottom != nullptr) &&
                          NcCreateSidePolygons(silhouette, sides, chain.first, bottom, node);
  FreeEdgeUses(silhouette);
  if (!sidesBuilt) return Fail(node);
  if (shankOut != nullptr && hasShank) {
    *shankOut = BuildShank(fluteLength, topRadius, oldHeight, heightRadius);
    if (*shankOut == nullptr) {
      WriteLogText(NcText(IDS_MILL_TOOL_NO_MEMORY));
      return Fail(node);
    }
  }
  return node;
}
