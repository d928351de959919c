#include "verify/cut/turning_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/profile_segment.h"

namespace {

constexpr double kFacing = 0.0001;
constexpr double kGap = 0.0001;
constexpr double kOnLine = 1e-8;
constexpr std::uint16_t kCounterClockwiseArc = 5;

struct Point {
  double x, y;
};

bool IsSweptArc(std::uint16_t type) { return type == kCounterClockwiseArc || type == kProfileInsertArc; }

NcTurnPiece Line(Point from, Point to, std::uint16_t type) {
  return NcTurnPiece{{from.x, from.y}, {to.x, to.y}, {0, 0}, type, false};
}

NcTurnPiece Arc(Point from, Point to, Point centre, std::uint16_t type) {
  return NcTurnPiece{{from.x, from.y}, {to.x, to.y}, {centre.x, centre.y}, type, false};
}

Point StartOf(const NcTurnPiece& p) { return {p.start[0], p.start[1]}; }
Point EndOf(const NcTurnPiece& p) { return {p.end[0], p.end[1]}; }

// Builds the outline piece by piece, joining each piece to the last by a
// connector where they are apart.
class OutlineBuilder {
 public:
  OutlineBuilder(NcTurnChain& outline, double dz, double dx) : outline_(outline), dz_(dz), dx_(dx) {
    const double length = std::hypot(dz, dx);
    m_ = {dz / length, dx / length};
    connector_ = std::fabs(m_.x) < 1e-8 ? kProfileFlatLine : std::fabs(m_.y) < 1e-8 ? kProfileCylinderLine
                                                                                    : kProfileSlopedLine;
  }

  Point Moved(Point p) const { return {p.x + dz_, p.y + dx_}; }

  void Add(const NcTurnPiece& piece) {
    if (!outline_.empty()) Join(EndOf(outline_.back()), StartOf(piece));
    outline_.push_back(piece);
  }

  void Connect(Point from, Point to) { Add(Line(from, to, connector_)); }

  void Close() {
    if (!outline_.empty()) Join(EndOf(outline_.back()), StartOf(outline_.front()));
  }

  void AddLine(const ProfileSegment& s) {
    Point from{s.start[0], s.start[1]}, to{s.end[0], s.end[1]};
    double nx = from.y - to.y, ny = to.x - from.x;
    const double length = std::hypot(nx, ny);
    if (length > 0) nx /= length, ny /= length;
    if (!(nx * m_.x + ny * m_.y > kFacing)) from = Moved(from), to = Moved(to);
    Add(Line(from, to, s.type));
  }

  void AddArc(const ProfileSegment& s) {
    const Point from{s.start[0], s.start[1]}, to{s.end[0], s.end[1]}, c{s.centre[0], s.centre[1]};
    const double r0 = std::hypot(from.x - c.x, from.y - c.y), r1 = std::hypot(to.x - c.x, to.y - c.y);
    if (!(r0 > kOnLine) || !(r1 > kOnLine)) return;  // a point: the connectors close over it
    const double s0 = ((from.x - c.x) * dz_ + (from.y - c.y) * dx_) / r0;
    const double s1 = ((to.x - c.x) * dz_ + (to.y - c.y) * dx_) / r1;
    if (s0 > -kFacing && s1 > -kFacing) {
      Add(Arc(Moved(from), Moved(to), Moved(c), s.type));
    } else if (s0 < kFacing && s1 < kFacing) {
      Add(Arc(from, to, c, s.type));
    } else if (s0 >= kFacing) {
      const Point p{c.x - r1 * m_.y, c.y + r1 * m_.x};
      Add(Arc(Moved(from), Moved(p), Moved(c), s.type));
      Connect(Moved(p), p);
      Add(Arc(p, to, c, s.type));
    } else {
      const Point p{c.x + r1 * m_.y, c.y - r1 * m_.x};
      Add(Arc(from, p, c, s.type));
      Connect(p, Moved(p));
      Add(Arc(Moved(p), Moved(to), Moved(c), s.type));
    }
  }

 private:
  void Join(Point from, Point to) {
    if (std::fabs(from.x - to.x) > kGap || std::fabs(from.y - to.y) > kGap)
      outline_.push_back(Line(from, to, connector_));
  }

  NcTurnChain& outline_;
  double dz_, dx_;
  Point m_;
  std::uint16_t connector_;
};

double AngleOf(const double p[2], const double c[2]) { return std::atan2(p[1] - c[1], p[0] - c[0]); }

// The counter-clockwise sweep of an arc from its start to its end.
double ArcSweep(const NcTurnPiece& arc) {
  double sweep = AngleOf(arc.end, arc.centre) - AngleOf(arc.start, arc.centre);
  if (sweep < 0) sweep += 2 * std::numbers::pi;
  return sweep;
}

// The piece's point halfway along it, which tells its side of the line.
double MiddleHeight(const NcTurnPiece& piece) {
  if (!IsSweptArc(piece.type)) return (piece.start[1] + piece.end[1]) / 2;
  const double angle = AngleOf(piece.start, piece.centre) + ArcSweep(piece) / 2;
  return piece.centre[1] + std::hypot(piece.start[0] - piece.centre[0], piece.start[1] - piece.centre[1]) *
                               std::sin(angle);
}

// Appends the piece, cut where it crosses y = h, to the pieces.
void SplitSegmentAtHeight(const NcTurnPiece& piece, double h, NcTurnChain& pieces) {
  const double y0 = piece.start[1] - h, y1 = piece.end[1] - h;
  if (!IsSweptArc(piece.type)) {
    if (std::fabs(y0) <= kOnLine && std::fabs(y1) <= kOnLine) return;  // along the line
    if (std::fabs(y0) > kOnLine && std::fabs(y1) > kOnLine && (y0 < 0) != (y1 < 0)) {
      const double t = y0 / (y0 - y1);
      const Point cut{piece.start[0] + t * (piece.end[0] - piece.start[0]), h};
      pieces.push_back(Line(StartOf(piece), cut, piece.type));
      pieces.push_back(Line(cut, EndOf(piece), piece.type));
    } else {
      pieces.push_back(piece);
    }
    return;
  }
  const Point c{piece.centre[0], piece.centre[1]};
  const double r = std::hypot(piece.start[0] - c.x, piece.start[1] - c.y);
  const double across = r * r - (h - c.y) * (h - c.y);
  std::vector<double> cuts;  // angles from the start, in order
  if (across >= -kOnLine) {
    const double a0 = AngleOf(piece.start, piece.centre), sweep = ArcSweep(piece);
    const double half = std::sqrt(std::max(across, 0.0));
    for (const double x : {c.x + half, c.x - half}) {
      double at = std::atan2(h - c.y, x - c.x) - a0;
      while (at < -kOnLine) at += 2 * std::numbers::pi;
      // Cuts at the arc's ends need no split.
      if (at > kOnLine && at < sweep - kOnLine && std::find(cuts.begin(), cuts.end(), at) == cuts.end())
        cuts.push_back(at);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  Point from = StartOf(piece);
  const double a0 = AngleOf(piece.start, piece.centre);
  for (const double at : cuts) {
    const Point to{c.x + r * std::cos(a0 + at), c.y + r * std::sin(a0 + at)};
    pieces.push_back(Arc(from, {to.x, h}, c, piece.type));
    from = {to.x, h};
  }
  pieces.push_back(Arc(from, EndOf(piece), c, piece.type));
}

}  // namespace

bool SweptProfileOutline(const ProfileSegment* profile, double dz, double dx, NcTurnChain& outline) {
  outline.clear();
  if (!(std::hypot(dz, dx) > 0)) return false;
  OutlineBuilder builder(outline, dz, dx);
  for (const ProfileSegment* s = profile; s != nullptr; s = s->next) {
    if (s->flag != 0) continue;
    if (IsSweptArc(s->type)) {
      builder.AddArc(*s);
    } else if (IsProfileArc(s->type)) {
      outline.clear();
      return false;
    } else {
      builder.AddLine(*s);
    }
  }
  builder.Close();
  return true;
}

bool SplitProfileAtHeight(const NcTurnChain& outline, double h, NcTurnChain& first, NcTurnChain& second) {
  first.clear();
  second.clear();
  NcTurnChain pieces;
  for (const NcTurnPiece& piece : outline) SplitSegmentAtHeight(piece, h, pieces);
  for (NcTurnPiece& piece : pieces) piece.belowAxis = MiddleHeight(piece) < h;
  std::vector<std::size_t> sideChanges;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].belowAxis != pieces[(i + pieces.size() - 1) % pieces.size()].belowAxis) sideChanges.push_back(i);
  if (sideChanges.size() > 2) return false;
  if (sideChanges.size() < 2) {
    first = std::move(pieces);
  } else {
    // The run of pieces from each change of side to the next.
    const std::size_t a = sideChanges[0], b = sideChanges[1];
    first.assign(pieces.begin() + a, pieces.begin() + b);
    second.assign(pieces.begin() + b, pieces.end());
    second.insert(second.end(), pieces.begin(), pieces.begin() + a);
  }
  for (NcTurnChain* chain : {&first, &second})
    if (!chain->empty() && chain->front().belowAxis) ReverseMirrorProfile(*chain, h);
  return true;
}

void ReverseMirrorProfile(NcTurnChain& chain, double h) {
  std::reverse(chain.begin(), chain.end());
  for (NcTurnPiece& piece : chain) {
    for (int i = 0; i < 2; ++i) std::swap(piece.start[i], piece.end[i]);
    piece.start[1] = 2 * h - piece.start[1];
    piece.end[1] = 2 * h - piece.end[1];
    if (IsProfileArc(piece.type)) piece.centre[1] = 2 * h - piece.centre[1];
  }
}
