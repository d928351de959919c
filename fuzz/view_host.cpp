#include "fuzz/view_host.h"

#include "graphics/color_map.h"
#include "verify/view/view_images.h"

FuzzViewHost::FuzzViewHost() {
  CurrentColorMap.trueColor = false;
  CurrentColorMap.slotShift = 4;
  CurrentColorMap.shadeShift = 0;
  CurrentColorMap.shadeMask = 15;
  CurrentColorMap.slotMask = 0xFFF0;
  CurrentColorMap.highestShade = 15;
  CurrentColorMap.cutColorSlot = 4;
  SetNcHost(this);
}

FuzzViewHost::~FuzzViewHost() {
  for (auto& view : opened_) DestroyWindowContext(view.get());
  SetNcHost(nullptr);
}

ViewGraphicsContext* FuzzViewHost::Open() {
  opened_.push_back(std::make_unique<ViewGraphicsContext>());
  return opened_.back().get();
}
