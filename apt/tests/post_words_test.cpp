#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "apt/statement_result.h"
#include "engine/solids_list.h"
#include "support/reader_fixture.h"

namespace {

using Codes = std::vector<std::int16_t>;
using Texts = std::vector<std::string>;

class PostWordTest : public ReaderTest {
 protected:
  // The attributes of the motion that a GOTO after the statements makes.
  const ClMotionAttr& AttributesAfter(const Texts& statements) {
    for (const std::string& statement : statements) Line(statement);
    Line("GOTO/0,0,0");
    return *AllMotions().back()->attr;
  }
};

struct StateCase {
  Texts statements;
  std::uint16_t feedUnit;
  float feedRate;
  std::uint16_t spindleState;
  float spindleSpeed;
  std::uint16_t coolantState;
};

TEST_F(PostWordTest, FeedSpindleAndCoolantStatesGoWithTheMotion) {
  const StateCase cases[] = {
      {{}, 1, 0, 1, 0, 1},
      {{"FEDRAT/IPM,20"}, 3, 20, 1, 0, 1},
      {{"FEDRAT/20,ipm"}, 3, 20, 1, 0, 1},
      {{"FEDRAT/0.01,IPR"}, 2, 0.01f, 1, 0, 1},
      {{"FEDRAT/100,MMPM"}, 5, 100, 1, 0, 1},
      {{"FEDRAT/7"}, 3, 7, 1, 0, 1},
      {{"FEDRAT/7,FAST"}, 6, 7, 1, 0, 1},
      {{"SPINDL/1200"}, 1, 0, 4, 1200, 1},
      {{"SPINDL/RPM,CCW,800"}, 1, 0, 5, 800, 1},
      {{"SPINDL/RPM,500,CCW"}, 1, 0, 5, 500, 1},
      {{"SPINDL/CCW,300"}, 1, 0, 5, 300, 1},
      {{"SPINDL/900,RPM,CLW"}, 1, 0, 4, 900, 1},
      {{"SPINDL/1200", "SPINDL/OFF"}, 1, 0, 3, 1200, 1},
      {{"COOLNT/mist"}, 1, 0, 1, 0, 5},
      {{"COOLNT/FLOOD"}, 1, 0, 1, 0, 4},
      {{"COOLNT/X,ON"}, 1, 0, 1, 0, 2},
      {{"COOLNT/ON", "COOLNT/X,OFF"}, 1, 0, 1, 0, 3},
  };
  for (const StateCase& c : cases) {
    InitReaderTables();
    const ClMotionAttr& a = AttributesAfter(c.statements);
    const std::string name = c.statements.empty() ? "none" : c.statements.back();
    EXPECT_EQ(a.feedUnit, c.feedUnit) << name;
    EXPECT_FLOAT_EQ(a.feedRate, c.feedRate) << name;
    EXPECT_EQ(a.spindleState, c.spindleState) << name;
    EXPECT_FLOAT_EQ(a.spindleSpeed, c.spindleSpeed) << name;
    EXPECT_EQ(a.coolantState, c.coolantState) << name;
  }
  // Nothing is logged but the default tool the programs are cut with.
  for (const std::string& line : LogLines()) EXPECT_EQ(line.rfind("Warning: No tool is given", 0), 0u) << line;
}

TEST_F(PostWordTest, RejectedPostWords) {
  struct Case {
    const char* line;
    std::int16_t result;
  };
  const Case cases[] = {
      {"FEDRAT", kAptTooFewParameters},      {"FEDRAT/IPM", kAptBadParameter},
      {"FEDRAT/''", kAptBadParameter},        {"SPINDL", kAptTooFewParameters},
      {"SPINDL/RPM", kAptTooFewParameters},   {"SPINDL/CLW,fast", kAptBadParameter},
      {"COOLNT", kAptTooFewParameters},       {"COOLNT/WATER", kAptBadParameter},
      {"COOLNT/WATER,SPRAY", kAptBadParameter}, {"TLAXIS/0,0", kAptTooFewParameters},
      {"TLAXIS/0,0,0", kAptBadParameter},     {"ROTABL/ATANGL", kAptTooFewParameters},
      {"ROTABL/TURN,5", kAptBadParameter},    {"ROTABL/INCR,x", kAptBadParameter},
      {"UNITS", kAptTooFewParameters},        {"UNITS/FEET", kAptBadParameter},
      {"NSIDES/5", kAptBadParameter},         {"NSIDES/101", kAptBadParameter},
      {"COLOR", kAptTooFewParameters},        {"COLOR/0", kAptBadParameter},
      {"COLOR/red", kAptBadParameter},        {"MULTAX/MAYBE", kAptBadParameter},
      {"BOX/0,0,0,1,1", kAptTooFewParameters}, {"BOX/0,0,0,1,0,1", kAptBadParameter},
      {"CBOX/0,0,0,10,10,0", kAptBadParameter}, {"CYL/0,0,0,0,0,1,0", kAptBadParameter},
      {"CYL/1,1,1,1,1,1,2", kAptBadParameter}, {"CYL/0,0,0,0,0,1", kAptTooFewParameters},
      {"XYZZY/1", kAptUnknownKeyword},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Line(c.line), kAptStopRejected) << c.line;
    const std::string keyword(c.line, std::string_view(c.line).find_first_of("/") == std::string_view::npos
                                          ? std::strlen(c.line)
                                          : std::string_view(c.line).find('/'));
    const std::string message =
        c.result == kAptTooFewParameters ? "Input file error: Invalid number of parameters  for '" + keyword + "' keyword"
        : c.result == kAptBadParameter   ? "Input file error: Bad parameter(s) for '" + keyword + "' keyword"
                                         : "Input file error: Unrecognized keyword '" + keyword + "'";
    const auto log = LogLines();
    EXPECT_EQ(log[log.size() - 2], message) << c.line;
  }
  EXPECT_EQ(ncEngine.solids, nullptr);
  EXPECT_EQ(aptReader.polygonSides, 12);
}

TEST_F(PostWordTest, ColorOutsideItsRangeIsShownOnTheStatusLine) {
  EXPECT_EQ(Lines({"COLOR/11", "COLOR/3"}), (Codes{kAptStopRejected, kAptStopAccepted}));
  EXPECT_EQ(host.Texts("status").front(), "Error: Indicated COLOR 11 must be from 1 to 10.");
  EXPECT_EQ(aptReader.color, 3);
}

TEST_F(PostWordTest, NsidesWithoutValueLogsTheValueInForce) {
  EXPECT_EQ(Lines({"NSIDES", "NSIDES/24", "NSIDES/''", "CUTTER/0.5"}),
            (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted}));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Value of nsides unchanged: 12", "Value of nsides unchanged: 24"}));
  EXPECT_EQ(Tools()[0]->sides, 24);
}

TEST_F(PostWordTest, RotaryTableStepsGoWithTheNextMotion) {
  Lines({"ROTABL/ATANGL,90", "GOTO/0,0,0", "ROTABL/ATANGL,90", "GOTO/0,0,1", "ROTABL/INCR,-30,CAXIS", "GOTO/0,0,2",
         "GOTO/0,0,3"});
  std::vector<float> steps;
  std::vector<char> axes;
  for (const ClMotion* motion : AllMotions()) {
    steps.push_back(motion->attr->rotaryStep);
    axes.push_back(motion->attr->rotaryAxis);
  }
  EXPECT_EQ(steps, (std::vector<float>{90, 0, -30, 0}));
  EXPECT_EQ(axes, (std::vector<char>{'y', 'y', 'z', 'z'}));
  EXPECT_FLOAT_EQ(aptReader.rotaryAngle[1], 90);
  EXPECT_FLOAT_EQ(aptReader.rotaryAngle[2], -30);
}

TEST_F(PostWordTest, UnitsConvertTheSettingsOnlyOnAChange) {
  const float diameter = ncEngine.settings.toolDia;
  EXPECT_EQ(Lines({"UNITS/INCHES", "UNITS/mm"}), (Codes{kAptStopAccepted, kAptStopAccepted}));
  EXPECT_EQ(ncEngine.settings.InchUnits, 0);
  EXPECT_FLOAT_EQ(ncEngine.settings.toolDia, diameter * 25.4f);
  Line("UNITS/MM");
  EXPECT_FLOAT_EQ(ncEngine.settings.toolDia, diameter * 25.4f);
  Line("UNITS/INCHES");
  EXPECT_NEAR(ncEngine.settings.toolDia, diameter, 1e-5);
}

TEST_F(PostWordTest, SetupWords) {
  EXPECT_EQ(Lines({"TLAXIS/0,1,0", "GOTO/0,0,0", "MULTAX/on", "TOOLNO/5", "CUTTER/0.5", "TOOLNO/ADJUST,3",
                   "TOOLNO/8", "FINI", "MACHIN/LATHE", "END"}),
            (Codes{kAptStopAccepted, kAptStopMotion, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted,
                   kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted}));
  EXPECT_FLOAT_EQ(AllMotions()[0]->axis[1], 1.0f);
  EXPECT_TRUE(aptReader.multiAxisStatements);
  const auto tools = Tools();
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(tools[1]->toolId, 8);
  EXPECT_TRUE(aptReader.cutterDefined && aptReader.toolChangeSeen);
}

TEST_F(PostWordTest, UnknownWordsAfterPprintAreAccepted) {
  EXPECT_EQ(Lines({"PPRINTX/HELLO", "PPRINTOUT"}), (Codes{kAptStopAccepted, kAptStopAccepted}));
  EXPECT_TRUE(LogLines().empty());
}

// The primitives of the solids list, head first.
std::vector<pslist*> SolidsNodes() {
  std::vector<pslist*> nodes;
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next) nodes.push_back(node);
  return nodes;
}

TEST_F(PostWordTest, BoxesAndCylindersBecomeSolidsListNodes) {
  EXPECT_EQ(Lines({"BOX/0,0,0,10,4,2", "FCBOX/10,10,10,0,0,0", "CYL/0,0,0,0,0,5,1.5", "FCYL/1,0,0,2,0,0,0.5"}),
            (Codes{kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted}));
  const auto nodes = SolidsNodes();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[3]->solidType, kNcSolidStock);
  EXPECT_EQ(nodes[3]->primitiveType, kNcPrimBox);
  const auto* box = static_cast<BoxPrimitive*>(nodes[3]->primitive);
  EXPECT_FLOAT_EQ(box->first[0], -5.0f);
  EXPECT_FLOAT_EQ(box->second[1], 2.0f);
  EXPECT_EQ(nodes[2]->solidType, kNcSolidFixture);
  EXPECT_FLOAT_EQ(static_cast<BoxPrimitive*>(nodes[2]->primitive)->first[0], 10.0f);
  EXPECT_EQ(nodes[1]->primitiveType, kNcPrimCylinder);
  EXPECT_FLOAT_EQ(static_cast<CylinderPrimitive*>(nodes[1]->primitive)->radius, 1.5f);
  EXPECT_EQ(nodes[0]->solidType, kNcSolidFixture);
  for (const pslist* node : nodes) EXPECT_EQ(node->solid, nullptr);
}

TEST_F(PostWordTest, WithoutSolidsOnlyBoxSizesAreChecked) {
  buildSolids = false;
  EXPECT_EQ(Lines({"BOX/0,0,0,1,1,0", "BOX/0,0,0,1,1,1", "CBOX/0,0,0,1,1,0", "CYL/0", "SPOLY/0,0,1", "HVERT/1"}),
            (Codes{kAptStopRejected, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted,
                   kAptStopAccepted}));
  EXPECT_EQ(ncEngine.solids, nullptr);
}

TEST_F(PostWordTest, ProfileStockFromStatements) {
  EXPECT_EQ(Lines({"SPPROF/0,0", "SPROF/1,2,3,4", "SPPROF/0,0", "SPPROF/1,0", "SPPROF/1,1", "ENVECT/1,2,-5",
                   "SPROF/0,0,0,0"}),
            (Codes{kAptStopRejected, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted,
                   kAptStopAccepted, kAptStopRejected}));
  const auto nodes = SolidsNodes();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->primitiveType, kNcPrimProfile);
  const auto* profile = static_cast<ProfilePrimitive*>(nodes[0]->primitive);
  EXPECT_FLOAT_EQ(profile->start[2], 5.0f);
  EXPECT_FLOAT_EQ(profile->end[2], -5.0f);
  const SolidEdgeUse* first = profile->ring;
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->next->vertex->point[0], 1.0f);
  EXPECT_FLOAT_EQ(first->previous->vertex->point[1], 1.0f);
  EXPECT_EQ(first->next->next->next, first);

  EXPECT_EQ(Lines({"STVECT/0,0,1"}), (Codes{kAptStopAccepted}));
  EXPECT_FLOAT_EQ(profile->start[2], 1.0f);
}

TEST_F(PostWordTest, FaceListStockFromStatements) {
  EXPECT_EQ(Lines({"HVERT/0,0,0,0,0,1", "IVERT/0,0,0,0,0,1", "SPOLY/0,0,1", "IVERT/0,0,0,0,0,1", "HVERT/0,0,0,0,0,1",
                   "IVERT/1,0,0,0,0,1", "IVERT/1,1,0,0,0,1", "HVERT/0.2,0.2,0,0,0,1", "SPOLY/0,0,-1",
                   "HVERT/0,0,-1,0,0,-1"}),
            (Codes{kAptStopRejected, kAptStopRejected, kAptStopAccepted, kAptStopRejected, kAptStopAccepted,
                   kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted, kAptStopAccepted}));
  const auto nodes = SolidsNodes();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->primitiveType, kNcPrimFaceList);
  const auto* top = static_cast<SolidFace*>(nodes[0]->primitive);
  EXPECT_FLOAT_EQ(top->normal[2], 1.0f);
  const SolidEdgeUse* outer = top->loop;
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->next->next->next, outer);
  EXPECT_EQ(outer->face, top);
  ASSERT_NE(outer->nextLoop, nullptr);
  EXPECT_FLOAT_EQ(outer->nextLoop->vertex->point[0], 0.2f);
  ASSERT_NE(top->next, nullptr);
  EXPECT_FLOAT_EQ(top->next->normal[2], -1.0f);
  EXPECT_NE(top->next->loop, nullptr);
}

TEST_F(PostWordTest, PrimitiveOutOfMemoryLeavesNothing) {
  NcSetAllocationBudget(1);
  EXPECT_EQ(Line("CYL/0,0,0,0,0,5,1.5"), kAptStopRejected);
  NcSetAllocationBudget(-1);
  EXPECT_EQ(ncEngine.solids, nullptr);
  EXPECT_EQ(LogLines()[0], "NcProcessLine: Out of memory");
}

}  // namespace
