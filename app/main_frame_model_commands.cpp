// The Model menu's commands that need no dialog of their own: stock,
// fixture and design part from STL files, deleting the selected solids and
// setting their type.
#include <cstdint>
#include <string>

#include "app/app_message.h"
#include "app/file_command_extension.h"
#include "app/command_rules.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/message_box.h"
#include "graphics/placeholder_text.h"
#include "platform/file_dialog.h"
#include "resources/string_table.h"
#include "verify/files/stl_reader.h"
#include "verify/solids/selected_solids.h"
#include "verify/solids/stock_commands.h"
#include "verify/view/view_drawing.h"

void NcMainFrame::ReadStlSolid(std::uint16_t solidType) {
  const FileDialogAnswer answer =
      AskForFile(false, LookupString(IDS_READ_SLA_TITLE), "STL files (*.stl) | *.stl ||", "stl", "*.stl");
  if (!answer.ok) return;
  if (!HasCommandFileExtension(answer.path, "stl")) {
    ShowAppMessage(FillPlaceholder(LookupString(IDS_EXTENSION_NOT_SUPPORTED), CommandFileExtension(answer.path)), kMbIconExclamation);
    return;
  }
  NcSetNextSolidType(solidType);
  SetWaitCursor(1);
  ReadStlFile(answer.path, solidType, nullptr);
  SetWaitCursor(0);
}

void NcMainFrame::RouteModelCommands() {
  CommandMap& commands = Commands();
  const auto setup = EnableInSetup;
  commands.Add(kCmdStockStl, [this] { ReadStlSolid(kNcSolidStock); }, setup);
  commands.Add(kCmdFixtureStl, [this] { ReadStlSolid(kNcSolidFixture); }, setup);
  commands.Add(kCmdDesignPart, [this] { ReadStlSolid(kNcSolidDesign); }, [](CommandUi& ui) {
    ui.Enable(!ncEngine.running && ncEngine.engineMode != kNcModePlayback);
  });
  commands.Add(kCmdDeleteSolids, [] {
    DeleteSelectedSolids();
    RedrawAllWindows();
  }, setup);
  const std::pair<int, std::uint16_t> types[] = {
      {kCmdSetTypeStock, kNcSolidStock}, {kCmdSetTypeFixture, kNcSolidFixture}, {kCmdSetTypePart, kNcSolidDesign}};
  for (const auto& [command, type] : types) commands.Add(command, [type] { SetSelectedSolidsType(type); }, setup);
}
