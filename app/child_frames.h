// The MDI child frames of the application: NcChildFrame around the
// verification, machine, log and zoom views, whose size limits follow the
// active view, and NcControlPanelFrame around the control panel, which has
// neither a sizing border nor a maximize box.
#pragma once

#include <memory>

#include "platform/doc_template.h"

class NcChildFrame : public PlatformChildFrame {
 public:
  NcChildFrame(ChildFrameWindow& window, std::unique_ptr<PlatformView> view)
      : PlatformChildFrame(window, std::move(view)) {}

  // The views name their frames themselves.
  Style WindowStyle() const override { return {true, true, false}; }
  // Outside setup mode a verification view's frame keeps within its
  // context's track sizes.
  void OnGetMinMaxInfo(FrameSizeLimits& limits) override;
  // The context of a verification view learns its frame's outer size.
  void OnSize() override;
};

class NcControlPanelFrame : public PlatformChildFrame {
 public:
  NcControlPanelFrame(ChildFrameWindow& window, std::unique_ptr<PlatformView> view)
      : PlatformChildFrame(window, std::move(view)) {}

  Style WindowStyle() const override { return {false, false, false}; }
};

// The frame of the playback and movie views: no maximize box; its size
// limits follow the view it shows.
class NcPlayFrame : public PlatformChildFrame {
 public:
  NcPlayFrame(ChildFrameWindow& window, std::unique_ptr<PlatformView> view)
      : PlatformChildFrame(window, std::move(view)) {}

  Style WindowStyle() const override { return {true, false, false}; }
  void OnGetMinMaxInfo(FrameSizeLimits& limits) override;
  void OnSize() override;
};
