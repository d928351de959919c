// A host that opens verification and playback views as off-screen
// contexts that it owns, for the readers that rebuild views from a file.
#pragma once

#include <memory>
#include <vector>

#include "graphics/graphics_context.h"
#include "engine/host_services.h"

class FuzzViewHost : public NcHostServices {
 public:
  // Installs itself as the engine's host; a fresh engine must come first.
  FuzzViewHost();
  // Releases every view it opened and restores the silent host.
  ~FuzzViewHost() override;

  ViewGraphicsContext* OpenVerificationView(int, int, int, int) override { return Open(); }
  ViewGraphicsContext* OpenPlaybackView(int, int, int, int) override { return Open(); }

 private:
  ViewGraphicsContext* Open();
  std::vector<std::unique_ptr<ViewGraphicsContext>> opened_;
};
