// The statements that the APT CL interpreter handles itself. Each works on
// the fields of the current statement and gives a statement result
// (statement_result.h).
#pragma once

#include <cstdint>

#include "apt/apt_keywords.h"

// Motion statements; clId is the statement's CL ID.
std::int16_t GotoStatement(std::int32_t clId);  // GOTO and CONT
std::int16_t FromStatement();
std::int16_t GohomeStatement(std::int32_t clId);
std::int16_t GodltaStatement(std::int32_t clId);
std::int16_t TransStatement();
std::int16_t ThreadStatement(std::int32_t clId);
std::int16_t HoldCircleStatement(AptRecordCode code);  // CIRCLE and ARCDAT
std::int16_t ArcmovStatement(std::int32_t clId);
std::int16_t CallStatement(std::int32_t clId);
std::int16_t CycleStatement(int keywordIndex, int parameterCount);

// Tool statements.
std::int16_t CutterStatement();
std::int16_t LoadtlStatement();
// TURRET, TMARK, STOP, TOOLNO, GOHOME: a tool change ends a true cutter
// definition.
void MarkToolChange();
std::int16_t PprintStatement();
std::int16_t PartnoStatement();
