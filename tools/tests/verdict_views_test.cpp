// The verdict of a run (the error lines of its log) whatever views are
// open and whatever their size, on kolbrane_run's road: generated programs
// give one error list in every view set and size, two reproductions give
// the lists they must, and simple programs (a box stock, a vise jaw, a
// flat cutter, straight moves) give the errors their geometry, worked out
// by hand below, calls for, with a fixed tool axis and with a turning one.
// What the user does to the stock between motions (chips removed, a WIP
// file written and read back) changes the verdict as it changes the
// stock, in every view set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "apt/process_line.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "graphics/graphics_context.h"
#include "test_support/temp_directory.h"
#include "tools/offscreen_run.h"
#include "tools/tests/support/cl_program_generator.h"
#include "verify/files/wip_file.h"
#include "verify/grid/flip_stock.h"
#include "verify/pick/pick_transform.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"
#include "verify/view/remove_chips.h"

namespace {

struct ViewRun {
  std::vector<std::string> views;
  int width, height;
};

const std::vector<ViewRun>& ViewRuns() {
  static const std::vector<ViewRun> runs = [] {
    std::vector<ViewRun> all;
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1300, 1100}})
      for (const std::vector<std::string>& views : std::vector<std::vector<std::string>>{
               {"top"}, {"iso"}, {"front"}, {"top", "iso", "front"}})
        all.push_back({views, width, height});
    return all;
  }();
  return runs;
}

std::string Describe(const ViewRun& run) {
  std::string text;
  for (const std::string& view : run.views) text += (text.empty() ? "" : ",") + view;
  return text + " at " + std::to_string(run.width) + "x" + std::to_string(run.height);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return lines.empty() ? " (none)" : text;
}

class VerdictRuns : public ::testing::Test {
 protected:
  // The program ends at FINI, as a whole APT program does.
  std::string WriteProgram(const std::string& name, const std::string& text) {
    const std::string path = dir.File(name + ".apt");
    WriteWholeFile(path, text + "FINI\n");
    return path;
  }

  // The log's error lines of the program run to its end in the views.
  std::vector<std::string> ErrorLines(const std::string& program, const ViewRun& run) {
    return LogLines(program, run, "Error");
  }

  // The log's lines that begin with start, of the program run to its end
  // in the views.
  std::vector<std::string> LogLines(const std::string& program, const ViewRun& run, const std::string& start) {
    const std::string log = dir.File("run.out");
    EXPECT_TRUE(RunClProgramOffscreen(program, log, run.views, run.width, run.height))
        << program << " was not read cleanly:\n" << ReadWholeFile(log);
    return LogLinesStarting(log, start);
  }

  // The same, with `pause` done to the run where the motion from CL ID
  // `pauseAt` is the next to cut, as a user stops the run, works on the
  // stock and starts it again.
  std::vector<std::string> ErrorLinesWithPause(const std::string& program, const ViewRun& run, int pauseAt,
                                               const std::function<void()>& pause) {
    const std::string log = dir.File("run.out");
    StartOffscreenEngine(log, false, false);
    std::vector<OffscreenView> views;
    ViewGraphicsContext** link = &ncEngine.viewList;
    for (const std::string& name : run.views) {
      views.push_back(MakeOffscreenView(name, run.width, run.height, false));
      *link = views.back().get();
      link = &views.back()->next;
    }
    EXPECT_TRUE(ReadProgramForVerifier(program, kNcInputClText)) << program;
    NcSimMode();
    ncEngine.turbo = 1;
    ncEngine.gotoTarget = kNcGotoEnd;
    StartSimulationRun();
    bool ended = false;
    while (!ended && !(ncEngine.currentMotion != nullptr && ncEngine.currentMotion->clId == pauseAt))
      ended = SimulateNextMotion();
    StopSimulationRun();
    EXPECT_FALSE(ended) << program << " has no motion from CL ID " << pauseAt;
    if (!ended) {
      pause();
      RunOffscreen(0);
    }
    CloseLogFile();
    ncEngine.viewList = nullptr;
    viewHost.opened.clear();
    views.clear();
    InitReaderTables();
    return LogErrorLines(log);
  }

  static std::vector<std::string> LogErrorLines(const std::string& log) { return LogLinesStarting(log, "Error"); }

  static std::vector<std::string> LogLinesStarting(const std::string& log, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream in(ReadWholeFile(log));
    for (std::string line; std::getline(in, line);)
      if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
  }

  // Opens the views a WIP file asks for off-screen, as the shell opens
  // its windows.
  struct OffscreenViewHost : NcHostServices {
    ViewGraphicsContext* OpenVerificationView(int, int, int width, int height) override {
      opened.push_back(MakeOffscreenView("top", width, height, false));
      return opened.back().get();
    }
    std::vector<OffscreenView> opened;
  };

  void TearDown() override { SetNcHost(nullptr); }

  OffscreenViewHost viewHost;

  TempDirectory dir{true};
};

// The corpus's programs drawn small, so that the verdict model is small
// and the cuts quick, one test each so that the test runner spreads them.
class GeneratedProgramRuns : public VerdictRuns, public ::testing::WithParamInterface<int> {
 protected:
  // The programs name form cutters and holders: the run reads their
  // libraries from the current directory, as kolbrane_run does.
  void SetUp() override {
    WriteWholeFile(dir.File("tools.lib"), GeneratedCutterLibrary(kShortProgramScale));
    WriteWholeFile(dir.File("holder.lib"), GeneratedHolderLibrary(kShortProgramScale));
  }
};

TEST_P(GeneratedProgramRuns, GiveOneErrorListInEveryViewSetAndSize) {
  const GeneratedProgram generated = GenerateClProgram(kCorpusSeed, GetParam(), kShortProgramScale);
  const std::string program = WriteProgram(generated.name, generated.text);
  const std::vector<ViewRun>& runs = ViewRuns();
  const std::vector<std::string> first = ErrorLines(program, runs[0]);
  bool same = true;
  for (std::size_t n = 1; n < runs.size(); ++n) {
    const std::vector<std::string> lines = ErrorLines(program, runs[n]);
    if (lines == first) continue;
    same = false;
    ADD_FAILURE() << generated.name << ": " << Describe(runs[0]) << " reports" << Joined(first) << "\nbut "
                  << Describe(runs[n]) << " reports" << Joined(lines);
  }
  if (!same)
    ADD_FAILURE() << generated.name << " (kolbrane_cl_corpus DIR 30 " << kCorpusSeed << " " << kShortProgramScale
                  << " writes it with its libraries):\n" << generated.text;
}

INSTANTIATE_TEST_SUITE_P(Corpus, GeneratedProgramRuns, ::testing::Range(0, 30),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name = GenerateClProgram(kCorpusSeed, info.param, kShortProgramScale).name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(VerdictRuns, ReproductionsGiveTheirErrorsInEveryViewSetAndSize) {
  struct Case {
    const char* file;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      // A ball cutter feeds a slot in two pieces and rapids back along
      // it: nothing is left there to cut.
      {"rapid-back-along-ball-slot.apt", {}},
      // The first feed runs 0.116 into the jaw; the second leaves the
      // first one's gouge at a slant and shaves a sliver no motion cut.
      {"fixture-sliver-off-vise-jaw.apt",
       {"Error: Fixture material cut from CLID 7 to 8", "Error: Fixture material cut from CLID 8 to 9"}},
      // The verdict knows where the fixtures stand after the table turns.
      {"feed-through-jaw-after-table-turn.apt", {"Error: Fixture material cut from CLID 12 to 13"}},
      // A ball rapid ends 0.093 mm (0.46 T) into the top edge of a clamp
      // on the stock, and 0.178 mm with a second fixture beside the stock.
      {"clamp-edge-sliver.apt",
       {"Error: Fixture material cut from CLID 9 to 11", "Error: Rapid material cut from CLID 9 to 11"}},
      {"clamp-edge-sliver-deeper-beside-a-second-fixture.apt",
       {"Error: Fixture material cut from CLID 10 to 12", "Error: Rapid material cut from CLID 10 to 12"}},
      // Beside the second fixture the 0.093 mm chip falls between the
      // grids' samples: the clamp's own faces show it. The same rapid
      // ending 0.01 mm clear of the edge cuts nothing, and one run back
      // and forth along its gouge is reported the first time only.
      {"clamp-edge-sliver-beside-a-second-fixture.apt",
       {"Error: Fixture material cut from CLID 10 to 12", "Error: Rapid material cut from CLID 10 to 12"}},
      {"rapid-clear-of-clamp-edge-beside-a-second-fixture.apt", {}},
      {"clamp-edge-sliver-rapid-back-along-its-gouge.apt",
       {"Error: Fixture material cut from CLID 10 to 12", "Error: Rapid material cut from CLID 10 to 12"}},
      // A bull-nose cutter fed down beside a vise jaw, its side 0.0005 in
      // (0.135 cells) into the jaw: the grids' polygon of the cutter falls
      // short of it, the round cutter does not.
      {"bull-nose-plunge-a-hair-into-a-jaw-side.apt", {"Error: Fixture material cut from CLID 7 to 8"}},
      // The clamp's faces turn with the table: a rapid through where it
      // stood cuts nothing, the sliver where it now stands is reported.
      {"clamp-edge-sliver-after-table-turn.apt",
       {"Error: Fixture material cut from CLID 21 to 23", "Error: Rapid material cut from CLID 21 to 23"}},
      // A slot fed into the stock at an angle and a rapid straight back
      // out along it at its depth: nothing is left there to cut, beside a
      // clamp or without one, with a flat cutter, or along X.
      {"rapid-back-along-bull-nose-slot-beside-a-clamp.apt", {}},
      {"rapid-back-along-bull-nose-slot.apt", {}},
      {"rapid-back-along-flat-slot-beside-a-clamp.apt", {}},
      {"rapid-back-along-x-bull-nose-slot-beside-a-clamp.apt", {}},
      // A fixture 200 mm below or above a 40 mm stock is seen by the Z
      // grid alone: the cutting part's cuts in it are reported as beside
      // the stock, with a fixed axis (the second plunge beside the first
      // one's gouge) and with a turning one, and a rapid back out along
      // the gouge is not.
      {"feed-into-fixture-far-below-stock.apt",
       {"Error: Fixture material cut from CLID 8 to 9", "Error: Fixture material cut from CLID 13 to 14"}},
      {"turning-axis-feed-into-fixture-far-below-stock.apt", {"Error: Fixture material cut from CLID 9 to 10"}},
      {"feed-into-fixture-far-above-stock.apt", {"Error: Fixture material cut from CLID 8 to 9"}},
  };
  for (const Case& c : cases)
    for (const ViewRun& run : ViewRuns())
      EXPECT_EQ(ErrorLines(std::string(KOLBRANE_TOOLS_TEST_DATA) + "/" + c.file, run), c.errors)
          << c.file << " in " << Describe(run);
}

// The geometric check. Every program has a box stock from the origin to
// (X, Y, Z), X and Y at most 4 so that the verdict's tolerance T is at
// most 4/750 in; a vise jaw (a box fixture) against the +x face, 0.2
// taller than the stock; and a flat cutter of radius r, 3 tall, all of it
// cutting. Every motion is straight, every point is written in four
// decimals, and the tool sweeps a vertical cylinder along it. Each case
// sets up a little history and then motions whose verdict follows from
// it:
// - a rapid that removes stock not yet removed to a depth of 0.0065 or
//   more, measured across the surface it removes, is reported;
// - a rapid that stays 0.0025 or more clear of stock not yet removed, or
//   that only sweeps again what an earlier motion swept (the same floor,
//   the same walls, its own slot on the way out), is not;
// - a motion that removes fixture material no earlier motion removed, to
//   a depth of 0.001 or more, is reported; one through a gouge already
//   made, or 0.001 or more clear of the jaw, is not.
// Half the programs draw the cutter with the most polygon sides allowed,
// half with the default, so that a verdict that follows the drawn polygon
// in place of the cutter shows in the default half alone.
constexpr double kDeep = 0.0065;     // a removal the verdict must see
constexpr double kClear = 0.0025;    // a clearance the verdict must leave alone
constexpr double kFixture = 0.001;   // a fixture removal or clearance

struct OracleCase {
  std::string what;
  std::string text;
  std::vector<std::string> errors;
};

// An amount from low to high, half the time within twice low, where a
// verdict that samples coarsely goes wrong.
double Amount(ProgramRandom& r, double low, double high) {
  return r.Chance(0.5) ? r.Uniform(low, 2 * low) : r.Uniform(low, high);
}

enum class Expect { kNothing, kRapidCut, kFixtureCut };

class OracleProgram {
 public:
  explicit OracleProgram(ProgramRandom& random) : r(random) {
    X = r.Uniform(2.5, 4.0);
    Y = r.Uniform(2.0, 3.5);
    Z = r.Uniform(0.6, 1.2);
    radius = r.Uniform(0.1, 0.3);
    safe = Z + 0.2 + r.Uniform(0.3, 0.8);
    manySides = r.Chance(0.5);
    p.Statement("PARTNO GEOMETRIC CHECK");
    p.Statement("UNITS/INCHES");
    if (manySides) p.Statement("NSIDES/100");
    p.Lengths("CBOX", {0, 0, 0, X, Y, Z});
    p.Lengths("FCBOX", {X, -0.5, 0, X + 0.5, Y + 0.5, Z + 0.2});
    p.Lengths("CUTTER", {2 * radius, 0, 0, 0, 0, 0, 3});
    p.Rapid();
    last = p.Goto(-1, -1, safe);
  }

  void Rapid(double x, double y, double z, Expect expect = Expect::kNothing) {
    p.Rapid();
    Feed(x, y, z, expect);
  }
  void Feed(double x, double y, double z, Expect expect = Expect::kNothing) {
    const int line = p.Goto(x, y, z);
    if (expect != Expect::kNothing) {
      char text[96];
      std::snprintf(text, sizeof text, "Error: %s material cut from CLID %d to %d",
                    expect == Expect::kRapidCut ? "Rapid" : "Fixture", last, line);
      errors.emplace_back(text);
    }
    last = line;
  }

  OracleCase Case(const std::string& what) {
    return {what + (manySides ? ", 100 sides" : ", 12 sides"), p.Text(), errors};
  }

  ProgramRandom& r;
  ClProgramWriter p;
  double X, Y, Z, radius, safe;
  bool manySides;
  int last;
  std::vector<std::string> errors;
};

// Down beside the stock, a rapid pass from (x0, y0) to (x1, y1) at the
// height, a rapid cut or not, then straight up out of its own path.
void PassAtRapid(OracleProgram& o, double x0, double y0, double x1, double y1, double z, bool into) {
  o.Rapid(x0, y0, o.safe);
  o.Rapid(x0, y0, z);
  o.Rapid(x1, y1, z, into ? Expect::kRapidCut : Expect::kNothing);
  o.Rapid(x1, y1, o.safe);
}

// Across the stock at a height a little above its top (clear) or below it
// (a rapid cut), from beside it.
OracleCase AcrossTheTop(ProgramRandom& r) {
  OracleProgram o(r);
  const bool into = r.Chance(0.5);
  const double y = r.Uniform(o.radius + 0.2, o.Y - o.radius - 0.2);
  const double z = into ? o.Z - Amount(r, kDeep, 0.3) : o.Z + Amount(r, kClear, 0.3);
  const double from = -o.radius - r.Uniform(0.05, 0.3), to = r.Uniform(0.5, o.X - o.radius - 0.1);
  PassAtRapid(o, from, y, to, y, z, into);
  return o.Case(into ? "rapid across below the top" : "rapid across above the top");
}

// Along the x = 0 face at rapid, the cutter's side a little outside it
// (clear) or inside it (a rapid cut).
OracleCase AlongTheSide(ProgramRandom& r) {
  OracleProgram o(r);
  const bool into = r.Chance(0.5);
  const double x = into ? -o.radius + Amount(r, kDeep, 0.2) : -o.radius - Amount(r, kClear, 0.2);
  const double z = r.Uniform(0.1, o.Z - 0.05);
  const double from = -o.radius - r.Uniform(0.1, 0.3), to = o.Y + o.radius + r.Uniform(0.1, 0.3);
  PassAtRapid(o, x, from, x, to, z, into);
  return o.Case(into ? "rapid along the side, into it" : "rapid along the side, clear of it");
}

// A slot fed in one or two pieces, then a rapid back to a point along it:
// at its depth or above (nothing new), or shifted sideways into its wall
// (a rapid cut as deep as the shift); then straight up.
OracleCase SlotRetracedAtRapid(ProgramRandom& r) {
  OracleProgram o(r);
  const double margin = o.radius + 0.15;
  double x0, y0, x1, y1;
  do {
    x0 = r.Uniform(margin, o.X - margin), y0 = r.Uniform(margin, o.Y - margin);
    x1 = r.Uniform(margin, o.X - margin), y1 = r.Uniform(margin, o.Y - margin);
  } while (std::hypot(x1 - x0, y1 - y0) < 0.5);
  const double z = o.Z - r.Uniform(0.05, std::min(0.5, o.Z - 0.1));
  o.Rapid(x0, y0, o.safe);
  o.Feed(x0, y0, z);
  if (r.Chance(0.5)) {
    const double t = r.Uniform(0.3, 0.7);
    o.Feed(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, z);
  }
  o.Feed(x1, y1, z);
  const int mode = r.Below(3);
  const double t = r.Uniform(0.15, 0.85), length = std::hypot(x1 - x0, y1 - y0);
  const double shift = mode == 2 ? (r.Chance(0.5) ? 1 : -1) * Amount(r, kDeep, 0.5 * o.radius) : 0.0;
  const double lift = mode == 1 ? Amount(r, kClear, 0.3) : 0.0;
  const double x = x0 + (x1 - x0) * t - (y1 - y0) / length * shift, y = y0 + (y1 - y0) * t + (x1 - x0) / length * shift;
  o.Rapid(x, y, z + lift, mode == 2 ? Expect::kRapidCut : Expect::kNothing);
  o.Rapid(x, y, o.safe);
  static constexpr const char* kModes[] = {"at its depth", "lifted", "shifted into its wall"};
  return o.Case(std::string("slot retraced at rapid, ") + kModes[mode]);
}

// A pocket cleared in rows with a stepover of at most 1.6 r, so that the
// rectangle [x0, x1] by [y0 - r, yn + r] is clear down to the floor; rapids
// inside it on the floor or above it, at least 0.0025 from its sides; and
// sometimes one out through its +x wall, then straight up.
OracleCase RapidsInsideAPocket(ProgramRandom& r) {
  OracleProgram o(r);
  const double tool = o.radius, stepover = 2 * tool * r.Uniform(0.5, 0.8);
  const int rows = std::max(2, std::min(2 + r.Below(3), static_cast<int>((o.Y - 2 * tool - 0.5) / stepover) + 1));
  const double x0 = r.Uniform(tool + 0.2, o.X / 2 - 0.3);
  const double x1 = std::min(x0 + 2 * tool + r.Uniform(0.2, 1.2), o.X - tool - 0.3);
  const double y0 = r.Uniform(tool + 0.2, std::max(tool + 0.2, o.Y - tool - 0.3 - (rows - 1) * stepover));
  const double yn = y0 + (rows - 1) * stepover;
  const double floor = o.Z - r.Uniform(0.05, 0.4);
  o.Rapid(x0, y0, o.safe);
  o.Feed(x0, y0, floor);
  for (int row = 0; row < rows; ++row) {
    const bool right = row % 2 == 0;
    o.Feed(right ? x1 : x0, y0 + row * stepover, floor);
    if (row + 1 < rows) o.Feed(right ? x1 : x0, y0 + (row + 1) * stepover, floor);
  }
  const double inner[4] = {x0 + tool + kClear, x1 - tool - kClear, y0 + kClear, yn - kClear};
  o.Feed(r.Uniform(inner[0], inner[1]), r.Uniform(inner[2], inner[3]), floor);
  for (int n = 0, rapids = 1 + r.Below(2); n < rapids; ++n)
    o.Rapid(r.Uniform(inner[0], inner[1]), r.Uniform(inner[2], inner[3]),
            floor + (r.Chance(0.5) ? 0.0 : Amount(r, kClear, 0.1)));
  const bool out = r.Chance(0.4);
  if (out) {
    // Its side passes x1 + r, as far as any row reaches, by 0.05 or more.
    const double x = x1 + r.Uniform(0.05, 0.15), y = r.Uniform(y0, yn), z = floor + r.Uniform(0, (o.Z - floor) / 2);
    o.Rapid(x, y, z, Expect::kRapidCut);
    o.Rapid(x, y, o.safe);
  } else {
    o.Rapid(r.Uniform(inner[0], inner[1]), r.Uniform(inner[2], inner[3]), o.safe);
  }
  return o.Case(out ? "rapids inside a pocket, one out through its wall" : "rapids inside a pocket");
}

// Feeds along the jaw's face with the cutter's side a little inside it
// (fixture cuts on the plunge and on the pass) or outside it; then back
// along the same line at the same height or above, and away at a slant
// that stays within the gouge's length, neither of which cuts anything
// new; then straight up.
OracleCase AlongTheJaw(ProgramRandom& r) {
  OracleProgram o(r);
  const bool into = r.Chance(0.5);
  const double x = o.X - o.radius + (into ? 1 : -1) * Amount(r, kFixture, 0.1);
  const double z = r.Uniform(0.1, o.Z - 0.05);
  const double ya = r.Uniform(0.2, o.Y / 2 - 0.1), yb = r.Uniform(o.Y / 2 + 0.1, o.Y - 0.1);
  const Expect cut = into ? Expect::kFixtureCut : Expect::kNothing;
  o.Rapid(x, ya, o.safe);
  o.Feed(x, ya, z, cut);
  o.Feed(x, yb, z, cut);
  // Back to a point from which a slant to (x - run, y + rise) keeps the
  // whole cutter within ya .. yb.
  const double rise = r.Uniform(0.0, 0.2), room = yb - ya - 2 * o.radius - 0.02 - rise;
  const double y = room > 0 ? ya + o.radius + 0.01 + r.Uniform(0, room) : (ya + yb) / 2;
  o.Feed(x, y, z + (r.Chance(0.5) ? 0.0 : r.Uniform(0, 0.1)));
  double endX = x, endY = y;
  if (room > 0) {
    endX = x - r.Uniform(0.05, 0.3);
    endY = y + rise;
    o.Feed(endX, endY, z);
  }
  o.Rapid(endX, endY, o.safe);
  return o.Case(into ? "feeds into the jaw and back through the gouge" : "feeds beside the jaw");
}

// A hole fed down, a rapid out and back down: to its depth or above
// (nothing new), deeper, or beside it into its wall (rapid cuts).
OracleCase PeckedHole(ProgramRandom& r) {
  OracleProgram o(r);
  const double margin = o.radius + 0.2;
  const double x = r.Uniform(margin, o.X - margin), y = r.Uniform(margin, o.Y - margin);
  const double bottom = o.Z - r.Uniform(0.1, o.Z - 0.1), above = o.Z + Amount(r, kClear, 0.1);
  o.Rapid(x, y, o.safe);
  o.Rapid(x, y, above);
  o.Feed(x, y, bottom);
  o.Rapid(x, y, above);
  const int mode = r.Below(3);
  const double shift = mode == 2 ? Amount(r, kDeep, 0.1) : 0.0;
  const double z = mode == 0 ? bottom + (r.Chance(0.5) ? 0.0 : Amount(r, kClear, 0.05)) : mode == 1 ? bottom - Amount(r, kDeep, 0.1) : bottom;
  o.Rapid(x + shift, y, z, mode == 0 ? Expect::kNothing : Expect::kRapidCut);
  o.Rapid(x + shift, y, o.safe);
  static constexpr const char* kModes[] = {"back to its depth", "deeper", "beside it"};
  return o.Case(std::string("pecked hole, rapid down ") + kModes[mode]);
}

// The tolerance T: a rapid pass that removes stock more than T deep
// across the face it removes, the top face or a side face, is reported;
// one clear of the stock by T/2 or more is not. T is the larger of 0.004
// in (0.1 mm) and 1/750 of the stock's largest extent, worked out by hand
// for each stock below; the cutter's diameter is a tenth of the stock's
// length, so that its polygon's flats fall short of its circle by as much
// as the model's cells allow.
TEST_F(VerdictRuns, RapidsDeeperThanTheToleranceAreReportedAndClearOnesNot) {
  struct Stock {
    const char* what;
    bool metric;
    double x, y, z;
    double tolerance;
  };
  const Stock stocks[] = {{"small inch", false, 2, 1.5, 1, 0.004},
                          {"large inch", false, 30, 20, 4, 0.04},
                          {"small mm", true, 50, 40, 20, 0.1},
                          {"large mm", true, 600, 450, 100, 0.8}};
  // Into the face by this many T (positive) or clear of it (negative).
  const double depths[] = {2.0, 1.2, -0.5, -1.2, -2.0};
  const ViewRun run{{"top", "iso"}, 640, 480};
  for (const Stock& stock : stocks)
    for (const bool side : {false, true})
      for (const double depth : depths) {
        ClProgramWriter p;
        p.Statement("PARTNO TOLERANCE");
        p.Statement(stock.metric ? "UNITS/MM" : "UNITS/INCHES");
        p.Lengths("CBOX", {0, 0, 0, stock.x, stock.y, stock.z});
        const double radius = stock.x / 20, into = depth * stock.tolerance, margin = stock.x / 10;
        const double safe = 2 * stock.z;
        p.Lengths("CUTTER", {2 * radius, 0, 0, 0, 0, 0, 3 * stock.z});
        const double x0 = side ? -radius + into : -radius - margin, y0 = side ? -radius - margin : stock.y / 2;
        const double x1 = side ? x0 : stock.x / 2, y1 = side ? stock.y + radius + margin : y0;
        const double z = side ? stock.z / 2 : stock.z - into;
        p.Rapid();
        p.Goto(x0, y0, safe);
        p.Rapid();
        const int from = p.Goto(x0, y0, z);
        p.Rapid();
        const int to = p.Goto(x1, y1, z);
        p.Rapid();
        p.Goto(x1, y1, safe);
        std::vector<std::string> errors;
        if (depth > 0)
          errors.push_back("Error: Rapid material cut from CLID " + std::to_string(from) + " to " + std::to_string(to));
        const std::string program = WriteProgram("tolerance", p.Text());
        EXPECT_EQ(ErrorLines(program, run), errors) << stock.what << " stock, " << (side ? "side" : "top") << " face, "
                                                     << depth << " T:\n" << p.Text();
      }
}

TEST_F(VerdictRuns, SimpleProgramsGiveTheErrorsTheirGeometryCallsFor) {
  using Maker = OracleCase (*)(ProgramRandom&);
  const Maker makers[] = {AcrossTheTop, AlongTheSide, SlotRetracedAtRapid, RapidsInsideAPocket, AlongTheJaw,
                          PeckedHole};
  ProgramRandom random(kCorpusSeed);
  const ViewRun runs[] = {{{"top", "iso"}, 640, 480}, {{"front"}, 1300, 1100}};
  for (int n = 0; n < 36; ++n) {
    const OracleCase c = makers[n % std::size(makers)](random);
    const std::string program = WriteProgram("oracle-" + std::to_string(n), c.text);
    for (const ViewRun& run : runs) {
      const std::vector<std::string> lines = ErrorLines(program, run);
      EXPECT_EQ(lines, c.errors) << "case " << n << ", " << c.what << ", in " << Describe(run) << ":\n" << c.text;
    }
  }
}

// A slot cut through the stock parts a chip from it, beside a vise jaw.
// The user keeps the other piece with Remove chips, or takes the fixtures
// out with Remove fixtures, in the first view. A rapid through where the
// chip was, or a feed through where the jaw was, then reports nothing in
// any view set, while what the user left is cut as before.
TEST_F(VerdictRuns, WhatTheUserRemovesBetweenMotionsIsNoLongerCut) {
  ClProgramWriter p;
  p.Statement("PARTNO CHIP CUT OFF BESIDE A VISE JAW");
  p.Statement("UNITS/INCHES");
  p.Lengths("CBOX", {0, 0, 0, 2, 1, 0.5});
  p.Lengths("FCBOX", {2, -0.5, 0, 2.5, 1.5, 0.7});
  p.Lengths("CUTTER", {0.25, 0, 0, 0, 0, 0, 3});
  p.Rapid();
  p.Goto(1, -0.5, 1);
  p.Rapid();
  p.Goto(1, -0.5, -0.1);
  p.Goto(1, 1.5, -0.1);  // the slot: the chip is x 1.125 to 2
  p.Rapid();
  const int pauseAt = p.Goto(1, 1.5, 1);
  // From above (x, 1.7) down to the height, then at rapid or feed to
  // (x, -0.7) through the stock or the jaw; the error it gives.
  const auto passThrough = [&](double x, double z, bool rapid) {
    p.Rapid();
    p.Goto(x, 1.7, 1);
    p.Rapid();
    const int down = p.Goto(x, 1.7, z);
    if (rapid) p.Rapid();
    const int across = p.Goto(x, -0.7, z);
    p.Rapid();
    p.Goto(x, -0.7, 1);
    return std::string("Error: ") + (rapid ? "Rapid" : "Fixture") + " material cut from CLID " +
           std::to_string(down) + " to " + std::to_string(across);
  };
  const std::string chip = passThrough(1.5, 0.25, true), kept = passThrough(0.5, 0.25, true),
                    jaw = passThrough(2.5, 0.3, false);
  const std::string program = WriteProgram("chip-and-jaw", p.Text());

  // Picks the middle of the piece kept, which every view sees first along
  // its ray (seen from behind when flipped), and removes the chips.
  const auto keepPiece = [](bool flipped) {
    ViewGraphicsContext* view = ncEngine.viewList;
    if (flipped) FlipStock(view);
    NcPickTransform transform;
    ASSERT_TRUE(NcBuildPickTransform(view, transform));
    const NcVec cell = transform.ImagePoint({0.4, 0.5, 0.25});
    RemoveChips(view, static_cast<int>(std::lround(cell.x)), static_cast<int>(std::lround(cell.y)));
  };
  struct Case {
    const char* what;
    std::function<void()> pause;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"nothing removed", [] {}, {chip, kept, jaw}},
      {"the chip removed", [&] { keepPiece(false); }, {kept, jaw}},
      {"the chip removed in a flipped view", [&] { keepPiece(true); }, {kept, jaw}},
      {"the fixtures removed", [] { RemoveFixtures(ncEngine.viewList); }, {chip, kept}},
  };
  for (const Case& c : cases)
    for (const ViewRun& run : ViewRuns())
      if (run.width == 640) {
        EXPECT_EQ(ErrorLinesWithPause(program, run, pauseAt, c.pause), c.errors) << c.what << " in " << Describe(run);
      }
}

// A WIP file written in the middle of a run and read back gives the run
// that goes on from it the verdict of the run that was never stopped, in
// top and in iso. Each program stops just before the motion whose verdict
// is at stake: a rapid back along a slot just fed, which cuts nothing; the
// shave of a vise jaw beside a gouge, fixture material whose near face
// the gouge cut. (The reproductions' setups on smaller stocks, so that
// the files stay small.)
TEST_F(VerdictRuns, ARunContinuedFromAWipFileKeepsItsVerdict) {
  const std::string slot = WriteProgram("wip-slot",
                                        "PARTNO BALL SLOT FED IN TWO PIECES, THEN A RAPID BACK ALONG IT\n"
                                        "UNITS/INCHES\nCBOX/3.5,3,0,4.5,4,1.2\nCUTTER/0.375,0.1875,0,0,0,0,3\n"
                                        "RAPID\nGOTO/4.3,4.2,0.5\nGOTO/4.3,3.8127,0.5\nGOTO/4.3,3.5144,0.5\n"
                                        "RAPID\nGOTO/4.3,3.879,0.5\n");
  const std::string jaw = WriteProgram("wip-jaw",
                                       "PARTNO FLAT CUTTER SHAVING A SLIVER OFF A VISE JAW BESIDE ITS GOUGE\n"
                                       "UNITS/INCHES\nCBOX/0,2,0,4,3,1\nFCBOX/4,2,0,4.5,3,1.2\n"
                                       "CUTTER/0.25,0,0,0,0,0,3\nRAPID\nGOTO/3.991,2.477,0.5\n"
                                       "GOTO/3.9726,2.5703,0.5\nGOTO/3.7488,2.6652,0.5\n");
  const std::string wip = dir.File("pause.wip");
  const auto writeAndRead = [&] {
    ncEngine.currentWipName = wip;
    ASSERT_TRUE(WriteWipFile());
    SetNcHost(&viewHost);
    std::string message;
    ASSERT_EQ(ReadWipFile(wip, &message), 0) << message;
  };
  struct Case {
    std::string program;
    int pauseAt;
    std::vector<std::string> errors;
  };
  const Case cases[] = {{slot, 8, {}},
                        {jaw, 8, {"Error: Fixture material cut from CLID 7 to 8", "Error: Fixture material cut from CLID 8 to 9"}}};
  for (const Case& c : cases)
    for (const ViewRun& run : {ViewRun{{"top"}, 640, 480}, ViewRun{{"iso"}, 640, 480}}) {
      EXPECT_EQ(ErrorLines(c.program, run), c.errors) << c.program << " in " << Describe(run);
      EXPECT_EQ(ErrorLinesWithPause(c.program, run, c.pauseAt, writeAndRead), c.errors)
          << c.program << " continued from a WIP file in " << Describe(run);
    }
}

// The clamp and chip of the tests below.
constexpr double kT = 0.2, kCell = 0.15, kRadius = 5, kTop = 40.1417, kFromX = 23.762, kFromY = 14.5337,
                 kToY = 6.4748;

// A ball 10 mm across rapids at the top edge of clamp B, over the -y edge
// of a 150 x 100 x 30 mm stock (T is 0.2 mm, the model's cells 0.15 mm),
// and stops with its centre on the edge's diagonal, 0.01, 0.1 or 0.3 T
// into it: a chip thin along X and Z at once, the clamp's top set so that
// the chip falls between every sample of the grids. Before it a motion cuts
// another fixture A or only comes near B: a feed out of A at a slant whose
// box spans B (passing 8 mm above it), or straight up; a five-axis swing
// into a jaw A against the stock's -x face, or a plunge into it; a swing
// in the air with A outside every grid, far off along X and Y; a plunge
// into a fixture A that touches B. None of these cut B, so the chip is
// reported; a swing along the chip's own path
// 0.5 mm deeper cuts B where the chip would be, and leaves nothing to
// report. The rapid back along its own gouge and in again is reported the
// first time only, and 0.01 T lies inside the float slack.
TEST_F(VerdictRuns, AFixtureIsLeftToTheGridsOnlyOnceAMotionCutsIt) {
  struct Motion {
    bool rapid;
    double x, y, z, lean = 0.0;  // the tip, and the axis (lean, 0, 1)
    bool reported = false;       // a fixture cut
  };
  struct Setup {
    const char* fixtureA;  // none without
    bool fiveAxis;
    std::vector<Motion> before;
  };
  const Setup nothing{nullptr, false, {}};
  const Setup slantOutOfA{"FCBOX/100,40,30,130,110,40",
                          false,
                          {{true, 115, 80, 60}, {false, 115, 80, 35, 0, true}, {false, 30, -20, 70, 0, true}}};
  const Setup straightOutOfA{
      "FCBOX/100,40,30,130,110,40", false, {{true, 115, 80, 60}, {false, 115, 80, 35, 0, true}, {false, 115, 80, 70}}};
  const Setup swingIntoA{"FCBOX/-15,20,0,0,80,40",
                         true,
                         {{true, -25, 50, 60},
                          {false, -25, 50, 35},
                          {false, -8, 50, 35, 0.3, true},
                          {false, -25, 50, 35},
                          {false, -25, 50, 60}}};
  const Setup jawA{"FCBOX/-15,20,0,0,80,40", true, {}};
  const Setup plungeIntoA{
      "FCBOX/-15,20,0,0,80,40", true, {{true, -8, 50, 60}, {false, -8, 50, 35, 0, true}, {false, -8, 50, 60}}};
  const Setup farClampA{"FCBOX/300,300,0,320,320,40", true, {}};
  const Setup swingInTheAir{
      "FCBOX/300,300,0,320,320,40", true, {{true, 100, 50, 80}, {false, 110, 50, 80, 0.2}, {false, 120, 50, 80}}};
  // A beside B, touching it: a clamp against its +x face, or a parallel
  // lying on the stock against its +y face. A ball plunge into A ends its
  // side `cells` short of their common face: the grids meet A's material
  // in the cells about the face, but none of B's.
  const auto plungeBesideB = [](bool parallel, double cells) -> Setup {
    const double x = parallel ? 55 : 75 + cells * kCell, y = parallel ? 20 + cells * kCell : 2.5;
    return {parallel ? "FCBOX/40,15,30,70,40,33" : "FCBOX/70,-10,30,100,15,40.1417",
            false,
            {{true, x, y, 60}, {false, x, y, parallel ? 26 : 31, 0, true}, {false, x, y, 60}}};
  };
  const Setup clampHalfACellShort = plungeBesideB(false, 0.5), clampAtTheFace = plungeBesideB(false, 0),
              clampACellShort = plungeBesideB(false, 1), parallelHalfACellShort = plungeBesideB(true, 0.5);
  struct Case {
    const char* what;
    const Setup& setup;
    std::vector<double> depths;  // in T
    bool swingThroughB = false, back = false;
  };
  const Case cases[] = {
      {"R1: after a feed out of A at a slant", slantOutOfA, {0.01, 0.1, 0.3}},
      {"R1: after a feed out of A at a slant, and back along its gouge", slantOutOfA, {0.3}, false, true},
      {"R1: after a feed straight up out of A", straightOutOfA, {0.1, 0.3}},
      {"R2: after a swing into jaw A", swingIntoA, {0.01, 0.1, 0.3}},
      {"R2: after a swing into jaw A, and back along its gouge", swingIntoA, {0.3}, false, true},
      {"R2: after a plunge into jaw A", plungeIntoA, {0.1, 0.3}},
      {"R2: after a swing through B along the chip's path", jawA, {0.1, 0.3}, true},
      {"R2: without the swing", jawA, {0.1, 0.3}},
      {"R3: after a swing in the air", swingInTheAir, {0.01, 0.1, 0.3}},
      {"R3: after a swing in the air, and back along its gouge", swingInTheAir, {0.3}, false, true},
      {"R3: without the swing", farClampA, {0.1, 0.3}},
      {"after a plunge into clamp A half a cell short of B", clampHalfACellShort, {0.1, 0.3}},
      {"after a plunge into clamp A right at B", clampAtTheFace, {0.1, 0.3}},
      {"after a plunge into clamp A a cell short of B", clampACellShort, {0.1, 0.3}},
      {"after a plunge into a parallel half a cell short of B", parallelHalfACellShort, {0.1, 0.3}},
      {"without A", nothing, {0.01, 0.1, 0.3}},
  };
  for (const Case& c : cases)
    for (const double depth : c.depths) {
      ClProgramWriter p;
      p.Statement("PARTNO A BALL RAPID INTO THE TOP EDGE OF CLAMP B");
      p.Statement("UNITS/MM");
      p.Statement("CBOX/0,0,0,150,100,30");
      p.Lengths("FCBOX", {40, -10, 30, 70, 15, kTop});
      if (c.setup.fixtureA != nullptr) p.Statement(c.setup.fixtureA);
      p.Statement("CUTTER/10,5,0,0,0,0,40");
      const bool fiveAxis = c.setup.fiveAxis || c.swingThroughB;
      if (fiveAxis) p.Statement("MULTAX/ON");
      std::vector<std::string> errors;
      int last = 0;
      const auto go = [&](const Motion& m) {
        if (m.rapid) p.Rapid();
        const int line = fiveAxis ? p.Goto(m.x, m.y, m.z, m.lean, 0, 1) : p.Goto(m.x, m.y, m.z);
        const std::string span = " material cut from CLID " + std::to_string(last) + " to " + std::to_string(line);
        if (m.reported) errors.push_back("Error: Fixture" + span);
        if (m.reported && m.rapid) errors.push_back("Error: Rapid" + span);
        last = line;
      };
      // The ball's centre on the edge's diagonal, radius less the depth from
      // the edge.
      const double offset = (kRadius - depth * kT) / std::sqrt(2.0);
      const double toX = 40 - offset, chipZ = kTop + offset - kRadius;
      const bool chip = depth > 0.05 && !c.swingThroughB;
      std::vector<Motion> motions = c.setup.before;
      if (c.swingThroughB)
        motions.insert(motions.end(), {{true, kFromX, kFromY, 60},
                                       {false, kFromX, kFromY, chipZ - 0.5},
                                       {false, toX, kToY, chipZ - 0.5, 0.05, true},
                                       {false, kFromX, kFromY, chipZ - 0.5},
                                       {false, kFromX, kFromY, 60}});
      motions.insert(motions.end(),
                     {{true, kFromX, kFromY, 60}, {true, kFromX, kFromY, chipZ}, {true, toX, kToY, chipZ, 0, chip}});
      if (c.back) motions.insert(motions.end(), {{true, kFromX, kFromY, chipZ}, {true, toX, kToY, chipZ}});
      motions.push_back({true, toX, kToY, 60});
      for (const Motion& m : motions) go(m);
      const std::string program = WriteProgram("clamp-edge-chip", p.Text());
      for (const ViewRun& run : ViewRuns())
        EXPECT_EQ(ErrorLines(program, run), errors) << c.what << ", " << depth << " T, in " << Describe(run) << ":\n"
                                                    << p.Text();
    }
}

// The chip 0.1 T deep of the test above under MULTAX, the tool axis
// leaning away from B or upright and the ball's centre where it was, the
// chip's motion giving the axis again: with its last digit changed,
// normalised or scaled; the rapid up from it gives the same or the one
// before. The axis does not turn, so the chip is reported at its motion.
TEST_F(VerdictRuns, AnAxisWrittenAgainDoesNotTurnTheTool) {
  struct Case {
    const char* what;
    const char* axis;   // of the motions before the chip
    const char* again;  // the same, written again
  };
  const Case cases[] = {
      {"with its last digit changed", "-0.287348,0,0.957826", "-0.287349,0,0.957826"},
      {"normalised", "-0.3,0,1", "-0.287348,0,0.957826"},
      {"scaled", "0,0,1", "0,0,2"},
  };
  const double offset = (kRadius - 0.1 * kT) / std::sqrt(2.0);
  const double toX = 40 - offset, centreZ = kTop + offset;
  for (const Case& c : cases)
    for (const bool upAsChip : {false, true}) {
      ClProgramWriter p;
      p.Statement("PARTNO AN AXIS WRITTEN AGAIN");
      p.Statement("UNITS/MM");
      p.Statement("CBOX/0,0,0,150,100,30");
      p.Lengths("FCBOX", {40, -10, 30, 70, 15, kTop});
      p.Statement("CUTTER/10,5,0,0,0,0,40");
      p.Statement("MULTAX/ON");
      // A rapid to the ball's centre, the tip a radius down the axis.
      const auto rapid = [&](double x, double y, double z, const char* axis) {
        double a[3] = {};
        std::sscanf(axis, "%lf,%lf,%lf", &a[0], &a[1], &a[2]);
        const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        p.Rapid();
        return p.Statement("GOTO/" + ClProgramWriter::Number(x - kRadius * a[0] / length) + "," +
                           ClProgramWriter::Number(y - kRadius * a[1] / length) + "," +
                           ClProgramWriter::Number(z - kRadius * a[2] / length) + "," + axis);
      };
      rapid(kFromX, kFromY, 70, c.axis);
      const int down = rapid(kFromX, kFromY, centreZ, c.axis);
      const int chip = rapid(toX, kToY, centreZ, c.again);
      rapid(toX, kToY, 70, upAsChip ? c.again : c.axis);
      const std::string span = " material cut from CLID " + std::to_string(down) + " to " + std::to_string(chip);
      const std::vector<std::string> errors = {"Error: Fixture" + span, "Error: Rapid" + span};
      const std::string program = WriteProgram("axis-written-again", p.Text());
      for (const ViewRun& run : ViewRuns())
        EXPECT_EQ(ErrorLines(program, run), errors)
            << "the axis " << c.what << (upAsChip ? ", the rapid up as the chip" : "") << ", in " << Describe(run)
            << ":\n" << p.Text();
    }
}

// A flat end mill 10 mm across rapids (RAPID/*) half way down a 100 x 80
// x 20 mm stock along a half circle of radius 56 about its centre, from
// beside its +x face round to beside its -x face, through its corners and
// through a clamp beyond its +y face: one CL record, whose chords cut the
// stock and some the clamp, gives one line of each kind, as a straight
// rapid does.
TEST_F(VerdictRuns, ARapidArcGivesOneLineOfEachKind) {
  const std::string program = WriteProgram(
      "rapid-arc", "PARTNO A RAPID ARC\nUNITS/MM\nCBOX/0,0,0,100,80,20\nFCBOX/40,88,0,60,98,25\n"
                   "CUTTER/10,0,0,0,0,0,40\nRAPID\nGOTO/106,40,50\nRAPID\nGOTO/106,40,10\nRAPID/*\n"
                   "CIRCLE/50,40,10,0,0,1,56\nGOTO/-6,40,10\nGOTO/-6,40,50\n");
  const std::vector<std::string> errors = {"Error: Rapid material cut from CLID 9 to 12",
                                           "Error: Fixture material cut from CLID 9 to 12"};
  for (const ViewRun& run : ViewRuns()) EXPECT_EQ(ErrorLines(program, run), errors) << Describe(run);
}

// Statements that carry one record number are each a record of their own,
// reported from the CL ID where each started: a flat end mill 10 mm across
// rapids into a 100 x 80 x 20 mm stock and across it, both moves numbered
// 20; and feeds three times deeper into a plate under the stock, each move
// numbered 1010, as the calls of a subprogram block are.
TEST_F(VerdictRuns, StatementsThatShareARecordNumberAreReportedEach) {
  struct Case {
    const char* name;
    const char* moves;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"rapids-numbered-alike",
       "10 RAPID\n10 GOTO/50,40,30\n20 RAPID\n20 GOTO/50,40,15\n20 RAPID\n20 GOTO/80,40,15\n30 GOTO/80,40,30\n",
       {"Error: Rapid material cut from CLID 10 to 20", "Error: Rapid material cut from CLID 20 to 20"}},
      {"feeds-numbered-alike",
       "FCBOX/0,0,-20,100,80,0\n30 GOTO/50,40,30\n40 GOTO/50,40,5\n1010 GOTO/50,40,-2\n1010 GOTO/50,40,-4\n"
       "1010 GOTO/50,40,-6\n50 GOTO/50,40,30\n",
       {"Error: Fixture material cut from CLID 40 to 1010", "Error: Fixture material cut from CLID 1010 to 1010",
        "Error: Fixture material cut from CLID 1010 to 1010"}},
  };
  for (const Case& c : cases) {
    const std::string program = WriteProgram(
        c.name, std::string("PARTNO NUMBERED ALIKE\nUNITS/MM\nCBOX/0,0,0,100,80,20\nCUTTER/10,0,0,0,0,0,40\n") +
                    c.moves);
    for (const ViewRun& run : ViewRuns())
      EXPECT_EQ(ErrorLines(program, run), c.errors) << c.name << " in " << Describe(run);
  }
}

// A flat end mill 10 mm across feeds half way down a 100 x 80 x 20 mm
// stock along a quarter circle of radius 56 about its centre, from beside
// its +x face to beside its -y face, with a clamp beyond its +y face: the
// short way round, clockwise, cuts stock only; the long way goes through
// the clamp. A direction word turns the arc (clockwise about the axis
// reversed); without one the arc turns about the axis given.
TEST_F(VerdictRuns, AnArcTurnsAsItsDirectionWordSays) {
  struct Case {
    const char* circle;
    bool longWay;
  };
  const Case cases[] = {
      {"CIRCLE/50,40,10,0,0,1,56", true},           {"CIRCLE/50,40,10,0,0,1,56,CLOCKWISE", false},
      {"CIRCLE/50,40,10,0,0,1,56,CLW", false},      {"CIRCLE/50,40,10,0,0,1,56,COUNTERCLOCKWISE", true},
      {"CIRCLE/50,40,10,0,0,1,56,CCLW", true},      {"CIRCLE/50,40,10,0,0,-1,56,CLOCKWISE", true},
  };
  const std::vector<std::string> throughClamp = {"Error: Fixture material cut from CLID 7 to 9"};
  for (const Case& c : cases) {
    const std::string program =
        WriteProgram("arc-direction", std::string("PARTNO ARC DIRECTION\nUNITS/MM\nCBOX/0,0,0,100,80,20\n"
                                                  "FCBOX/40,88,0,60,98,25\nCUTTER/10,0,0,0,0,0,40\n"
                                                  "GOTO/106,40,50\nGOTO/106,40,10\n") +
                                          c.circle + "\nGOTO/50,-16,10\nGOTO/50,-16,50\n");
    for (const ViewRun& run : ViewRuns())
      EXPECT_EQ(ErrorLines(program, run), c.longWay ? throughClamp : std::vector<std::string>{})
          << c.circle << " in " << Describe(run);
  }
}

// A program that names no tool before its first motion is cut with the
// default tool, 1 in across and 3 in long (in millimetres in a metric
// program), and the log says so once, where the tool took over; a cutter
// written as a comment names none. A program that names its tool gets no
// such line.
TEST_F(VerdictRuns, TheDefaultToolIsNamedWhereItTakesOver) {
  struct Case {
    const char* name;
    const char* setup;
    const char* tool;
    std::vector<std::string> warnings;
  };
  const char* metric = "UNITS/MM\nCBOX/0,0,0,100,80,20\n";
  const std::string metricDefault =
      "Warning: No tool is given before CLID 5: the default tool, 25.4 mm across and 76.2 mm long, cuts from there";
  const Case cases[] = {
      {"no-tool", metric, "PPRINT NO TOOL", {metricDefault}},
      {"comment-cutter", metric, "$$-> CUTTER / 3.000000", {metricDefault}},
      {"inch-no-tool", "UNITS/INCHES\nCBOX/0,0,0,4,3,1\n", "PPRINT NO TOOL",
       {"Warning: No tool is given before CLID 5: the default tool, 1 in across and 3 in long, cuts from there"}},
      {"named-tool", metric, "CUTTER/3,0,0,0,0,0,40", {}},
  };
  for (const Case& c : cases) {
    const std::string program = WriteProgram(c.name, std::string("PARTNO DEFAULT TOOL\n") + c.setup + c.tool +
                                                          "\nGOTO/2,1.5,30\nGOTO/2,1.5,0.5\nGOTO/3,1.5,0.5\n"
                                                          "GOTO/3,1.5,30\n");
    for (const ViewRun& run : ViewRuns())
      EXPECT_EQ(LogLines(program, run, "Warning: No tool"), c.warnings) << c.name << " in " << Describe(run);
  }
}

// A collet 1.2 across, its bottom 0.9 above the tip of a cutter 0.25
// across, fed down beside a vise jaw so that the cutter passes clear of it
// and the collet runs into it: the motion gives both lines, the fixture's
// (its material is gone) and the holder's (it met material), at feed and
// with "Rapid material cut" at rapid.
TEST_F(VerdictRuns, AHolderThatMeetsAFixtureGivesTheFixtureAndTheHolderLines) {
  WriteWholeFile(dir.File("holder.lib"), "Name COLLET MountingLength 0.9\nPoint 0 0\nPoint 0.6 0\n"
                                         "Point 0.6 1.5\nPoint 0 1.5\n");
  for (const bool rapid : {false, true}) {
    const std::string down = rapid ? "RAPID\nGOTO/4.8,2,-0.5\n" : "GOTO/4.8,2,-0.5\n";
    const std::string program =
        WriteProgram("holder-into-a-jaw", "PARTNO A COLLET INTO A VISE JAW\nUNITS/INCHES\nCBOX/0,0,0,4,4,1\n"
                                          "FCBOX/4,0,0,4.5,4,1.2\nPPRINT/HOLDER,COLLET\n"
                                          "CUTTER/0.25,0,0,0,0,0,1\nRAPID\nGOTO/4.8,2,3\n" +
                                              down + "RAPID\nGOTO/4.8,2,3\n");
    const int from = 8, to = rapid ? 10 : 9;
    const std::string span = " from CLID " + std::to_string(from) + " to " + std::to_string(to);
    std::vector<std::string> errors = {"Error: Fixture material cut" + span};
    if (rapid) errors.push_back("Error: Rapid material cut" + span);
    errors.push_back("Error: Holder collision" + span);
    for (const ViewRun& run : ViewRuns())
      EXPECT_EQ(ErrorLines(program, run), errors) << (rapid ? "at rapid" : "at feed") << ", in " << Describe(run);
  }
}

// Motions of a flat cutter 0.25 across and 3 tall, all of it cutting, whose
// axis leans in x, over a box stock from the origin to (4, 3, 1) (T is
// 0.002): a groove fed across the stock while the axis turns from leaning
// one way to the other, then rapids. A rapid back along the groove, or up
// the leaning axis out of it, removes nothing; one 0.004 into its wall,
// or through uncut stock 0.003 deep, is reported; one whose lowest point
// passes 0.003 above the stock is not.
TEST_F(VerdictRuns, TurningAxisMotionsGiveTheErrorsTheirGeometryCallsFor) {
  struct Motion {
    bool rapid;
    double x, y, z, lean;  // the tip, and the axis (lean, 0, 1)
    bool reported = false;
  };
  constexpr double kWall = 0.004, kDeepRapid = 0.003, kLean = 0.4;
  const double radius = 0.125, up = 1.0 / std::hypot(0.3, 1.0);
  // The cutter's lowest point lies radius * sin(lean angle) below its tip.
  const double clearTip = 1.0 + radius * kLean / std::hypot(kLean, 1.0) + kDeepRapid;
  const std::vector<Motion> groove = {{true, -0.4, 1.5, 2.0, -kLean},
                                      {true, -0.4, 1.5, 0.8, -kLean},
                                      {false, 1.5, 1.5, 0.8, 0.0},
                                      {false, 3.0, 1.5, 0.8, 0.3}};
  struct Case {
    const char* what;
    bool afterGroove;
    std::vector<Motion> motions;
  };
  const Case cases[] = {
      {"up the leaning axis, back down it and back along the groove",
       true,
       {{true, 3.0 + 0.3 * up, 1.5, 0.8 + up, 0.3},
        {true, 3.0, 1.5, 0.8, 0.3},
        {true, 1.5, 1.5, 0.8, 0.0},
        {true, -0.4, 1.5, 0.8, -kLean}}},
      {"across into the groove's wall and back along it there",
       true,
       {{true, 3.0, 1.5 + kWall, 0.8, 0.3, true},
        {true, 1.5, 1.5 + kWall, 0.8, 0.0, true},
        {true, -0.4, 1.5 + kWall, 0.8, -kLean, true}}},
      {"across uncut stock below its top",
       false,
       {{true, -0.4, 0.5, 2.0, -kLean},
        {true, -0.4, 0.5, 1.0 - kDeepRapid, -kLean},
        {true, 2.0, 0.5, 1.0 - kDeepRapid, kLean, true}}},
      {"across the stock just above its top",
       false,
       {{true, -0.4, 0.5, 2.0, -kLean}, {true, -0.4, 0.5, clearTip, -kLean}, {true, 2.0, 0.5, clearTip, kLean}}},
  };
  const ViewRun runs[] = {{{"top", "iso"}, 640, 480}, {{"front"}, 1300, 1100}};
  for (const Case& c : cases) {
    ClProgramWriter p;
    p.Statement("PARTNO TURNING AXIS CHECK");
    p.Statement("UNITS/INCHES");
    p.Lengths("CBOX", {0, 0, 0, 4, 3, 1});
    p.Lengths("CUTTER", {2 * radius, 0, 0, 0, 0, 0, 3});
    p.Statement("MULTAX/ON");
    std::vector<Motion> motions = c.afterGroove ? groove : std::vector<Motion>{};
    motions.insert(motions.end(), c.motions.begin(), c.motions.end());
    std::vector<std::string> errors;
    int last = 0;
    for (const Motion& m : motions) {
      if (m.rapid) p.Rapid();
      const int line = p.Goto(m.x, m.y, m.z, m.lean, 0, 1);
      if (m.reported) errors.push_back("Error: Rapid material cut from CLID " + std::to_string(last) + " to " +
                                       std::to_string(line));
      last = line;
    }
    const std::string program = WriteProgram("turning-axis", p.Text());
    for (const ViewRun& run : runs)
      EXPECT_EQ(ErrorLines(program, run), errors) << c.what << ", in " << Describe(run) << ":\n" << p.Text();
  }
}

// Every turning insert shape over a bar of radius 10 from z 0 to 30 (T is
// 0.05 mm) with a chuck below it from z -20 to 0, radius 15: a rapid along
// the bar and a rapid plunge into it with the insert's lowest point 2T
// below the bar's surface are reported, 2T above it they are not; a feed
// along the bar past its end 2T into the chuck's face is a fixture cut,
// one that stops 2T short of it is not. Each insert's nose (or, round, its
// edge) reaches `below` under the tool point and `ahead` beyond it
// towards -Z.
TEST_F(VerdictRuns, EveryTurningInsertShapeDecidesItsErrorsAsTheDiamondDoes) {
  struct Insert {
    const char* statement;
    double below, ahead;
  };
  const Insert inserts[] = {
      {"DIAMOND,0.8,6,55,45", 0.8, 0.8}, {"SQUARE,0.8,6,45", 0.8, 0.8}, {"TRIANGLE,0.8,6,45", 0.8, 0.8},
      {"CIRCLE,6", 3.0, 3.0},            {"GROOVE,0.4,3,8", 0.4, 2.6},
  };
  constexpr double kBar = 10.0, kTwoT = 0.1, kAbove = 40.0, kAway = 25.0;
  enum class Move { kAlongTheBar, kPlunge, kIntoTheChuck };
  const ViewRun runs[] = {{{"top", "iso"}, 640, 480}, {{"front"}, 640, 480}};
  for (const Insert& insert : inserts)
    for (Move move : {Move::kAlongTheBar, Move::kPlunge, Move::kIntoTheChuck})
      for (bool into : {true, false}) {
        ClProgramWriter p;
        p.Statement("PARTNO TURNING INSERT CHECK");
        p.Statement("UNITS/MM");
        p.Statement("CYL/0,0,0,0,0,30,10");
        p.Statement("FCYL/0,0,-20,0,0,0,15");
        p.Statement(std::string("PPRINT/TURN,") + insert.statement);
        const double depth = into ? -kTwoT : kTwoT;
        const double onTheBar = kBar + insert.below + depth;  // the tool point's X
        p.Rapid();
        int last = p.Goto(kAway, 0, kAbove);
        int line = 0;
        if (move == Move::kAlongTheBar) {
          p.Rapid();
          last = p.Goto(onTheBar, 0, kAbove);
          p.Rapid();
          line = p.Goto(onTheBar, 0, 15);
        } else if (move == Move::kPlunge) {
          p.Rapid();
          last = p.Goto(kAway, 0, 15);
          p.Rapid();
          line = p.Goto(onTheBar, 0, 15);
        } else {
          const double overTheChuck = kBar + insert.below + 1.0;
          p.Rapid();
          last = p.Goto(overTheChuck, 0, kAbove);
          line = p.Goto(overTheChuck, 0, depth + insert.ahead);
        }
        std::vector<std::string> errors;
        if (into)
          errors.push_back(std::string("Error: ") + (move == Move::kIntoTheChuck ? "Fixture" : "Rapid") +
                           " material cut from CLID " + std::to_string(last) + " to " + std::to_string(line));
        const std::string program = WriteProgram("turning-insert", p.Text());
        for (const ViewRun& run : runs)
          EXPECT_EQ(ErrorLines(program, run), errors) << insert.statement << " in " << Describe(run) << ":\n"
                                                      << p.Text();
      }
}

// A pass along a bar of radius 20 from z 0 to 80 (T is 0.1 mm), the tool
// point at X 17 from z 82 to 30, then a rapid back out over the pass to z
// 82, leaving its end at 75, 85 or 90 degrees from +X, at once or after a
// fed lift of 0.01 mm: it moves only through what the pass removed, the
// insert's nose along the surface the pass left, and is not reported,
// whatever the insert. Leaving at 95 degrees, into the turned diameter,
// it is.
TEST_F(VerdictRuns, ARapidBackOverATurnedPassIsReportedOnlyIntoTheTurnedDiameter) {
  constexpr double kPassX = 17.0, kPassEnd = 30.0, kBack = 82.0, kLift = 0.01;
  struct Retract {
    double angle;  // degrees from +X towards +Z
    bool lifted, reported;
  };
  const Retract retracts[] = {{75, false, false}, {85, false, false}, {90, false, false}, {75, true, false},
                              {85, true, false},  {90, true, false},  {95, false, true}};
  for (const char* insert : {"DIAMOND,0.8,12,55,45", "TRIANGLE,0.8,12,45", "SQUARE,0.8,12,45"})
    for (const Retract& retract : retracts) {
      ClProgramWriter p;
      p.Statement("PARTNO TURNED PASS RETRACT");
      p.Statement("UNITS/MM");
      p.Statement("CYL/0,0,0,0,0,80,20");
      p.Statement(std::string("PPRINT/TURN,") + insert);
      p.Rapid();
      p.Goto(25, 0, kBack);
      p.Goto(kPassX, 0, kBack);
      int last = p.Goto(kPassX, 0, kPassEnd);
      const double x = kPassX + (retract.lifted ? kLift : 0.0);
      if (retract.lifted) last = p.Goto(x, 0, kPassEnd);
      p.Rapid();
      const double slope = 1 / std::tan(retract.angle * std::numbers::pi / 180);  // dX per unit of Z
      const int line = p.Goto(x + (kBack - kPassEnd) * slope, 0, kBack);
      std::vector<std::string> errors;
      if (retract.reported)
        errors.push_back("Error: Rapid material cut from CLID " + std::to_string(last) + " to " + std::to_string(line));
      const std::string program = WriteProgram("turned-pass-retract", p.Text());
      for (const ViewRun& run : ViewRuns())
        EXPECT_EQ(ErrorLines(program, run), errors)
            << insert << " at " << retract.angle << (retract.lifted ? " after a lift" : "") << " in "
            << Describe(run) << ":\n" << p.Text();
    }
}

}  // namespace

// A flat cutter 0.25 across and 3 tall, its tip 0.5 up beside a vise jaw
// (x 4 to 4.5, 1.2 tall) on the jaw's open side, swings its axis from
// upright to leaning towards the jaw: its side passes the jaw's top edge
// at its widest, clear of it or into it by a multiple of T (1/750 of the
// block's 4 in), the
// tip standing or running along the jaw. Only a swing that removes jaw
// no earlier motion removed is reported: swinging back and again over the
// same poses, at feed or at rapid, and leaving the gouge at rapid, report
// nothing more; a swing far from the jaw reports nothing.
TEST_F(VerdictRuns, AxisSwingsBesideAViseJawReportOnlyNewJawCuts) {
  constexpr double kCell = 4.0 / 750, kLean = 0.35, kRadius = 0.125, kTipHeight = 0.5, kJawTop = 1.2;
  // How far towards the jaw the leaning tool reaches from its tip at the
  // jaw's top: up its side to that height, and across its radius.
  const double reach = (kJawTop - kTipHeight) * kLean + kRadius * std::hypot(1.0, kLean);
  enum class Then { kNothing, kBackAndAgain, kRapidBackAndAgain, kRapidUp, kRapidAway };
  struct Case {
    const char* what;
    double clear;  // cells between the tool at its widest and the jaw; below 0 into it
    bool runsAlong;
    Then then;
    bool reported;
  };
  const Case cases[] = {
      {"clear by 2T, standing", 2, false, Then::kNothing, false},
      {"clear by 2T, running along", 2, true, Then::kBackAndAgain, false},
      {"T/2 into it, standing", -0.5, false, Then::kNothing, true},
      {"2T into it, running along", -2, true, Then::kNothing, true},
      {"2T into it, standing, back and again", -2, false, Then::kBackAndAgain, true},
      {"2T into it, running along, back and again", -2, true, Then::kBackAndAgain, true},
      {"2T into it, running along, back and again at rapid", -2, true, Then::kRapidBackAndAgain, true},
      {"2T into it, then up at rapid", -2, true, Then::kRapidUp, true},
      {"2T into it, then away from it at rapid", -2, true, Then::kRapidAway, true},
      {"far from it", 1000, false, Then::kBackAndAgain, false},
  };
  const ViewRun runs[] = {{{"top"}, 640, 480}, {{"iso"}, 640, 480}, {{"top", "iso", "front"}, 1300, 1100}};
  for (const Case& c : cases) {
    ClProgramWriter p;
    p.Statement("PARTNO AXIS SWING BESIDE A VISE JAW");
    p.Statement("UNITS/INCHES");
    p.Lengths("CBOX", {0, 0, 0, 4, 4, 1});
    p.Lengths("FCBOX", {4, 0, 0, 4.5, 4, kJawTop});
    p.Lengths("CUTTER", {2 * kRadius, 0, 0, 0, 0, 0, 3});
    p.Statement("MULTAX/ON");
    const double x = 4.5 + reach + c.clear * kCell, y0 = 1.5, y1 = c.runsAlong ? 2.5 : y0;
    // Six decimals: the tool's widest reach is set to a fraction of T.
    const auto go = [&](double x, double y, double z, double lean) {
      char text[96];
      std::snprintf(text, sizeof text, "GOTO/%.6f,%.6f,%.6f,%.6f,0,1", x, y, z, -lean);
      return p.Statement(text);
    };
    const auto rapid = [&] { p.Statement("RAPID"); };
    go(x, y0, 3, 0);
    const int down = go(x, y0, kTipHeight, 0);
    const int swing = go(x, y1, kTipHeight, kLean);
    switch (c.then) {
      case Then::kNothing:
        break;
      case Then::kBackAndAgain:
        go(x, y0, kTipHeight, 0), go(x, y1, kTipHeight, kLean), go(x, y0, kTipHeight, 0);
        break;
      case Then::kRapidBackAndAgain:
        rapid(), go(x, y0, kTipHeight, 0), rapid(), go(x, y1, kTipHeight, kLean);
        break;
      case Then::kRapidUp:
        rapid(), go(x, y1, 3, kLean);
        break;
      case Then::kRapidAway:
        rapid(), go(x + 0.5, y1, kTipHeight, kLean);
        break;
    }
    p.Statement("FINI");
    const std::vector<std::string> errors =
        c.reported ? std::vector<std::string>{"Error: Fixture material cut from CLID " + std::to_string(down) + " to " +
                                              std::to_string(swing)}
                   : std::vector<std::string>{};
    const std::string program = WriteProgram("axis-swing", p.Text());
    for (const ViewRun& run : runs)
      EXPECT_EQ(ErrorLines(program, run), errors) << c.what << ", in " << Describe(run) << ":\n" << p.Text();
  }
}
