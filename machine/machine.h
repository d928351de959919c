// Machine: the simulator's record of one machine tool as far as its model
// tree and axes need it: its length unit, its axes (owned), its root
// assembly and turret indexers (both owned by the model tree) and the
// working point at which a tool assembly is attached to the spindle.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "foundation/linked_list.h"
#include "foundation/vector3.h"
#include "machine/turret_indexer_list.h"

class Assembly;
class MachineAxis;

// The axes of a machine, in the order of its axis names; removing them
// deletes them.
class MachineAxisList : public LinkedList {
 public:
  ~MachineAxisList() override { RemoveAll(); }
  void RemoveAll() override;
  void Add(MachineAxis* axis) { AddTail(new ListNode(axis)); }
  MachineAxis* AxisOf(const ListNode* node) const {
    return static_cast<MachineAxis*>(node->item);
  }
};

class Machine {
 public:
  String name;
  // LengthUnit code of the machine's data files: 0 inch, 1 mm, 2 cm,
  // 3 metre, 4 feet.
  std::int32_t lengthUnit = 0;
  Assembly* machineAssembly = nullptr;
  MachineAxisList axes;
  TurretIndexerList turretIndexers{100};
  Vector3 workingAttachPoint;
};
