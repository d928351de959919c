// The statement keywords of APT CL text. A keyword's index in the table is
// the record code of its statements.
#pragma once

#include <cstdint>

enum AptRecordCode : std::int16_t {
  kAptNone = 0,
  kAptGoto,
  kAptCutter,
  kAptCoolnt,
  kAptFbox,
  kAptFedrat,
  kAptBox,
  kAptFini,
  kAptFrom,
  kAptMultax,
  kAptHvert,
  kAptIvert,
  kAptNsides,
  kAptPartno,
  kAptPprint,
  kAptRapid,
  kAptSpindl,
  kAptSpoly,
  kAptTlaxis,
  kAptSprof,
  kAptSpprof,
  kAptRotabl,
  kAptCbox,
  kAptFcbox,
  kAptCyl,
  kAptFcyl,
  kAptBreak,
  kAptColor,
  kAptImage,
  kAptLoadtl,
  kAptToolno,
  kAptTurret,
  kAptTmark,
  kAptGohome,
  kAptStop,
  kAptStvect,
  kAptEnvect,
  kAptRemark,
  kAptCall,
  kAptMachin,
  kAptGodlta,
  kAptCycle,
  kAptSeqno,
  kAptCircle,
  kAptUnits,
  kAptCont,
  kAptInclud,
  kAptArcdat,
  kAptArcmov,
  kAptInsert,
  kAptRewind,
  kAptPostn,
  kAptTrans,
  kAptOpskip,
  kAptRetrct,
  kAptPaint,
  kAptThread,
  kAptEnd,
  kAptRecordCount
};

// The keyword of each record code.
extern const char* const AptRecordNames[kAptRecordCount];

// The record code of an upper-case keyword, compared whole; kAptNone for a
// keyword not in the table.
AptRecordCode AptRecordCodeOf(const char* keyword);
