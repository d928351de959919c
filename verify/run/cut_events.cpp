#include "verify/cut/cut_events.h"

#include "verify/view/view_images.h"

namespace {

constexpr NcCutEvents kViewsAnswer{&BlitDexelImage, &BlitWindowRect};

}  // namespace

const NcCutEvents& NcCutReports() { return kViewsAnswer; }
