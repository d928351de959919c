#include "apt/stock_statements.h"

#include <cmath>

#include "apt/reader_state.h"
#include "apt/statement_fields.h"
#include "apt/statement_result.h"
#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/quantity_bounds.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"

namespace {

constexpr float kSmallestExtent = 0.0001f;

// Whether a coordinate of a solid lies within the solids' range.
bool InRange(float value) { return std::fabs(value) <= kNcLargestSolidValue; }

// Parameters 1 .. count as numbers within the solids' range: a statement
// result.
std::int16_t ReadValues(int count, float* values) {
  if (aptReader.parameterCount < count) return kAptTooFewParameters;
  for (int n = 0; n < count; ++n)
    if (!AptParameterNumber(n + 1, values[n], kNcCoordinateBound)) return kAptBadParameter;
  return kAptAccepted;
}

// A node at the head of the solids list that owns the primitive; none when
// memory runs out.
pslist* AddSolidsNode(void* primitive, std::uint16_t primitiveType, std::uint16_t solidType) {
  pslist* node = NcAllocZeroed<pslist>();
  if (node == nullptr) return nullptr;
  node->primitive = primitive;
  node->primitiveType = primitiveType;
  node->solidType = solidType;
  node->next = ncEngine.solids;
  ncEngine.solids = node;
  return node;
}

template <class Primitive>
std::int16_t AddPrimitive(const Primitive& values, std::uint16_t primitiveType, std::uint16_t solidType) {
  Primitive* record = NcAllocZeroed<Primitive>();
  if (record == nullptr) return kAptOutOfMemory;
  *record = values;
  if (AddSolidsNode(record, primitiveType, solidType) == nullptr) {
    NcFree(record);
    return kAptOutOfMemory;
  }
  return kAptAccepted;
}

// BOX/xc,yc,zc,dx,dy,dz: centre and sizes.
std::int16_t CentredBox(bool buildSolids, std::uint16_t solidType) {
  float v[6];
  const std::int16_t read = ReadValues(6, v);
  if (read != kAptAccepted) return read;
  if (!(v[3] > 0.0f && v[4] > 0.0f && v[5] > 0.0f)) return kAptBadParameter;
  BoxPrimitive box;
  for (int n = 0; n < 3; ++n) {
    box.first[n] = v[n] - v[n + 3] / 2.0f;
    box.second[n] = v[n] + v[n + 3] / 2.0f;
    if (!InRange(box.first[n]) || !InRange(box.second[n])) return kAptBadParameter;
  }
  if (!buildSolids) return kAptAccepted;
  return AddPrimitive(box, kNcPrimBox, solidType);
}

// CBOX/x1,y1,z1,x2,y2,z2: two corners in either order.
std::int16_t CornerBox(std::uint16_t solidType) {
  float v[6];
  const std::int16_t read = ReadValues(6, v);
  if (read != kAptAccepted) return read;
  for (int n = 0; n < 3; ++n)
    if (!(std::fabs(v[n + 3] - v[n]) > kSmallestExtent)) return kAptBadParameter;
  BoxPrimitive box;
  for (int n = 0; n < 3; ++n) {
    box.first[n] = v[n];
    box.second[n] = v[n + 3];
  }
  return AddPrimitive(box, kNcPrimBox, solidType);
}

// CYL/x1,y1,z1,x2,y2,z2,r: the axis end points and the radius.
std::int16_t Cylinder(std::uint16_t solidType) {
  float v[7];
  const std::int16_t read = ReadValues(7, v);
  if (read != kAptAccepted) return read;
  float squaredLength = 0.0f;
  for (int n = 0; n < 3; ++n) squaredLength += (v[n + 3] - v[n]) * (v[n + 3] - v[n]);
  if (!(v[6] > kSmallestExtent) || !(squaredLength >= 1e-8f)) return kAptBadParameter;
  // Its round side reaches the radius beyond either end.
  for (int n = 0; n < 6; ++n)
    if (!InRange(std::fabs(v[n]) + v[6])) return kAptBadParameter;
  CylinderPrimitive cylinder;
  for (int n = 0; n < 3; ++n) {
    cylinder.first[n] = v[n];
    cylinder.second[n] = v[n + 3];
  }
  cylinder.radius = v[6];
  return AddPrimitive(cylinder, kNcPrimCylinder, solidType);
}

// A new profile ring record with its stock node, made current.
std::int16_t NewProfileRing(const float start[3], const float end[3]) {
  ProfilePrimitive ring{};
  for (int n = 0; n < 3; ++n) {
    ring.start[n] = start[n];
    ring.end[n] = end[n];
  }
  const std::int16_t added = AddPrimitive(ring, kNcPrimProfile, kNcSolidStock);
  if (added == kAptAccepted) aptReader.currentRing = static_cast<ProfilePrimitive*>(ncEngine.solids->primitive);
  return added;
}

// SPROF/x,y,z,d: a profile swept over d, centred on z.
std::int16_t StockProfile() {
  float v[4];
  const std::int16_t read = ReadValues(4, v);
  if (read != kAptAccepted) return read;
  if (!(v[3] > 0.0f)) return kAptBadParameter;
  const float start[3] = {v[0], v[1], v[2] + v[3] / 2.0f};
  const float end[3] = {v[0], v[1], v[2] - v[3] / 2.0f};
  return NewProfileRing(start, end);
}

// An edge use that owns a new vertex at the point with the normal.
SolidEdgeUse* NewEdgeUse(const float point[3], const float normal[3]) {
  SolidVertex vertex{};
  for (int n = 0; n < 3; ++n) {
    vertex.point[n] = point[n];
    vertex.normal[n] = normal[n];
  }
  return NcNewEdgeUse(vertex);
}

// SPPROF/a,b: the next point of the current profile.
std::int16_t ProfilePoint() {
  if (aptReader.currentRing == nullptr) return kAptBadParameter;
  float v[2];
  const std::int16_t read = ReadValues(2, v);
  if (read != kAptAccepted) return read;
  const float point[3] = {v[0], v[1], 0.0f};
  const float normal[3] = {0.0f, 0.0f, 0.0f};
  SolidEdgeUse* use = NewEdgeUse(point, normal);
  if (use == nullptr) return kAptOutOfMemory;
  NcAppendToRing(aptReader.currentRing->ring, use);
  return kAptAccepted;
}

// STVECT and ENVECT: the sweep's start or end point.
std::int16_t ProfileVector(bool start) {
  float v[3];
  const std::int16_t read = ReadValues(3, v);
  if (read != kAptAccepted) return read;
  if (aptReader.currentRing == nullptr) {
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    const std::int16_t made = NewProfileRing(origin, origin);
    if (made != kAptAccepted) return made;
  }
  float* target = start ? aptReader.currentRing->start : aptReader.currentRing->end;
  for (int n = 0; n < 3; ++n) target[n] = v[n];
  return kAptAccepted;
}

// The head node is a face list still being built from statements.
bool BuildingFaceList() {
  const pslist* head = ncEngine.solids;
  return aptReader.currentFace != nullptr && head != nullptr && head->primitiveType == kNcPrimFaceList &&
         head->primitive != nullptr && head->solid == nullptr;
}

// SPOLY/i,j,k: a new face with its normal.
std::int16_t StockFace() {
  float v[3];
  const std::int16_t read = ReadValues(3, v);
  if (read != kAptAccepted) return read;
  SolidFace* face = NcAllocZeroed<SolidFace>();
  if (face == nullptr) return kAptOutOfMemory;
  for (int n = 0; n < 3; ++n) face->normal[n] = v[n];
  if (BuildingFaceList()) {
    face->next = aptReader.currentFace->next;
    aptReader.currentFace->next = face;
  } else if (AddSolidsNode(face, kNcPrimFaceList, kNcSolidStock) == nullptr) {
    NcFree(face);
    return kAptOutOfMemory;
  }
  aptReader.currentFace = face;
  aptReader.loopFirst = aptReader.loopLast = nullptr;
  return kAptAccepted;
}

// HVERT starts a loop of the current face, IVERT adds to the current loop:
// x, y, z and the vertex normal i, j, k.
std::int16_t StockVertex(bool newLoop) {
  AptReaderState& r = aptReader;
  if (newLoop ? r.currentFace == nullptr : r.loopFirst == nullptr) return kAptBadParameter;
  float v[6];
  const std::int16_t read = ReadValues(6, v);
  if (read != kAptAccepted) return read;
  SolidEdgeUse* use = NewEdgeUse(v, v + 3);
  if (use == nullptr) return kAptOutOfMemory;
  use->face = r.currentFace;
  if (newLoop) {
    if (r.loopFirst != nullptr)
      r.loopFirst->nextLoop = use;
    else
      r.currentFace->loop = use;
    r.loopFirst = use;
  } else {
    NcAppendToRing(r.loopFirst, use);
  }
  r.loopLast = use;
  return kAptAccepted;
}

}  // namespace

std::int16_t StockPrimitiveStatement(AptRecordCode code, bool buildSolids) {
  const std::uint16_t solidType = code == kAptBox || code == kAptCbox || code == kAptCyl ? kNcSolidStock : kNcSolidFixture;
  if (code == kAptBox || code == kAptFbox) return CentredBox(buildSolids, solidType);
  if (!buildSolids) return kAptAccepted;
  return code == kAptCbox || code == kAptFcbox ? CornerBox(solidType) : Cylinder(solidType);
}

std::int16_t StockDefinitionStatement(AptRecordCode code, bool buildSolids) {
  if (!buildSolids) return kAptAccepted;
  switch (code) {
    case kAptSprof:
      return StockProfile();
    case kAptSpprof:
      return ProfilePoint();
    case kAptStvect:
    case kAptEnvect:
      return ProfileVector(code == kAptStvect);
    case kAptSpoly:
      return StockFace();
    case kAptHvert:
    case kAptIvert:
      return StockVertex(code == kAptHvert);
    default:
      return kAptUnknownKeyword;
  }
}
