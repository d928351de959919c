#include "verify/cut/cut_events.h"

#include "verify/run/run_control.h"
#include "verify/view/view_images.h"

namespace {

constexpr NcCutEvents kRunAnswers{&BlitDexelImage, &BlitWindowRect, &ContinuesMultiAxisCut,
                                  &TrackCutErrors};

}  // namespace

const NcCutEvents& NcCutReports() { return kRunAnswers; }
