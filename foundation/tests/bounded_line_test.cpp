/*
 * Checks ReadBoundedLine with a bound of five characters, passing each text through its stream
 * form and its file form and expecting the same steps from both. ReadAll records the result and
 * the line of each call, and the test compares that record with the expected one.
 */
#include "foundation/bounded_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Step {
  LineRead read;
  std::string line;
};

// Reads the text through a stream and through a file, at most five
// characters a line, until the end or a line too long.
std::vector<Step> ReadAll(const std::string& text, bool fromFile) {
  std::istringstream in(text);
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  // Writing left the position at the end of the text, where the first read would find nothing.
  std::rewind(file);
  std::vector<Step> steps;
  std::string line;
  for (;;) {
    const LineRead read = fromFile ? ReadBoundedLine(file, line, 5) : ReadBoundedLine(in, line, 5);
    // The step that ends the loop is recorded too, so each expected list closes with kEnd or
    // kTooLong.
    steps.push_back({read, line});
    if (read != LineRead::kLine) break;
  }
  std::fclose(file);
  return steps;
}

// A carriage return just before a line end or the end of the text is dropped and not counted, so
// "cdefg\r\n" fits. Elsewhere it is a character like others, so "abcde\rx" is too long and yields
// its first five.
TEST(BoundedLine, LinesUpToTheBoundAndTheFirstOneBeyondIt) {
  constexpr LineRead kLine = LineRead::kLine, kEnd = LineRead::kEnd, kTooLong = LineRead::kTooLong;
  const struct {
    std::string text;
    std::vector<Step> steps;
  } cases[] = {
      {"", {{kEnd, ""}}},
      {"ab\n\ncdefg\r\nh", {{kLine, "ab"}, {kLine, ""}, {kLine, "cdefg"}, {kLine, "h"}, {kEnd, ""}}},
      {"abcde\r", {{kLine, "abcde"}, {kEnd, ""}}},
      {"a\rb\n", {{kLine, "a\rb"}, {kEnd, ""}}},
      {"abcdef\nnext\n", {{kTooLong, "abcde"}}},
      {"abcde\rx\n", {{kTooLong, "abcde"}}},
      {std::string(100000, 'x'), {{kTooLong, "xxxxx"}}},
      {"\xff\x80\n", {{kLine, "\xff\x80"}, {kEnd, ""}}},
  };
  for (const auto& c : cases)
    for (bool fromFile : {false, true}) {
      const std::vector<Step> steps = ReadAll(c.text, fromFile);
      // Stops the test on a mismatch, because the loop below uses one index for both lists.
      ASSERT_EQ(steps.size(), c.steps.size()) << c.text.substr(0, 20) << fromFile;
      for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].read, c.steps[i].read) << c.text.substr(0, 20) << fromFile << i;
        EXPECT_EQ(steps[i].line, c.steps[i].line) << c.text.substr(0, 20) << fromFile << i;
      }
    }
}

}  // namespace
