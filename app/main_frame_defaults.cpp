// The main frame's Tool > Edit Tool list..., Tool > Defaults... and
// Options > System defaults... commands.
#include <string>
#include <vector>

#include "gcode/dialogs/edit_tool_list_dlg.h"
#include "app/app_message.h"
#include "app/dialogs/system_defaults_sheet.h"
#include "app/dialogs/tool_defaults_sheet.h"
#include "app/job_tool_build.h"
#include "app/main_frame.h"
#include "app/verification_document.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/graphics_context.h"
#include "graphics/message_box.h"
#include "resources/string_table.h"
#include "verify/view/view_images.h"

namespace {

constexpr int kCmdEditToolList = 32906;
constexpr int kCmdToolDefaults = 32885;
constexpr int kCmdSystemDefaults = 32898;

// "1, 3, 12".
std::string ToolNumberList(const std::vector<int>& numbers) {
  std::string list;
  for (const int number : numbers) list += (list.empty() ? "" : ", ") + std::to_string(number);
  return list;
}

}  // namespace

void NcMainFrame::OnEditToolList() {
  if (currentDocument_ == nullptr) return;
  const auto inform = [](unsigned text) {
    ShowAppMessage(LookupString(text), kMbIconInformation);
  };
  if (ncEngine.toolpath == nullptr) return inform(IDS_NO_TOOLS_TO_EDIT);
  GcodeJob& job = currentDocument_->Job();
  const ToolpathSlots slots = FillJobFromToolpath(job);
  if (slots.written == 0) return inform(IDS_NO_MILLING_TOOLS);
  if (slots.toolsLeftOut)
    ShowAppMessage(FormatText(NcText(IDS_TOOLS_BEYOND_SLOTS), kJobTools), kMbIconInformation);
  // A tool that cannot be built sends the user back to its parameters;
  // Cancel leaves it as it was.
  for (;;) {
    EditToolListDlg dialog(job);
    if (dialog.DoModal() != kDlgOk) break;
    const std::vector<int> failed = RebuildToolpathTools(job);
    if (failed.empty()) break;
    ShowAppMessage(FormatText(NcText(IDS_TOOLS_NOT_BUILT), ToolNumberList(failed).c_str()), kMbIconExclamation);
  }
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
    SetupWindowDC(window, false);
}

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
    ShowAppMessage(LookupString(IDS_GRAPHICS_MODE_CHANGED), kMbIconInformation);
}

void NcMainFrame::RouteDefaultsCommands() {
  Commands().Add(kCmdEditToolList, [this] { OnEditToolList(); },
                 [](CommandUi& ui) { ui.Enable(ncEngine.toolpath != nullptr); });
  Commands().Add(kCmdToolDefaults, [this] { OnToolDefaults(); });
  Commands().Add(kCmdSystemDefaults, [this] { OnSystemDefaults(); });
}
