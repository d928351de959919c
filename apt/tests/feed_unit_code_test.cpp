#include "apt/feed_unit_code.h"

#include <gtest/gtest.h>

namespace {

TEST(FeedUnitCode, WholeWordsAsWritten) {
  const struct {
    const char* word;
    int code;
  } cases[] = {{"IPR", 2}, {"IPM", 3}, {"MMPR", 4}, {"MMPM", 5}, {"ipm", 1}, {"IPMX", 1}, {"IP", 1}, {"", 1}};
  for (const auto& c : cases) EXPECT_EQ(FeedUnitCode(c.word), c.code) << c.word;
}

}  // namespace
