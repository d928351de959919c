/*
 * Exercises a doubly linked list and its current pointer. The list takes over nodes made with new,
 * while the items they point to stay with the caller. After a change the tests compare the letters
 * read from both ends, the count and the outer links, and then check where current went. Adding a
 * node makes it current, whereas inserting between two nodes leaves current alone.
 */
#include "foundation/linked_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A list of nodes whose items are single letters, with the order read both
// ways so that a broken prev link shows.
class LinkedListTest : public ::testing::Test {
 protected:
  // Works for 'a' to 'z' only, as the letter is turned straight into an index.
  ListNode* Node(char letter) { return new ListNode(&letters_[letter - 'a']); }

  ListNode* AddTail(char letter) {
    ListNode* node = Node(letter);
    list_.AddTail(node);
    return node;
  }

  std::string Forward() const {
    std::string order;
    for (const ListNode* node = list_.head; node; node = node->next) order += *static_cast<char*>(node->item);
    return order;
  }

  std::string Backward() const {
    std::string order;
    // Putting each letter in front undoes the backward walk, so both directions can be compared
    // with one expected string.
    for (const ListNode* node = list_.tail; node; node = node->prev) order.insert(order.begin(), *static_cast<char*>(node->item));
    return order;
  }

  void ExpectOrder(const std::string& expected) {
    EXPECT_EQ(Forward(), expected);
    EXPECT_EQ(Backward(), expected);
    EXPECT_EQ(list_.GetCount(), static_cast<int>(expected.size()));
    if (list_.head) {
      EXPECT_EQ(list_.head->prev, nullptr);
      EXPECT_EQ(list_.tail->next, nullptr);
    }
    // Head and tail must be null together; a list with only one of them would be half emptied.
    EXPECT_EQ(list_.head == nullptr, list_.tail == nullptr);
  }

  // Declared before list_ and therefore destroyed after it, so the items stay valid as long as the
  // list exists.
  char letters_[26] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
                       'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z'};
  LinkedList list_;
};

}  // namespace

TEST_F(LinkedListTest, AddMakesTheNodeCurrent) {
  ExpectOrder("");
  AddTail('a');
  AddTail('b');
  ListNode* c = AddTail('c');
  ExpectOrder("abc");
  EXPECT_EQ(list_.current, c);
  ListNode* z = Node('z');
  list_.AddHead(z);
  ExpectOrder("zabc");
  EXPECT_EQ(list_.current, z);
}

TEST_F(LinkedListTest, InsertingAtAnEndMovesCurrentInsideKeepsIt) {
  ListNode* a = AddTail('a');
  ListNode* b = AddTail('b');
  list_.current = a;

  // Neither new node becomes an end of the list, so current stays on a.
  list_.InsertBefore(b, Node('x'));
  list_.InsertAfter(a, Node('y'));
  ExpectOrder("ayxb");
  EXPECT_EQ(list_.current, a);

  ListNode* head = Node('h');
  // Inserting before the first node replaces the head and, as AddHead does, makes the new node
  // current.
  list_.InsertBefore(a, head);
  EXPECT_EQ(list_.head, head);
  EXPECT_EQ(list_.current, head);

  ListNode* tail = Node('t');
  list_.InsertAfter(b, tail);
  EXPECT_EQ(list_.tail, tail);
  EXPECT_EQ(list_.current, tail);

  // A null position means the outer end: InsertBefore then puts the node at the head and
  // InsertAfter at the tail.
  list_.InsertBefore(nullptr, Node('p'));
  list_.InsertAfter(nullptr, Node('q'));
  ExpectOrder("phayxbtq");
}

TEST_F(LinkedListTest, RemovingHeadAndTail) {
  // Removing from an empty list must do nothing.
  list_.RemoveHead();
  list_.RemoveTail();
  ExpectOrder("");
  EXPECT_EQ(list_.current, nullptr);

  AddTail('a');
  ListNode* b = AddTail('b');
  AddTail('c');
  AddTail('d');
  // The adds left current on d, so finding it on b shows that RemoveHead moves it to the new head.
  list_.RemoveHead();
  ExpectOrder("bcd");
  EXPECT_EQ(list_.current, b);
  list_.current = list_.tail;
  // Current stands on the node being removed and ends up on the head b, not on the new tail c.
  list_.RemoveTail();
  ExpectOrder("bc");
  EXPECT_EQ(list_.current, b);

  list_.RemoveTail();
  list_.RemoveHead();
  ExpectOrder("");
  EXPECT_EQ(list_.current, nullptr);
}

TEST_F(LinkedListTest, RemoveNode) {
  // A single node is head and tail at once, so both ends have to be cleared.
  ListNode* only = AddTail('a');
  list_.RemoveNode(only);
  ExpectOrder("");
  EXPECT_EQ(list_.current, nullptr);

  ListNode* a = AddTail('a');
  ListNode* b = AddTail('b');
  ListNode* c = AddTail('c');
  ListNode* d = AddTail('d');
  // Removing another node must not disturb current.
  list_.current = a;
  list_.RemoveNode(b);
  ExpectOrder("acd");
  EXPECT_EQ(list_.current, a);

  // When the current node itself goes, current moves on to the node after it, here d.
  list_.current = c;
  list_.RemoveNode(c);
  ExpectOrder("ad");
  EXPECT_EQ(list_.current, d);

  list_.RemoveNode(d);
  ExpectOrder("a");
  list_.RemoveNode(nullptr);
  ExpectOrder("a");
}

TEST_F(LinkedListTest, RemoveAllFreesNodesNotItems) {
  AddTail('a');
  AddTail('b');
  list_.RemoveAll();
  ExpectOrder("");
  EXPECT_EQ(list_.current, nullptr);
  EXPECT_EQ(letters_[0], 'a');
}

TEST_F(LinkedListTest, ResetForgetsNodesTakenOver) {
  ListNode* a = AddTail('a');
  ListNode* b = AddTail('b');
  LinkedList other;
  other.head = list_.head;
  other.tail = list_.tail;
  // Until here both lists refer to the same two nodes. Reset has to drop the links without freeing
  // the nodes, since other still reads them below.
  list_.Reset();
  ExpectOrder("");
  EXPECT_EQ(other.GetCount(), 2);
  EXPECT_EQ(other.head, a);
  EXPECT_EQ(other.tail, b);
}

namespace {

// AddTail on an empty list goes through the overridable AddHead.
class HeadCountingList : public LinkedList {
 public:
  void AddHead(ListNode* node) override {
    ++headAdds;
    LinkedList::AddHead(node);
  }
  int headAdds = 0;
};

}  // namespace

TEST(LinkedList, AddTailOnEmptyListUsesTheOverriddenAddHead) {
  HeadCountingList list;
  list.AddTail(new ListNode);
  list.AddTail(new ListNode);
  // Only the first call finds the list empty; the second links its node behind the existing tail
  // without AddHead.
  EXPECT_EQ(list.headAdds, 1);
  EXPECT_EQ(list.GetCount(), 2);
}
