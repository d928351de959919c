// Working nodes of the scan converters, taken from the engine's pools.
#pragma once

#include <cstdint>

struct SolidEdgeUse;
struct pslist;

// Row bucket of an edge table: the edge uses whose vertex lies on the row.
struct pbucket_y {
  pbucket_y* next;
  SolidEdgeUse* first;
  std::int32_t row;
};

// An active edge of one face in the solid scan converter.
struct phedge {
  phedge* next;
  phedge* previous;
  SolidEdgeUse* from;
  SolidEdgeUse* to;
  float x;
  float z;
  float shade;
  float xStep;
  float zStep;
  float shadeStep;
  std::uint32_t front;
};

// One face's crossing of a row, from one column to another.
struct psegment {
  psegment* next;
  psegment* depthNext;
  psegment* bucketNext;
  pslist* owner;
  float z;
  float shade;
  float zStep;
  float shadeStep;
  std::int32_t lastColumn;
  std::uint32_t front;
};

// Column bucket of row segments.
struct pbucket_x {
  pbucket_x* next;
  psegment* first;
  std::int32_t column;
};

// The active boundary pair of one face in the sweep rasteriser.
struct pedge {
  pedge* next;  // free-list link
  SolidEdgeUse* leftStart;
  SolidEdgeUse* leftEnd;
  SolidEdgeUse* rightStart;
  SolidEdgeUse* rightEnd;
  float leftX;
  float leftZ;
  float leftShade;
  float rightX;
  float rightZ;
  float rightShade;
  float leftXStep;
  float leftZStep;
  float leftShadeStep;
  float rightXStep;
  float rightZStep;
  float rightShadeStep;
  std::uint32_t front;
};
