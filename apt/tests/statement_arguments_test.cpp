/*
 * Splits APT statements and checks the arguments found after the keyword. SplitStatement fills the
 * shared reader's fields and sets keywordIndex, and StatementArguments is built from that index
 * and a count alone, so each split must come before the view that goes with it.
 */
#include "apt/statement_arguments.h"

#include <gtest/gtest.h>

#include "apt/reader_state.h"
#include "apt/statement_fields.h"

namespace {

TEST(StatementArguments, MissingTextsAreEmptyAndNonNumbersZero) {
  AptReaderState& r = aptReader;
  int keywordIndex = 0;
  const int count = SplitStatement("7 CYCLE/1.5,-.25,+2,3e2,0.5IPM,IPM,nan,inf,1e99,0x10 ! 9", r.fields, keywordIndex);
  const StatementArguments args(keywordIndex, count - keywordIndex - 1);
  ASSERT_EQ(args.Count(), 10);
  // A number followed by text is none.
  const float numbers[] = {1.5f, -0.25f, 2.0f, 300.0f, 0, 0, 0, 0, 0, 0};
  // Arguments count from 1, hence numbers[n - 1]; the 0 expected for IPM is the same as for a
  // damaged number.
  for (int n = 1; n <= 10; ++n) EXPECT_FLOAT_EQ(args.Number(n), numbers[n - 1]) << args.Text(n);
  EXPECT_TRUE(args.Is(6, "IPM"));
  EXPECT_STREQ(args.Text(0), "");
  EXPECT_STREQ(args.Text(11), "");  // the comment is no argument
  EXPECT_FLOAT_EQ(args.Number(12), 0);
  EXPECT_TRUE(args.HoldsDamagedNumber());  // 0.5IPM, nan, inf, 1e99 and 0x10 are no words to pass over
  // One damage each: a unit stuck to its number, an empty argument, a second decimal point.
  for (const char* damaged : {"CYCLE/DRILL,0.5IPM,IPM,2", "CYCLE/DRILL,0.5,IPM,,2", "CYCLE/DRILL,3.0.5,IPM,2"}) {
    const int count = SplitStatement(damaged, r.fields, keywordIndex);
    EXPECT_TRUE(StatementArguments(keywordIndex, count - keywordIndex - 1).HoldsDamagedNumber()) << damaged;
  }
  const int sound = SplitStatement("CYCLE/DRILL,0.5,IPM,2,-.5", r.fields, keywordIndex);
  EXPECT_FALSE(StatementArguments(keywordIndex, sound - keywordIndex - 1).HoldsDamagedNumber());
  // The reader is global, so it is reset to keep these fields out of later tests.
  r = AptReaderState{};
}

}  // namespace
