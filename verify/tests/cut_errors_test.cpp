// The cut-error reports of whole runs as the views see them: whichever views
// are open, a program gets the same reports, and the faults it has are
// reported in each view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "support/run_fixture.h"
#include "verify/run/run_control.h"

namespace {

constexpr float kPixelsPerMm = 3.0f;

enum ViewSet { kTop = 1, kFront = 2, kIso = 4, kAllThree = kTop | kFront | kIso };

const ViewSet kViewSets[] = {kTop, kFront, kIso, kAllThree};

const char* ViewSetName(ViewSet set) {
  switch (set) {
    case kTop: return "top";
    case kFront: return "front";
    case kIso: return "iso";
    default: return "top, front and iso";
  }
}

enum class ToolParts { kProgram, kStandard };

// Runs programs with a chosen set of views, each run on a fresh engine.
// The views take a stock of up to 80 x 60 x 20 at the model origin.
class ViewVerdicts : public RunTest {
 protected:
  std::vector<std::string> ErrorsWith(ViewSet set, const std::vector<std::string>& program,
                                      ToolParts parts = ToolParts::kProgram,
                                      const std::function<void()>& beforeRun = [] {}) {
    TearDown();
    SetUp();
    for (auto& view : views) DestroyWindowContext(view.get());
    views.clear();
    ncEngine.viewList = nullptr;
    if ((set & kTop) != 0) Place(AddView(300, 240, kPixelsPerMm, 30, 30), 0, 0);
    if ((set & kFront) != 0) Place(AddView(300, 200, kPixelsPerMm, 30, 100), -90, 0);
    if ((set & kIso) != 0) Place(AddView(700, 700, kPixelsPerMm, 350, 350), 35.264f, 45.0f);
    Load(program);
    if (parts == ToolParts::kStandard) UseStandardTool();
    NcSimMode();
    beforeRun();
    Run();
    EXPECT_TRUE(ncEngine.runFinished) << ViewSetName(set);
    return LogLinesStarting("Error:");
  }

  void ExpectInEveryViewSet(const std::vector<std::string>& program, const std::vector<std::string>& errors,
                            ToolParts parts = ToolParts::kProgram) {
    for (ViewSet set : kViewSets)
      EXPECT_EQ(ErrorsWith(set, program, parts), errors) << "views: " << ViewSetName(set);
  }

 private:
  static void Place(ViewGraphicsContext* view, float aboutX, float aboutY) {
    TurnView(view, aboutX, aboutY);
    std::copy(view->viewMatrix, view->viewMatrix + 16, view->savedViewMatrix);
    view->savedPanX = view->panX;
    view->savedPanY = view->panY;
  }
};

// The tool plunges into a fixture and goes back up along its axis: the
// plunge cuts the fixture, the retract meets nothing.
TEST_F(ViewVerdicts, APlungeIntoAFixtureIsReportedOnceWhateverTheViews) {
  const std::vector<std::string> program = {"FCBOX/-3,1.75,-11.25,3,2.5,-10", "CUTTER/0.5,0,0,0,0,0,3",
                                            "FEDRAT/10", "RAPID", "6 GOTO/0,2.1,-9", "7 GOTO/0,2.1,-10.5",
                                            "RAPID", "9 GOTO/0,2.1,-5"};
  ExpectInEveryViewSet(program, {"Error: Fixture material cut from CLID 6 to 7"});
}

// Each kind of fault is found in every view: a rapid into the stock, a
// feed into the fixture, the holder and the shank above the flutes.
TEST_F(ViewVerdicts, RealFaultsAreFoundInEveryView) {
  const std::vector<std::string> setup = {"BOX/20,15,5,40,30,10", "FBOX/46,15,5,8,30,10",
                                          "CUTTER/8,0,0,0,0,0,30", "1 GOTO/20,15,40"};
  struct Fault {
    std::vector<std::string> moves;
    std::vector<std::string> errors;
  };
  const Fault faults[] = {
      {{"RAPID", "2 GOTO/20,15,8"}, {"Error: Rapid material cut from CLID 1 to 2"}},
      {{"2 GOTO/46,15,40", "3 GOTO/46,15,8"}, {"Error: Fixture material cut from CLID 2 to 3"}},
      {{"2 GOTO/-10,15,3", "3 GOTO/10,15,3"}, {"Error: Cut above flute length from CLID 2 to 3"}},
      {{"2 GOTO/-20,15,-12", "3 GOTO/10,15,-12"},
       {"Error: Holder collision from CLID 2 to 3", "Error: Cut above flute length from CLID 2 to 3"}},
  };
  for (const Fault& fault : faults) {
    std::vector<std::string> program = setup;
    program.insert(program.end(), fault.moves.begin(), fault.moves.end());
    ExpectInEveryViewSet(program, fault.errors, ToolParts::kStandard);
  }
}

// A rapid move cuts as a rapid by one rule whichever cutter takes it: a
// retract along the tool axis never does, a plunge does. The swept cut,
// the small-move stamps and the stepped cut of the continuous tool display
// (whose last stamp of a motion falls to the next one, here the retracts)
// give the same reports.
TEST_F(ViewVerdicts, EveryCutterJudgesRapidMovesAlike) {
  const std::vector<std::string> program = {"BOX/20,15,5,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/10,15,40",
                                            "2 GOTO/10,15,6", "RAPID", "3 GOTO/10,15,40", "RAPID",
                                            "4 GOTO/30,15,40", "RAPID", "5 GOTO/30,15,8", "RAPID",
                                            "6 GOTO/30,15,40"};
  const std::vector<std::string> errors = {"Error: Rapid material cut from CLID 4 to 5"};
  const struct {
    const char* name;
    std::function<void()> set;
  } roads[] = {
      {"swept", [] { ncEngine.settings.OptmzSmallMove = 0; }},
      {"small moves stamped", [] { ncEngine.settings.OptmzSmallMove = 1; }},
      {"stepped with the tool shown", [] { ncEngine.continuousTool = 1; }},
  };
  for (const auto& road : roads)
    EXPECT_EQ(ErrorsWith(kTop, program, ToolParts::kProgram, road.set), errors) << road.name;
}

// A rapid back along a slot fed on a slant finds nothing, however the
// float rounding of two sweeps of the slot's walls falls; the same rapid
// moved sideways into a wall by one and a half cells of the verdict model
// (0.02 for this 40-long stock) removes that much and is reported.
TEST_F(ViewVerdicts, ARapidAlongItsOwnSlotIsClearAndOneCellAsideIsNot) {
  // The unit normal of the slot's direction (30, 17), times 0.03.
  const double ox = -0.03 * 17 / std::hypot(30.0, 17.0), oy = 0.03 * 30 / std::hypot(30.0, 17.0);
  for (const double aside : {0.0, 1.0}) {
    char end[80], back[80];
    std::snprintf(end, sizeof end, "5 GOTO/%.6f,%.6f,6", 35 + aside * ox, 22 + aside * oy);
    std::snprintf(back, sizeof back, "6 GOTO/%.6f,%.6f,6", 5 + aside * ox, 5 + aside * oy);
    const std::vector<std::string> program = {"CBOX/0,0,0,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/5,5,20",
                                              "2 GOTO/5,5,6",        "3 GOTO/35,22,6",        "4 GOTO/35,22,6.5",
                                              end,                    "RAPID",                 back};
    const std::vector<std::string> errors =
        aside == 0.0 ? std::vector<std::string>{} : std::vector<std::string>{"Error: Rapid material cut from CLID 5 to 6"};
    EXPECT_EQ(ErrorsWith(kTop, program), errors) << "aside " << aside;
  }
}

// Programs made of separate pieces of work, one lane of the stock each, so
// that the reports they must give follow from the pieces alone: slots whose
// paths rapids run back over, pecked holes re-entered at rapid, plunges into
// the fixture retracted along the axis, rapids into fresh stock and
// five-axis feeds, with flat, ball and bull-nose tools.
class ProgramMaker {
 public:
  explicit ProgramMaker(unsigned seed) : random_(seed) {}

  struct Program {
    std::vector<std::string> lines;
    std::vector<std::string> errors;  // the reports the program must give, in order
  };

  Program Make() {
    Program p;
    lines_ = &p.lines;
    errors_ = &p.errors;
    clId_ = 0;
    const int lanes = 5;
    const double width = 10.0 * lanes;
    stockLength_ = Pick(40, 60);
    top_ = Pick(8, 14);
    const double fixtureStart = stockLength_ + 3;
    Line(Format("BOX/%g,%g,%g,%g,%g,%g", stockLength_ / 2, width / 2, top_ / 2, stockLength_, width, top_));
    Line(Format("FBOX/%g,%g,%g,8,%g,%g", fixtureStart + 4, width / 2, top_ / 2, width, top_));
    fixtureX_ = fixtureStart + 4;
    const double diameter = 2 * Pick(2, 3);
    switch (Pick(0, 2)) {
      case 0: Line(Format("CUTTER/%g,0,0,0,0,0,40", diameter)); break;
      case 1: Line(Format("CUTTER/%g,%g,0,%g,0,0,40", diameter, diameter / 2, diameter / 2)); break;
      default: Line(Format("CUTTER/%g,1,%g,1,0,0,40", diameter, diameter / 2 - 1)); break;
    }
    radius_ = diameter / 2;
    safe_ = top_ + 10;
    Rapid(5, 5, safe_);
    std::vector<int> order = {0, 1, 2, 3, 4};
    std::shuffle(order.begin(), order.end(), random_);
    for (int lane = 0; lane < lanes; ++lane) {
      const double y = 5 + 10 * lane;
      switch (order[lane]) {
        case 0: SlotRetracedAtRapid(y); break;
        case 1: PeckedHole(y); break;
        case 2: FixturePlunge(y); break;
        case 3: RapidIntoStock(y); break;
        default: FiveAxisFeed(y); break;
      }
    }
    return p;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // A position along the stock that keeps the tool 2 inside its ends.
  double AlongStock() { return Pick(static_cast<int>(radius_) + 2, static_cast<int>(stockLength_ - radius_) - 2); }

  template <class... Args>
  static std::string Format(const char* format, Args... args) {
    char text[200];
    std::snprintf(text, sizeof text, format, args...);
    return text;
  }

  void Line(const std::string& text) { lines_->push_back(text); }
  int Feed(double x, double y, double z) { return Move(false, x, y, z); }
  int Rapid(double x, double y, double z) { return Move(true, x, y, z); }
  int Move(bool rapid, double x, double y, double z) {
    if (rapid) Line("RAPID");
    Line(Format("%d GOTO/%g,%g,%g", ++clId_, x, y, z));
    return clId_;
  }
  void Expect(const char* kind, int from, int to) {
    errors_->push_back(Format("Error: %s material cut from CLID %d to %d", kind, from, to));
  }

  // A slot at feed, then back along it and up out of it at rapid, then
  // down again into its end at rapid: the rapids meet nothing.
  void SlotRetracedAtRapid(double y) {
    const double x0 = AlongStock(), x1 = AlongStock(), depth = top_ - Pick(2, 4) - 0.5;
    Rapid(x0, y, safe_);
    Feed(x0, y, depth);
    Feed(x1, y, depth);
    Rapid(x0, y, depth);
    Rapid(x0, y, safe_);
    Rapid(x1, y, safe_);
    Rapid(x1, y, depth);
    Rapid(x1, y, safe_);
  }

  // A hole drilled in pecks: each peck retracts along the axis and comes
  // back down at rapid to just above the depth reached.
  void PeckedHole(double y) {
    const double x = AlongStock();
    Rapid(x, y, safe_);
    Rapid(x, y, top_ + 1);
    double reached = top_;
    for (int peck = 0, pecks = Pick(2, 4); peck < pecks; ++peck) {
      if (peck > 0) Rapid(x, y, reached + 0.1);
      reached -= 1.5;
      Feed(x, y, reached);
      Rapid(x, y, top_ + 1);
    }
    Rapid(x, y, safe_);
  }

  // A feed plunge into the fixture, retracted along the axis at rapid.
  void FixturePlunge(double y) {
    Rapid(fixtureX_, y, safe_);
    const int from = Feed(fixtureX_, y, safe_ - 5);
    const int to = Feed(fixtureX_, y, top_ - Pick(1, 3) - 0.5);
    Expect("Fixture", from, to);
    Rapid(fixtureX_, y, safe_);
  }

  // A rapid plunge into material not cut before.
  void RapidIntoStock(double y) {
    const double x = AlongStock();
    const int from = Rapid(x, y, safe_);
    const int to = Rapid(x, y, top_ - 2.5);
    Expect("Rapid", from, to);
    Rapid(x, y, safe_);
  }

  // A feed that tilts the tool as it goes, within the lane and clear of the
  // stock's ends.
  void FiveAxisFeed(double y) {
    const double x0 = AlongStock(), x1 = AlongStock(), depth = top_ - 1.5;
    const double tilt = Pick(5, 20) * 3.14159265 / 180;
    Rapid(x0, y, safe_);
    Feed(x0, y, depth);
    Line(Format("%d GOTO/%g,%g,%g,%g,0,%g", ++clId_, x1, y, depth, std::sin(tilt), std::cos(tilt)));
    Line(Format("%d GOTO/%g,%g,%g,%g,0,%g", ++clId_, x1, y, safe_, std::sin(tilt), std::cos(tilt)));
    // Upright again: an axis given holds for the points after it.
    Line(Format("%d GOTO/%g,%g,%g,0,0,1", ++clId_, x1, y, safe_));
  }

  std::mt19937 random_;
  std::vector<std::string>* lines_ = nullptr;
  std::vector<std::string>* errors_ = nullptr;
  int clId_ = 0;
  double stockLength_ = 0, top_ = 0, fixtureX_ = 0, radius_ = 0, safe_ = 0;
};

TEST_F(ViewVerdicts, GeneratedProgramsGetTheSameReportsInEveryView) {
  ProgramMaker maker(20261213);
  for (int k = 0; k < 6; ++k) {
    const ProgramMaker::Program program = maker.Make();
    std::string listing;
    for (const std::string& line : program.lines) listing += line + "\n";
    SCOPED_TRACE(listing);
    ExpectInEveryViewSet(program.lines, program.errors);
  }
}

}  // namespace
