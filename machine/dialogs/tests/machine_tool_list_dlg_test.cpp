#include "machine/dialogs/machine_tool_list_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/tool_libraries.h"
#include "machine/tool_slot_list.h"
#include "platform/dialog_script.h"
#include "platform/tests/support/qt_test_application.h"

namespace {

constexpr int kSlots = MachineToolListDlg::kSlotList;
constexpr int kLibrary = MachineToolListDlg::kLibraryList;

// Slots 1, 3 and 12, slot 12 holding "BALL"; a library of three tool
// assemblies.
class ToolListDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    for (std::int32_t number : {1, 3, 12}) {
      auto* slot = new ToolSlot;
      slot->number = number;
      slots.Add(slot);
    }
    slots.GetAt(2)->assemblyName = "BALL";
    for (const char* name : {"EM12", "DRIL", "EM500_CAT40"}) {
      auto* assembly = new ToolAssembly;
      assembly->name = name;
      libraries.toolAssemblies.Add(assembly);
    }
  }
  void TearDown() override { SetDialogHandler({}); }

  bool Run(std::function<void(DialogDriver&)> user) {
    SetDialogHandler(std::move(user));
    return RunToolListDlg(slots, libraries);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < slots.GetCount(); ++i) names.push_back(slots.AssemblyNameAt(i).CharAt(0));
    return names;
  }

  ToolSlotList slots;
  ToolLibraries libraries;
};

TEST_F(ToolListDlgTest, ListsTheSlotsAndTheLibraryWithNothingSelected) {
  Run([](DialogDriver& user) {
    EXPECT_EQ(user.Caption(), "Tool List");
    EXPECT_EQ(user.Items(kSlots), (std::vector<std::string>{"1    ", "3    ", "12   BALL                "}));
    EXPECT_EQ(user.Items(kLibrary), (std::vector<std::string>{"EM12", "DRIL", "EM500_CAT40"}));
    EXPECT_EQ(user.Selection(kSlots), -1);
    EXPECT_EQ(user.Selection(kLibrary), -1);
    EXPECT_EQ(user.Text(MachineToolListDlg::kAdd), "<- Add ");
    EXPECT_EQ(user.Text(MachineToolListDlg::kRemove), "Remove->");
  });
}

TEST_F(ToolListDlgTest, AddAndRemoveRewriteTheSlotLineAndOkKeepsThem) {
  EXPECT_TRUE(Run([](DialogDriver& user) {
    user.Click(MachineToolListDlg::kAdd);
    user.Select(kLibrary, 0);
    user.Click(MachineToolListDlg::kAdd);
    EXPECT_EQ(user.Items(kSlots)[1], "3    ") << "no slot line selected yet";
    user.Select(kSlots, 1);
    user.Click(MachineToolListDlg::kAdd);
    EXPECT_EQ(user.Items(kSlots)[1], "3    EM12                ");
    EXPECT_EQ(user.Selection(kSlots), 1);
    user.Select(kSlots, 2);
    user.Click(MachineToolListDlg::kRemove);
    EXPECT_EQ(user.Items(kSlots)[2], "12   ");
    // A double click on a library line fills the selected slot, one on a
    // slot line frees it.
    user.DoubleClick(kLibrary, 2);
    EXPECT_EQ(user.Items(kSlots)[2], "12   EM500_CAT40         ");
    user.DoubleClick(kSlots, 1);
    EXPECT_EQ(user.Items(kSlots)[1], "3    ");
    user.Select(kSlots, 0);
    user.DoubleClick(kLibrary, 1);
    user.PressEnter();
  }));
  EXPECT_EQ(Names(), (std::vector<std::string>{"DRIL", "", "EM500_CAT40"}));
}

TEST_F(ToolListDlgTest, CancelLeavesTheSlotsAsTheyWere) {
  EXPECT_FALSE(Run([](DialogDriver& user) {
    user.Select(kSlots, 0);
    user.Select(kLibrary, 1);
    user.Click(MachineToolListDlg::kAdd);
    user.Select(kSlots, 2);
    user.Click(MachineToolListDlg::kRemove);
    user.PressEscape();
  }));
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "BALL"}));
}

TEST_F(ToolListDlgTest, WithoutSlotsNeitherListIsFilled) {
  slots.DeleteAll();
  EXPECT_TRUE(Run([](DialogDriver& user) {
    EXPECT_TRUE(user.Items(kSlots).empty());
    EXPECT_TRUE(user.Items(kLibrary).empty());
    user.Click(MachineToolListDlg::kAdd);
    user.PressEnter();
  }));
}

}  // namespace
