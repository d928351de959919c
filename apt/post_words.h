// The post-processor, setup and stock statements: the modal machining
// state recorded with the motions, the setup words, the words accepted
// without effect, and the stock and fixture primitives.
#pragma once

#include <cstdint>

#include "apt/apt_keywords.h"

// Result kAptAccepted, kAptTooFewParameters, kAptBadParameter,
// kAptOutOfMemory or kAptUnknownKeyword. Parameter k is the field k places
// after the keyword.
std::int16_t ProcessPostWord(AptRecordCode code, bool recordNumberPresent, int parameterCount, bool buildSolids);

// A word the reader accepts without effect (MACHIN, SEQNO, INCLUD, ...).
bool IsAcceptedWithoutEffect(AptRecordCode code);
