// The PPRINT/TURN insert definition.
#pragma once

#include <cstdint>

// PPRINT/TURN,kind,values... in the reader's fields: a new tool group with
// the insert, its solid and the holder in force. Result kInsertDone,
// kInsertBadParameter or kInsertOutOfMemory. An insert that cannot be made
// adds no tool group; a holder that cannot be made leaves the insert's
// group in place and gives kInsertBadParameter.
std::int16_t DefineTurningInsert(bool recordNumberPresent, int parameterCount);
