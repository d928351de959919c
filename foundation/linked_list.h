// LinkedList: a doubly linked list of caller-made nodes with a current node
// that insertions move. The list frees the nodes it removes, never their
// items. Callers walk it through head and next and may set current.
#pragma once

struct ListNode {
  explicit ListNode(void* item = nullptr) : item(item) {}

  ListNode* prev = nullptr;
  ListNode* next = nullptr;
  void* item;
};

class LinkedList {
 public:
  LinkedList() = default;
  LinkedList(const LinkedList&) = delete;
  LinkedList& operator=(const LinkedList&) = delete;
  virtual ~LinkedList();

  // Both make the node current.
  virtual void AddHead(ListNode* node);
  virtual void AddTail(ListNode* node);
  // current becomes the new head (RemoveHead) or the head (RemoveTail).
  virtual void RemoveHead();
  virtual void RemoveTail();
  // Links newNode beside node, keeping current; beside the head (before) or
  // the tail (after), or with no node given, it becomes the head or the tail
  // and current.
  virtual void InsertBefore(ListNode* node, ListNode* newNode);
  virtual void InsertAfter(ListNode* node, ListNode* newNode);
  // The head and the tail go through RemoveHead and RemoveTail; an inner
  // node keeps current unless it was current, which then moves to its
  // successor.
  virtual void RemoveNode(ListNode* node);
  virtual void RemoveAll();

  int GetCount() const;
  // Forgets every node without freeing any, for a caller that took them over.
  void Reset();

  ListNode* head = nullptr;
  ListNode* tail = nullptr;
  ListNode* current = nullptr;
};
