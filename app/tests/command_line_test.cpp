#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
  std::vector<std::string> arguments;
  std::string fileName;
  bool run;
  bool noBars;
};

TEST(CommandLineTest, SwitchesAreWholeArgumentsAndTheFileComesBeforeThem) {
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

}  // namespace
