/*
 * Checks who frees the strings of a StringList: its own RemoveAll and destructor do, the base
 * class's RemoveAll does not.
 */
#include "foundation/string_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes only first letters and casts unchecked, so the items must be non-empty Strings.
std::string Joined(const LinkedList& list) {
  std::string joined;
  for (const ListNode* node = list.head; node; node = node->next) joined += static_cast<String*>(node->item)->CharAt(0);
  return joined;
}

}  // namespace

// Under the leak checker these also prove that the list frees its strings.
TEST(StringList, OwnsItsStrings) {
  StringList list;
  list.AddTail(new ListNode(new String("b")));
  list.InsertBefore(list.head, new String("a"));
  list.InsertAfter(list.tail, new String("d"));
  // head->next is "b" by now, so "c" lands before "d".
  list.InsertAfter(list.head->next, new String("c"));
  EXPECT_EQ(Joined(list), "abcd");
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  list.AddTail(new ListNode(new String("kept until the list goes")));
}

TEST(StringList, PlainRemoveAllLeavesStringsToTheirOwner) {
  String owned("x");
  StringList list;
  list.AddTail(new ListNode(&owned));
  // The qualified call bypasses StringList's version, which would delete a stack object.
  list.LinkedList::RemoveAll();
  EXPECT_TRUE(owned == "x");
  EXPECT_EQ(list.head, nullptr);
}
