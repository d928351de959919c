#include "apt/field_number.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldNumberOrZero, LeadingFiniteDecimalOrZero) {
  const struct {
    const char* text;
    float value;
  } cases[] = {{"1.5", 1.5f}, {"-.25", -0.25f}, {"+2", 2.0f}, {"3e2", 300.0f}, {"0.5IPM", 0.5f},
               {"IPM", 0.0f}, {"", 0.0f},      {"nan", 0.0f}, {"inf", 0.0f},   {"1e99", 0.0f},
               {"0x10", 0.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(FieldNumberOrZero(c.text), c.value) << c.text;
}

}  // namespace
