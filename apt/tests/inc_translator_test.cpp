#include "apt/inc_translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "support/inc_writer.h"
#include "support/reader_fixture.h"

namespace {

using namespace inc;
using Lines = std::vector<std::string>;

struct TranslationCase {
  const char* name;
  std::vector<IncTestRecord> records;
  Lines lines;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Each case is one file: the state starts afresh, except the feed rates and
// the last point, which the cases set before they use them.
const TranslationCase kCases[] = {
    {"tool change in inches",
     {ToolChange(3, 1200, 1, 0)},
     {"UNITS/ INCHES", "SPINDL/ RPM, 1200 ", "COOLNT/\t FLOOD", "LOADTL / 3"}},
    {"tool change in millimetres sets the feed unit words",
     {ToolChange(12, 800, 0, 0x20), FeedRate(204, 250), ToolChange(12, 800, 2, 0x05),
      FeedRate(204, 0.1f), ToolChange(1, 90, 1, 0x01), FeedRate(205, 0.004f)},
     {"UNITS/ MM", "SPINDL/ RPM, 800 ", "COOLNT/\t OFF", "LOADTL / 12",
      "FEDRAT / 250.000000, MMPM", "UNITS/ MM", "SPINDL/ RPM, 800 ", "COOLNT/\t MIST",
      "LOADTL / 12", "FEDRAT / 0.100000, MMPR", "UNITS/ INCHES", "SPINDL/ RPM, 90 ",
      "COOLNT/\t FLOOD", "LOADTL / 1", "FEDRAT / 0.004000, IPR"}},
    {"feed rate lines only when the rate in force changes",
     {FeedRate(205, 5), FeedRate(204, 20), Move(1, {1, 0, 0}), Move(1, {2, 0, 0}),
      Move(11, {3, 0, 0}), Move(11, {4, 0, 0}), Move(1, {5, 0, 0})},
     {"FEDRAT / 5.000000, IPM", "FEDRAT / 20.000000, IPM", "GOTO / 1.000000, 0.000000, 0.000000",
      "GOTO / 2.000000, 0.000000, 0.000000", "FEDRAT / 5.000000, IPM",
      "GOTO / 3.000000, 0.000000, 0.000000", "GOTO / 4.000000, 0.000000, 0.000000",
      "FEDRAT / 20.000000, IPM", "GOTO / 5.000000, 0.000000, 0.000000"}},
    {"rapid and moves at the feed in force",
     {Move(0, {1, 2, 3}), Move(40, {4, 5, 6}), Move(41, {7, 8, 9}), Move(42, {-1, -2, -3})},
     {"RAPID", "GOTO / 1.000000, 2.000000, 3.000000", "GOTO / 4.000000, 5.000000, 6.000000",
      "GOTO / 7.000000, 8.000000, 9.000000", "GOTO / -1.000000, -2.000000, -3.000000"}},
    {"shifted world coordinates",
     {Cutter(0.05f, 0.25f), WorldShift(10, 0, 0), Move(0, {1, 2, 3}),
      AxisMove(100, {1, 2, 3}, {0, 0, 1}), WorldShift(0, 0, 0), Move(0, {1, 2, 3})},
     {"CUTTER / 0.500000, 0.050000, 0.000000, 0.000000, 0.000000, 0.000000, 2.000000",
      "CUTTER / 0.500000, 0.050000, 0.000000, 0.000000, 0.000000, 0.000000, 2.000000",
      "MULTAX/ON", "PPRINT/  INC_WORLD_COORDS CHANGE", "RAPID",
      "GOTO / 11.000000, 2.000000, 3.000000, 0.000000, 0.000000, 1.000000", "RAPID",
      "MULTAX/ ON", "GOTO / 11.000000, 2.000000, 3.000000, 0.000000, 0.000000, 1.000000",
      "CUTTER / 0.500000, 0.050000, 0.000000, 0.000000, 0.000000, 0.000000, 2.000000", "RAPID",
      "GOTO / 1.000000, 2.000000, 3.000000"}},
    {"turned world: points and directions by the rotation, tool axis from row 2",
     {World({0, 1, 0, -1, 0, 0, 0, 0.6, 0.8, 0, 0, 5}), Move(0, {1, 2, 3}),
      AxisMove(100, {0, 0, 0}, {1, 0, 0})},
     {"", "MULTAX/ON", "PPRINT/  INC_WORLD_COORDS CHANGE", "RAPID",
      "GOTO / -2.000000, 2.800000, 7.400000, 0.000000, 0.600000, 0.800000", "RAPID",
      "MULTAX/ ON", "GOTO / 0.000000, 0.000000, 5.000000, 0.000000, 1.000000, 0.000000"}},
    {"the identity world gives the saved cutter line alone",
     {Cutter(0.05f, 0.25f), World({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}), Move(0, {1, 2, 3})},
     {"CUTTER / 0.500000, 0.050000, 0.000000, 0.000000, 0.000000, 0.000000, 2.000000",
      "CUTTER / 0.500000, 0.050000, 0.000000, 0.000000, 0.000000, 0.000000, 2.000000", "RAPID",
      "GOTO / 1.000000, 2.000000, 3.000000"}},
    {"a world no machine has is refused with its values and the world in force stays",
     {WorldShift(5, 0, 0), World({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}),
      World({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), World({1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}),
      World({1, 0, 0, 0, 1, 0, 0, 0, 1, std::numeric_limits<double>::quiet_NaN(), 0, 0}),
      World({1, 0, 0, 0, -std::numeric_limits<double>::infinity(), 0, 0, 0, 1, 0, 0, 0}),
      World({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -2e6}), World({1e7, 0, 0, 0, 1e7, 0, 0, 0, 1e7, 0, 0, 0}),
      Move(40, {1, 2, 3})},
     {"", "MULTAX/ON", "PPRINT/  INC_WORLD_COORDS CHANGE",
      "refused: INC record type 206 at byte 192: world coordinates (1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0) refused: its "
      "axes are of no length or lie in one plane",
      "refused: INC record type 206 at byte 290: world coordinates (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) refused: its "
      "axes are of no length or lie in one plane",
      "refused: INC record type 206 at byte 388: world coordinates (1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0) refused: its "
      "axes are of no length or lie in one plane",
      "refused: INC record type 206 at byte 486: world coordinates (1, 0, 0, 0, 1, 0, 0, 0, 1, nan, 0, 0) refused: a "
      "value is not finite",
      "refused: INC record type 206 at byte 584: world coordinates (1, 0, 0, 0, -inf, 0, 0, 0, 1, 0, 0, 0) refused: a "
      "value is not finite",
      "refused: INC record type 206 at byte 682: world coordinates (1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -2e+06) refused: "
      "a value lies beyond 1e+06",
      "refused: INC record type 206 at byte 780: world coordinates (1e+07, 0, 0, 0, 1e+07, 0, 0, 0, 1e+07, 0, 0, 0) "
      "refused: a value lies beyond 1e+06",
      "GOTO / 6.000000, 2.000000, 3.000000, 0.000000, 0.000000, 1.000000"}},
    {"a turned and scaled world takes its tool axis from row 2, made unit",
     {World({0, 0, 2, 0, 2, 0, -2, 0, 0, 0, 0, 0}), Move(40, {1, 2, 3})},
     {"", "MULTAX/ON", "PPRINT/  INC_WORLD_COORDS CHANGE",
      "GOTO / -6.000000, 4.000000, 2.000000, -1.000000, 0.000000, 0.000000"}},
    {"multi-axis mode written once until switched off",
     {FeedRate(205, 3), FeedRate(204, 9), Marker(202), AxisMove(101, {1, 2, 3}, {0, 1, 0}),
      Marker(203), AxisMove(111, {4, 5, 6}, {1, 0, 0}), AxisMove(101, {7, 8, 9}, {0, 0, 2})},
     {"FEDRAT / 3.000000, IPM", "FEDRAT / 9.000000, IPM", "MULTAX/ ON",
      "GOTO / 1.000000, 2.000000, 3.000000, 0.000000, 1.000000, 0.000000", "MULTAX/ OFF",
      "FEDRAT / 3.000000, IPM", "MULTAX/ ON",
      "GOTO / 4.000000, 5.000000, 6.000000, 1.000000, 0.000000, 0.000000",
      "FEDRAT / 9.000000, IPM",
      "GOTO / 7.000000, 8.000000, 9.000000, 0.000000, 0.000000, 2.000000"}},
    {"millimetre cutter height",
     {ToolChange(1, 1000, 1, 0x04), Cutter(0.05f, 0.25f)},
     {"UNITS/ MM", "SPINDL/ RPM, 1000 ", "COOLNT/\t FLOOD", "LOADTL / 1",
      "CUTTER / 0.500000, 0.050000, 0.000000, 0.000000, 0.000000, 0.000000, 50.400000"}},
    {"turning inserts by shape and angle",
     {Insert(0.5f, 0.03f, 80, 4), Insert(0.5f, 0.03f, 90, 4), Insert(0.4f, 0.02f, 60, 3),
      Insert(0.5f, 0.25f, 0, 0), Insert(0.5f, 0.03f, 100, 4), Insert(0.3f, 0.03f, 35, 7)},
     {"PPRINT/ TURN DIAMOND, 0.500000, 0.030000, 80.000000, 45.000000",
      "PPRINT/ TURN SQUARE, 0.500000, 0.030000, 45.000000",
      "PPRINT/ TURN TRIANGLE, 0.400000, 0.020000, 45.000000", "PPRINT/ TURN CIRCLE, 0.250000",
      "PPRINT/ TURN CIRCLE, 1.000000", "PPRINT/ TURN CIRCLE, 0.600000"}},
    {"holes under a clearance block",
     {ClearanceStart(1.0f), Hole({2, 3, 0}, 0.5f), Hole({4, 3, 0}, 0.5f), Hole({6, 3, 2}, 0.5f),
      Marker(80), ClearanceStart(1.0f), Hole({8, 3, 0}, 0.25f)},
     {"RAPID", "GOTO/ 2.000000, 3.000000, 0.000000", "GOTO/ 2.000000, 3.000000, -0.500000",
      "GOTO/ 2.000000, 3.000000, 1.000000", "RAPID", "GOTO/ 4.000000, 3.000000, 1.000000",
      "GOTO/ 4.000000, 3.000000, -0.500000", "GOTO/ 4.000000, 3.000000, 1.000000", "RAPID",
      "GOTO/ 6.000000, 3.000000, 2.000000", "GOTO/ 6.000000, 3.000000, 1.500000",
      "GOTO/ 6.000000, 3.000000, 2.000000", "RAPID", "GOTO/ 8.000000, 3.000000, 0.000000",
      "GOTO/ 8.000000, 3.000000, -0.250000", "GOTO/ 8.000000, 3.000000, 1.000000"}},
    {"holes along the world and the record's tool axis",
     {WorldShift(0, 0, 10), Hole({1, 2, 0}, 3), AxisHole({0, 0, 0}, 2, {1, 0, 0})},
     {"", "MULTAX/ON", "PPRINT/  INC_WORLD_COORDS CHANGE", "RAPID",
      "GOTO/ 1.000000, 2.000000, 10.000000, 0.000000, 0.000000, 1.000000",
      "GOTO/ 1.000000, 2.000000, 7.000000, 0.000000, 0.000000, 1.000000",
      "GOTO/ 1.000000, 2.000000, 10.000000, 0.000000, 0.000000, 1.000000", "RAPID",
      "GOTO/ 0.000000, 0.000000, 10.000000, 1.000000, 0.000000, 0.000000",
      "GOTO/ -2.000000, 0.000000, 10.000000, 1.000000, 0.000000, 0.000000",
      "GOTO/ 0.000000, 0.000000, 10.000000, 1.000000, 0.000000, 0.000000"}},
    {"a 3-axis point after one that gave another axis names the upright axis again",
     {AxisHole({0, 0, 0}, 2, {1, 0, 0}), Move(0, {1, 2, 3}), Move(40, {4, 5, 6}),
      AxisMove(100, {1, 2, 3}, {0, 1, 0}), Hole({1, 2, 0}, 3), WorldShift(0, 0, 10), Move(40, {1, 2, 3}),
      WorldShift(0, 0, 0), Move(40, {4, 5, 6})},
     {"RAPID", "GOTO/ 0.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000",
      "GOTO/ -2.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000",
      "GOTO/ 0.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000", "RAPID",
      "GOTO / 1.000000, 2.000000, 3.000000, 0.000000, 0.000000, 1.000000", "GOTO / 4.000000, 5.000000, 6.000000",
      "RAPID", "MULTAX/ ON", "GOTO / 1.000000, 2.000000, 3.000000, 0.000000, 1.000000, 0.000000", "RAPID",
      "GOTO/ 1.000000, 2.000000, 0.000000, 0.000000, 0.000000, 1.000000", "GOTO/ 1.000000, 2.000000, -3.000000",
      "GOTO/ 1.000000, 2.000000, 0.000000", "", "MULTAX/ON", "PPRINT/  INC_WORLD_COORDS CHANGE",
      "GOTO / 1.000000, 2.000000, 13.000000, 0.000000, 0.000000, 1.000000", "",
      "GOTO / 4.000000, 5.000000, 6.000000"}},
    {"quarter arcs both ways: the middle point a quarter of the turn from the start",
     {Move(0, {1, 0, 0}), Arc(3, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}),
      Arc(12, {0, 0, 0}, {0, 0, 1}, {1, 0, 0})},
     {"RAPID", "GOTO / 1.000000, 0.000000, 0.000000",
      "CALL/ CIRMAC , CIRPPX = 0, CIRPPY = 0, CIRPPZ = 0, $",
      "CIRSPX = 1.000000, CIRSPY = 0.000000, CIRSPZ = 0.000000, $",
      "CIRMPX = 0.923880, CIRMPY = 0.382683, CIRMPZ = 0.000000, $",
      "CIREPX = 0.000000, CIREPY = 1.000000, CIREPZ = 0.000000, $",
      "CIRCCX = 0.000000, CIRCCY = 0.000000, CIRCCZ = 0.000000",
      "CALL/ CIRMAC , CIRPPX = 0, CIRPPY = 0, CIRPPZ = 0, $",
      "CIRSPX = 0.000000, CIRSPY = 1.000000, CIRSPZ = 0.000000, $",
      "CIRMPX = 0.382683, CIRMPY = 0.923880, CIRMPZ = 0.000000, $",
      "CIREPX = 1.000000, CIREPY = 0.000000, CIREPZ = 0.000000, $",
      "CIRCCX = 0.000000, CIRCCY = 0.000000, CIRCCZ = 0.000000"}},
    {"a full circle turns the middle point by a quarter",
     {Move(0, {3, 2, 0}), Arc(13, {2, 2, 0}, {0, 0, 1}, {3, 2, 0})},
     {"RAPID", "GOTO / 3.000000, 2.000000, 0.000000",
      "CALL/ CIRMAC , CIRPPX = 0, CIRPPY = 0, CIRPPZ = 0, $",
      "CIRSPX = 3.000000, CIRSPY = 2.000000, CIRSPZ = 0.000000, $",
      "CIRMPX = 2.000000, CIRMPY = 3.000000, CIRMPZ = 0.000000, $",
      "CIREPX = 3.000000, CIREPY = 2.000000, CIREPZ = 0.000000, $",
      "CIRCCX = 2.000000, CIRCCY = 2.000000, CIRCCZ = 0.000000"}},
    {"an arc without a direction gives no line but still ends at its end point",
     {Move(0, {0, 0, 0}), Arc(3, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}),
      Arc(3, {2, 0, 0}, {0, 0, 0}, {3, 0, 0}), Arc(2, {0, 0, 0}, {0, 0, 1}, {0, 1, 0})},
     {"RAPID", "GOTO / 0.000000, 0.000000, 0.000000",
      "CALL/ CIRMAC , CIRPPX = 0, CIRPPY = 0, CIRPPZ = 0, $",
      "CIRSPX = 3.000000, CIRSPY = 0.000000, CIRSPZ = 0.000000, $",
      "CIRMPX = 2.771638, CIRMPY = -1.148050, CIRMPZ = 0.000000, $",
      "CIREPX = 0.000000, CIREPY = 1.000000, CIREPZ = 0.000000, $",
      "CIRCCX = 0.000000, CIRCCY = 0.000000, CIRCCZ = 0.000000"}},
    {"records with values no machine has keep them, for the reader to refuse",
     {FeedRate(204, 4), Move(1, {0, 0, 0}), Move(0, {kNaN, 0, 0}), Move(1, {1e30f, 0, 0}),
      FeedRate(204, kInf), AxisMove(100, {0, 0, 0}, {0, kNaN, 1}), Cutter(0.1f, kInf),
      Hole({0, 0, 0}, kNaN), Move(1, {1, 0, 0})},
     {"FEDRAT / 4.000000, IPM", "GOTO / 0.000000, 0.000000, 0.000000", "RAPID", "GOTO / nan, 0.000000, 0.000000",
      "GOTO / 1000000015047466219876688855040.000000, 0.000000, 0.000000", "FEDRAT / inf, IPM", "RAPID",
      "MULTAX/ ON", "GOTO / 0.000000, 0.000000, 0.000000, 0.000000, nan, 1.000000",
      "CUTTER / inf, 0.100000, 0.000000, 0.000000, 0.000000, 0.000000, 2.000000", "RAPID",
      "GOTO/ 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 1.000000", "GOTO/ 0.000000, 0.000000, nan",
      "GOTO/ 0.000000, 0.000000, 0.000000",
      "GOTO / 1.000000, 0.000000, 0.000000"}},
};

TEST(IncTranslation, RecordsGiveTheirAptLines) {
  for (const TranslationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IncTranslate(c.records), c.lines);
  }
}

TEST(IncTranslation, FeedRatesAndLastPointCarryOverToTheNextFile) {
  IncTranslate({FeedRate(204, 7), FeedRate(205, 3), Move(0, {1, 0, 0})});
  EXPECT_EQ(IncTranslate({Move(1, {0, 1, 0}), Move(11, {0, 2, 0})}),
            (Lines{"FEDRAT / 7.000000, IPM", "GOTO / 0.000000, 1.000000, 0.000000",
                   "FEDRAT / 3.000000, IPM", "GOTO / 0.000000, 2.000000, 0.000000"}));
  Lines arc = IncTranslate({Arc(3, {0, 0, 0}, {0, 0, 1}, {-2, 0, 0})});
  ASSERT_EQ(arc.size(), 5u);
  EXPECT_EQ(arc[1], "CIRSPX = 0.000000, CIRSPY = 2.000000, CIRSPZ = 0.000000, $");
}

TEST(IncTranslation, NoLineCarriesANonNumber) {
  // Huge but finite values whose products overflow, and near-degenerate arcs.
  std::vector<IncTestRecord> records = {
      World({1e7, 0, 0, 0, 1e7, 0, 0, 0, 1e7, 0, 0, 0}), Move(0, {9e6f, 9e6f, 9e6f}),
      AxisMove(101, {1, 1, 1}, {1e7f, 1e7f, 1e7f}), World({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}),
      Move(0, {1e-30f, 0, 0}), Arc(2, {0, 0, 0}, {0, 0, 1e-30f}, {0, 1e-30f, 0}),
      Arc(3, {1, 0, 0}, {0, 0, 1}, {1, 0, 0})};
  for (const std::string& line : IncTranslate(records)) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find("nan"), std::string::npos);
    EXPECT_EQ(line.find("inf"), std::string::npos);
  }
}

// A record that holds a value no machine has gives its lines with that
// value, and the reader refuses them with their line: the record is never
// dropped, which cut another part than the file's.
using IncDamageTest = ReaderTest;

TEST_F(IncDamageTest, ADamagedRecordIsRefusedByTheReader) {
  enum Damage : unsigned { kNotFinite = 1, kHuge = 2, kPastBound = 4, kAll = 7 };
  struct Kind {
    const char* name;
    IncTestRecord (*record)(float);
    const char* keyword;
    unsigned damages;
  };
  const Kind kinds[] = {
      {"rapid", [](float v) { return Move(0, {1, v, 0}); }, "GOTO", kAll},
      {"feed move", [](float v) { return Move(11, {v, 0, 0}); }, "GOTO", kAll},
      {"move at the feed in force", [](float v) { return Move(40, {0, 0, v}); }, "GOTO", kAll},
      {"multi-axis point", [](float v) { return AxisMove(111, {v, 0, 0}, {0, 0, 1}); }, "GOTO", kAll},
      {"multi-axis axis", [](float v) { return AxisMove(100, {0, 0, 0}, {0, v, 1}); }, "GOTO", kNotFinite},
      {"arc centre", [](float v) { return Arc(3, {v, 0, 0}, {0, 0, 1}, {0, 1, 0}); }, "CALL", kAll},
      {"arc normal", [](float v) { return Arc(3, {0, 0, 0}, {0, 0, v}, {0, 1, 0}); }, "CALL", kNotFinite | kHuge},
      {"arc end", [](float v) { return Arc(2, {0, 0, 0}, {0, 0, 1}, {0, v, 0}); }, "CALL", kAll},
      {"hole top", [](float v) { return Hole({0, 0, v}, 1); }, "GOTO", kAll},
      {"hole depth", [](float v) { return Hole({0, 0, 0}, v); }, "GOTO", kAll},
      {"axis hole axis", [](float v) { return AxisHole({0, 0, 0}, 1, {v, 0, 1}); }, "GOTO", kNotFinite | kHuge},
      {"cutter", [](float v) { return Cutter(0.05f, v); }, "CUTTER", kNotFinite | kHuge},
      {"feed rate", [](float v) { return FeedRate(205, v); }, "FEDRAT", kNotFinite},
      {"insert", [](float v) { return Insert(v, 0.5f, 55, 4); }, "PPRINT", kNotFinite},
  };
  const struct {
    float value;
    Damage damage;
  } values[] = {{kNaN, kNotFinite}, {kInf, kNotFinite}, {-kInf, kNotFinite}, {3e38f, kHuge}, {2e6f, kPastBound}};
  for (const Kind& kind : kinds)
    for (const auto& value : values) {
      if ((kind.damages & value.damage) == 0) continue;
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(value.value));
      InitReaderTables();
      const std::size_t logged = LogLines().size();
      const std::vector<std::string> lines = IncTranslate({FeedRate(205, 5), Move(0, {1, 0, 0}), kind.record(value.value)});
      std::vector<std::int16_t> codes;
      for (const std::string& line : lines) codes.push_back(Line(line));
      EXPECT_NE(std::find_if(codes.begin(), codes.end(),
                             [](std::int16_t code) { return code == kAptStopRejected || code == kAptStopBadGoto; }),
                codes.end());
      const auto log = LogLines();
      EXPECT_NE(std::find(log.begin() + logged, log.end(), "Input file error: Bad parameter(s) for '" + std::string(kind.keyword) +
                                                        "' keyword"),
                log.end());
    }
}

}  // namespace
