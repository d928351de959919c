// StringList: a LinkedList whose items are heap Strings that it owns.
#pragma once

#include "foundation/library_string.h"
#include "foundation/linked_list.h"

class StringList : public LinkedList {
 public:
  ~StringList() override;

  // Deletes the String of every node, then the nodes.
  void RemoveAll() override;

  using LinkedList::InsertAfter;
  using LinkedList::InsertBefore;
  // Wrap text in a new node and link it as the node-taking forms do.
  virtual void InsertBefore(ListNode* node, String* text);
  virtual void InsertAfter(ListNode* node, String* text);
};
