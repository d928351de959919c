/*
 * Checks how start-up arguments split into a file name and two switches, and how a later start
 * rewrites them for a copy that is already running. Both tests are tables of input and expected
 * output. The second also feeds the rewritten line back through the parser, so the two functions
 * must agree on the file name.
 */
#include "app/command_line.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
  std::vector<std::string> arguments;
  std::string fileName;
  bool run;
  bool noBars;
};

TEST(CommandLineTest, SwitchesAreWholeArgumentsAndTheFileComesBeforeThem) {
  // Words before the first switch are joined with a space and trimmed; a file name after a switch
  // is dropped. Switches match by exact case and whole word, so "-run" and "-NOBARSX" stay part of
  // the name.
  const CommandLineCase cases[] = {
      {{}, "", false, false},
      {{"part.apt"}, "part.apt", false, false},
      {{"part.apt", "-RUN"}, "part.apt", true, false},
      {{" part.apt ", "-RUN"}, "part.apt", true, false},
      {{"-RUN", "-NOBARS"}, "", true, true},
      {{"-NOBARS", "part.apt", "-RUN"}, "", true, true},
      {{"my", "part.apt", "-NOBARS"}, "my part.apt", false, true},
      {{"part-RUNNER.apt"}, "part-RUNNER.apt", false, false},
      {{"part.apt", "-run"}, "part.apt -run", false, false},
      {{"-NOBARSX"}, "-NOBARSX", false, false},
  };
  for (const CommandLineCase& c : cases) {
    const CommandLineSwitches switches = ParseCommandLineSwitches(c.arguments);
    EXPECT_EQ(switches.fileName, c.fileName) << testing::PrintToString(c.arguments);
    EXPECT_EQ(switches.runRequest, c.run) << testing::PrintToString(c.arguments);
    EXPECT_EQ(switches.noBars, c.noBars) << testing::PrintToString(c.arguments);
  }
}

// The running copy has a folder of its own: a relative name is handed over
// made absolute from the folder of the start that named it.
TEST(CommandLineTest, ALaterStartHandsOverItsFileByItsWholePath) {
  // The joined name is resolved against the given folder, with "." and ".." folded away:
  // "../other/part.apt" from /home/user/jobs becomes /home/user/other/part.apt. Switches pass
  // through unchanged, and a line without a file gains none.
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{}, {}},
      {{"part.apt"}, {"/home/user/jobs/part.apt"}},
      {{"my", "part.apt", "-NOBARS"}, {"/home/user/jobs/my part.apt", "-NOBARS"}},
      {{"../other/part.apt", "-RUN"}, {"/home/user/other/part.apt", "-RUN"}},
      {{"./part.apt"}, {"/home/user/jobs/part.apt"}},
      {{"/tmp/part.apt"}, {"/tmp/part.apt"}},
      {{"-NOBARS"}, {"-NOBARS"}},
  };
  for (const auto& [arguments, handed] : cases) {
    const std::vector<std::string> line = CommandLineForRunningCopy(arguments, "/home/user/jobs");
    EXPECT_EQ(line, handed) << testing::PrintToString(arguments);
    // The running copy reads the same file out of it.
    EXPECT_EQ(ParseCommandLineSwitches(line).fileName, handed.empty() || handed[0][0] == '-' ? "" : handed[0]);
  }
}

}  // namespace
