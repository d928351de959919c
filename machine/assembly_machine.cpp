// Binding a model tree to its machine: the root to the machine, each axis
// to the assembly of its name, each turret indexer to the machine's list.
#include <string>

#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/turret_indexer.h"

std::int16_t Assembly::AttachMachine(Machine* attached) {
  if (!attached) return -1;
  machine = attached;
  attached->machineAssembly = this;
  AssemblyList all(100);
  CollectAssemblies(all, true);
  for (ListNode* node = attached->axes.head; node; node = node->next) {
    MachineAxis* each = attached->axes.AxisOf(node);
    Model* found = nullptr;
    if (all.FindByName(each->name, found) != 1) continue;
    Assembly* driven = static_cast<Assembly*>(found);
    driven->axis = each;
    each->assembly = driven;
    each->axisLine = driven->axisLine;
  }
  // An axis of the model the data file does not list would never move,
  // and its travel would never be checked.
  for (Model* each : all) {
    const Assembly* assembly = static_cast<const Assembly*>(each);
    const Vector3& direction = assembly->axisLine.direction;
    if (assembly->type != kRegular || assembly->axis || direction.Dot(direction) == 0.0) continue;
    ReportFieldDamageText("machine.dat: AxisNames (" + std::string(attached->axisNames.Text()) + ") does not list " +
                          assembly->name.Text() + ", an axis of the model");
  }
  RegisterTurrets(attached);
  return 1;
}

void Assembly::RegisterTurrets(Machine* attached) {
  for (TurretIndexer* indexer : turretIndexers) {
    attached->turretIndexers.Add(indexer);
    indexer->machine = attached;
    indexer->IndexToTarget();
  }
  for (Model* child : children) static_cast<Assembly*>(child)->RegisterTurrets(attached);
}
