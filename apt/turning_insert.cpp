#include "apt/turning_insert.h"

#include "apt/insert_outline.h"

// Turning inserts are not defined from statements yet.
std::int16_t DefineTurningInsert(bool, int) { return kInsertBadParameter; }
