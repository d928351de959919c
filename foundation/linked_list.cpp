#include "foundation/linked_list.h"

LinkedList::~LinkedList() { LinkedList::RemoveAll(); }

void LinkedList::AddHead(ListNode* node) {
  node->prev = nullptr;
  node->next = head;
  if (head)
    head->prev = node;
  else
    tail = node;
  head = node;
  current = node;
}

void LinkedList::AddTail(ListNode* node) {
  if (!tail) {
    AddHead(node);
    return;
  }
  node->prev = tail;
  node->next = nullptr;
  tail->next = node;
  tail = node;
  current = node;
}

void LinkedList::RemoveHead() {
  if (!head) return;
  ListNode* old = head;
  head = old->next;
  if (head)
    head->prev = nullptr;
  else
    tail = nullptr;
  delete old;
  current = head;
}

void LinkedList::RemoveTail() {
  if (!tail) return;
  ListNode* old = tail;
  tail = old->prev;
  if (tail)
    tail->next = nullptr;
  else
    head = nullptr;
  delete old;
  current = head;
}

void LinkedList::InsertBefore(ListNode* node, ListNode* newNode) {
  if (!node || !node->prev) {
    LinkedList::AddHead(newNode);
    return;
  }
  newNode->prev = node->prev;
  newNode->next = node;
  node->prev->next = newNode;
  node->prev = newNode;
}

void LinkedList::InsertAfter(ListNode* node, ListNode* newNode) {
  if (!node || !node->next) {
    LinkedList::AddTail(newNode);
    return;
  }
  newNode->prev = node;
  newNode->next = node->next;
  node->next->prev = newNode;
  node->next = newNode;
}

void LinkedList::RemoveNode(ListNode* node) {
  if (!node) return;
  if (!node->prev) {
    LinkedList::RemoveHead();
    return;
  }
  if (!node->next) {
    LinkedList::RemoveTail();
    return;
  }
  node->prev->next = node->next;
  node->next->prev = node->prev;
  if (current == node) current = node->next;
  delete node;
}

void LinkedList::RemoveAll() {
  while (head) {
    ListNode* next = head->next;
    delete head;
    head = next;
  }
  tail = nullptr;
  current = nullptr;
}

int LinkedList::GetCount() const {
  int count = 0;
  for (const ListNode* node = head; node; node = node->next) ++count;
  return count;
}

void LinkedList::Reset() {
  head = nullptr;
  tail = nullptr;
  current = nullptr;
}
