#include "gcode/tool_list_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kBlanks10(10, ' ');
const std::string kBlanks6(6, ' ');

ToolRowFields Apt7(const std::string& holder) {
  ToolRowFields f;
  f.number = 5, f.type = kToolApt7, f.shape = kShapeNone;
  f.diameter = "0.5", f.cornerRadius = "0.1", f.eLength = "0", f.fLength = "0";
  f.bottomAngle = "0", f.sideAngle = "-5", f.height = "2", f.sides = "18";
  f.holderName = holder;
  return f;
}

ToolRowFields Turning(int shape) {
  ToolRowFields f;
  f.number = 12, f.type = kToolTurning, f.shape = shape;
  f.noseRadius = "0.0313", f.inscribedCircle = "0.5", f.noseAngle = "55", f.mountingAngle = "-3";
  f.grooveWidth = "0.125", f.grooveLength = "0.75", f.formName = "insert", f.holderName = "H2";
  return f;
}

ToolRowFields Form(int type, int shape, const std::string& name, const std::string& holder) {
  ToolRowFields f;
  f.number = 7, f.type = type, f.shape = shape, f.formName = name, f.holderName = holder;
  return f;
}

TEST(ToolListRowsTest, ListTextNamesTypeAndShape) {
  const struct {
    int type, shape;
    const char* text;
  } cases[] = {{kToolApt7, kShapeNone, "Mill Apt 7"},        {kToolMillForm, kShapeNone, "Mill Form"},
               {kToolTurning, kShapeDiamond, "Turn Diamond"}, {kToolTurning, kShapeCircle, "Turn Circle"},
               {kToolTurning, kShapeSquare, "Turn Square"},   {kToolTurning, kShapeTriangle, "Turn Triangle"},
               {kToolTurning, kShapeGroove, "Turn Groove"},   {kToolTurning, kShapeForm, "Turn Form"},
               {kToolTurning, kShapeNone, ""},                {kToolApt7, kShapeDiamond, ""},
               {4, 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(ToolListText(c.type, c.shape), c.text) << c.type << "/" << c.shape;
}

// Each type writes its own tokens in its own order, and a row reads back
// into the same fields.
TEST(ToolListRowsTest, RowTextOfEachTypeReadsBack) {
  const struct {
    ToolRowFields fields;
    const char* row;
  } cases[] = {
      {Apt7("T5"), "5 1 0 0.5 0.1 0 0 0 -5 2 18 T5"},
      {Form(kToolMillForm, kShapeNone, "ball", "H1"), "7 2 0 ball H1"},
      {Turning(kShapeDiamond), "12 3 1 0.0313 0.5 55 -3 H2"},
      {Turning(kShapeCircle), "12 3 2 0.5 H2"},
      {Turning(kShapeSquare), "12 3 3 0.0313 0.5 -3 H2"},
      {Turning(kShapeTriangle), "12 3 4 0.0313 0.5 -3 H2"},
      {Turning(kShapeGroove), "12 3 5 0.0313 0.125 0.75 H2"},
      {Form(kToolTurning, kShapeForm, "insert", "H2"), "7 3 6 insert H2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToolRowText(c.fields), c.row);
    EXPECT_EQ(ToolRowText(ReadToolRow(c.row)), c.row);
  }
  EXPECT_EQ(ToolRowText(Form(9, 0, "x", "y")), "7 9 0");
}

// Rows split at any white space: a name with a blank keeps its first word,
// the next word moves into the following token, a missing last token
// leaves the holder empty and surplus words are dropped.
TEST(ToolListRowsTest, NamesWithBlanksAndMissingTokens) {
  const struct {
    const char* row;
    const char* form;
    const char* holder;
    const char* sides;
  } cases[] = {
      {"7 2 0 ball end H1", "ball", "end", ""},
      {"7 3 6 round\tinsert", "round", "insert", ""},
      {"7 2 0 ball", "ball", "", ""},
      {"5 1 0 0.5 0.1 0 0 0 0 2 18 big holder", "", "big", "18"},
      {"5 1 0 0.5 0.1 0 0 0 0 2 18 ", "", "", "18"},
      {"5 1 0   0.5000  0.1000 0 0 0 0 2", "", "", ""},
  };
  for (const auto& c : cases) {
    const ToolRowFields f = ReadToolRow(c.row);
    EXPECT_EQ(f.formName, c.form) << c.row;
    EXPECT_EQ(f.holderName, c.holder) << c.row;
    EXPECT_EQ(f.sides, c.sides) << c.row;
  }
  EXPECT_EQ(ReadToolRow("5 1 0   0.5000  0.1000").cornerRadius, "0.1000");
}

TEST(ToolListRowsTest, ListLineShowsTheMainValues) {
  const std::string apt7 = "  T05" + kBlanks10 + "     Mill Apt 7" + kBlanks6;
  const std::string turn = "  T12" + kBlanks10;
  const struct {
    ToolRowFields fields;
    std::string line;
  } cases[] = {
      {Apt7(""), apt7 + "      0.5000" + "   " + "      0.1000" + "   " + "      2.0000"},
      {Form(kToolMillForm, kShapeNone, "ball", "H1"), "  T07" + kBlanks10 + "      Mill Form" + kBlanks6 + "ball"},
      {Turning(kShapeDiamond),
       turn + "   Turn Diamond" + kBlanks6 + "    0.0313   " + "    0.5000   " + "   55.0000   " + "   -3.0000"},
      {Turning(kShapeCircle), turn + "    Turn Circle" + kBlanks6 + "    0.5000"},
      {Turning(kShapeTriangle),
       turn + "  Turn Triangle" + kBlanks6 + "    0.0313" + kBlanks6 + "    0.5000" + kBlanks6 + "   -3.0000"},
      {Turning(kShapeGroove),
       turn + "    Turn Groove" + kBlanks6 + "    0.0313" + kBlanks6 + "    0.1250" + kBlanks6 + "    0.7500"},
      {Form(kToolTurning, kShapeForm, "my insert", ""), "  T07" + kBlanks10 + "      Turn Form" + kBlanks6 + "my insert"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolListLine(c.fields), c.line);
}

class ToolListJobTest : public testing::Test {
 protected:
  void SetUp() override {
    job.toolCount = 2;
    JobTool& mill = job.tools[0];
    mill.number = 5, mill.type = kToolApt7, mill.diameter = 0.5f, mill.height = 2.0f, mill.sides = 18;
    SetToolName(mill.holderName, "T5");
    JobTool& groove = job.tools[1];
    groove.number = 8, groove.type = kToolTurning, groove.shape = kShapeGroove;
    groove.cornerRadius = 0.02f, groove.noseAngleOrWidth = 0.125f, groove.mountingAngleOrLength = 0.75f;
  }
  GcodeJob job;
};

TEST_F(ToolListJobTest, RowsComeFromTheSlots) {
  const std::vector<std::string> rows = ToolRowsOfJob(job);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "5 1 0       0.5000       0.0000       0.0000       0.0000       0.0000       0.0000       2.0000 18 T5");
  EXPECT_EQ(rows[1], "8 3 5       0.0200       0.1250       0.7500 ");
  EXPECT_EQ(ReadToolRow(rows[1]).holderName, "");
}

// Writing back takes type, shape, values and names, keeps the slot's
// number, and refuses a slot outside the job's tools.
TEST_F(ToolListJobTest, RowsWriteBackIntoTheirSlots) {
  ASSERT_TRUE(WriteToolRow(job, 0, "99 1 0 0.75 0.25 0 0 10 -5 3 24"));
  const JobTool& mill = job.tools[0];
  EXPECT_EQ(mill.number, 5);
  EXPECT_FLOAT_EQ(mill.diameter, 0.75f);
  EXPECT_FLOAT_EQ(mill.cornerRadius, 0.25f);
  EXPECT_FLOAT_EQ(mill.sideAngle, -5.0f);
  EXPECT_FLOAT_EQ(mill.height, 3.0f);
  EXPECT_EQ(mill.sides, 24);
  EXPECT_STREQ(mill.holderName, "");

  ASSERT_TRUE(WriteToolRow(job, 1, "8 3 6 round insert"));
  EXPECT_EQ(job.tools[1].shape, kShapeForm);
  EXPECT_STREQ(job.tools[1].formName, "round");
  EXPECT_STREQ(job.tools[1].holderName, "insert");
  ASSERT_TRUE(WriteToolRow(job, 1, "8 3 6"));
  EXPECT_STREQ(job.tools[1].formName, "round");
  EXPECT_STREQ(job.tools[1].holderName, "");

  for (int slot : {-1, 2, kJobTools, 100000}) EXPECT_FALSE(WriteToolRow(job, slot, "1 1 0 1 1 1 1 1 1 1 1 x")) << slot;
  EXPECT_EQ(job.tools[2].type, 0);
}

// A tool made up for a program opened without a job stays made up through
// the sheet's OK with its row as it was shown; a row given values of the
// user's own (a set length, here) makes it the user's tool.
TEST_F(ToolListJobTest, AMadeUpToolStaysMadeUpUntilItsRowIsChanged) {
  job.tools[0].madeUp = true;
  for (const AptRowTail tail : {AptRowTail::kSides, AptRowTail::kSetLength}) {
    ASSERT_TRUE(WriteToolRow(job, 0, ToolRowsOfJob(job, tail)[0], tail));
    EXPECT_TRUE(job.tools[0].madeUp);
  }
  ASSERT_TRUE(WriteToolRow(job, 0, "5 1 0 0.5 0 0 0 0 0 2 4.5 T5", AptRowTail::kSetLength));
  EXPECT_FALSE(job.tools[0].madeUp);
}

// With the set length as an APT 7 row's tail, the set length takes the
// place of the number of sides both ways; other types have no tail.
TEST_F(ToolListJobTest, ASetLengthTailStandsForTheSetLength) {
  job.tools[0].setLength = 1.25f;
  job.tools[1].setLength = 4.0f;
  const std::vector<std::string> rows = ToolRowsOfJob(job, AptRowTail::kSetLength);
  EXPECT_EQ(rows[0], "5 1 0       0.5000       0.0000       0.0000       0.0000       0.0000       0.0000       2.0000       1.2500 T5");
  EXPECT_EQ(ReadToolRow(rows[0], AptRowTail::kSetLength).setLength, "1.2500");
  ASSERT_TRUE(WriteToolRow(job, 0, "5 1 0 0.5 0 0 0 0 0 2 1.5 T5", AptRowTail::kSetLength));
  EXPECT_FLOAT_EQ(job.tools[0].setLength, 1.5f);
  EXPECT_EQ(job.tools[0].sides, 18);
  ASSERT_TRUE(WriteToolRow(job, 1, rows[1], AptRowTail::kSetLength));
  EXPECT_FLOAT_EQ(job.tools[1].setLength, 4.0f);
}

// A tool count beyond the slot table, or a name longer than a slot holds,
// never reaches past the job's storage.
TEST_F(ToolListJobTest, SlotTableAndNamesAreNeverOverrun) {
  job.toolCount = kJobTools + 50;
  EXPECT_EQ(ToolRowsOfJob(job).size(), static_cast<std::size_t>(kJobTools));
  EXPECT_TRUE(WriteToolRow(job, kJobTools - 1, "1 2 0 a b"));
  EXPECT_FALSE(WriteToolRow(job, kJobTools, "1 2 0 a b"));
  job.toolCount = -3;
  EXPECT_TRUE(ToolRowsOfJob(job).empty());
  EXPECT_FALSE(WriteToolRow(job, 0, "1 2 0 a b"));

  job.toolCount = 2;
  const std::string longName(3 * kToolNameSize, 'n');
  ASSERT_TRUE(WriteToolRow(job, 1, "8 2 0 " + longName + " " + longName));
  EXPECT_EQ(std::string(job.tools[1].formName), longName.substr(0, kToolNameSize - 1));
  EXPECT_EQ(std::string(job.tools[1].holderName), longName.substr(0, kToolNameSize - 1));
  // A name that fills its field to the last byte is read without its end.
  std::memset(job.tools[1].holderName, 'h', kToolNameSize);
  EXPECT_EQ(ToolRowOfSlot(job.tools[1]).holderName, std::string(kToolNameSize, 'h'));
}

}  // namespace
