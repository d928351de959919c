/*
 * Reads profile files into a curve list and checks the curves, the return code and the recorded
 * line number. Success gives 1 even when a file holds no curve. The paths are relative, so the
 * tests need a working directory that contains data/profiles.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/tests/support/geometry_expect.h"
#include "modeller/arc.h"
#include "modeller/curve_list.h"
#include "modeller/line.h"

namespace {

String Profile(const char* name) { return String(("data/profiles/" + std::string(name)).c_str()); }

}  // namespace

TEST(ProfileReader, ReadsLinesAndArcsInTheGivenUnit) {
  CurveList list(25);
  EXPECT_EQ(list.ProfileReader(Profile("comments-only.prf"), 0), 1);
  EXPECT_EQ(list.GetCount(), 0);

  ASSERT_EQ(list.ProfileReader(Profile("line-in-mm.prf"), 1), 1);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_NEAR(static_cast<Line*>(list.GetAt(0))->length, 1.0, 1e-6);
  // Emptied between files, so that the next count belongs to one file alone.
  list.DeleteAll();

  // CRLF ends; "clw" and "Clw" turn clockwise, any other word or none
  // counter-clockwise; lower-case "line" and other records are passed over.
  ASSERT_EQ(list.ProfileReader(Profile("arcs.prf"), 0), 1);
  ASSERT_EQ(list.GetCount(), 4);
  const double sweeps[3] = {270, 90, 90};
  for (int i = 0; i < 3; ++i) {
    // The kind is asserted before the cast, because SweepAngle may only be called on an Arc.
    ASSERT_EQ(list.GetAt(i)->GetKind(), Curve::kArc);
    EXPECT_NEAR(static_cast<Arc*>(list.GetAt(i))->SweepAngle(), sweeps[i], 1e-3) << i;
  }
  EXPECT_EQ(list.GetAt(3)->GetKind(), Curve::kLine);
  ExpectNear(list.GetAt(3)->GetEnd(), Vector3(0, 0, 0));
  list.DeleteAll();
}

TEST(ProfileReader, RefusesBadRecordsAndMissingFiles) {
  const struct {
    const char* file;
    std::int16_t result;
    int line;
  } cases[] = {
      {"line-short.prf", -2, 2},  {"arc-not-a-number.prf", -2, 2}, {"line-nan.prf", -2, 2},
      {"line-too-long.prf", -2, 2}, {"line-beyond-float.prf", -2, 2}, {"no-such-file.prf", -1, 0},
  };
  for (const auto& c : cases) {
    CurveList list(25);
    EXPECT_EQ(list.ProfileReader(Profile(c.file), 0), c.result) << c.file;
    EXPECT_EQ(list.GetCount(), 0) << c.file;
    EXPECT_EQ(list.lineNumber, c.line) << c.file;
  }
}
