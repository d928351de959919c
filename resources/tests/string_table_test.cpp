/*
 * Checks the string table through LoadStringToBuffer: known ids give their exact text, an unknown
 * id an empty one, and a short buffer a cut one. The last test includes the table's rows once more
 * under its own row macro, so that an id used twice is caught by name.
 */
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <set>

TEST(StringTable, LoadsTextById) {
  struct Case {
    unsigned id;
    const char* text;
  } cases[] = {
      {33555, "Files with extension '%1' are not supported for this function."},
      {33622, "%s (image file:  %s)"},
      {33632, "Graphics View: Iso[4]"},
      {33566, "Please use 'wip' extension in creating WIP file.\nWIP creation cancelled."},
      {46801, "The graphics mode has been changed.\n Please exit and restart Kolbrane to activate the new "
              "graphics mode."},
      {33511, "No space left on device"},
      {33765, "Linear"},
  };
  for (const Case& c : cases) {
    char buffer[256];
    LoadStringToBuffer(buffer, sizeof buffer, c.id);
    EXPECT_STREQ(buffer, c.text) << c.id;
  }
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
  // Size 6 leaves room for five characters and the terminating zero, so "Files with extension" is
  // cut to "Files". buffer[6] is the first byte beyond that size and must keep its 'x'.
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
