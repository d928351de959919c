// The PPRINT/TURN insert definition.
#pragma once

#include <cstdint>

// PPRINT/TURN,kind,values... in the reader's fields: a new tool group with
// the insert, its solid and its holder. Result 0, kInsertBadParameter,
// kInsertOutOfMemory. A rejected statement adds no tool group.
std::int16_t DefineTurningInsert(bool recordNumberPresent, int parameterCount);
