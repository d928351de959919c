#include <fstream>
#include <string>
#include <vector>

#include "apt/apt_keywords.h"
#include "apt/statement_fields.h"
#include "support/reader_fixture.h"

namespace {

using Codes = std::vector<std::int16_t>;
using Texts = std::vector<std::string>;

using ProcessLineTest = ReaderTest;

TEST_F(ProcessLineTest, ClIdComesFromTheRecordNumberOrTheInputLine) {
  EXPECT_EQ(Lines({"12 GOTO/1,2,3", "REMARK", "GOTO/1,2,3"}),
            (Codes{kAptStopMotion, kAptStopAccepted, kAptStopMotion}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 2u);
  EXPECT_EQ(motions[0]->clId, 12);
  EXPECT_EQ(motions[1]->clId, 3);
}

TEST_F(ProcessLineTest, SpellingsOfOneStatementGiveTheSameMotion) {
  const Texts spellings = {"GOTO/1,2,3",     "goto / 1.0 , 2.0 , 3.0", "GoTo/1,2,3 ! comment", "GOTO/1,2,3 $$ note",
                           "GOTO/1,2,$",     "3",                      "GOTO\t1 2\t3   ",       "'GOTO' 1 '2' 3"};
  EXPECT_EQ(Lines(spellings), (Codes{kAptStopMotion, kAptStopMotion, kAptStopMotion, kAptStopMotion, kAptStopAccepted,
                                     kAptStopMotion, kAptStopMotion, kAptStopMotion}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 7u);
  for (const ClMotion* motion : motions) {
    EXPECT_FLOAT_EQ(motion->tip[0], 1.0f);
    EXPECT_FLOAT_EQ(motion->tip[1], 2.0f);
    EXPECT_FLOAT_EQ(motion->tip[2], 3.0f);
  }
}

TEST_F(ProcessLineTest, IgnoredLinesAreCountedAsStatements) {
  EXPECT_EQ(Lines({"", "! note", "\n", "   ", "$$ only a comment", "A$$", "FOO/1"}),
            (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted,
                   kAptStopRejected, kAptStopRejected}));
  const auto log = LogLines();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], "Error Line #6:   'A'");
  EXPECT_EQ(log[3], "Error Line #7:   'FOO/1'");
}

TEST_F(ProcessLineTest, ADoubleDollarAtTheEndDoesNotContinue) {
  EXPECT_EQ(Lines({"GOTO/1,2,3 $$", "GOTO/4,5,6"}), (Codes{kAptStopMotion, kAptStopMotion}));
  EXPECT_EQ(AllMotions().size(), 2u);
}

// A "$$" comment whose line ends in a single "$" goes on as comment on the
// next lines, up to a line that does not end in one. Each program ends in
// GOTO/4,5,6, the only statement it holds.
TEST_F(ProcessLineTest, ACommentEndingInADollarContinuesOnTheNextLines) {
  const std::vector<Texts> programs = {
      // The coordinate-system note that Creo, Pro/ENGINEER and hyperMILL
      // write at the head of a CL file.
      {"$$-> CSYS / 1.0000000000, 0.0000000000, 0.0000000000, 0.0000000000,  $",
       "        0.0000000000, 1.0000000000, 0.0000000000, 0.0000000000,  $",
       "        0.0000000000, 0.0000000000, 1.0000000000, 0.0000000000", "GOTO/4,5,6"},
      {"$$ NOTE $", "ON THE NEXT LINE", "GOTO/4,5,6"},
      {"$$ NOTE $   ", "", "GOTO/4,5,6"},
      {"$$ NOTE $", "ON THE NEXT LINE $", "AND ONE MORE", "GOTO/4,5,6"},
      {"$$$", "GOTO/4,5,6"},
      {"$$ NOTE $$", "GOTO/4,5,6"},
  };
  for (const Texts& program : programs) {
    SCOPED_TRACE(program[0]);
    FreeToolpath();
    ResetReaderState();
    Codes expected(program.size(), kAptStopAccepted);
    expected.back() = kAptStopMotion;
    EXPECT_EQ(Lines(program), expected);
    ASSERT_EQ(AllMotions().size(), 1u);
    EXPECT_EQ(AllMotions()[0]->tip[0], 4.0f);
  }
}

// A statement before the comment is read; the comment goes on.
TEST_F(ProcessLineTest, AStatementBeforeAContinuedCommentIsRead) {
  EXPECT_EQ(Lines({"GOTO/1,2,3 $$ NOTE $", "ON THE NEXT LINE", "GOTO/4,5,6"}),
            (Codes{kAptStopMotion, kAptStopAccepted, kAptStopMotion}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 2u);
  EXPECT_EQ(motions[1]->tip[0], 4.0f);
}

TEST_F(ProcessLineTest, RejectedStatementsAreLoggedWithTheirCodes) {
  struct Case {
    const char* line;
    std::int16_t code;
    const char* message;
  };
  const Case cases[] = {
      {"GOTO/1,2", 5, "Input file error: Invalid number of parameters  for 'GOTO' keyword"},
      {"GOTO/1,x,3", 5, "Input file error: Bad parameter(s) for 'GOTO' keyword"},
      {"CONT/1,2", 3, "Input file error: Invalid number of parameters  for 'CONT' keyword"},
      {"FEDRAT/abc", 3, "Input file error: Bad parameter(s) for 'FEDRAT' keyword"},
      {"FOO/1,2", 3, "Input file error: Unrecognized keyword 'FOO'"},
      {"foo/1,2", 3, "Input file error: Unrecognized keyword 'FOO'"},
      {"GOTO/nan,0,0", 5, "Input file error: Bad parameter(s) for 'GOTO' keyword"},
      {"GOTO/inf,0,0", 5, "Input file error: Bad parameter(s) for 'GOTO' keyword"},
      {"GOTO/0x10,0,0", 5, "Input file error: Bad parameter(s) for 'GOTO' keyword"},
      {"GOTO/1e39,0,0", 5, "Input file error: Bad parameter(s) for 'GOTO' keyword"},
      {"GODLTA/1,2", 3, "Input file error: Invalid number of parameters  for 'GODLTA' keyword"},
      {"FROM/1,2", 3, "Input file error: Invalid number of parameters  for 'FROM' keyword"},
      {"TRANS/a,b,c", 3, "Input file error: Bad parameter(s) for 'TRANS' keyword"},
      {"ARCMOV/CLW,1,2", 3, "Input file error: Invalid number of parameters  for 'ARCMOV' keyword"},
      {"CALL/FOO,1", 3, "Input file error: Bad parameter(s) for 'CALL' keyword"},
      {"CALL/CIRMAC,1,2", 3, "Input file error: Invalid number of parameters  for 'CALL' keyword"},
      {"CYCLE/SPIRAL", 3, "Input file error: Bad parameter(s) for 'CYCLE' keyword"},
      // A damaged number or a negative length is never a cutter of the
      // least size.
      {"CUTTER/nan", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/inf", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/1e308", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/1e400", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/-0.5", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/nan,0,0,0,0,0,3", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/1,0,0,0,0,0,1e39", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/1,-0.1,0,0,0,0,3", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/1,0,0,0,0,0,-3", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      // The fields after the seventh are not used, but are no place for damage.
      {"CUTTER/1,0,0,0,0,0,3,nan", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/1,0,0,0,0,0,3,0,1e39", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"CUTTER/1,0,TOOL,0,0,0,3,inf", 3, "Input file error: Bad parameter(s) for 'CUTTER' keyword"},
      {"PPRINT/TRUEC,-1,0,0,0,0,0,3", 3, "Input file error: Bad parameter(s) for 'PPRINT' keyword"},
      {"CYCLE/DRILL,nan,IPM,10", 3, "Input file error: Bad parameter(s) for 'CYCLE' keyword"},
      // A stock or fixture that reaches beyond a million units, or whose
      // sizes overflow a float.
      {"CYL/0,0,-5,0,0,0,3e38", 3, "Input file error: Bad parameter(s) for 'CYL' keyword"},
      {"FCYL/999999.5,0,0,999999.5,0,1,1", 3, "Input file error: Bad parameter(s) for 'FCYL' keyword"},
      {"CBOX/0,0,0,1e7,1,1", 3, "Input file error: Bad parameter(s) for 'CBOX' keyword"},
      {"FCBOX/0,0,0,inf,1,1", 3, "Input file error: Bad parameter(s) for 'FCBOX' keyword"},
      {"BOX/999999,0,0,10,1,1", 3, "Input file error: Bad parameter(s) for 'BOX' keyword"},
      {"FBOX/0,0,0,3e38,3e38,3e38", 3, "Input file error: Bad parameter(s) for 'FBOX' keyword"},
      {"SPROF/0,0,0,nan", 3, "Input file error: Bad parameter(s) for 'SPROF' keyword"},
  };
  for (const Case& c : cases) {
    const int statement = aptReader.statementCount + 1;
    EXPECT_EQ(Line(c.line), c.code) << c.line;
    const auto log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], c.message);
    EXPECT_EQ(log.back(), "Error Line #" + std::to_string(statement) + ":   '" + c.line + "'");
  }
  EXPECT_EQ(Line("CUTTER/" + std::string(400, '9')), kAptStopRejected);
  EXPECT_EQ(LogLines().end()[-3], "Input file error: Bad parameter(s) for 'CUTTER' keyword");
  EXPECT_EQ(ncEngine.toolpath, nullptr);
  EXPECT_EQ(ncEngine.solids, nullptr);
}

// Every numeric field kind with each kind of damage, and one value past
// its bound, in place of the "#" of a statement that takes the field.
TEST_F(ProcessLineTest, EveryNumericFieldRefusesDamage) {
  struct FieldKind {
    const char* statement;
    const char* pastBound;  // none: the field takes any float
  };
  const FieldKind kinds[] = {
      {"GOTO/50,#,-6", "1000001"},
      {"GOTO/0,0,0,0,#,1", nullptr},
      {"FROM/#,0,0", "-1000001"},
      {"GODLTA/0,0,#", "1000001"},
      {"TRANS/#,0,0", "1000001"},
      {"ARCMOV/CLW,#,0,0", "1000001"},
      {"THREAD/0,0,#,0.25,0.1", "1000001"},
      {"THREAD/0,0,1,#,0.1", "-1"},
      {"CUTTER/#,0,0,0,0,0,5", "-1"},
      {"CUTTER/10,#,0,0,0,0,5", "-1"},
      {"CUTTER/10,0,0,0,0,0,#", "-5"},
      {"LOADTL/#,0,0", "-1"},
      {"TOOLNO/#", "-1"},
      {"FEDRAT/#,MMPM", "0"},
      {"FEDRAT/MMPM,#", "-600"},
      {"SPINDL/RPM,#,CLW", nullptr},
      {"TLAXIS/0,#,1", nullptr},
      {"ROTABL/ATANGL,#,BAXIS", nullptr},
      {"NSIDES/#", "101"},
      {"COLOR/#", "11"},
      {"PPRINT/COLOR,#", "0"},
      {"BOX/0,0,0,#,1,1", "2000001"},
      {"CYL/0,0,0,0,0,1,#", "1000001"},
      {"CYCLE/DRILL,#,IPM,10", "1000001"},
      {"CYCLE/DRILL,1,IPM,#,0.1", "0"},
      {"CYCLE/DEEP,#,INCR,0.5,IPM,5", "1000001"},
      {"CYCLE/DEEP,1,INCR,#,IPM,5", "1000001"},
      {"PPRINT/TURN,DIAMOND,#,0.5,55,0", nullptr},
  };
  const std::string damages[] = {"nan", "inf", "1e308", std::string(400, '9'), "30abc", "3.0.5", "", "X"};
  Line("CUTTER/1");  // LOADTL reads its fields only with a tool group
  for (const FieldKind& kind : kinds) {
    std::vector<std::string> values(std::begin(damages), std::end(damages));
    if (kind.pastBound != nullptr) values.push_back(kind.pastBound);
    const std::string statement = kind.statement;
    const std::size_t at = statement.find('#');
    const std::string keyword = statement.substr(0, statement.find('/'));
    for (const std::string& value : values) {
      // A missing last field is no empty field.
      if (value.empty() && at + 1 == statement.size()) continue;
      const std::string line = statement.substr(0, at) + value + statement.substr(at + 1);
      SCOPED_TRACE(line);
      EXPECT_EQ(Line(line), keyword == "GOTO" ? kAptStopBadGoto : kAptStopRejected);
      const auto log = LogLines();
      ASSERT_GE(log.size(), line.size() < 60 ? 2u : 3u);
      // A THREAD value that is no number leaves too few numbers.
      const bool tooFew = keyword == "THREAD" && value == "X";
      // A long statement goes on its own line of the report.
      EXPECT_EQ(log.end()[line.size() < 60 ? -2 : -3], "Input file error: " +
                                   std::string(tooFew ? "Invalid number of parameters " : "Bad parameter(s)") +
                                   " for '" + keyword + "' keyword");
    }
  }
  ASSERT_EQ(Tools().size(), 1u);
  EXPECT_EQ(AllMotions().size(), 0u);
  EXPECT_EQ(ncEngine.solids, nullptr);
}

TEST_F(ProcessLineTest, AnEmptyFieldStaysInItsPlace) {
  struct Case {
    const char* line;
    std::vector<std::string> parameters;
  };
  const Case cases[] = {
      {"GOTO/50,,30,-6", {"50", "", "30", "-6"}},
      {"GOTO / 50 , , 30", {"50", "", "30"}},
      {"GOTO/,1", {"", "1"}},
      {"GOTO/1,2,3,", {"1", "2", "3"}},
      {"GOTO 1  2 ,/ 3", {"1", "2", "", "3"}},
      {"PPRINT/'a,,b',,c", {"a,,b", "", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Line(c.line);
    std::vector<std::string> parameters;
    for (int k = 1; AptParameter(k) != nullptr; ++k) parameters.push_back(AptParameter(k));
    EXPECT_EQ(parameters, c.parameters);
  }
}

TEST_F(ProcessLineTest, ALongStatementGoesOnItsOwnLineOfTheReport) {
  const std::string line = "FOO/" + std::string(56, '1');
  ASSERT_EQ(line.size(), 60u);
  EXPECT_EQ(Line(line), kAptStopRejected);
  const auto log = LogLines();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], "Error Line #1: ");
  EXPECT_EQ(log[2], " '" + line + "'");
}

TEST_F(ProcessLineTest, FieldsEndInANullAndMissingParametersAreAbsent) {
  EXPECT_EQ(Line("PPRINT/'an unterminated quote"), kAptStopAccepted);
  const AptFields& fields = aptReader.fields;
  ASSERT_EQ(fields.count(), 2);
  EXPECT_STREQ(fields.pointers[1], "an unterminated quote");
  EXPECT_EQ(fields.pointers[2], nullptr);
  EXPECT_EQ(AptParameter(2), nullptr);
  EXPECT_EQ(AptParameter(0), nullptr);

  AptFields many;
  std::string text;
  for (int n = 0; n < 600; ++n) text += "1,";
  EXPECT_EQ(SplitFields(text, 500, many), 500);
  EXPECT_EQ(many.pointers[500], nullptr);
}

TEST_F(ProcessLineTest, EveryKeywordOfTheTableHasItsCode) {
  for (int code = 1; code < kAptRecordCount; ++code) EXPECT_EQ(AptRecordCodeOf(AptRecordNames[code]), code);
  EXPECT_STREQ(AptRecordNames[kAptThread], "THREAD");
  EXPECT_EQ(AptRecordCodeOf("GOTOX"), kAptNone);
}

// NX writes a point's tool axis only where it changes: the axis a GOTO
// gives holds for the three-number points and the other moves after it,
// until TLAXIS, MULTAX/OFF (back to the TLAXIS axis) or another axis. A
// zero axis is no axis to hold.
TEST_F(ProcessLineTest, TheAxisAPointGivesHoldsForThePointsAfterIt) {
  struct Case {
    const char* line;
    float axis[3];
  };
  const float s = 0.70710677f;
  const Case cases[] = {
      {"GOTO/10.0000,0.0000,20.0000,0.0000000,0.7071068,0.7071068", {0, s, s}},
      {"GOTO/10.0000,5.0000,20.0000", {0, s, s}},
      {"GODLTA/0,0,1", {0, s, s}},
      {"MULTAX/ON", {}},
      {"GOTO/0,0,0,1,0,0", {1, 0, 0}},
      {"GOTO/1,0,0", {1, 0, 0}},
      {"GOTO/2,0,0,0,0,0", {0, 0, 0}},
      {"GOTO/3,0,0", {1, 0, 0}},
      {"MULTAX/OFF", {}},
      {"GOTO/4,0,0", {0, 0, 1}},
      {"GOTO/5,0,0,0,1,0", {0, 1, 0}},
      {"GOTO/6,0,0", {0, 1, 0}},
      {"TLAXIS/0,0,1", {}},
      {"GOTO/7,0,0", {0, 0, 1}},
  };
  std::size_t made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Line(c.line);
    const auto motions = AllMotions();
    if (motions.size() == made) continue;
    made = motions.size();
    for (int n = 0; n < 3; ++n) EXPECT_NEAR(motions.back()->axis[n], c.axis[n], 1e-6) << n;
  }
  EXPECT_EQ(made, 11u);
}

// A 3+2 drilling cycle: the holes of three-number points go along the axis
// given before them.
TEST_F(ProcessLineTest, HolesGoAlongTheAxisGivenBeforeThem) {
  EXPECT_EQ(Lines({"GOTO/0,0,50,1,0,0", "CYCLE/DRILL,FEDTO,5,MMPM,100,2", "GOTO/10,20,30"}),
            (Codes{kAptStopMotion, kAptStopAccepted, kAptStopMotion}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 4u);
  EXPECT_FLOAT_EQ(motions[1]->tip[0], 12);
  EXPECT_FLOAT_EQ(motions[2]->tip[0], 5);
  for (const ClMotion* motion : motions) EXPECT_FLOAT_EQ(motion->axis[0], 1);
}

TEST_F(ProcessLineTest, AContinuedStatementKeepsTheHeldCircle) {
  EXPECT_EQ(Lines({"GOTO/1,0,0", "CIRCLE/0,0,0,0,0,1,1", "GOTO/1,$"}),
            (Codes{kAptStopMotion, kAptStopAccepted, kAptStopAccepted}));
  EXPECT_EQ(aptReader.heldCircleText, "CIRCLE/0,0,0,0,0,1,1");
  EXPECT_TRUE(aptReader.circlePending);
  Line("0,0");
  EXPECT_EQ(aptReader.heldCircleText, "CIRCLE/0,0,0,0,0,1,1");
  EXPECT_FALSE(aptReader.circlePending);
}

TEST_F(ProcessLineTest, TrueCutterDefinitionHoldsUntilAToolChange) {
  const Texts program = {"PPRINT/TRUEC,0.5,0,0,0,0,0,2",
                         "CUTTER/1.0",
                         "GOTO/0,0,0",
                         "LOADTL/7",
                         "CUTTER/0.25",
                         "CUTTER/0.75",
                         "PPRINT TRUE CUTTER,0.3,0,0,0,0,0,2",
                         "CUTTER/2"};
  EXPECT_EQ(Lines(program), (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopMotion, kAptStopAccepted,
                                   kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted}));
  const auto tools = Tools();
  ASSERT_EQ(tools.size(), 4u);
  EXPECT_FLOAT_EQ(tools[0]->cutter->D, 0.5f);
  EXPECT_EQ(tools[0]->toolId, 7);
  EXPECT_FLOAT_EQ(tools[1]->cutter->D, 0.25f);
  EXPECT_EQ(tools[1]->toolId, 7);
  EXPECT_FLOAT_EQ(tools[2]->cutter->D, 0.75f);
  EXPECT_FLOAT_EQ(tools[3]->cutter->D, 0.3f);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(tools[n]->toolNumber, n);
}

TEST_F(ProcessLineTest, CutterValuesAreCompletedAndClamped) {
  ncEngine.settings.toolHeight = 2.5f;
  // A word among the seven values is no value: the cutter is refused, not
  // made of the values before it.
  EXPECT_EQ(Lines({"CUTTER/0.5", "CUTTER/0.001,0.1,0,0,-5,0,500", "CUTTER/1,0.1,0,x,0,0,1", "CUTTER/1,0.1,0,0,0,0,2.5",
                   "CUTTER/1,2"}),
            (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopRejected, kAptStopAccepted, kAptStopRejected}));
  const auto tools = Tools();
  ASSERT_EQ(tools.size(), 3u);
  EXPECT_FLOAT_EQ(tools[0]->cutter->H, 2.5f);
  EXPECT_FLOAT_EQ(tools[0]->cutter->R, 0.0f);
  const ClCutter* clamped = tools[1]->cutter;
  EXPECT_FLOAT_EQ(clamped->D, ncEngine.settings.toolMinDia);
  EXPECT_FLOAT_EQ(clamped->A, 0.0f);
  EXPECT_FLOAT_EQ(clamped->H, ncEngine.settings.toolMaxLength);
  const ClCutter* completed = tools[2]->cutter;
  EXPECT_FLOAT_EQ(completed->R, 0.1f);
  EXPECT_FLOAT_EQ(completed->F, 0.1f);  // completed by the tool solid
  EXPECT_FLOAT_EQ(completed->H, 2.5f);
  EXPECT_EQ(LogLines()[0], "Input file error: Bad parameter(s) for 'CUTTER' keyword");
  EXPECT_EQ(LogLines()[2], "Input file error: Invalid number of parameters  for 'CUTTER' keyword");
}

TEST_F(ProcessLineTest, ACutterWithoutSolidAddsNoToolGroup) {
  ncEngine.settings.toolMinDia = 0.0f;
  EXPECT_EQ(Line("CUTTER/0"), kAptStopRejected);
  EXPECT_EQ(ncEngine.toolpath, nullptr);
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Bad cutter parameter(s):");
  EXPECT_EQ(lines[2], "  D must be greater than 0.0");
  EXPECT_EQ(lines[3], "Input file error: Bad parameter(s) for 'CUTTER' keyword");
}

TEST_F(ProcessLineTest, ThreadMakesThreeMotionsAPass) {
  EXPECT_EQ(Lines({"GOTO/1,0,0", "THREAD/0,0,-0.75,0.25,0.1", "THREAD/0,0,-0.8,0.25,0.1"}),
            (Codes{kAptStopMotion, kAptStopMotion, kAptStopAccepted}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 10u);
  const float expected[9][3] = {{1.1f, 0, 0},     {1.1f, 0, -0.25f}, {1, 0, -0.25f}, {1.1f, 0, -0.25f}, {1.1f, 0, -0.5f},
                                {1, 0, -0.5f},    {1.1f, 0, -0.5f},  {1.1f, 0, -0.75f}, {1, 0, -0.75f}};
  for (int n = 0; n < 9; ++n)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(motions[n + 1]->tip[a], expected[n][a], 1e-6) << n;
}

TEST_F(ProcessLineTest, ThreadRejectsAZeroPitchAndStartsAtTheOrigin) {
  EXPECT_EQ(Lines({"THREAD/0,0,1,0,0.1", "THREAD/0,0,1", "THREAD/0,0,0.5,0.5,0.1"}),
            (Codes{kAptStopRejected, kAptStopRejected, kAptStopMotion}));
  const auto log = LogLines();
  EXPECT_EQ(log[0], "Input file error: Bad parameter(s) for 'THREAD' keyword");
  EXPECT_EQ(log[2], "Input file error: Invalid number of parameters  for 'THREAD' keyword");
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 3u);
  EXPECT_FLOAT_EQ(motions[0]->tip[0], 0.1f);
  EXPECT_FLOAT_EQ(motions[1]->tip[2], 0.5f);
}

TEST_F(ProcessLineTest, TranslationMovesProgrammedPointsUntilSwitchedOff) {
  EXPECT_EQ(Lines({"TRANS/1,2,3", "GOTO/0,0,0", "GODLTA/1,0,0", "TRANS/0,0,0", "GOTO/0,0,0", "TRANS/1,2"}),
            (Codes{kAptStopAccepted, kAptStopMotion, kAptStopMotion, kAptStopAccepted, kAptStopMotion,
                   kAptStopRejected}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 3u);
  EXPECT_FLOAT_EQ(motions[0]->tip[2], 3.0f);
  EXPECT_FLOAT_EQ(motions[1]->tip[0], 2.0f);  // a delta is not translated again
  EXPECT_FLOAT_EQ(motions[2]->tip[0], 0.0f);
  EXPECT_FALSE(aptReader.translationOn);
}

TEST_F(ProcessLineTest, FromAndGohome) {
  EXPECT_EQ(Lines({"GOHOME", "FROM/1,2,3", "GOTO/5,5,5", "GOHOME"}),
            (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopMotion, kAptStopMotion}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 2u);
  EXPECT_FLOAT_EQ(motions[1]->tip[1], 2.0f);
  EXPECT_TRUE(aptReader.cutterDefined && aptReader.toolChangeSeen);
}

TEST_F(ProcessLineTest, XyTurningSwapsTheLatheCoordinates) {
  EXPECT_EQ(Lines({"PPRINT/USE_XY_TURNING", "GOTO/1,2", "GOTO/3,4,0,1,0,0"}),
            (Codes{kAptStopAccepted, kAptStopMotion, kAptStopMotion}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 2u);
  EXPECT_FLOAT_EQ(motions[0]->tip[0], 2.0f);
  EXPECT_FLOAT_EQ(motions[0]->tip[2], 1.0f);
  EXPECT_FLOAT_EQ(motions[1]->axis[0], 1.0f);
}

TEST_F(ProcessLineTest, ModalRapidLastsUntilAFeed) {
  EXPECT_EQ(Lines({"RAPID/*", "GOTO/0,0,1", "GOTO/0,0,2", "FEDRAT/10", "GOTO/0,0,3", "RAPID", "GOTO/0,0,4", "GOTO/0,0,5"}),
            (Codes{kAptStopAccepted, kAptStopMotion, kAptStopMotion, kAptStopAccepted, kAptStopMotion, kAptStopAccepted,
                   kAptStopMotion, kAptStopMotion}));
  std::vector<int> rapid;
  for (const ClMotion* motion : AllMotions()) rapid.push_back(motion->attr->rapid);
  EXPECT_EQ(rapid, (std::vector<int>{1, 1, 0, 1, 0}));
}

TEST_F(ProcessLineTest, PartnoTitleAndToolIds) {
  aptReader.programPath = "/work/part.apt";
  EXPECT_EQ(Lines({"5 partno bracket, left", "LOADTL/3", "TOOLNO/9", "CUTTER/0.5", "GOTO/0,0,0"}),
            (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopMotion}));
  EXPECT_EQ(aptReader.title, "5 PARTNO bracket, left --- /work/part.apt");
  EXPECT_STREQ(ClMotionTitle(*AllMotions()[0]->attr), "5 PARTNO bracket, left --- /work/part.apt");
  EXPECT_EQ(Tools()[0]->toolId, 9);
}

TEST_F(ProcessLineTest, PprintWordsSetTheirMarks) {
  EXPECT_EQ(Lines({"PPRINT/COLOR,4", "PPRINT/WIP,part,one", "PPRINT/BREAK", "PPRINT/HOLDER,H1", "PPRINT/ANY TEXT",
                   "PPRINT", "PPRINT/COLOR,12", "PPRINT/WIP", "PPRINT/FORM,a,b", "PPRINT/TRUE,X,1,0,0,0,0,0,1",
                   "PPRINT/TRUEC,1,0,0,0,0,0"}),
            (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted,
                   kAptStopAccepted, kAptStopRejected, kAptStopRejected, kAptStopRejected, kAptStopRejected,
                   kAptStopRejected}));
  EXPECT_EQ(aptReader.color, 4);
  EXPECT_EQ(aptReader.wipName, "part one");
  EXPECT_TRUE(aptReader.wip && aptReader.breakMark && aptReader.attributeFlag);
  EXPECT_EQ(aptReader.holderName, "H1");
  EXPECT_EQ(host.Texts("status").back(), "Indicated COLOR 12 must be from 1 to 10");
  EXPECT_EQ(LogLines().back(), "Error Line #11:   'PPRINT/TRUEC,1,0,0,0,0,0'");
}

TEST_F(ProcessLineTest, LoadtlWithoutAToolGroupDoesNothing) {
  EXPECT_EQ(Lines({"LOADTL/4", "CUTTER/0.5", "LOADTL/6,1,x"}),
            (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopRejected}));
  EXPECT_EQ(aptReader.pendingToolId, 6);
  EXPECT_EQ(Tools()[0]->toolId, 6);
}

TEST_F(ProcessLineTest, OutOfMemoryIsLoggedAndLeavesNoMotion) {
  Line("CUTTER/0.5");
  NcSetAllocationBudget(0);
  EXPECT_EQ(Line("GOTO/1,2,3"), kAptStopBadGoto);
  NcSetAllocationBudget(-1);
  EXPECT_EQ(AllMotions().size(), 0u);
  const auto log = LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "NcProcessLine: Out of memory");
}

}  // namespace

namespace {

// Damaged statements are read without a crash: every prefix of the sample
// programs' lines, and lines with bytes flipped.
TEST_F(ReaderTest, DamagedStatementsAreReadSafely) {
  std::vector<std::string> lines;
  for (const char* name : {"data/milling-program.apt", "data/stock-and-fixtures.apt",
                           "data/rejected-statements.apt", "data/true-cutter-and-thread.apt"}) {
    std::ifstream file(name);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
  }
  ASSERT_FALSE(lines.empty());
  unsigned seed = 12345;
  for (const std::string& line : lines) {
    for (std::size_t n = 0; n <= line.size(); ++n) Line(line.substr(0, n));
    std::string damaged = line;
    for (char& c : damaged) {
      seed = seed * 1103515245u + 12345u;
      if ((seed >> 16) % 5 == 0) c = static_cast<char>(seed >> 24);
    }
    Line(damaged);
  }
  EXPECT_GT(aptReader.statementCount, static_cast<int>(lines.size()));
}

}  // namespace
