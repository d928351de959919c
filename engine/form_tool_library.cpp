/*
 * Reads the named entry of a cutter or holder library, builds a revolved solid from its loops and
 * stores both in a tool group. Points become segments one by one; the point that repeats a loop's
 * first one closes it, after which the loop is turned counter-clockwise, tested for convexity and
 * put on the list of loops. Cutter loading gives back two numbers from the entry line, and holder
 * loading takes two such numbers as an offset for its points. The reader owns the chains until
 * they are handed over; once a solid has been made, the loops belong to the tool.
 */
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/engine_state.h"
#include "engine/library_file.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/profile_segment.h"
#include "engine/revolved_solids.h"
#include "engine/solids_list.h"
#include "engine/tool_library.h"
#include "engine/toolpath.h"
#include "foundation/decimal_number.h"
#include "resources/string_table.h"

namespace {

struct Point2 {
  double x;
  double y;
  bool operator==(const Point2&) const = default;
};

struct Direction {
  double x;
  double y;
};

// A segment of no length gives the zero vector. Its cross product with any direction is 0, so it
// counts as going straight on.
Direction Unit(double x, double y) {
  const double length = std::hypot(x, y);
  return length > 0 ? Direction{x / length, y / length} : Direction{0, 0};
}

// For unit vectors this is the sine of the angle from u to v, positive when v lies
// counter-clockwise of u.
double Cross(Direction u, Direction v) { return u.x * v.y - u.y * v.x; }

bool Clockwise(std::uint16_t type) { return type == kProfileClockwiseArc || type == kProfileClockwiseAxisArc; }
bool CounterClockwise(std::uint16_t type) { return type == kProfileInsertArc || type == kProfileCounterClockwiseAxisArc; }

// The direction in which a segment leaves its start (atEnd false) or
// arrives at its end (atEnd true).
Direction Tangent(const ProfileSegment* s, bool atEnd) {
  // A line has the same direction at both ends, so atEnd matters for arcs only.
  if (!IsProfileArc(s->type)) return Unit(s->end[0] - s->start[0], s->end[1] - s->start[1]);
  const double* p = atEnd ? s->end : s->start;
  const Direction radial = Unit(p[0] - s->centre[0], p[1] - s->centre[1]);
  // The tangent is the radius turned by a quarter. At the point right of the centre the radius is
  // (1, 0), which gives (0, 1) counter-clockwise and (0, -1) clockwise.
  return Clockwise(s->type) ? Direction{radial.y, -radial.x} : Direction{-radial.y, radial.x};
}

// Counter-clockwise loops keep their order; clockwise ones are turned.
enum class Turning { kCounterClockwise, kClockwise, kNone };

// One arc, or else one real corner, decides for the whole loop. That is enough because Convex
// afterwards rejects a loop whose other arcs or corners go the other way. A line drawn out and
// straight back has only zero cross products and yields kNone.
Turning LoopTurning(const ProfileSegment* first) {
  for (const ProfileSegment* s = first; s != nullptr; s = s->next)
    if (IsProfileArc(s->type)) return CounterClockwise(s->type) ? Turning::kCounterClockwise : Turning::kClockwise;
  for (const ProfileSegment* s = first; s != nullptr && s->next != nullptr; s = s->next) {
    const double turn = Cross(Tangent(s, true), Tangent(s->next, false));
    if (std::fabs(turn) >= 0.0001) return turn > 0 ? Turning::kCounterClockwise : Turning::kClockwise;
  }
  return Turning::kNone;
}

// An arc run from its other end goes round the same centre in the opposite sense; line types come
// back unchanged.
std::uint16_t OppositeArc(std::uint16_t type) {
  switch (type) {
    case kProfileClockwiseAxisArc: return kProfileCounterClockwiseAxisArc;
    case kProfileCounterClockwiseAxisArc: return kProfileClockwiseAxisArc;
    case kProfileClockwiseArc: return kProfileInsertArc;
    case kProfileInsertArc: return kProfileClockwiseArc;
    default: return type;
  }
}

// Relinks the segments in place, so the old last segment becomes the head and the caller must go
// on with the returned pointer. Swapping each segment's ends keeps every end equal to the next
// start.
ProfileSegment* Reversed(ProfileSegment* first) {
  ProfileSegment* reversed = nullptr;
  while (first != nullptr) {
    ProfileSegment* next = first->next;
    for (int i = 0; i < 2; ++i) std::swap(first->start[i], first->end[i]);
    first->type = OppositeArc(first->type);
    first->next = reversed;
    reversed = first;
    first = next;
  }
  return reversed;
}

// Every turn, the one from the last segment back to the first included,
// goes counter-clockwise (or straight on), and no arc bends the other way.
bool Convex(const ProfileSegment* first) {
  for (const ProfileSegment* s = first; s != nullptr; s = s->next) {
    if (Clockwise(s->type)) return false;
    const ProfileSegment* next = s->next != nullptr ? s->next : first;
    // The small tolerance keeps rounding at a smooth join of line and arc from being taken for a
    // concave corner.
    if (Cross(Tangent(s, true), Tangent(next, false)) < -0.0001) return false;
  }
  return true;
}

// The loops of one flat library entry, read item by item after its "Name"
// line. A holder's points and centres are moved by (a, b).
class FlatEntry {
 public:
  FlatEntry(NcLibraryFile& file, const char* name, bool isCutter, double a, double b)
      : file_(file), name_(name), isCutter_(isCutter), a_(a), b_(b) {}

  // After a failed read this releases the unfinished loop and the loops already closed. Loops
  // handed over by TakeLoops are no longer reachable from here.
  ~FlatEntry() {
    FreeProfileChain(loop_);
    FreeProfileNodes(loops_);
  }

  bool Read() {
    while (NcReadLibraryLine(file_)) {
      const std::vector<std::string>& t = file_.tokens;
      // The next entry's name line or a line with a single token ends this entry; whether a loop
      // was left open is judged after the reading.
      if (t[0] == "Name" || t.size() < 2) break;
      double v[3];
      // An arc line only stores the centre. The segment is made when the next point arrives, so
      // the loop needs a point before the arc and no second arc may come in between. The third
      // number is read but not used.
      if (t[0] == "Arc" && NcLibraryNumbersAfterKeyword(t, 3, v)) {
        if (!started_) return Fail(IDS_LIBRARY_LOOP_ARC_FIRST, loopNumber_, KindWord(), name_, Path());
        if (arcPending_) return Fail(IDS_LIBRARY_LOOP_ARC_NOT_FOLLOWED, loopNumber_, KindWord(), name_, Path());
        arcPending_ = true;
        arcCentre_ = Moved(v[0], v[1]);
      } else if (t[0] == "Point" && NcLibraryNumbersAfterKeyword(t, 2, v) && Reachable(Moved(v[0], v[1]))) {
        if (!AddPoint(Moved(v[0], v[1]))) return false;
      } else {
        // Unknown keywords, missing numbers and points out of float range all end here, reported
        // with the line number.
        return Fail(IDS_LIBRARY_INSUFFICIENT_DATA, file_.lineNumber, name_, Path());
      }
    }
    if (file_.lineTooLong) return false;
    if (started_) {
      // A read failure in the middle of a loop gets its own message, so that the entry is not
      // blamed for an open loop.
      if (NcLibraryFileFailed(file_)) return Fail(IDS_LIBRARY_READ_FAILED, Path());
      return Fail(IDS_LIBRARY_LOOP_OPEN, loopNumber_, KindWord(), name_, Path());
    }
    return true;
  }

  // Hands the loops over with the largest distance they reach from the
  // origin: the start of each line and the far side of each arc.
  ProfileNode* TakeLoops(double* largestRadius) {
    *largestRadius = 0;
    for (const ProfileNode* node = loops_; node != nullptr; node = node->next)
      for (const ProfileSegment* s = node->first; s != nullptr; s = s->next) {
        // An arc counts with its full circle, even where the swept part does not reach that far:
        // centre (3, 4) and start (3, 6) give 5 + 2 = 7. Line ends need no check of their own, as
        // each is the start of the next segment.
        const double reach = IsProfileArc(s->type)
                                 ? std::hypot(s->centre[0], s->centre[1]) +
                                       std::hypot(s->start[0] - s->centre[0], s->start[1] - s->centre[1])
                                 : std::hypot(s->start[0], s->start[1]);
        *largestRadius = std::fmax(*largestRadius, reach);
      }
    ProfileNode* loops = loops_;
    // Ownership passes to the caller here; without this the destructor would release the list a
    // second time.
    loops_ = nullptr;
    return loops;
  }

 private:
  const char* KindWord() const { return isCutter_ ? "Tool" : "Holder"; }
  const char* Path() const { return file_.path.c_str(); }
  Point2 Moved(double x, double y) const { return isCutter_ ? Point2{x, y} : Point2{x + a_, y + b_}; }

  // The solid keeps its points as floats: a point, and the far side of the
  // arc that it ends, must stay within their range.
  bool Reachable(Point2 p) const {
    const double reach = arcPending_ ? std::hypot(arcCentre_.x, arcCentre_.y) +
                                           std::hypot(p.x - arcCentre_.x, p.y - arcCentre_.y)
                                     : std::hypot(p.x, p.y);
    return FitsFloat(reach);
  }

  template <class... Args>
  bool Fail(unsigned id, Args... args) {
    ReportMessage(FormatMessageText(id, args...));
    return false;
  }

  bool AddPoint(Point2 p) {
    // The first point only fixes where the loop starts; segments begin with the second.
    if (!started_) {
      started_ = true;
      first_ = last_ = p;
      return true;
    }
    auto* segment = NcAllocZeroed<ProfileSegment>();
    if (segment == nullptr) return Fail(IDS_OUT_OF_MEMORY);
    *segment = ProfileSegment{nullptr, nullptr, {last_.x, last_.y}, {p.x, p.y}, {0, 0}, kProfileFlatLine, 0, 0};
    if (arcPending_) {
      segment->centre[0] = arcCentre_.x;
      segment->centre[1] = arcCentre_.y;
      double sweep = std::atan2(p.y - arcCentre_.y, p.x - arcCentre_.x) -
                     std::atan2(last_.y - arcCentre_.y, last_.x - arcCentre_.x);
      // The sweep is brought into the range from 0 up to a full turn, and the shorter way round is
      // chosen. About centre (0, 0), going from (1, 0) to (0, 1) sweeps a quarter turn and is
      // counter-clockwise; going to (0, -1) gives three quarters and so becomes clockwise. Exactly
      // half a turn counts as counter-clockwise, as does an arc back to its own start, with sweep
      // 0.
      if (sweep < 0) sweep += 2 * std::numbers::pi;
      segment->type = sweep <= std::numbers::pi ? kProfileInsertArc : kProfileClockwiseArc;
      arcPending_ = false;
    }
    (loopLast_ != nullptr ? loopLast_->next : loop_) = segment;
    loopLast_ = segment;
    last_ = p;
    // The comparison is exact: a last point that differs slightly from the first leaves the loop
    // open, and Read then reports it.
    return p == first_ ? CloseLoop() : true;
  }

  bool CloseLoop() {
    // The turning must be settled first, because Convex accepts counter-clockwise loops only. On
    // each failure the segments stay in loop_ for the destructor.
    const Turning turning = LoopTurning(loop_);
    if (turning == Turning::kNone) return Fail(IDS_LIBRARY_LOOP_ZERO_AREA, loopNumber_, KindWord(), name_, Path());
    if (turning == Turning::kClockwise) loop_ = Reversed(loop_);
    if (!Convex(loop_)) return Fail(IDS_LIBRARY_LOOP_CONCAVE, loopNumber_, KindWord(), name_, Path());
    auto* node = NcAllocZeroed<ProfileNode>();
    if (node == nullptr) return Fail(IDS_OUT_OF_MEMORY);
    node->first = loop_;
    (loopsLast_ != nullptr ? loopsLast_->next : loops_) = node;
    loopsLast_ = node;
    // The node owns the segments now, so the loop pointers are cleared before the next point
    // starts a new loop.
    loop_ = loopLast_ = nullptr;
    started_ = false;
    ++loopNumber_;
    return true;
  }

  NcLibraryFile& file_;
  const char* name_;
  bool isCutter_;
  double a_;
  double b_;
  // Counted from 1, for the messages only.
  int loopNumber_ = 1;
  bool started_ = false;
  bool arcPending_ = false;
  Point2 arcCentre_{};
  Point2 first_{};
  Point2 last_{};
  ProfileSegment* loop_ = nullptr;
  ProfileSegment* loopLast_ = nullptr;
  ProfileNode* loops_ = nullptr;
  ProfileNode* loopsLast_ = nullptr;
};

// The two numbers of a flat cutter's entry line, 0 when missing.
void EntryNumbers(const std::vector<std::string>& tokens, double* a, double* b) {
  *a = *b = 0;
  // The second number is tried only after the first has been read, so a line of three tokens
  // leaves b at 0.
  if (tokens.size() >= 3 && NcLibraryNumber(tokens[2], *a) && tokens.size() >= 4) NcLibraryNumber(tokens[3], *b);
}

}  // namespace

// For a cutter a and b are results, for a holder they are the offset to apply. An entry without
// loops still succeeds, with a null list, so callers that need a loop must test for it.
bool ReadFormToolLibrary(const char* name, bool isCutter, ProfileNode** loops, double* largestRadius, double* a,
                         double* b) {
  *loops = nullptr;
  *largestRadius = 0;
  NcLibraryFile file;
  const std::string& fileName = isCutter ? ncEngine.settings.CutterFile : ncEngine.settings.HolderFile;
  if (!NcFindLibraryEntry(file, fileName, name, isCutter ? IDS_LIBRARY_CUTTER_NOT_FOUND : IDS_LIBRARY_HOLDER_NOT_FOUND))
    return false;
  // This has to come before Read, which replaces the tokens of the entry line with those of later
  // lines.
  if (isCutter) EntryNumbers(file.tokens, a, b);
  FlatEntry entry(file, name, isCutter, *a, *b);
  if (!entry.Read()) return false;
  *loops = entry.TakeLoops(largestRadius);
  return true;
}

// The tool is left untouched until the new solid has been made, so a failed read or build keeps
// its old shape; a and b may have changed by then.
bool LoadFormCutterSolid(const char* name, ClTool* tool, double* a, double* b) {
  ProfileNode* loops = nullptr;
  double radius = 0;
  *a = *b = 0;
  if (!ReadFormToolLibrary(name, true, &loops, &radius, a, b) || loops == nullptr) return false;
  const double thickness = ncEngine.settings.CutterThick;
  pslist* solid = nullptr;
  // The thickness setting counts to both sides of zero: 0.25 gives a solid from -0.25 to 0.25,
  // while the tool's height becomes 0.25.
  if (!MakeRevolvedSolid(loops, -thickness, thickness, kNcSolidCutting, &solid)) {
    ReportMessage(NcText(IDS_OUT_OF_MEMORY));
    FreeProfileNodes(loops);
    return false;
  }
  FreeSolidChain(tool->toolSolid);
  tool->toolSolid = solid;
  FreeProfileNodes(tool->profile);
  tool->profile = loops;
  tool->radius = static_cast<float>(radius);
  tool->height = static_cast<float>(thickness);
  // The build can succeed without giving a solid; the tool then has the new profile, but the
  // caller is told false.
  return solid != nullptr;
}

bool LoadFormHolderSolid(const char* name, ClTool* tool, double a, double b) {
  ProfileNode* loops = nullptr;
  double radius = 0;
  const double cutterThick = ncEngine.settings.CutterThick;
  const double holderThick = ncEngine.settings.HolderThick;
  pslist* holder = nullptr;
  // The offset is passed as the addresses of this function's own copies, so the caller's values
  // stay as they are.
  if (!ReadFormToolLibrary(name, false, &loops, &radius, &a, &b) ||
      !MakeRevolvedSolid(loops, -(cutterThick + holderThick), holderThick, kNcSolidHolder, &holder)) {
    FreeProfileNodes(loops);
    tool->holderValues[0] = tool->holderValues[1] = 0;
    return false;
  }
  if (holder != nullptr) {
    // New holder pieces go in front of those the tool already has, so the last new piece is looked
    // up to link the old chain behind it.
    pslist* last = holder;
    while (last->next != nullptr) last = last->next;
    last->next = tool->holderSolids;
    tool->holderSolids = holder;
  }
  FreeProfileNodes(tool->holderProfile);
  tool->holderProfile = loops;
  tool->holderValues[0] = static_cast<float>(radius);
  tool->holderValues[1] = static_cast<float>(cutterThick + holderThick);
  tool->fluteLength = 1e30f;
  return true;
}
