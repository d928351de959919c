// Stock and fixture statements: primitives of the solids list, each put at
// the head of the list.
#pragma once

#include <cstdint>

#include "apt/apt_keywords.h"

// BOX, CBOX, CYL (stock) and FBOX, FCBOX, FCYL (fixture). Without
// buildSolids no node is made; BOX and FBOX are still checked.
std::int16_t StockPrimitiveStatement(AptRecordCode code, bool buildSolids);
// The stock built statement by statement: SPROF, SPPROF, STVECT and ENVECT
// a swept profile, SPOLY, HVERT and IVERT a list of faces. Ignored without
// buildSolids.
std::int16_t StockDefinitionStatement(AptRecordCode code, bool buildSolids);
