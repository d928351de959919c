#include "machine/machine.h"

#include "machine/machine_axis.h"

void MachineAxisList::RemoveAll() {
  for (ListNode* node = head; node; node = node->next) delete AxisOf(node);
  LinkedList::RemoveAll();
}
