#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <set>

TEST(StringTable, LoadsTextById) {
  char buffer[256];
  LoadStringToBuffer(buffer, sizeof buffer, IDS_EXTENSION_NOT_SUPPORTED);
  EXPECT_STREQ(buffer, "Files with extension '%1' are not supported for this function.");
  EXPECT_EQ(IDS_EXTENSION_NOT_SUPPORTED, 33555u);
}

TEST(StringTable, UnknownIdGivesEmptyText) {
  char buffer[8] = "junk";
  LoadStringToBuffer(buffer, sizeof buffer, 1);
  EXPECT_STREQ(buffer, "");
}

TEST(StringTable, CutsAtTheBufferSize) {
  char buffer[10];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  LoadStringToBuffer(buffer, 6, IDS_EXTENSION_NOT_SUPPORTED);
  EXPECT_STREQ(buffer, "Files");
  EXPECT_EQ(buffer[6], 'x');
}

TEST(StringTable, IdsAreUnique) {
  std::set<unsigned> ids;
#define KOLBRANE_STRING(name, id, text) EXPECT_TRUE(ids.insert(id).second) << #name;
#include "resources/strings/all.def"
#undef KOLBRANE_STRING
}
