#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "resources/string_table.h"
#include "verify/cut/verdict_model.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/cut_error_count.h"
#include "verify/run/run_control.h"

namespace {

int cutErrorCount = 0;
bool nothingCut = false;

// The statement the last motion ended in: the CL ID its first motion
// started at, and the kinds of error reported for it.
struct ReportedRecord {
  const ClMotion* end = nullptr;
  std::int32_t from = 0;
  bool reported[kNcCutErrorKinds] = {};
};
ReportedRecord record;

constexpr unsigned kErrorTexts[kNcCutErrorKinds] = {0, IDS_RUN_FIXTURE_CUT, IDS_RUN_RAPID_CUT,
                                                    IDS_RUN_HOLDER_HIT, IDS_RUN_ABOVE_FLUTE};

// Whether the run's stock kept all its material, as the verdict model
// tells; a run without stock, or without the model, tells nothing. The
// feeds the model holds back are cut only when nothing else has removed
// material: they may be the only cut.
bool NoStockRemoved() {
  const NcVerdictModel* model = NcHasStockSolid() ? VerdictModelToCut() : nullptr;
  if (model == nullptr || NcStockRemoved(*model)) return false;
  model = TheVerdictModel();
  return model != nullptr && !NcStockRemoved(*model);
}

}  // namespace

std::int16_t& CutErrorFlag(int kind) {
  NcEngineState& e = ncEngine;
  switch (kind) {
    case kNcErrorFixtureCut: return e.errFixtureCut;
    case kNcErrorRapidCut: return e.errRapidCut;
    case kNcErrorHolderHit: return e.errHolderHit;
    default: return e.errAboveFlute;
  }
}

void ReportCutError(std::int32_t firstClId, std::int32_t lastClId, int kind) {
  if (kind < kNcErrorFixtureCut || kind > kNcErrorAboveFlute) return;
  const std::string text = FormatMessageText(kErrorTexts[kind], firstClId, lastClId);
  ReportMessage(text);
  ++cutErrorCount;
  if (ncEngine.recording) SetPlaybackText(text);
  if (ncEngine.writeImageAtError) WriteFrameBitmaps(text);
}

void ReportMotionErrors(const ClMotion* start, const ClMotion* end) {
  const ClMotion* own = end != nullptr ? end : start;
  // A motion that goes on from where the last one ended, within its
  // statement. Statements that share a CL ID (the calls of one subprogram
  // block, a number written again) are each a record of their own.
  if (start != record.end || start->statement != own->statement) record = ReportedRecord{nullptr, start->clId, {}};
  record.end = end;
  for (int kind = kNcErrorFixtureCut; kind <= kNcErrorAboveFlute; ++kind)
    if (CutErrorFlag(kind) && !record.reported[kind]) {
      ReportCutError(record.from, own->clId, kind);
      record.reported[kind] = true;
    }
}

int CutErrorCount() { return cutErrorCount; }

void ClearCutErrorCount() {
  cutErrorCount = 0;
  nothingCut = false;
  record = ReportedRecord{};
}

void ReportEndOfSimulationFile() {
  // An APT program cut off on its way (a copy or a transfer that stopped)
  // must not pass for a whole one.
  if (ncEngine.finiExpected && !aptReader.finiRead) ReportMessage(NcText(IDS_RUN_NO_FINI));
  ReportMessage(NcText(IDS_RUN_END_OF_FILE));
  // A path that lies wholly off the stock verifies nothing: it must not
  // pass for a clean run.
  nothingCut = !ncEngine.zoomPass && NoStockRemoved();
  if (nothingCut) ReportMessage(NcText(IDS_RUN_NOTHING_CUT));
  const int found = cutErrorCount;
  if (found > 0)
    ShowStatusText(FormatMessageText(IDS_RUN_END_WITH_ERRORS, found, found == 1 ? "" : "s"));
  else if (nothingCut)
    ShowStatusText(NcText(IDS_RUN_END_NOTHING_CUT));
}

bool RunEndedWithNothingCut() { return nothingCut; }

void TrackCutErrors(ClMotion* motion, ClMotion* next) {
  NcEngineState& e = ncEngine;
  for (int kind = kNcErrorFixtureCut; kind <= kNcErrorAboveFlute; ++kind) {
    std::int16_t& flag = CutErrorFlag(kind);
    std::int32_t& count = e.errRunCount[kind];
    if (flag) {
      if (count <= 1) {
        e.errRunFirst[kind] = motion != nullptr ? motion->clId : 0;
        ++count;
      }
      e.errRunLast[kind] = next != nullptr ? next->clId : 0;
      flag = 0;
    } else if (count > 1) {
      ReportCutError(e.errRunFirst[kind], e.errRunLast[kind], kind);
      count = 0;
    } else {
      count = 0;
    }
  }
}
