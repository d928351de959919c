// The CYCLE statement: cycle words with their depths, feeds and options,
// and the ON, OFF and NOMORE switches.
#include <cmath>
#include <cstring>
#include <string>

#include "apt/canned_cycle.h"
#include "apt/cycle_state.h"
#include "apt/feed_unit_code.h"
#include "apt/reader_state.h"
#include "apt/statement_arguments.h"
#include "apt/statement_fields.h"
#include "engine/node_pools.h"
#include "engine/messages.h"
#include "engine/quantity_bounds.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

constexpr const char* kCycleWords[] = {"DRILL", "FACE", "TAP", "BORE", "REAM", "DEEP", "BRKCHP", "THRU", "CSINK"};

// A spindle slower than this gives no dwell in revolutions.
constexpr float kStoppedSpindle = 0.0001f;

// Keywords that may follow a cycle's values.
enum CycleKeyword : unsigned {
  kKeyRapto = 1u << 0,
  kKeyDwell = 1u << 1,
  kKeyInvers = 1u << 2,
  kKeyOrient = 1u << 3,
  kKeyDecr = 1u << 4,
  kKeyTimes = 1u << 5,
  kKeyRtrcto = 1u << 6,
};

// The keywords every cycle reads: the rapid distance, the dwell and the
// retract height (the clearance, as CAM systems write it).
constexpr unsigned kEveryCycleKeys = kKeyRapto | kKeyDwell | kKeyRtrcto;

// The arguments after the CYCLE keyword. A value that the statement has
// but that is no number within its bound (a word where a depth belongs, a
// feed of 0) marks the statement as damaged; positions past the last
// argument read as 0.
class CycleArguments : public StatementArguments {
 public:
  using StatementArguments::StatementArguments;

  std::int32_t FeedUnit(int n) const { return FeedUnitCode(Text(n)); }
  // A length, dwell or count.
  float Number(int n) const { return Checked(n, kNcCoordinateBound); }
  float FeedRate(int n) const { return Checked(n, kClFeedRateBound); }
  // An optional number is taken only when it is not 0; a 0, or a word,
  // stays where it is, to be read as a keyword.
  bool TakeOptional(int& p, float& value) const {
    if (StatementArguments::Number(p) == 0.0f) return false;
    value = Number(p);
    ++p;
    return true;
  }
  bool Damaged() const { return damaged_; }
  // The arguments from `first` on are words the cycle does not read.
  void MarkUnread(int first) const { unreadFrom_ = first; }
  int UnreadFrom() const { return unreadFrom_; }

 private:
  float Checked(int n, const QuantityBound& bound) const {
    float value = 0.0f;
    if (n <= Count() && !ReadAptNumber(Text(n), value, bound)) damaged_ = true;
    return value;
  }

  mutable bool damaged_ = false;
  mutable int unreadFrom_ = 0;  // 0: every argument read
};

std::int32_t CycleTypeOf(const char* word) {
  for (std::int32_t type = kCycleDrill; type <= kCycleCountersink; ++type)
    if (std::strcmp(word, kCycleWords[type - 1]) == 0) return type;
  return kCycleNone;
}

// A dwell of n spindle revolutions, in seconds.
float RevolutionDwell(float revolutions) {
  const float speed = std::fabs(aptReader.spindleSpeed);
  return speed > kStoppedSpindle ? revolutions / speed * 60.0f : 0.0f;
}

// The options after a cycle's values, up to the first word that is not one
// of the cycle's keywords; the arguments from there on are marked unread.
std::int16_t ReadKeywords(const CycleArguments& args, int p, unsigned allowed, AptCycleState& cycle) {
  const int n = args.Count();
  while (p <= n) {
    if ((allowed & kKeyRapto) && args.Is(p, "RAPTO")) {
      cycle.rapidDistance = args.Number(p + 1);
      p += 2;
    } else if ((allowed & kKeyDwell) && args.Is(p, "DWELL")) {
      if (args.Is(p + 1, "REV")) {
        cycle.dwell = RevolutionDwell(args.Number(p + 2));
        p += 3;
      } else {
        cycle.dwell = args.Number(p + 1);
        p += 2;
      }
    } else if ((allowed & kKeyRtrcto) && args.Is(p, "RTRCTO")) {
      cycle.clearance = args.Number(p + 1);
      p += 2;
    } else if ((allowed & kKeyDecr) && args.Is(p, "DECR")) {
      cycle.decrement = args.Number(p + 1);
      p += 2;
    } else if ((allowed & kKeyTimes) && args.Is(p, "TIMES")) {
      if (cycle.type != kCycleBreakChip) return kCycleInError;
      cycle.breakCount = args.Number(p + 1);
      p += 2;
    } else if ((allowed & kKeyInvers) && args.Is(p, "INVERS")) {
      p += 2;
    } else if ((allowed & kKeyOrient) && args.Is(p, "ORIENT")) {
      p += 3;
    } else {
      args.MarkUnread(p);
      break;
    }
  }
  return kCycleAccepted;
}

// A peck group with the numbers at first .. first + count - 1, appended to
// the cycle's list; false when memory runs out.
bool AppendPeckGroup(const CycleArguments& args, int first, int count, std::int32_t unit, float rate,
                     AptCycleState& cycle) {
  CyclePeckGroup* group = NcAllocZeroed<CyclePeckGroup>();
  if (group == nullptr) return false;
  if (count > 0) {
    group->values = static_cast<float*>(nc_malloc(sizeof(float) * count));
    if (group->values == nullptr) {
      NcFree(group);
      return false;
    }
    for (int v = 0; v < count; ++v) group->values[v] = args.Number(first + v);
  }
  group->valueCount = count;
  group->feedUnit = unit;
  group->feedRate = rate;
  CyclePeckGroup** tail = &cycle.pecks;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = group;
  return true;
}

// The first position from `from` to the last argument that holds a feed
// unit word, or 0.
int FindFeedUnitWord(const CycleArguments& args, int from) {
  for (int u = from; u <= args.Count(); ++u)
    if (args.FeedUnit(u) != kClFeedNone) return u;
  return 0;
}

// DRILL, FACE, TAP, BORE, REAM.
std::int16_t ParseDrilling(const CycleArguments& args, AptCycleState& cycle) {
  const int n = args.Count();
  if (n < 4) return kCycleInError;
  cycle.on = 1;
  const int depthAt = args.Is(2, "FEDTO") ? 3 : 2;
  cycle.depth = args.Number(depthAt);
  cycle.feedUnit = args.FeedUnit(depthAt + 1);
  cycle.feedRate = args.FeedRate(depthAt + 2);
  int p = depthAt + 3;
  if (n < p) return kCycleAccepted;
  args.TakeOptional(p, cycle.clearance);
  if (n < p) return kCycleAccepted;
  float unused = 0.0f;
  args.TakeOptional(p, unused);
  return ReadKeywords(args, p, kEveryCycleKeys | kKeyInvers | kKeyOrient, cycle);
}

// DEEP and BRKCHP: listed pecks in groups, each group's values followed by
// its feed unit word and rate.
std::int16_t ParsePecking(const CycleArguments& args, AptCycleState& cycle) {
  const int n = args.Count();
  if (n < 4) return kCycleInError;
  cycle.on = 1;
  int p = 2;
  if (args.Is(3, "INCR")) {
    cycle.depth = args.Number(2);
    cycle.incremental = 1;
    p = 4;
  }
  while (p + 1 <= n) {
    const int u = FindFeedUnitWord(args, p + 1);
    if (u == 0) break;
    if (!AppendPeckGroup(args, p, u - p, args.FeedUnit(u), args.FeedRate(u + 1), cycle)) return kCycleOutOfMemory;
    p = u + 2;
  }
  // The decrement pecks of an incremental cycle feed as its last group.
  if (cycle.incremental && cycle.pecks == nullptr) return kCycleInError;
  if (n < p) return kCycleAccepted;
  args.TakeOptional(p, cycle.clearance);
  if (n < p) return kCycleAccepted;
  args.TakeOptional(p, cycle.approach);
  if (n < p) return kCycleAccepted;
  return ReadKeywords(args, p, kEveryCycleKeys | kKeyDecr | kKeyTimes, cycle);
}

// THRU: a depth, then pairs of depths between which the tool feeds.
std::int16_t ParseThrough(const CycleArguments& args, AptCycleState& cycle) {
  const int n = args.Count();
  if (n < 4) return kCycleInError;
  cycle.on = 1;
  const int depthAt = args.Is(2, "FEDTO") ? 3 : 2;
  cycle.depth = args.Number(depthAt);
  const int first = depthAt + 1;
  if (n < first) return kCycleInError;
  const int u = FindFeedUnitWord(args, first);
  if (u == 0) return kCycleInError;
  cycle.feedUnit = args.FeedUnit(u);
  cycle.feedRate = args.FeedRate(u + 1);
  if (!AppendPeckGroup(args, first, u - first, cycle.feedUnit, cycle.feedRate, cycle)) return kCycleOutOfMemory;
  int p = u + 2;
  if (n < p) return kCycleAccepted;
  args.TakeOptional(p, cycle.clearance);
  if (n < p) return kCycleAccepted;
  args.TakeOptional(p, cycle.approach);
  return ReadKeywords(args, p, kEveryCycleKeys, cycle);
}

// CSINK: the countersink's diameter and included angle, an optional tip
// diameter, then the feed.
std::int16_t ParseCountersink(const CycleArguments& args, AptCycleState& cycle) {
  const int n = args.Count();
  if (n < 5) return kCycleInError;
  const float angle = args.Number(3);
  if (!(angle > 0.0f && angle < 180.0f)) return kCycleInError;
  cycle.on = 1;
  cycle.countersinkDiameter = args.Number(2);
  cycle.countersinkAngle = angle;
  int p = 4;
  args.TakeOptional(p, cycle.tipDiameter);
  cycle.feedUnit = args.FeedUnit(p);
  cycle.feedRate = args.FeedRate(p + 1);
  p += 2;
  if (n >= p) {
    args.TakeOptional(p, cycle.clearance);
    if (n < p) return kCycleAccepted;
    float unused = 0.0f;
    args.TakeOptional(p, unused);
  }
  if (n < p) return kCycleAccepted;
  return ReadKeywords(args, p, kEveryCycleKeys, cycle);
}

// The words a cycle statement holds from `first` on, which it does not
// read, are named in the log with the statement, so that nothing it says
// is passed over unseen.
void LogUnreadWords(const CycleArguments& args, int first) {
  std::string words;
  for (int n = first; n <= args.Count(); ++n)
    words += (words.empty() ? "" : ", ") + std::string(args.Text(n));
  const AptReaderState& r = aptReader;
  WriteLogText(FormatMessageText(IDS_APT_WORDS_NOT_READ, r.statementCount, words.c_str(), r.statementText.c_str()));
}

// A new cycle word replaces the type and every value; the on switch stays
// until the statement has its arguments.
void StartCycle(AptCycleState& cycle, std::int32_t type) {
  const std::uint8_t on = cycle.on;
  ResetCycleState(cycle);
  cycle.on = on;
  cycle.type = type;
  cycle.feedUnit = kClFeedNone;
}

}  // namespace

std::int16_t ParseCycleStatement(int keywordIndex, int argCount) {
  AptCycleState& cycle = aptReader.cycle;
  const CycleArguments args(keywordIndex, argCount);
  const std::int32_t type = CycleTypeOf(args.Text(1));
  if (type == kCycleNone) {
    if (args.Is(1, "ON")) {
      cycle.on = 1;
    } else if (args.Is(1, "OFF") || args.Is(1, "NOMORE")) {
      cycle.on = 0;
    } else {
      return kCycleInError;
    }
    if (args.Count() > 1) LogUnreadWords(args, 2);
    return kCycleAccepted;
  }
  StartCycle(cycle, type);
  std::int16_t result = kCycleAccepted;
  switch (type) {
    case kCycleDeep:
    case kCycleBreakChip:
      result = ParsePecking(args, cycle);
      break;
    case kCycleThru:
      result = ParseThrough(args, cycle);
      break;
    case kCycleCountersink:
      result = ParseCountersink(args, cycle);
      break;
    default:
      result = ParseDrilling(args, cycle);
      break;
  }
  if (result == kCycleAccepted && args.Damaged()) return kCycleInError;
  if (result == kCycleAccepted && !CyclePecksWithinBound(cycle)) return kCycleInError;
  if (result == kCycleAccepted && args.UnreadFrom() > 0) LogUnreadWords(args, args.UnreadFrom());
  return result;
}
