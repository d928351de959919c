/*
 * Cuts the depth segments of a grid cell by one shared image-space plane. NcSetImageSection has to
 * fill that plane before either clip function is used; ClipCellToSection then finds the first
 * visible surface of a whole chain, while SectionClipChain trims a single segment. Depths grow
 * towards the viewer, so a segment's near depth is its larger one.
 */
#include "verify/view/section_clip.h"

#include "engine/dexblock.h"
#include "graphics/color_map.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/cell_shading.h"

NcImageSection ncImageSection;
NcSectionPlane ncSectionPlane;

std::uint16_t NcSectionFaceCode() { return DexCode(0, kFixedColorSlot); }

// Keeps d in step with the normal and point. ClipCellToSection reads d and SectionClipChain reads
// the point, so a stale d would make them cut at different depths.
void NcSetImageSection(const float normal[3], const float point[3]) {
  NcImageSection& plane = ncImageSection;
  plane.d = 0;
  for (int i = 0; i < 3; ++i) {
    plane.normal[i] = normal[i];
    plane.point[i] = point[i];
    plane.d -= normal[i] * point[i];
  }
}

std::uint16_t ClipCellToSection(int column, int row, const Dexblock* chain, float* clippedDepth) {
  const NcImageSection& plane = ncImageSection;
  const float nz = plane.normal[2];
  const float offset = plane.d + static_cast<float>(row) * plane.normal[1] +
                       static_cast<float>(column) * plane.normal[0];
  for (const Dexblock* segment = chain; segment != nullptr; segment = segment->next) {
    // With nz 1 and offset -5, a segment from near 8 to far 2 fails here (3) but passes the far
    // test (-3), so the cut face lies at depth 5.
    if (segment->nearDepth * nz + offset < 0) {
      *clippedDepth = segment->nearDepth;
      return segment->nearCode;
    }
    // The plane passes through the segment (so nz is not zero).
    if (segment->farDepth * nz + offset < 0) {
      *clippedDepth = -offset / nz;
      return NcSectionFaceCode();
    }
  }
  return NcBackgroundCode();
}

bool SectionClipChain(int column, int row, const Dexblock* segment, float* nearDepth,
                      float* farDepth, std::uint16_t* nearCode, std::uint16_t* farCode) {
  const NcImageSection& plane = ncImageSection;
  const float nx = plane.normal[0], ny = plane.normal[1], nz = plane.normal[2];
  const float c = static_cast<float>(column), r = static_cast<float>(row);
  *nearDepth = segment->nearDepth;
  *farDepth = segment->farDepth;
  *nearCode = segment->nearCode;
  *farCode = segment->farCode;
  // A plane parallel to the depth axis has no single crossing depth, so the segment is kept or
  // hidden whole, before the division by nz.
  if (nz == 0.0f) return (r - plane.point[1]) * ny + (c - plane.point[0]) * nx < 0;
  const float planeDepth =
      ((plane.point[1] - r) * ny + (plane.point[0] - c) * nx + plane.point[2] * nz) / nz;
  if (nz > 0) {  // kept below the plane
    if (*farDepth > planeDepth) return false;
    if (*nearDepth > planeDepth) {
      *nearDepth = planeDepth;
      *nearCode = NcSectionFaceCode();
    }
    return true;
  }
  if (*nearDepth < planeDepth) return false;  // kept above the plane
  if (*farDepth < planeDepth) {
    *farDepth = planeDepth;
    *farCode = NcSectionFaceCode();
  }
  return true;
}
