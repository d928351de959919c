/*
 * Turns the front of a cell's segment chain into a 16-bit code that packs a colour slot and a
 * shade. The view flags are first reduced to options, from which ComputeCellColor picks one path:
 * blending goes before neighbour shading, which goes before lit or plain colour. Sectioning is no
 * path of its own; it replaces the surface that the opaque paths read, for a cell and its
 * neighbours alike. The bit layout comes from CurrentColorMap, which is read at each call.
 */
#include "verify/view/stock_shading.h"

#include <cmath>

#include "engine/dexblock.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "verify/view/cell_shading.h"
#include "verify/view/section_clip.h"
#include "verify/view/shadow_scan.h"

namespace {

constexpr int kLastRampSlot = 13;
constexpr int kBlendedSlot = 2;
// About 1 / sqrt(2), the inverse of the distance to a diagonal neighbour.
constexpr float kCornerWeight = 0.707f;
constexpr float kSlopeShadeScale = 0.14645576f;  // 1 / (4 + 4 x 0.707)
// Compared with a squared depth difference, so steps up to 0.0001 count as level and skip the
// square root.
constexpr float kFlatSlope = 1e-8f;

int Shades() { return CurrentColorMap.shadeMask; }

int ShadeOf(std::uint16_t code) {
  return (code & CurrentColorMap.shadeMask) >> CurrentColorMap.shadeShift;
}

std::uint16_t Code(int slot, int shade) {
  return static_cast<std::uint16_t>((slot << CurrentColorMap.slotShift) |
                                    (shade << CurrentColorMap.shadeShift));
}

// Ramp codes (slots 1 to 13) take shading; slot 0 and the fixed colours
// keep their colour.
bool IsShadable(std::uint16_t code) {
  return code >= (1 << CurrentColorMap.slotShift) &&
         code <= ((Shades() << CurrentColorMap.shadeShift) | (kLastRampSlot << CurrentColorMap.slotShift));
}

// The code and depth a cell shows; false for a cell without material
// (or, sectioned, with nothing left in front of the plane).
struct Surface {
  std::uint16_t code;
  float depth;
};

bool VisibleSurface(const ViewGraphicsContext* window, int column, int row, bool section,
                    Surface* surface) {
  const Dexblock* chain = GridChain(window, column, row);
  if (chain == nullptr) return false;
  if (!section) {
    *surface = {chain->nearCode, chain->nearDepth};
    return true;
  }
  // The clip reports the background code when the section leaves nothing of the chain to see.
  surface->code = ClipCellToSection(column, row, chain, &surface->depth);
  return surface->code != NcBackgroundCode();
}

// A depth difference along one grid axis: forward when the next cell
// counts, else backward; false when neither does.
bool Slope(const ViewGraphicsContext* window, int column, int row, int stepColumn, int stepRow,
           bool section, float depth, float* slope) {
  Surface other;
  if (VisibleSurface(window, column + stepColumn, row + stepRow, section, &other)) {
    *slope = other.depth - depth;
    return true;
  }
  // The operands swap places so that the sign still means a rise toward higher indices: depth 5
  // here and 3 behind gives 2.
  if (VisibleSurface(window, column - stepColumn, row - stepRow, section, &other)) {
    *slope = depth - other.depth;
    return true;
  }
  return false;
}

std::uint16_t LightShade(const ViewGraphicsContext* window, int column, int row, bool section,
                         std::uint16_t code, float depth) {
  if (code == NcSectionFaceCode() || code == NcBackgroundCode()) return code;
  const int slot = (code & CurrentColorMap.slotMask) >> CurrentColorMap.slotShift;
  float dx = 0, dy = 0;
  // Both axes need a visible neighbour; a cell that lacks one along either axis is shown as
  // background.
  if (!Slope(window, column, row, 1, 0, section, depth, &dx) ||
      !Slope(window, column, row, 0, 1, section, depth, &dy))
    return NcBackgroundCode();
  // The surface normal is (-dx, -dy, 1) divided by this length, and the intensity is its dot
  // product with the light. With dx 0.75, dy 0, light (0, 0, 1) and a shade mask of 255, the
  // length is 1.25, the intensity 0.8 and the shade 204.
  const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
  const float* light = window->light;
  const float intensity = (-dx * light[0] - dy * light[1] + light[2]) / length;
  int shade = static_cast<int>(intensity * static_cast<float>(Shades()));
  // A face turned away from the light gives a negative value, which would corrupt the slot bits
  // once packed.
  if (shade < 0) shade = 0;
  // Shadow halves the shade instead of blackening the cell. The flag is tested first to spare the
  // walk over the grid, and the walk reads whole chains, not sectioned ones.
  if (window->shadows != 0 && ScanTiltedView(window, column, row)) shade >>= 1;
  return Code(slot, shade);
}

}  // namespace

NcShadeOptions NcViewShadeOptions(const ViewGraphicsContext* window) {
  const std::uint32_t flags = window->viewFlags;
  const bool turned = (flags & (kViewTiltedX | kViewTiltedY)) != 0;
  NcShadeOptions options;
  options.translucent = (flags & kViewTranslucent) != 0;
  options.lightShading = (flags & kViewLightMoved) != 0 && !turned;
  options.neighbourShading = (flags & kViewEnhanced) != 0 && !turned && !options.lightShading;
  options.section = (flags & kViewSection) != 0;
  return options;
}

std::uint16_t ComputeCellColor(const ViewGraphicsContext* window, const Dexblock* chain, int row,
                               int column, const NcShadeOptions& options) {
  if (chain == nullptr || column >= window->gridWidth || row >= window->gridHeight)
    return NcBackgroundCode();
  // The blended path takes no section option, so a translucent view ignores sectioning. The
  // argument order also changes here: column before row, whereas ShadeCell takes row first.
  if (options.translucent) return ComputeBlendedShade(window, column, row, chain);
  if (options.neighbourShading) return ShadeCell(window, row, column, options.section);
  Surface surface{chain->nearCode, chain->nearDepth};
  if (options.section) surface.code = ClipCellToSection(column, row, chain, &surface.depth);
  if (!options.lightShading) return surface.code;
  return LightShade(window, column, row, options.section, surface.code, surface.depth);
}

std::uint16_t ShadeCell(const ViewGraphicsContext* window, int row, int column, bool section) {
  const Dexblock* chain = GridChain(window, column, row);
  // Border cells lack some of the eight neighbours and keep their unshaded code. This test
  // precedes the null check, so NcVisibleCellCode can receive a null chain.
  if (row == 0 || column == 0 || row >= window->gridHeight - 1 || column >= window->gridWidth - 1)
    return NcVisibleCellCode(chain);
  if (chain == nullptr) return NcBackgroundCode();
  Surface surface{chain->nearCode, chain->nearDepth};
  if (section) {
    surface.code = ClipCellToSection(column, row, chain, &surface.depth);
    if (surface.code == NcSectionFaceCode() || surface.code == NcBackgroundCode()) return surface.code;
  }
  if (!IsShadable(surface.code)) return surface.code;

  float slopeSum = 0, weightSum = 0;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      Surface other;
      if (!VisibleSurface(window, column + dc, row + dr, section, &other)) continue;
      // A neighbour on the section face has the depth of the cut, which says nothing about the
      // slope of this surface.
      if (section && other.code == NcSectionFaceCode()) continue;
      const float weight = dr != 0 && dc != 0 ? kCornerWeight : 1.0f;
      const float dz = other.depth - surface.depth;
      // This is the cosine of the slope angle, treating both neighbour distances as 1: a level
      // step gives the full weight, a step of 1 about 0.71 of it.
      slopeSum += dz * dz <= kFlatSlope ? weight : weight / std::sqrt(1.0f + dz * dz);
      weightSum += weight;
    }
  if (weightSum == 0) return NcBackgroundCode();
  // The scale assumes all eight neighbours, so absent ones darken the cell. With a shade mask of
  // 255, level surroundings and an own shade of 100, the result is 127.5 + 50, cut to 177.
  const int shade = static_cast<int>(slopeSum * kSlopeShadeScale * static_cast<float>(Shades()) * 0.5f +
                                     static_cast<float>(ShadeOf(surface.code)) * 0.5f);
  return static_cast<std::uint16_t>((surface.code & CurrentColorMap.slotMask) + shade);
}

std::uint16_t ComputeBlendedShade(const ViewGraphicsContext*, int, int, const Dexblock* chain) {
  const float shades = static_cast<float>(Shades());
  float shade = 0, weight = 1.0f;
  for (const Dexblock* segment = chain; segment != nullptr; segment = segment->next) {
    // The near face counts twice the far one. The segment factors 0.75, 0.1875 and so on add up to
    // less than 1, which keeps the shade within the mask: with mask 255 and full shades, one
    // segment gives 191 and two give 239.
    shade += (ShadeOf(segment->farCode) / shades + 2.0f * ShadeOf(segment->nearCode) / shades) *
             0.33333334f * weight * 0.75f;
    weight *= 0.25f;
  }
  return Code(kBlendedSlot, static_cast<int>(shade * shades));
}
