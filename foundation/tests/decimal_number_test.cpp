/*
 * Pins down with tables of texts what the number readers accept, which value they leave and which
 * fault they name. ReadLeadingDecimal takes a number from the start and ignores what follows,
 * while the field readers allow only blanks around it. In the tables the value starts at 99, which
 * no case expects, so a reader that left it untouched would be caught.
 */
#include "foundation/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// An exponent counts only with digits after it: "7e" gives 7 and a length of 1. "1e-400" is too
// small for a double, yet is accepted as 0 with all 6 characters read, whereas "1e999" is too
// large and refused. "0x10" is read as the 0 before the x.
TEST(DecimalNumber, AcceptsOnlyFiniteDecimals) {
  struct Case {
    const char* text;
    bool accepted;
    double value;
    int length;  // of the number read
  } cases[] = {
      {"-10.5", true, -10.5, 5}, {"+2.5", true, 2.5, 4},  {".5", true, 0.5, 2},     {"5.", true, 5.0, 2},
      {"1e3", true, 1000.0, 3},  {"2E-2", true, 0.02, 4}, {"12abc", true, 12.0, 2}, {"7e", true, 7.0, 1},
      {"3e+x", true, 3.0, 1},    {"1e-400", true, 0.0, 6}, {"", false, 0.0, 0},      {".", false, 0.0, 0},
      {"-", false, 0.0, 0},      {"+-1", false, 0.0, 0},   {"abc", false, 0.0, 0},   {"nan", false, 0.0, 0},
      {"inf", false, 0.0, 0},    {"-infinity", false, 0.0, 0}, {"1e999", false, 0.0, 0}, {"0x10", true, 0.0, 1},
      {"e5", false, 0.0, 0},     {"1.5-2", true, 1.5, 3},
  };
  for (const Case& c : cases) {
    double value = 99.0;
    const char* end = nullptr;
    EXPECT_EQ(ReadLeadingDecimal(c.text, value, &end), c.accepted) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    // After a refusal end must point at the start of the text, hence the length of 0.
    EXPECT_EQ(end - c.text, c.length) << c.text;
  }
  // A null text is refused like an empty one and also sets the value to 0.
  double value = 99.0;
  EXPECT_FALSE(ReadLeadingDecimal(nullptr, value));
  EXPECT_EQ(value, 0.0);
}

TEST(DecimalNumber, FitsFloatOnlyWithinTheRangeOfAFloat) {
  // Being too small is no obstacle: -1e-300 passes although a float would hold it as zero. The
  // largest float is about 3.403e38, so 3.4e38 fits and 3.5e38 does not.
  for (double value : {0.0, -1e-300, 3.4e38, -3.4e38}) EXPECT_TRUE(FitsFloat(value)) << value;
  for (double value : {3.5e38, -1e39, HUGE_VAL, std::nan("")}) EXPECT_FALSE(FitsFloat(value)) << value;
}

TEST(DecimalNumber, AFieldIsOneNumberWithinItsBound) {
  // Both ends belong to the bound: 1e6 passes and 1000001 does not.
  constexpr QuantityBound kMillion{-1e6, 1e6};
  struct Case {
    const char* field;
    NumberFault fault;
    double value;
  } cases[] = {
      {"12.5", NumberFault::None, 12.5},          {"  -3 ", NumberFault::None, -3.0},
      {"1e6", NumberFault::None, 1e6},            {"-0", NumberFault::None, 0.0},
      {"", NumberFault::Empty, 0.0},              {"   ", NumberFault::Empty, 0.0},
      {"abc", NumberFault::NotANumber, 0.0},      {"nan", NumberFault::NotANumber, 0.0},
      {"inf", NumberFault::NotANumber, 0.0},      {"0x10", NumberFault::TrailingText, 0.0},
      {"30abc", NumberFault::TrailingText, 0.0},  {"3.0.5", NumberFault::TrailingText, 0.0},
      {"1,5", NumberFault::TrailingText, 0.0},    {"1000001", NumberFault::OutOfRange, 0.0},
      {"1e308", NumberFault::OutOfRange, 0.0},    {"1e999", NumberFault::OutOfRange, 0.0},
      {"-3e38", NumberFault::OutOfRange, 0.0},
  };
  // A value that was read but then refused is not handed out: "30abc" leaves 0, not 30.
  for (const Case& c : cases) {
    double value = 99.0;
    EXPECT_EQ(ReadDecimalField(c.field, kMillion, value), c.fault) << c.field;
    EXPECT_DOUBLE_EQ(value, c.value) << c.field;
  }
  // Four hundred nines come to about 1e400, beyond even a double, and must count as out of range
  // and not as text that is no number.
  std::string digits(400, '9');
  double value = 0.0;
  EXPECT_EQ(ReadDecimalField(digits.c_str(), kAnyFloat, value), NumberFault::OutOfRange);
  EXPECT_EQ(ReadDecimalField(nullptr, kAnyFloat, value), NumberFault::Empty);
  EXPECT_STREQ(NumberFaultText(NumberFault::TrailingText), "text after the number");
}

TEST(DecimalNumber, AnIntegerFieldIsOneWholeNumberWithinItsBound) {
  // The ends are allowed here as well, as "+2" shows. Only a plain whole number will do: in "4.5"
  // and "4e0" the 4 is read and the rest is trailing text, even though 4e0 equals 4.
  constexpr QuantityBound kAxes{2, 6};
  struct Case {
    const char* field;
    NumberFault fault;
    long long value;
  } cases[] = {
      {" 5 ", NumberFault::None, 5},           {"+2", NumberFault::None, 2},
      {"", NumberFault::Empty, 0},             {"x", NumberFault::NotANumber, 0},
      {"nan", NumberFault::NotANumber, 0},     {"4.5", NumberFault::TrailingText, 0},
      {"4e0", NumberFault::TrailingText, 0},   {"4abc", NumberFault::TrailingText, 0},
      {"7", NumberFault::OutOfRange, 0},       {"-3", NumberFault::OutOfRange, 0},
      {"1e999", NumberFault::OutOfRange, 0},
  };
  for (const Case& c : cases) {
    long long value = 99;
    EXPECT_EQ(ReadIntegerField(c.field, kAxes, value), c.fault) << c.field;
    EXPECT_EQ(value, c.value) << c.field;
  }
  long long value = 0;
  // So many digits overflow a long long too, and the fault must still be the range.
  EXPECT_EQ(ReadIntegerField(std::string(400, '9').c_str(), kAxes, value), NumberFault::OutOfRange);
}
