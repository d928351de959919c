#include "apt/apt_keywords.h"

#include <cstring>

const char* const AptRecordNames[kAptRecordCount] = {
    "NONE",   "GOTO",   "CUTTER", "COOLNT", "FBOX",   "FEDRAT", "BOX",    "FINI",   "FROM",   "MULTAX",
    "HVERT",  "IVERT",  "NSIDES", "PARTNO", "PPRINT", "RAPID",  "SPINDL", "SPOLY",  "TLAXIS", "SPROF",
    "SPPROF", "ROTABL", "CBOX",   "FCBOX",  "CYL",    "FCYL",   "BREAK",  "COLOR",  "IMAGE",  "LOADTL",
    "TOOLNO", "TURRET", "TMARK",  "GOHOME", "STOP",   "STVECT", "ENVECT", "REMARK", "CALL",   "MACHIN",
    "GODLTA", "CYCLE",  "SEQNO",  "CIRCLE", "UNITS",  "CONT",   "INCLUD", "ARCDAT", "ARCMOV", "INSERT",
    "REWIND", "POSTN",  "TRANS",  "OPSKIP", "RETRCT", "PAINT",  "THREAD", "END"};

AptRecordCode AptRecordCodeOf(const char* keyword) {
  for (int code = 0; code < kAptRecordCount; ++code)
    if (std::strcmp(keyword, AptRecordNames[code]) == 0) return static_cast<AptRecordCode>(code);
  return kAptNone;
}
