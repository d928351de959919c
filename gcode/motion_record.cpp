#include "gcode/motion_record.h"

#include <cstring>

void MotionRecord::SetAxis(char letter, float value) {
  const char* const axes = "XYZ";
  const char* const addresses = "ABCUVWDEFPQR";
  if (letter == '\0') return;
  if (const char* at = std::strchr(axes, letter)) {
    end[at - axes] = value;
  } else if (const char* at2 = std::strchr(addresses, letter)) {
    address[at2 - addresses] = value;
  }
}

void MotionRecordList::Append(MotionRecord* record) { AddTail(new ListNode(record)); }

bool MotionRecordList::Find(MotionRecord* record) {
  for (ListNode* node = head; node != nullptr; node = node->next) {
    if (node->item == record) {
      current = node;
      return true;
    }
  }
  return false;
}

void MotionRecordList::Remove(MotionRecord* record) {
  for (ListNode* node = head; node != nullptr; node = node->next) {
    if (node->item == record) {
      RemoveNode(node);
      return;
    }
  }
}

void MotionRecordList::DeleteAll() {
  for (ListNode* node = head; node != nullptr; node = node->next) {
    delete static_cast<MotionRecord*>(node->item);
    node->item = nullptr;
  }
}
