#include "foundation/decimal_number.h"

#include <gtest/gtest.h>

TEST(DecimalNumber, AcceptsOnlyFiniteDecimals) {
  struct Case {
    const char* text;
    bool accepted;
    double value;
  } cases[] = {
      {"-10.5", true, -10.5}, {"+2.5", true, 2.5},  {".5", true, 0.5},    {"5.", true, 5.0},
      {"1e3", true, 1000.0},  {"2E-2", true, 0.02}, {"12abc", true, 12.0}, {"7e", true, 7.0},
      {"3e+x", true, 3.0},    {"1e-400", true, 0.0}, {"", false, 0.0},      {".", false, 0.0},
      {"-", false, 0.0},      {"+-1", false, 0.0},   {"abc", false, 0.0},   {"nan", false, 0.0},
      {"inf", false, 0.0},    {"-infinity", false, 0.0}, {"1e999", false, 0.0}, {"0x10", true, 0.0},
      {"e5", false, 0.0},
  };
  for (const Case& c : cases) {
    double value = 99.0;
    EXPECT_EQ(ReadLeadingDecimal(c.text, value), c.accepted) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
  double value = 99.0;
  EXPECT_FALSE(ReadLeadingDecimal(nullptr, value));
  EXPECT_EQ(value, 0.0);
}
