// The mouse bookkeeping of the image views: a press captures the mouse and
// remembers the point and the button (a right press first keeps the
// current point as the previous one and brings the view's frame to the
// top); a release acts only with the capture and then forgets the points;
// a move passes on while a button is held.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/doc_template.h"

// The buttons and actions of the mouse tools.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kPress = 1;
inline constexpr int kRelease = 2;
inline constexpr int kMove = 3;

// A mouse tool: (button, x, y, action).
using ViewDragTool = std::function<void(int button, int x, int y, int action)>;

struct ViewMouseDrag {
  std::int32_t button = 0;
  std::int32_t current[2] = {0, 0};
  std::int32_t previous[2] = {0, 0};

  void Handle(PlatformView& view, ViewMouseEvent event, int x, int y, const ViewDragTool& tool);
};
