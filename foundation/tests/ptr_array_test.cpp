/*
 * Exercises a growable array of untyped pointers with a built-in cursor. The array holds only the
 * pointers, and the items remain the caller's unless DeleteAll is given a function that destroys
 * them as their real type. GetFirst, GetNext and SetCursor share the one cursor, so two walks over
 * the same array cannot be nested. The tests fill arrays with letters so that contents can be
 * compared as words.
 */
#include "foundation/ptr_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Items are the letters of a fixed alphabet, so an array reads as a word.
char gLetters[] = "abcdefghijklmnopqrstuvwxyz";

void* Item(char letter) { return &gLetters[letter - 'a']; }

void Fill(PtrArray& array, const std::string& word) {
  for (char letter : word) array.Add(Item(letter));
}

std::string Word(const PtrArray& array) {
  std::string word;
  for (int i = 0; i < array.GetCount(); ++i) word += *static_cast<char*>(array.GetAt(i));
  return word;
}

std::string Iterated(PtrArray& array) {
  std::string word;
  // GetNext returns null at the end, so a stored null item would stop this walk early.
  for (void* item = array.GetFirst(); item; item = array.GetNext()) word += *static_cast<char*>(item);
  return word;
}

}  // namespace

TEST(PtrArray, GrowsByDoublingAndKeepsOrder) {
  PtrArray array;
  // Sized in advance, since a vector that grew would move its elements and leave stale addresses
  // in the array.
  std::vector<int> values(101);
  for (int& value : values) array.Add(&value);
  EXPECT_EQ(array.GetCapacity(), 200);
  ASSERT_EQ(array.GetCount(), 101);
  for (int i = 0; i < 101; ++i) EXPECT_EQ(array.GetAt(i), &values[i]);

  // A requested capacity of 0 becomes 1, as doubling 0 would never make room. Three items then
  // take it through 2 to 4.
  PtrArray tiny(0);
  EXPECT_EQ(tiny.GetCapacity(), 1);
  Fill(tiny, "abc");
  EXPECT_EQ(tiny.GetCapacity(), 4);
  EXPECT_EQ(Word(tiny), "abc");
}

TEST(PtrArray, GetAtOutsideTheItemsIsNull) {
  PtrArray array(4);
  Fill(array, "ab");
  EXPECT_EQ(array.GetAt(-1), nullptr);
  EXPECT_EQ(array.GetAt(2), nullptr);
  // Index 3 lies within the capacity of 4 but beyond the two items, so it counts as outside.
  EXPECT_EQ(array.GetAt(3), nullptr);
  // SetAt only replaces existing items; an index outside them is ignored and does not extend the
  // array.
  array.SetAt(Item('z'), 2);
  array.SetAt(Item('z'), -1);
  array.SetAt(Item('x'), 1);
  EXPECT_EQ(Word(array), "ax");
}

TEST(PtrArray, CursorIteration) {
  PtrArray array;
  EXPECT_EQ(array.GetFirst(), nullptr);
  Fill(array, "abc");
  EXPECT_EQ(Iterated(array), "abc");
  EXPECT_EQ(array.GetNext(), nullptr);
  EXPECT_EQ(array.GetNext(), nullptr);

  array.SetCursor(1);
  EXPECT_EQ(array.GetNext(), Item('b'));
  // Positions outside the items are refused, so the cursor stays where reading b left it, in front
  // of c.
  array.SetCursor(3);
  array.SetCursor(-1);
  EXPECT_EQ(array.GetNext(), Item('c'));

  array.GetFirst();
  array.RemoveAll();
  EXPECT_EQ(array.GetNext(), nullptr);
  EXPECT_EQ(array.GetLast(), nullptr);
}

TEST(PtrArray, InsertAt) {
  // An index past the end appends and a negative one inserts at the front.
  struct Case {
    int index;
    const char* expected;
  } cases[] = {{0, "xab"}, {1, "axb"}, {2, "abx"}, {5, "abx"}, {-1, "xab"}};
  for (const Case& c : cases) {
    // Two items fill this capacity, so each insertion also has to enlarge the array.
    PtrArray array(2);
    Fill(array, "ab");
    array.InsertAt(Item('x'), c.index);
    EXPECT_EQ(Word(array), c.expected) << c.index;
  }
}

TEST(PtrArray, FindAndRemoveTakeTheFirstOccurrence) {
  PtrArray array;
  // Starts with a value that is neither result, so the -1 must come from the failed search.
  int index = 7;
  EXPECT_FALSE(array.Find(Item('a'), index));
  EXPECT_EQ(index, -1);

  Fill(array, "abab");
  EXPECT_TRUE(array.Find(Item('b'), index));
  EXPECT_EQ(index, 1);
  array.Remove(Item('z'));
  EXPECT_EQ(Word(array), "abab");
  array.Remove(Item('a'));
  EXPECT_EQ(Word(array), "bab");
  EXPECT_EQ(array.GetLast(), Item('b'));
}

TEST(PtrArray, CopyTakesCountCursorAndRoom) {
  PtrArray source;
  std::vector<int> values(300);
  for (int& value : values) source.Add(&value);
  source.SetCursor(5);

  // Begins with three items and too little room for 300, so Copy has to drop the former and
  // enlarge the latter.
  PtrArray copy(100);
  Fill(copy, "abc");
  copy.Copy(source);
  ASSERT_EQ(copy.GetCount(), 300);
  EXPECT_GE(copy.GetCapacity(), 300);
  EXPECT_EQ(copy.GetAt(299), &values[299]);
  EXPECT_EQ(copy.GetNext(), &values[5]);
}

namespace {

class AddCountingArray : public PtrArray {
 public:
  void Add(void* item) override {
    ++adds;
    PtrArray::Add(item);
  }
  int adds = 0;
};

}  // namespace

TEST(PtrArray, AppendAddsEachItemThroughAdd) {
  PtrArray other;
  Fill(other, "cde");
  AddCountingArray array;
  Fill(array, "ab");
  // Fill has already gone through the overridden Add, so the counter restarts before Append.
  array.adds = 0;
  array.Append(other);
  EXPECT_EQ(Word(array), "abcde");
  EXPECT_EQ(array.adds, 3);

  PtrArray full(2);
  Fill(full, "ab");
  full.Append(other);
  // Append makes room for exactly 2 + 3 items; doubling from 2 would have ended at 8.
  EXPECT_EQ(full.GetCapacity(), 5);
  // Appending an array to itself ends only if the number of items is fixed before the first one is
  // added.
  full.Append(full);
  EXPECT_EQ(Word(full), "abcdeabcde");
}

TEST(PtrArray, FindCommonAndReverse) {
  PtrArray array;
  PtrArray other;
  Fill(array, "abcd");
  Fill(other, "xdcy");
  // The order of array decides, not that of other, where d comes before c.
  EXPECT_EQ(array.FindCommon(other), Item('c'));
  PtrArray none;
  Fill(none, "xyz");
  EXPECT_EQ(array.FindCommon(none), nullptr);
  array.Reverse();
  EXPECT_EQ(Word(array), "dcba");
}

namespace {

struct Base {
  virtual ~Base() = default;
};

// Its destructor runs only when the item is deleted as what it is.
struct Tracked : Base {
  explicit Tracked(int& deaths) : deaths(deaths) {}
  ~Tracked() override { ++deaths; }
  int& deaths;
  std::string payload = std::string(100, 'p');
};

}  // namespace

TEST(PtrArray, DeleteAllDestroysItemsAsTheirType) {
  int deaths = 0;
  PtrArray array;
  array.Add(new Tracked(deaths));
  // A null item has to be passed over without harm, and the count of two deaths leaves it out.
  array.Add(nullptr);
  array.Add(new Tracked(deaths));
  // Deleting through a void pointer is undefined and would not run the destructor, so the type
  // comes in with this function.
  array.DeleteAll(DeleteItemAs<Tracked>);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(array.GetCount(), 0);
}
