#include "engine/tool_library.h"

#include <cmath>
#include <numbers>

#include "engine/arc_steps.h"
#include "engine/engine_state.h"
#include "engine/library_file.h"
#include "engine/messages.h"
#include "engine/profile_segment.h"
#include "engine/revolved_solids.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "foundation/decimal_number.h"
#include "resources/string_table.h"

namespace {

constexpr float kNoLength = 1e30f;
constexpr double kSplitGap = 0.0001;
// More profile points than any tool needs, arcs broken into chords: an entry
// beyond it is refused, so that its solid stays within what a cut can sweep.
constexpr int kMaxEntryPoints = 50000;

struct Point2 {
  double x;
  double y;
};

std::uint16_t LineType(Point2 from, Point2 to) {
  if (from.y == to.y) return kProfileFlatLine;
  if (from.x == to.x) return kProfileCylinderLine;
  return kProfileSlopedLine;
}

// The solids keep their points as floats: a point, or an arc reaching
// this far around it, must stay within their range once raised.
bool WithinFloatRange(Point2 p, double reach) {
  return FitsFloat(std::fabs(p.x) + reach) && FitsFloat(std::fabs(p.y) + reach);
}

// Whether an arc of the radius about the centre passes through p: its
// distance from the centre may differ from the radius by a thousandth of
// the radius, and by no less than the library's usual rounding.
bool ArcFits(Point2 p, Point2 centre, double radius) {
  constexpr double kRounding = 0.0001;
  const double off = std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius);
  return off <= std::fmax(kRounding, 0.001 * std::fabs(radius));
}

// Arcs run the shorter way round; one whose centre is on the axis takes
// an axis arc type.
std::uint16_t ArcType(Point2 from, Point2 to, Point2 centre) {
  const bool counterClockwise = (from.x - centre.x) * (to.y - centre.y) - (from.y - centre.y) * (to.x - centre.x) > 0;
  if (centre.x == 0) return counterClockwise ? kProfileCounterClockwiseAxisArc : kProfileClockwiseAxisArc;
  return counterClockwise ? kProfileInsertArc : kProfileClockwiseArc;
}

// The pieces and the profile chain of one revolved library entry, read
// item by item after its "Name" line.
class RevolvedEntry {
 public:
  RevolvedEntry(const NcRevolvedToolRequest& request, NcLibraryFile& file)
      : request_(request), file_(file), pieceType_(request.isCutter ? kNcSolidCutting : kNcSolidHolder) {}

  ~RevolvedEntry() {
    FreeEdgeUses(piece_.first);
    FreeSolidChain(pieces_);
    FreeProfileChain(profile_);
  }

  bool Read() {
    bool started = false;
    bool arcPending = false;
    Point2 arcCentre{};
    double arcRadius = 0;
    while (NcReadLibraryLine(file_)) {
      const std::vector<std::string>& t = file_.tokens;
      if (t[0] == "Name") break;
      double values[3];
      if (t[0] == "Arc" && NcLibraryNumbersAfterKeyword(t, 3, values)) {
        if (!started) return Fail(IDS_LIBRARY_ARC_FIRST, KindWord(), request_.name, file_.path.c_str());
        if (arcPending) return Fail(IDS_LIBRARY_ARC_NOT_FOLLOWED, KindWord(), request_.name, file_.path.c_str());
        arcPending = true;
        arcCentre = {values[0], values[1] + request_.raise};
        arcRadius = values[2];
        if (!WithinFloatRange(arcCentre, std::fabs(arcRadius))) return Fail(IDS_LIBRARY_PROFILE_FORMAT, request_.name);
        continue;
      }
      if (t[0] != "Point" || !NcLibraryNumbersAfterKeyword(t, 2, values)) return Fail(IDS_LIBRARY_PROFILE_FORMAT, request_.name);
      const Point2 p{values[0], values[1] + request_.raise};
      if (!WithinFloatRange(p, 0)) return Fail(IDS_LIBRARY_PROFILE_FORMAT, request_.name);
      if (arcPending && !(ArcFits(last_, arcCentre, arcRadius) && ArcFits(p, arcCentre, arcRadius)))
        return Fail(IDS_LIBRARY_PROFILE_FORMAT, request_.name);
      if (!started) {
        if (p.x != 0) return Fail(IDS_LIBRARY_PROFILE_OFF_CENTRE, request_.name);
        started = true;
        if (!AddPoint(p)) return OutOfMemory();
      } else if (!(arcPending ? AddArc(p, arcCentre, arcRadius) : AddLine(p))) {
        return OutOfMemory();
      }
      if (points_ > kMaxEntryPoints) return Fail(IDS_LIBRARY_PROFILE_FORMAT, request_.name);
      arcPending = false;
    }
    if (file_.lineTooLong) return false;
    if (NcLibraryFileFailed(file_)) return Fail(IDS_LIBRARY_READ_FAILED, file_.path.c_str());
    if (arcPending) return Fail(IDS_LIBRARY_ARC_NOT_FOLLOWED, KindWord(), request_.name, file_.path.c_str());
    if (!started) return Fail(IDS_LIBRARY_PROFILE_FORMAT, request_.name);
    if (last_.x != 0) return Fail(IDS_LIBRARY_PROFILE_END_OFF_CENTRE, request_.name);
    return ClosePiece() || OutOfMemory();
  }

  // Hands the results over; the entry keeps nothing.
  void TakeResults(NcRevolvedTool& out) {
    out.pieces = pieces_;
    out.profile = profile_;
    out.largestRadius = static_cast<float>(largestRadius_);
    out.topHeight = static_cast<float>(topHeight_);
    pieces_ = nullptr;
    profile_ = nullptr;
  }

 private:
  const char* KindWord() const { return request_.isCutter ? "Tool" : "Holder"; }

  template <class... Args>
  bool Fail(unsigned id, Args... args) {
    ReportMessage(FormatMessageText(id, args...));
    return false;
  }

  bool OutOfMemory() { return Fail(IDS_OUT_OF_MEMORY); }

  bool AddLine(Point2 p) { return Segment(last_, p, LineType(last_, p), nullptr) && AddPoint(p); }

  // The arc from the last point to p, replaced by points along it.
  bool AddArc(Point2 p, Point2 centre, double radius) {
    if (!Segment(last_, p, ArcType(last_, p, centre), &centre)) return false;
    const double a0 = std::atan2(last_.y - centre.y, last_.x - centre.x);
    double sweep = std::atan2(p.y - centre.y, p.x - centre.x) - a0;
    if (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
    if (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
    const NcFlatArc arc{{centre.x, centre.y}, radius, a0, sweep};
    return NcForEachChordPoint(arc, request_.tolerance, [this](double x, double y) { return AddPoint({x, y}); }) &&
           AddPoint(p);
  }

  bool Segment(Point2 from, Point2 to, std::uint16_t type, const Point2* centre) {
    auto* segment = NcAllocZeroed<ProfileSegment>();
    if (segment == nullptr) return false;
    segment->start[0] = from.x;
    segment->start[1] = from.y;
    segment->end[0] = to.x;
    segment->end[1] = to.y;
    if (centre != nullptr) {
      segment->centre[0] = centre->x;
      segment->centre[1] = centre->y;
    }
    segment->type = type;
    (profileLast_ != nullptr ? profileLast_->next : profile_) = segment;
    profileLast_ = segment;
    return true;
  }

  // Adds a point to the piece in the making; where the profile first
  // rises through the split height, the piece is closed there and the
  // piece above it begins just below.
  bool AddPoint(Point2 p) {
    if (piece_.first != nullptr && !split_ && last_.y < request_.splitHeight && p.y >= request_.splitHeight) {
      split_ = true;
      const double h = request_.splitHeight;
      const double x = last_.x + (p.x - last_.x) * (h - last_.y) / (p.y - last_.y);
      if (!piece_.Add(x, h) || !piece_.Add(0, h) || !ClosePiece()) return false;
      pieceType_ = kNcSolidAboveFlute;
      if (!piece_.Add(0, h - kSplitGap) || !piece_.Add(x, h - kSplitGap)) return false;
    }
    largestRadius_ = std::fmax(largestRadius_, p.x);
    topHeight_ = std::fmax(topHeight_, p.y);
    last_ = p;
    ++points_;
    return piece_.Add(p.x, p.y) != nullptr;
  }

  // Revolves the piece in the making and appends it to the pieces; a piece
  // that never leaves the axis is dropped.
  bool ClosePiece() {
    SolidEdgeUse* chain = piece_.first;
    piece_ = {};
    float radius = 0;
    for (SolidEdgeUse* p = chain; p != nullptr; p = p->next) radius = std::fmax(radius, p->vertex->point[0]);
    pslist* node = NcNewToolNode(pieceType_);
    if (node == nullptr) {
      FreeEdgeUses(chain);
      return false;
    }
    node->primitive = chain;
    if (!(radius > 0)) {
      FreeSolid(node);
      return true;
    }
    if (!RevolveProfileRing(chain, node, true, request_.tolerance)) {
      FreeSolid(node);
      return false;
    }
    (piecesLast_ != nullptr ? piecesLast_->next : pieces_) = node;
    piecesLast_ = node;
    return true;
  }

  const NcRevolvedToolRequest& request_;
  NcLibraryFile& file_;
  std::uint16_t pieceType_;
  NcPointChain piece_;
  int points_ = 0;  // points of the whole profile so far
  bool split_ = false;
  Point2 last_{};
  double largestRadius_ = 0;
  double topHeight_ = -1e30;
  pslist* pieces_ = nullptr;
  pslist* piecesLast_ = nullptr;
  ProfileSegment* profile_ = nullptr;
  ProfileSegment* profileLast_ = nullptr;
};

// The entry's length: the value after "flute" or "MountingLength".
float EntryLength(const std::vector<std::string>& tokens) {
  double value = 0;
  if (tokens.size() >= 4 && (tokens[2] == "flute" || tokens[2] == "MountingLength") &&
      NcLibraryNumber(tokens[3], value))
    return static_cast<float>(value);
  return kNoLength;
}

}  // namespace

bool ReadToolLibrary(const NcRevolvedToolRequest& request, NcRevolvedTool& out) {
  out = NcRevolvedTool{};
  out.length = kNoLength;
  NcLibraryFile file;
  const std::string& fileName = request.isCutter ? ncEngine.settings.CutterFile : ncEngine.settings.HolderFile;
  if (!NcFindLibraryEntry(file, fileName, request.name,
                          request.isCutter ? IDS_LIBRARY_CUTTER_NOT_FOUND : IDS_LIBRARY_HOLDER_NOT_FOUND))
    return false;
  out.length = EntryLength(file.tokens);
  NcRevolvedToolRequest entryRequest = request;
  if (request.isCutter) entryRequest.splitHeight = std::fmin(request.splitHeight, out.length);
  RevolvedEntry entry(entryRequest, file);
  if (!entry.Read()) return false;
  entry.TakeResults(out);
  return true;
}

bool LoadCutterProfile(const char* name, double fluteHeight, pslist** firstPiece, pslist** splitPiece,
                       float* length, float values[2], double tolerance, ProfileSegment** profileSlot) {
  NcRevolvedTool tool;
  const bool read = ReadToolLibrary({name, true, fluteHeight, 0.0, tolerance}, tool);
  *firstPiece = tool.pieces;
  *splitPiece = tool.pieces != nullptr ? tool.pieces->next : nullptr;
  if (*firstPiece != nullptr) (*firstPiece)->next = nullptr;
  *length = tool.length;
  values[0] = read ? tool.largestRadius : 0.0f;
  values[1] = read ? tool.topHeight : 0.0f;
  if (profileSlot != nullptr) {
    FreeProfileChain(*profileSlot);
    *profileSlot = tool.profile;
  } else {
    FreeProfileChain(tool.profile);
  }
  return read && *firstPiece != nullptr;
}

bool LoadHolderProfile(const char* name, double cutterLength, pslist** pieces, float values[3]) {
  NcRevolvedTool holder;
  const bool read = ReadToolLibrary({name, false, 1e30, cutterLength - 0.0001, ncEngine.settings.FormToolTolr}, holder);
  FreeProfileChain(holder.profile);
  *pieces = holder.pieces;
  values[0] = read ? holder.largestRadius : 0.0f;
  values[1] = read ? holder.topHeight : 0.0f;
  if (read && holder.length != kNoLength) values[2] = holder.length;
  return read;
}
