/*
 * Edits a working copy of the slots' assembly names and writes it back on OK. OnInitDialog fills
 * both lists and names_, whose indexes match the slot list's lines and the slots themselves. The
 * list handlers record the selected lines, Assign and Clear act on them, and both go through
 * SetSlotName, which keeps the copy and the visible line in step.
 */
#include "machine/dialogs/machine_tool_list_dlg.h"

#include "engine/messages.h"
#include "machine/tool_libraries.h"
#include "machine/tool_slot_list.h"

namespace {

// A slot's line: its number, then the tool assembly it holds.
std::string SlotLine(std::int32_t number, const std::string& name) {
  // Slot 3 holding DRILL gives "3", four blanks, then the name padded to 20 characters; a longer
  // name is not cut.
  return name.empty() ? FormatText("%-5d", number) : FormatText("%-5d%-20s", number, name.c_str());
}

}  // namespace

MachineToolListDlg::MachineToolListDlg(ToolSlotList& slots, const ToolLibraries& libraries)
    : PlatformDialog({"Tool List",
                      {Row({Group("Tool ", {Label("Magazine/Slot "), Row({Label("Number", 5), Label("Assembly")}),
                                            ListBox(kSlotList, 12, 28)}),
                            Group({}, {Button(kAdd, "<- Add "), Button(kRemove, "Remove->")}),
                            Group("Library", {Label("Tool Assembly"), ListBox(kLibraryList, 13, 24)})}),
                       OkCancelRow()}}),
      slots_(slots),
      libraries_(libraries) {
  On(kSlotList, ControlEvent::kSelChange, [this] { slotLine_ = CurSel(kSlotList); });
  On(kLibraryList, ControlEvent::kSelChange, [this] { libraryLine_ = CurSel(kLibraryList); });
  On(kAdd, ControlEvent::kClicked, [this] { Assign(); });
  On(kRemove, ControlEvent::kClicked, [this] { Clear(); });
  // Reads the selection afresh, so a double click does not depend on a selection event having come
  // first.
  On(kLibraryList, ControlEvent::kDoubleClick, [this] {
    libraryLine_ = CurSel(kLibraryList);
    Assign();
  });
  On(kSlotList, ControlEvent::kDoubleClick, [this] {
    slotLine_ = CurSel(kSlotList);
    Clear();
  });
}

bool MachineToolListDlg::OnInitDialog() {
  names_.clear();
  slotLine_ = libraryLine_ = -1;
  // With no slots there is nothing to assign to, so the library list stays empty as well.
  if (slots_.IsEmpty()) return true;
  for (int i = 0; i < slots_.GetCount(); ++i) {
    names_.push_back(slots_.AssemblyNameAt(i).Trim().Text());
    AddString(kSlotList, SlotLine(slots_.NumberAt(i), names_.back()));
  }
  const ToolAssemblyList& library = libraries_.toolAssemblies;
  for (int i = 0; i < library.GetCount(); ++i) AddString(kLibraryList, library.GetAt(i)->name.Text());
  return true;
}

void MachineToolListDlg::Assign() {
  // -1 means no line selected. The slot's upper bound is checked in SetSlotName.
  if (slotLine_ < 0 || libraryLine_ < 0 || libraryLine_ >= ItemCount(kLibraryList)) return;
  SetSlotName(slotLine_, String(ItemString(kLibraryList, libraryLine_).c_str()).Trim().Text());
}

void MachineToolListDlg::Clear() {
  if (slotLine_ >= 0) SetSlotName(slotLine_, {});
}

void MachineToolListDlg::SetSlotName(int slot, const std::string& name) {
  if (slot >= static_cast<int>(names_.size())) return;
  names_[slot] = name;
  // The line is replaced by deleting it and inserting the new text at the same index, so slotLine_
  // remains right; the selection is then set again because deleting the line loses it.
  DeleteString(kSlotList, slot);
  InsertString(kSlotList, slot, SlotLine(slots_.NumberAt(slot), name));
  SetCurSel(kSlotList, slot);
}

// The only place that writes to the slots. The second bound keeps the loop inside the list should
// it hold fewer slots than when the dialog opened.
void MachineToolListDlg::OnOK() {
  for (int i = 0; i < static_cast<int>(names_.size()) && i < slots_.GetCount(); ++i) {
    slots_.GetAt(i)->assemblyName = names_[i].c_str();
  }
  EndDialog(kDlgOk);
}

bool RunToolListDlg(ToolSlotList& slots, const ToolLibraries& libraries) {
  MachineToolListDlg dialog(slots, libraries);
  return dialog.DoModal() == kDlgOk;
}
