#include "gcode/motion_record.h"

#include <cstring>

#include "gcode/cutter_compensation.h"

void MotionRecord::SetAxis(char letter, double value) {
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

void MotionRecord::SetPlanePoint(double u, double v, Plane plane, MotionRecord* following) {
  WriteToPlane({u, v}, plane, end);
  compensation = kCompResolved;
  if (following != nullptr && following->motionType == kMotionCircular) {
    for (int i = 0; i < 3; ++i) following->arcStart[i] = end[i];
  }
}

MotionRecord* MotionRecord::InsertLinearAfter(double u, double v, Plane plane, MotionRecordList& list,
                                              MotionRecord* following) {
  if (!list.Find(this)) return nullptr;
  auto* inserted = new MotionRecord;
  inserted->sequence = sequence;
  inserted->place = place;
  inserted->text = text;
  inserted->kind = kRecordMotion;
  inserted->motionType = kMotionFeed;
  inserted->units = units;
  for (int i = 0; i < 3; ++i) {
    inserted->start[i] = end[i];
    inserted->end[i] = end[i];
    inserted->toolAxis[i] = toolAxis[i];
    inserted->toolOffset[i] = toolOffset[i];
  }
  list.InsertAfter(list.current, new ListNode(inserted));
  inserted->SetPlanePoint(u, v, plane, following);
  return inserted;
}
