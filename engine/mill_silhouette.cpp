#include "engine/mill_tool_solid.h"

#include <cmath>
#include <numbers>

#include "engine/messages.h"
#include "engine/mill_cutter.h"
#include "engine/profile_segment.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
// A counter-clockwise arc whose centre lies on the tool axis.
constexpr std::uint16_t kArcAboutAxis = 5;

struct Condition {
  bool holds;
  unsigned failure;
};

// Logs the header, the values and each failed condition; true when all hold.
bool CheckConditions(const NcMillCutter& c, unsigned header, const Condition* conditions, int count) {
  bool valid = true;
  for (int i = 0; i < count; ++i) valid = valid && conditions[i].holds;
  if (valid) return true;
  WriteLogText(NcText(header));
  WriteLogText(FormatText(NcText(IDS_CUTTER_VALUES), c.D, c.R, c.E, c.F, c.A, c.B, c.H));
  for (int i = 0; i < count; ++i)
    if (!conditions[i].holds) WriteLogText(NcText(conditions[i].failure));
  return false;
}

bool ValidCutter(const NcMillCutter& c) {
  if (c.Standard()) {
    const Condition conditions[] = {
        {c.D > 0, IDS_CUTTER_D_POSITIVE},
        {c.R >= 0, IDS_CUTTER_R_NOT_NEGATIVE},
        {c.E >= 0, IDS_CUTTER_E_NOT_NEGATIVE},
        {c.F >= 0, IDS_CUTTER_F_NOT_NEGATIVE},
        {c.A >= 0 && c.A < 90, IDS_CUTTER_A_RANGE},
        {c.B > -90 && c.B < 90, IDS_CUTTER_B_RANGE},
        {c.H > 0, IDS_CUTTER_H_POSITIVE},
    };
    return CheckConditions(c, IDS_BAD_CUTTER, conditions, std::size(conditions));
  }
  const Condition conditions[] = {
      {c.D > 0, IDS_CUTTER_D_POSITIVE},
      {c.R > 0, IDS_CUTTER_R_POSITIVE},
      {c.E == 0, IDS_CUTTER_E_ZERO},
      {c.F == c.R, IDS_CUTTER_F_EQUALS_R},
      {c.H > 0, IDS_CUTTER_H_POSITIVE},
  };
  return CheckConditions(c, IDS_BAD_NONSTANDARD_CUTTER, conditions, std::size(conditions));
}

// The corner circle's arc: from `start` over `span`, the point at angle t
// being (E + R cos t, F - R sin t) with the outward normal's height -sin t.
struct CornerArc {
  double start;
  double span;
};

CornerArc CornerArcOf(const NcMillCutter& c) {
  if (!c.Standard()) {
    const double span = std::asin(c.D / (2 * c.R));
    return {kHalfPi - span, span};
  }
  if (c.R == 0) return {kHalfPi - c.a, 0.0};
  return {c.b, kHalfPi - c.b - c.a};
}

class SilhouetteBuilder {
 public:
  SilhouetteBuilder(const NcMillCutter& cutter, double topRadius)
      : c_(cutter), arc_(CornerArcOf(cutter)), topRadius_(topRadius),
        sideHeight_(cutter.F - cutter.R * std::sin(arc_.start)) {}

  // The points from the top down; false when memory ran out.
  bool BuildPoints(int sides, double* bottomRadius) {
    if (std::fabs(c_.H - sideHeight_) > 0.0001 && !chain_.Add(topRadius_, c_.H, -std::sin(c_.b)))
      return false;
    const int n = static_cast<int>(std::ceil(sides * arc_.span / (2 * std::numbers::pi)));
    const double step = n == 0 ? 0.0 : arc_.span / n;
    for (int k = 0; k <= n; ++k) {
      const double t = arc_.start + k * step;
      if (!chain_.Add(c_.E + c_.R * std::cos(t), c_.F - c_.R * std::sin(t), -std::sin(t))) return false;
    }
    if (c_.A != 0) {
      if (!chain_.Add(0, 0, -std::cos(c_.a))) return false;
      *bottomRadius = 0;
    } else {
      *bottomRadius = c_.E;
    }
    return !NeedsCrease() || Crease();
  }

  // The outline from the tip upwards into slot; false when memory ran out.
  bool BuildOutline(double bottomEstimate, ProfileSegment** slot) {
    const double tip[2] = {0, 0};
    const double side[2] = {bottomEstimate, sideHeight_};
    const double top[2] = {topRadius_, c_.H};
    const double topOnAxis[2] = {0, c_.H};
    const double centre[2] = {c_.E, c_.F};
    const std::uint16_t bottomLine = c_.A == 0 ? kProfileFlatLine : kProfileSlopedLine;
    bool built;
    if (c_.Standard() && c_.R == 0) {
      built = Segment(tip, side, nullptr, bottomLine);
    } else if (c_.Standard() && c_.E != 0) {
      const double arcEnd[2] = {c_.E + c_.R * std::sin(c_.a), c_.F - c_.R * std::sin(arc_.start + arc_.span)};
      built = Segment(tip, arcEnd, nullptr, bottomLine) && Segment(arcEnd, side, centre, kProfileInsertArc);
    } else {
      built = Segment(tip, side, centre, kArcAboutAxis);
    }
    built = built && Segment(side, top, nullptr, c_.B == 0 ? kProfileCylinderLine : kProfileSlopedLine) &&
            Segment(top, topOnAxis, nullptr, kProfileFlatLine);
    if (!built) return false;
    *slot = outline_;
    outline_ = nullptr;
    return true;
  }

  SolidEdgeUse* TakePoints() {
    SolidEdgeUse* first = chain_.first;
    chain_ = {};
    return first;
  }

  ~SilhouetteBuilder() {
    FreeEdgeUses(chain_.first);
    FreeProfileChain(outline_);
  }

 private:
  bool NeedsCrease() const { return !c_.Standard() || c_.R == 0; }

  // Doubles the second point so the edge there has the normal of the face
  // above on one side and its own on the other.
  bool Crease() {
    SolidEdgeUse* second = chain_.first != nullptr ? chain_.first->next : nullptr;
    if (second == nullptr) return true;
    if (!chain_.InsertCopyAfter(second)) return false;
    second->vertex->normal[1] = chain_.first->vertex->normal[1];
    return true;
  }

  bool Segment(const double* from, const double* to, const double* centre, std::uint16_t type) {
    auto* segment = NcAllocZeroed<ProfileSegment>();
    if (segment == nullptr) return false;
    for (int i = 0; i < 2; ++i) {
      segment->start[i] = from[i];
      segment->end[i] = to[i];
      segment->centre[i] = centre != nullptr ? centre[i] : 0.0;
    }
    segment->type = type;
    (outlineLast_ != nullptr ? outlineLast_->next : outline_) = segment;
    outlineLast_ = segment;
    return true;
  }

  NcMillCutter c_;
  CornerArc arc_;
  double topRadius_;
  double sideHeight_;  // where the corner arc meets the side
  NcPointChain chain_;
  ProfileSegment* outline_ = nullptr;
  ProfileSegment* outlineLast_ = nullptr;
};

}  // namespace

SolidEdgeUse* NcCreateApt7Silhouette(const ClCutter* cutter, double topRadius, double* bottomRadius,
                                     int sides, ProfileSegment** profileSlot) {
  const NcMillCutter c = NcReadMillCutter(*cutter);
  if (!ValidCutter(c)) return nullptr;
  SilhouetteBuilder builder(c, topRadius);
  const double bottomEstimate = *bottomRadius;
  bool built = builder.BuildPoints(sides, bottomRadius);
  if (built && profileSlot != nullptr) {
    FreeProfileChain(*profileSlot);
    *profileSlot = nullptr;
    built = builder.BuildOutline(bottomEstimate, profileSlot);
  }
  if (!built) {
    WriteLogText(NcText(IDS_SILHOUETTE_NO_MEMORY));
    return nullptr;
  }
  return builder.TakePoints();
}
