// The PPRINT/TURN insert definition.
#pragma once

#include <cstdint>
#include <string_view>

struct ClTool;

// PPRINT/TURN,kind,values... in the reader's fields: a new tool group with
// the insert, its solid and the holder in force. Result kInsertDone,
// kInsertBadParameter or kInsertOutOfMemory. An insert that cannot be made
// adds no tool group; a holder that cannot be made leaves the insert's
// group in place and gives kInsertBadParameter.
std::int16_t DefineTurningInsert(bool recordNumberPresent, int parameterCount);

// The cutting part of a turning tool group whose cutter is set: an outline
// for kinds DIAMOND to GROOVE, a library entry named formName for FORM. The
// reference point is where the holder is placed.
std::int16_t BuildInsertTool(ClTool* tool, const char* formName, double& referenceX, double& referenceY);
// The named holder of a turning tool group at the reference point; none
// for an empty name.
std::int16_t AddInsertHolder(ClTool* tool, std::string_view holderName, double referenceX, double referenceY);
