// A machine loaded as the machine window loads it, from the current
// directory (the machine's): the model file read into its assembly tree,
// the machine data and axis files beside it, the two joined, and a new
// machine setup holding the machine.
#pragma once

#include <memory>
#include <string>

#include "machine/field_damage.h"

class Assembly;
class Machine;

// kDamaged: the files read but a field of them is damaged, each said in
// FieldDamageReports; the machine is not the one written.
enum class MachineLoad { kLoaded, kModelUnread, kDataUnread, kDamaged };

// Reads the model and the machine data and joins them; tree and machine
// are empty unless the machine loaded.
MachineLoad ReadMachineFiles(const std::string& model, std::unique_ptr<Assembly>& tree,
                             std::unique_ptr<Machine>& machine);
// A new setup holds the machine, its model file and the machine
// directory; the collision options chosen before stay.
void PutMachineOnNewSetup(Machine* machine, const std::string& model);
