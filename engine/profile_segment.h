// One line or arc segment of a tool or holder profile, and the node that
// carries one chain of them. Every tool profile of the system uses this
// record: turning inserts, milling cutters, form tools, library cutters and
// holders. Segments and nodes come from nc_malloc and are freed here.
//
// In a turning profile the first coordinate is axial and the second radial;
// in a milling cutter's profile the first is the radius and the second the
// height along the tool axis.
#pragma once

#include <cstdint>

#include "engine/node_pools.h"

// Segment types.
inline constexpr std::uint16_t kProfileFlatLine = 1;      // constant x: a flat ring when revolved
inline constexpr std::uint16_t kProfileSlopedLine = 2;    // a cone when revolved
inline constexpr std::uint16_t kProfileCylinderLine = 3;  // constant y: a cylinder when revolved
inline constexpr std::uint16_t kProfileFirstArcType = 4;  // 4 to 7 are arcs around centre
// Arcs whose centre is on the axis (x = 0), clockwise or counter-clockwise,
// and other arcs.
inline constexpr std::uint16_t kProfileClockwiseAxisArc = 4;
inline constexpr std::uint16_t kProfileCounterClockwiseAxisArc = 5;
inline constexpr std::uint16_t kProfileClockwiseArc = 6;
inline constexpr std::uint16_t kProfileInsertArc = 7;  // counter-clockwise; the arcs of a turning insert

struct ProfileSegment {
  ProfileSegment* next;  // none at the end of the chain
  void* spare;           // not used by the profile builders
  double start[2];
  double end[2];
  double centre[2];  // arcs only; 0 for lines
  std::uint16_t type;
  std::uint8_t spareByte;
  std::uint8_t flag;  // set: consumers skip the segment
};

// One chain of a profile; a tool's profile is a list of such nodes.
struct ProfileNode {
  ProfileNode* next;
  ProfileSegment* first;
};

inline bool IsProfileArc(std::uint16_t type) { return type >= kProfileFirstArcType && type <= kProfileInsertArc; }

inline void FreeProfileChain(ProfileSegment* segment) {
  while (segment != nullptr) {
    ProfileSegment* next = segment->next;
    NcFree(segment);
    segment = next;
  }
}

// Frees the nodes and their chains.
inline void FreeProfileNodes(ProfileNode* node) {
  while (node != nullptr) {
    ProfileNode* next = node->next;
    FreeProfileChain(node->first);
    NcFree(node);
    node = next;
  }
}
