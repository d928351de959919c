// Merging a design span into a cell's chain. The span's faces split the
// stock segments they fall inside; the stock segments split the span.
// Stock within the span becomes a match; the parts of the span without
// stock go into the chain as design pieces.
#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "graphics/graphics_context.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/design_compare.h"

namespace {

struct DesignSpan {
  float nearDepth, farDepth;
  std::uint16_t nearCode, farCode;
};

std::uint32_t MarkOf(const Dexblock& s) { return s.nearTag & kDexMarkMask; }
void SetMark(Dexblock& s, std::uint32_t mark) { s.nearTag = (s.nearTag & ~kDexMarkMask) | mark; }

bool IsFixture(const Dexblock& s) { return DexIsFixture(s) || DexCodeInClass(s.nearCode, kDexClassFixture); }
// Stock or match: material the design pieces are set against.
bool IsStockPiece(const Dexblock& s) { return !IsFixture(s) && MarkOf(s) != kDexMarkDesign; }

// Splits s at depth when the depth lies inside it by more than e; both
// faces at the split take the code.
bool SplitInside(Dexblock* s, float depth, std::uint16_t code, float e) {
  if (!(depth > s->farDepth + e && depth < s->nearDepth - e)) return true;
  Dexblock* lower = nullptr;
  DexInsertNode(s, depth, code, &lower);
  if (lower == nullptr) return false;
  s->next = lower;
  return true;
}

// A design piece after the predecessor (none: at the front); none when no
// node was available.
Dexblock* LinkDesignPiece(DexCell* cell, Dexblock* predecessor, float nearDepth, float farDepth,
                          std::uint16_t nearCode, std::uint16_t farCode) {
  Dexblock* piece = DexLinkAfter(cell, predecessor);
  if (piece != nullptr) *piece = {piece->next, nearCode, farCode, nearDepth, farDepth, kDexMarkDesign, 0};
  return piece;
}

// Joins following pieces into p while they carry its mark and touch it:
// exactly for stock and matches, so that taking the design out again gives
// the stock back, within e for design pieces.
void MergeTouchingPieces(Dexblock* chain, float e) {
  for (Dexblock* p = chain; p != nullptr; p = p->next) {
    if (IsFixture(*p)) continue;
    const float reach = MarkOf(*p) == kDexMarkDesign ? e : 0.0f;
    while (Dexblock* n = p->next) {
      const float gap = p->farDepth - n->nearDepth;
      if (IsFixture(*n) || MarkOf(*n) != MarkOf(*p) || !(gap <= reach && gap >= -reach)) break;
      p->farDepth = n->farDepth;
      p->farCode = n->farCode;
      p->farTag = n->farTag;
      p->next = n->next;
      nc_fdex(n, false);
    }
  }
}

}  // namespace

bool InsertCompareSpan(const ViewGraphicsContext* window, DexCell* cell, float nearDepth,
                       float farDepth, int nearShade, int farShade) {
  const float e = window->viewScale * ncEngine.settings.CompTolr;
  const DesignSpan d{nearDepth, farDepth, NcCompareCode(kCompareDesignOnly, 0, nearShade),
                     NcCompareCode(kCompareDesignOnly, 0, farShade)};
  for (Dexblock* s = *cell; s != nullptr; s = s->next)
    if (IsStockPiece(*s) && !(SplitInside(s, d.nearDepth, d.nearCode, e) && SplitInside(s, d.farDepth, d.farCode, e)))
      return false;

  // Walk down the span: the gaps between the stock pieces inside it are
  // design material.
  float top = d.nearDepth;
  std::uint16_t topCode = d.nearCode;
  Dexblock* predecessor = nullptr;
  for (Dexblock* s = *cell; s != nullptr; predecessor = s, s = s->next) {
    if (!IsStockPiece(*s) || s->farDepth >= top - e) continue;  // in front of what is left
    if (s->nearDepth <= d.farDepth + e) break;                   // behind the span
    if (s->nearDepth < top - e) {
      const Dexblock* piece = LinkDesignPiece(cell, predecessor, top, s->nearDepth, topCode, s->nearCode);
      if (piece == nullptr) return false;
      s = piece->next;  // a piece at the front moves the first segment back
    }
    if (MarkOf(*s) == kDexMarkStock) SetMark(*s, kDexMarkMatch);
    top = s->farDepth;
    topCode = s->farCode;
  }
  if (top > d.farDepth + e && LinkDesignPiece(cell, predecessor, top, d.farDepth, topCode, d.farCode) == nullptr)
    return false;
  MergeTouchingPieces(*cell, e);
  return true;
}
