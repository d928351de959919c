// The "Tool List" dialog: assigns tool assemblies of the library to the
// numbered tool slots of the machine setup (the magazine or turret
// positions). The slots take the assignment only on OK, so Cancel leaves
// them as they were.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"

class ToolSlotList;
struct ToolLibraries;

class MachineToolListDlg : public PlatformDialog {
 public:
  MachineToolListDlg(ToolSlotList& slots, const ToolLibraries& libraries);

  static constexpr int kSlotList = 32934;
  static constexpr int kLibraryList = 32935;
  static constexpr int kAdd = 32936;
  static constexpr int kRemove = 32937;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // The selected library line into the selected slot.
  void Assign();
  // The selected slot made free.
  void Clear();
  void SetSlotName(int slot, const std::string& name);

  ToolSlotList& slots_;
  const ToolLibraries& libraries_;
  // Each slot's tool assembly as the user has set it.
  std::vector<std::string> names_;
  int slotLine_ = -1;
  int libraryLine_ = -1;
};

// Runs the dialog over the setup's slots and the tool libraries: true on
// OK, with the slots holding the assigned tool assemblies, which the
// caller then loads onto the machine; false on Cancel, the slots
// unchanged.
bool RunToolListDlg(ToolSlotList& slots, const ToolLibraries& libraries);
