#include "gcode/program_line_index.h"

#include <gtest/gtest.h>

#include "gcode/tests/support/scratch_dir.h"

namespace {

class ProgramLineIndexTest : public ScratchDirTest {};

const LineLetters kIsoLetters{'N', 'O', '(', ')'};

// Labels, program starts and loop ends are found by number from a place in
// the file, with the offsets and line counts a reader of the file would
// reach; CRLF ends and over-long lines count as one line each.
TEST_F(ProgramLineIndexTest, PlacesOfLabelsProgramsAndLoopEnds) {
  const std::string longLine = "G1 X1" + std::string(300, ' ') + "N99\n";
  const std::string text = "N10 G0 X1\r\n" + longLine + "O200 (SUB)\n /N20 X2\nN30 END 2\nEND1\nN10 X3";
  ProgramLineIndex index;
  ASSERT_TRUE(index.Build(WriteFile("p.nc", text), kIsoLetters));
  const long o200 = static_cast<long>(11 + longLine.size());
  const struct {
    ProgramLineIndex::Kind kind;
    long number, from, until;
    long offset, after;
    int line;
  } cases[] = {
      {ProgramLineIndex::kSequence, 10, 0, -1, 0, 11, 0},
      {ProgramLineIndex::kSequence, 10, 1, -1, o200 + 35, o200 + 41, 6},
      {ProgramLineIndex::kProgramStart, 200, 0, -1, o200, o200 + 11, 2},
      {ProgramLineIndex::kSequence, 20, 0, -1, o200 + 11, o200 + 20, 3},
      {ProgramLineIndex::kSequence, 30, 0, -1, o200 + 20, o200 + 30, 4},
      {ProgramLineIndex::kLoopEnd, 2, 0, -1, o200 + 20, o200 + 30, 4},
      {ProgramLineIndex::kLoopEnd, 1, 0, -1, o200 + 30, o200 + 35, 5},
  };
  for (const auto& c : cases) {
    const ProgramLineIndex::Place* place = index.Find(c.kind, c.number, c.from, c.until);
    ASSERT_NE(place, nullptr) << c.number;
    EXPECT_EQ(place->offset, c.offset) << c.number;
    EXPECT_EQ(place->after, c.after) << c.number;
    EXPECT_EQ(place->line, c.line) << c.number;
  }
  // Not found: past the last one, before a bound, a number only inside a
  // long line, a number never written.
  EXPECT_EQ(index.Find(ProgramLineIndex::kSequence, 10, o200 + 36), nullptr);
  EXPECT_EQ(index.Find(ProgramLineIndex::kSequence, 30, 0, o200 + 20), nullptr);
  EXPECT_EQ(index.Find(ProgramLineIndex::kSequence, 99, 0), nullptr);
  EXPECT_EQ(index.Find(ProgramLineIndex::kLoopEnd, 3, 0), nullptr);
  EXPECT_FALSE(ProgramLineIndex().Build(PathOf("none.nc"), kIsoLetters));
}

// The words after a comment that starts a block run, its label and program
// number among them: a jump to N100 or a call of O300 finds the line.
TEST_F(ProgramLineIndexTest, ALineNamedAfterItsLeadingCommentsIsFound) {
  ProgramLineIndex index;
  ASSERT_TRUE(index.Build(WriteFile("p.nc", "(LOOP) N100 X1\n(SUB) (B) O300\n(OPEN N200\nN300 (NOTE) N400\n"),
                          kIsoLetters));
  const ProgramLineIndex::Place* loop = index.Find(ProgramLineIndex::kSequence, 100, 0);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->line, 0);
  const ProgramLineIndex::Place* sub = index.Find(ProgramLineIndex::kProgramStart, 300, 0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->line, 1);
  // A comment left open runs to the end of the line; only the first word names it.
  EXPECT_EQ(index.Find(ProgramLineIndex::kSequence, 200, 0), nullptr);
  EXPECT_EQ(index.Find(ProgramLineIndex::kSequence, 400, 0), nullptr);
  EXPECT_NE(index.Find(ProgramLineIndex::kSequence, 300, 0), nullptr);
}

}  // namespace
