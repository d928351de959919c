// Shop programs against traces of the same moves taken from an independent
// interpreter of the dialect. Each folder data/shop-traces/<case>/ holds:
//
//   program.nc  the program, converted as kolbrane_run converts it: the job
//               filled from job.job when the folder has one, else from the
//               program's tool words, confirmed unchanged, under the job's
//               controller or the standard ISO.QVN;
//   job.job     optional;
//   trace.txt   the moves the CL file makes, one a line, in machine
//               coordinates (work offsets applied; the tool tip's point):
//                 RAPID x y z
//                 FEED x y z
//                 ARC x y z cx cy cz     (end point, then the circle's centre)
//               blank lines and lines starting with "#" (notes on where
//               the dialect departs from the reference trace) are skipped;
//   pl.log      the lines of PL.log after its four header lines, exactly;
//   status      kolbrane_run's exit status for the conversion: 1 when the
//               emulator counts a problem, else 0.
//
// Coordinates match within 0.001, the CL file's rounding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gcode/gcode_emulator.h"
#include "gcode/gcode_job.h"
#include "gcode/job_confirmation.h"
#include "gcode/tests/support/conversion.h"

namespace {

namespace fs = std::filesystem;

struct Move {
  std::string kind;  // RAPID, FEED or ARC
  std::vector<double> values;
};

std::string Describe(const Move& move) {
  std::ostringstream text;
  text << move.kind;
  for (double v : move.values) text << ' ' << v;
  return text.str();
}

std::vector<Move> ReadTrace(const std::string& text) {
  std::vector<Move> moves;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    Move move;
    if (!(words >> move.kind) || move.kind[0] == '#') continue;
    for (double v; words >> v;) move.values.push_back(v);
    moves.push_back(move);
  }
  return moves;
}

// The numbers after "/" of a CL statement, separated by commas.
std::vector<double> StatementValues(const std::string& line) {
  std::vector<double> values;
  std::istringstream items(line.substr(line.find('/') + 1));
  for (std::string item; std::getline(items, item, ',');) values.push_back(std::strtod(item.c_str(), nullptr));
  return values;
}

// The moves of the CL text: a GOTO after RAPID is a rapid, after CIRCLE an
// arc about the circle's centre, else a feed.
std::vector<Move> ClMoves(const std::string& cl) {
  std::vector<Move> moves;
  std::istringstream lines(cl);
  bool rapid = false;
  std::vector<double> centre;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) words >> word;
    if (word == "RAPID") {
      rapid = true;
    } else if (word == "CIRCLE") {
      centre = StatementValues(line);
      centre.resize(3);
    } else if (word == "GOTO") {
      std::vector<double> end = StatementValues(line);
      end.resize(3);
      Move move{centre.empty() ? (rapid ? "RAPID" : "FEED") : "ARC", end};
      move.values.insert(move.values.end(), centre.begin(), centre.end());
      moves.push_back(move);
      rapid = false;
      centre.clear();
    }
  }
  return moves;
}

bool SameMove(const Move& a, const Move& b) {
  if (a.kind != b.kind || a.values.size() != b.values.size()) return false;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    if (std::fabs(a.values[i] - b.values[i]) > 1e-3) return false;
  }
  return true;
}

class ShopTraceTest : public ScratchDirTest {
 protected:
  struct Converted {
    std::string cl;
    std::string log;
    int status = 0;
  };

  // The case's program on kolbrane_run's road, in the scratch directory.
  Converted Convert(const fs::path& folder) {
    // A case without a job must not find the job of the case before it.
    for (const char* name : {"program.nc", "job.job"}) {
      fs::remove(PathOf(name));
      if (fs::exists(folder / name)) fs::copy_file(folder / name, PathOf(name));
    }
    fs::copy_file(ISO_QVN, PathOf(kStandardControllerFile), fs::copy_options::overwrite_existing);
    const fs::path previous = fs::current_path();
    fs::current_path(dir_.Path());
    GcodeJob job;
    const bool jobRead = fs::exists("job.job") ? job.Read("job.job") == 1 : job.ScanProgramTools("program.nc") == 1;
    EXPECT_TRUE(jobRead) << job.FileError();
    ConfirmJobUnchanged(job);
    GcodeEmulator emulator;
    emulator.SetJob(&job);
    EXPECT_NE(emulator.LoadController(job.controllerFile), -1);
    EXPECT_EQ(emulator.ConvertFile("program.nc", "program.cl"), 1);
    fs::current_path(previous);
    return {ReadFile(PathOf("program.cl")), ReadFile(PathOf("PL.log")), emulator.ProblemCount() > 0 ? 1 : 0};
  }
};

TEST_F(ShopTraceTest, EachProgramMakesTheMovesOfItsTrace) {
  int cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("data/shop-traces")) {
    if (!entry.is_directory()) continue;
    ++cases;
    const fs::path folder = entry.path();
    SCOPED_TRACE(folder.filename().string());
    const Converted converted = Convert(folder);
    const std::vector<Move> expected = ReadTrace(ReadFile((folder / "trace.txt").string()));
    const std::vector<Move> made = ClMoves(converted.cl);
    for (std::size_t i = 0; i < std::max(expected.size(), made.size()); ++i) {
      const std::string want = i < expected.size() ? Describe(expected[i]) : "(none)";
      const std::string got = i < made.size() ? Describe(made[i]) : "(none)";
      EXPECT_TRUE(i < expected.size() && i < made.size() && SameMove(expected[i], made[i]))
          << "move " << i + 1 << ": expected " << want << ", made " << got;
    }
    EXPECT_EQ(LogBody(converted.log), ReadFile((folder / "pl.log").string()));
    EXPECT_EQ(converted.status, std::stoi(ReadFile((folder / "status").string())));
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
