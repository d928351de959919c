/*
 * Frees the Strings while their nodes still exist, then leaves the nodes to LinkedList. Each item
 * is set to null so that no node keeps a dangling pointer.
 */
#include "foundation/string_list.h"

StringList::~StringList() { StringList::RemoveAll(); }

void StringList::RemoveAll() {
  for (ListNode* node = head; node; node = node->next) {
    delete static_cast<String*>(node->item);
    node->item = nullptr;
  }
  LinkedList::RemoveAll();
}

void StringList::InsertBefore(ListNode* node, String* text) { InsertBefore(node, new ListNode(text)); }

void StringList::InsertAfter(ListNode* node, String* text) { InsertAfter(node, new ListNode(text)); }
