// Inspect > Compare with design: the design part's depth spans merged into
// every cell's stock chain, so that each piece of the chain is stock only
// (excess material), design only (a gouge) or both (a match, within the
// comparison tolerance), and the view coloured from those pieces.
#pragma once

#include <cstdint>

class DexCell;
struct Dexblock;
struct ViewGraphicsContext;

// Marks of a chain's pieces, in the low bits of the near tag.
inline constexpr std::uint32_t kDexMarkMask = 0x03;
inline constexpr std::uint32_t kDexMarkMatch = 1;   // stock the design also fills
inline constexpr std::uint32_t kDexMarkDesign = 2;  // design material without stock
inline constexpr std::uint32_t kDexMarkStock = 3;   // stock as built

// Kinds of the comparison colours.
inline constexpr int kCompareMatched = 0;
inline constexpr int kCompareDesignOnly = 1;
inline constexpr int kCompareStockOnly = 2;
inline constexpr int kCompareBackground = 3;

// With off set, switches a comparison display off; otherwise brings the
// views in line with the display flag the shell has just toggled. Without
// a design part the display is refused in the status line.
void CompareWithDesign(bool off);

// Merges the design span nearDepth..farDepth (shades of the scan) into a
// cell's chain. False when no segment was to be had.
bool InsertCompareSpan(const ViewGraphicsContext* window, DexCell* cell, float nearDepth,
                       float farDepth, int nearShade, int farShade);

// Takes the design pieces out of every view's chains again and joins the
// stock pieces they split.
void RemoveCompareSpans();

// Stores the comparison colours of columns first..end - 1 of a row as
// pixels from `pixels` on.
void FillCellRow(const ViewGraphicsContext* window, int row, int firstColumn, int endColumn,
                 std::uint8_t* pixels);

// A colour index of the comparison layout.
std::uint16_t NcCompareCode(int kind, int segmentShade, int matchShade);
// The comparison display's background.
std::uint16_t NcCompareBackgroundCode();
