// The solids list: stock, design part and fixture nodes, each with the
// primitive it was made from and the faceted solid built from it. Tool
// pieces use the same node kind in the tools' own lists.
#pragma once

#include <cstdint>

struct SolidFace;
struct SolidEdgeUse;
struct phedge;
struct pedge;

// Primitive types of a solids-list node.
inline constexpr std::uint16_t kNcPrimBox = 1;
inline constexpr std::uint16_t kNcPrimCylinder = 2;
inline constexpr std::uint16_t kNcPrimProfile = 3;
inline constexpr std::uint16_t kNcPrimFaceList = 4;
inline constexpr std::uint16_t kNcPrimStl = 5;
inline constexpr std::uint16_t kNcPrimRevolved = 6;

// The farthest a stock or fixture may reach from the origin along any
// axis, in model units: the readers refuse primitives beyond it, and the
// verdict model refuses solids beyond it (their cuts' sums of coordinates
// would lose float's range and precision).
inline constexpr float kNcLargestSolidValue = 1.0e6f;
// The smallest size a solid has along an axis, and the smallest radius of
// a cylinder: below it no solid is built.
inline constexpr float kNcSmallestSolidExtent = 0.0001f;

struct pslist {
  pslist* next;
  SolidFace* solid;  // first face of the built solid, or none until built
  // BoxPrimitive, CylinderPrimitive, ProfilePrimitive, the first SolidFace
  // of a face list, an owned path copy (char[]) of a binary STL file, or
  // the first SolidEdgeUse of a revolved library piece's profile.
  void* primitive;
  std::uint16_t primitiveType;
  std::uint16_t solidType;  // kNcSolid* of engine_state.h
  std::uint8_t selected;
  // Made by the user (Model > Stock or Fixture), not read from a program
  // or job: a program opened later that drops it says so.
  std::uint8_t userMade;
};

// Two box corners as entered; the solid builder orders each axis.
struct BoxPrimitive {
  float first[3];
  float second[3];
};

struct CylinderPrimitive {
  float first[3];  // axis end points
  float second[3];
  float radius;
};

// A closed planar profile swept along a straight vector. The ring is a
// circular, doubly linked ring of edge uses whose vertices hold the profile
// points in x and y.
struct ProfilePrimitive {
  SolidEdgeUse* ring;
  float start[3];
  float end[3];
};

struct SolidVertex {
  float point[3];
  float imagePoint[3];
  float normal[3];
  float imageNormal[3];
};

// One use of an edge by a face loop. Every edge use owns its vertex.
struct SolidEdgeUse {
  SolidEdgeUse* next;      // ring order
  SolidEdgeUse* previous;
  SolidEdgeUse* nextLoop;  // in a loop's first edge use: the face's next loop
  SolidVertex* vertex;
  SolidFace* face;
  SolidEdgeUse* mate;      // the neighbouring face's use of the same edge
  float shade;             // |depth of the vertex's image normal|
  SolidEdgeUse* bucketNext;
};

// A solid is a singly linked list of faces.
struct SolidFace {
  SolidFace* next;
  SolidEdgeUse* loop;  // first edge use of the first loop
  float normal[3];     // outward unit normal
  pslist* owner;       // set for tool pieces
  SolidFace* nextActive;
  phedge* activeEdges;  // the solid scan converter's active edges
  pedge* sweepEdge;     // the sweep rasteriser's boundary pair
  float imageNormalY;
  float imageNormalZ;
  float facing;
};

// Puts a chain of nodes linked by next at the head of the solids list.
void NcPrependSolids(pslist* chain);
// Appends a node at the tail of the solids list.
void NcAppendSolid(pslist* node);
// Releases one node with its solid and primitive.
void FreeSolid(pslist* node);
// Releases a chain of nodes linked by next, such as a tool's pieces.
void FreeSolidChain(pslist* node);
// The nodes of the solids list the user made.
int NcCountUserMadeSolids();
// Whether the solids list holds a stock solid to cut.
bool NcHasStockSolid();
// Releases every node of the solids list and empties it.
void FreeSolidsList();
// Releases a face list with its loops, edge uses and vertices.
void FreeFaceList(SolidFace* faces);
// Releases a ring of edge uses, or a chain ended by none, with their
// vertices.
void FreeEdgeUses(SolidEdgeUse* first);
