#include "app/open_file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenFileFilterTest, ExtensionListsBecomePatternLists) {
  const std::pair<const char*, const char*> cases[] = {
      {"apt,cl,acl", "*.apt;*.cl;*.acl"},
      {"apt, cl", "*.apt;;*.cl"},  // a comma and a blank: an empty pattern between
      {",nc", "*.nc"},             // a leading separator is dropped
      {"t-a_p", "*.tap"},          // other characters are dropped
      {"", "*."},
      {"-", "*."},
  };
  for (const auto& [list, mask] : cases) EXPECT_EQ(ExtensionsToMask(list), mask) << list;
}

TEST(OpenFileFilterTest, EveryCodeIsReplaced) {
  EXPECT_EQ(ReplaceAllCodes("(&a) | &a |", "&a", "*.x"), "(*.x) | *.x |");
  EXPECT_EQ(ReplaceAllCodes("none", "&a", "*.x"), "none");
}

}  // namespace
