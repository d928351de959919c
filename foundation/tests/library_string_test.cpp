/*
 * Pins down how String treats null, empty and very long texts. A String may hold no text at all,
 * which is not the same as an empty one: CharAt then gives null and equality fails, even against
 * itself. Copying, assigning, trimming, cutting and joining turn such a null into an empty text.
 * Length stops at 65535, although the text itself may be longer.
 */
#include "foundation/library_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The characters of a string, "<null>" for a null text.
std::string TextOf(const String& s) {
  const char* text = s.CharAt(0);
  return text ? text : "<null>";
}

}  // namespace

TEST(LibraryString, NullTextNeverComparesEqual) {
  String none;
  String empty("");
  // Construction from a null pointer keeps the null, unlike the assignment in the next test.
  String fromNull(static_cast<const char*>(nullptr));
  EXPECT_EQ(none.Length(), 0);
  EXPECT_EQ(TextOf(fromNull), "<null>");
  EXPECT_FALSE(none == "");
  EXPECT_TRUE(none != "");
  EXPECT_FALSE(none == none);
  EXPECT_FALSE(empty == none);
  EXPECT_TRUE(empty != none);
  EXPECT_FALSE(empty == static_cast<const char*>(nullptr));
  EXPECT_TRUE(empty == "");
  EXPECT_TRUE(String("abc") == String("abc"));
  EXPECT_TRUE(String("abc") != "abC");
}

TEST(LibraryString, CopiesAndAssignmentsTurnNullIntoEmpty) {
  String none;
  String copy(none);
  EXPECT_TRUE(copy == "");

  String assignedNull;
  assignedNull = static_cast<const char*>(nullptr);
  EXPECT_TRUE(assignedNull == "");

  String assignedString;
  assignedString = none;
  EXPECT_TRUE(assignedString == "");

  // An integer argument gives an empty text rather than a null one, and so does a negative number.
  String room(10);
  EXPECT_TRUE(room == "");
  EXPECT_EQ(room.Length(), 0);
  EXPECT_TRUE(String(-3) == "");
}

TEST(LibraryString, AssignmentReadsTheSourceFirst) {
  String s("abcdef");
  s = s;
  EXPECT_EQ(TextOf(s), "abcdef");
  // The source points into the string's own buffer, so it has to be read before that buffer is
  // overwritten or freed.
  s = s.CharAt(2);
  EXPECT_EQ(TextOf(s), "cdef");
}

TEST(LibraryString, CharAtStopsAfterTheTerminator) {
  String s("abc");
  ASSERT_NE(s.CharAt(1), nullptr);
  EXPECT_EQ(*s.CharAt(1), 'b');
  // Index 3 is the terminator of abc and still a valid position; index 4 lies past it and gives
  // null.
  ASSERT_NE(s.CharAt(3), nullptr);
  EXPECT_EQ(*s.CharAt(3), '\0');
  EXPECT_EQ(s.CharAt(4), nullptr);
  EXPECT_EQ(String().CharAt(0), nullptr);
}

TEST(LibraryString, Mid) {
  // A count of 0, or one reaching past the end, takes the rest of the text. A start equal to the
  // length gives an empty text, while a start beyond it or a negative count gives back the whole
  // text.
  struct Case {
    const char* text;
    std::uint16_t start;
    std::int16_t count;
    const char* expected;
  } cases[] = {
      {"abcdef", 2, 3, "cde"}, {"abcdef", 2, 0, "cdef"},   {"abcdef", 2, 10, "cdef"},
      {"abcdef", 6, 1, ""},    {"abcdef", 7, 1, "abcdef"}, {"abcdef", 0, -5, "abcdef"},
      {"", 0, 1, ""},          {nullptr, 3, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf(String(c.text).Mid(c.start, c.count)), c.expected)
        << (c.text ? c.text : "<null>") << " " << c.start << " " << c.count;
  }
}

TEST(LibraryString, TrimRemovesOnlyBlanks) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"  a b  ", "a b"}, {"\tx ", "\tx"}, {"   ", ""}, {"ab", "ab"}, {" a", "a"}, {"a ", "a"}, {nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(String(c.text).Trim()), c.expected) << (c.text ? c.text : "<null>");
}

TEST(LibraryString, Concatenation) {
  EXPECT_EQ(TextOf(String("ab") + String("cd")), "abcd");
  EXPECT_EQ(TextOf(String() + String("cd")), "cd");
  EXPECT_EQ(TextOf(String() + String()), "");
}

TEST(LibraryString, TextsBeyondSixteenBitsStayWhole) {
  std::string half(40000, 'x');
  // The parts have 40000 and 40004 characters, together 80004, so the true size is measured
  // through std::string and not through Length.
  String joined = String(half.c_str()) + String((half + "tail").c_str());
  EXPECT_EQ(joined.Length(), 65535);
  EXPECT_EQ(TextOf(joined).size(), 80004u);
  // This match starts at index 79999, beyond what a sixteen-bit index can reach.
  EXPECT_TRUE(joined.Contains("xtail"));
  EXPECT_EQ(TextOf(joined.Trim()).size(), 80004u);
  EXPECT_EQ(TextOf(joined.Mid(65000, 0)).size(), 15004u);
}

TEST(LibraryString, Contains) {
  EXPECT_TRUE(String("Milling machine").Contains("Milling"));
  EXPECT_TRUE(String("Rotary Table").Contains("Table"));
  EXPECT_FALSE(String("Rotary Table").Contains("table"));
  // A null text contains nothing, not even the empty text, and a null search text is never found.
  EXPECT_FALSE(String().Contains(""));
  EXPECT_FALSE(String("abc").Contains(nullptr));
}
