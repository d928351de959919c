// The main frame's Tool > Defaults... and Options > System defaults...
// commands.
#include "app/dialogs/system_defaults_sheet.h"
#include "app/dialogs/tool_defaults_sheet.h"
#include "app/main_frame.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/message_box.h"
#include "resources/string_table.h"

namespace {

constexpr int kCmdToolDefaults = 32885;
constexpr int kCmdSystemDefaults = 32898;

}  // namespace

void NcMainFrame::OnToolDefaults() {
  DefToolPropSheet sheet;
  if (sheet.DoModal() == kDlgOk) sheet.Save();
}

void NcMainFrame::OnSystemDefaults() {
  SystemDefaultsSheet sheet;
  if (sheet.DoModal() != kDlgOk) return;
  sheet.Save();
  // The colour mode in use stays until the next start.
  pendingGraphicsMode_ = sheet.Is24BitSelected() ? 1 : 0;
  if (pendingGraphicsMode_ != (ncEngine.colorModeInUse >= 1 ? 1 : 0))
    ShowMessageBox(LookupString(IDS_GRAPHICS_MODE_CHANGED), GetAppTitle(), kMbOk | kMbIconInformation);
}

void NcMainFrame::RouteDefaultsCommands() {
  Commands().Add(kCmdToolDefaults, [this] { OnToolDefaults(); });
  Commands().Add(kCmdSystemDefaults, [this] { OnSystemDefaults(); });
}
