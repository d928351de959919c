#include "verify/run/cl_line_source.h"

namespace {

ClLineSource* installedSource = nullptr;

}  // namespace

void SetClLineSource(ClLineSource* source) { installedSource = source; }

int GetNextClLine(std::string& buffer) {
  if (installedSource == nullptr || !installedSource->NextLine(buffer)) return -1;
  return 0;
}
