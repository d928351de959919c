#include "machine/dialogs/machine_zero_dlg.h"

#include <gtest/gtest.h>

#include "foundation/vector3.h"
#include "platform/dialog_script.h"
#include "platform/tests/support/qt_test_application.h"

namespace {

class MachineZeroDlgTest : public testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
  void TearDown() override { SetDialogHandler({}); }
};

TEST_F(MachineZeroDlgTest, OkGivesThePointTypedEvenBeforeTheFieldIsLeft) {
  SetDialogHandler([](DialogDriver& user) {
    EXPECT_EQ(user.Caption(), "Set Machine Zero Position");
    EXPECT_EQ(user.Text(MachineZeroDlg::kX), "0");
    user.Type(MachineZeroDlg::kX, "1.5");
    user.Leave(MachineZeroDlg::kX);
    user.Type(MachineZeroDlg::kY, "-2");
    user.Type(MachineZeroDlg::kZ, "0.25");
    user.PressEnter();
  });
  Vector3 point(9, 9, 9);
  ASSERT_TRUE(RunMachineZeroDlg(point));
  EXPECT_FLOAT_EQ(point.x, 1.5f);
  EXPECT_FLOAT_EQ(point.y, -2.0f);
  EXPECT_FLOAT_EQ(point.z, 0.25f);
}

TEST_F(MachineZeroDlgTest, CancelAndBadNumbersGiveNoPoint) {
  SetDialogHandler([](DialogDriver& user) {
    user.Type(MachineZeroDlg::kY, "two");
    user.PressEnter();
    EXPECT_FALSE(user.Ended()) << "a text that is no number keeps the dialog open";
    user.PressEscape();
  });
  Vector3 point(9, 9, 9);
  EXPECT_FALSE(RunMachineZeroDlg(point));
  EXPECT_FLOAT_EQ(point.y, 9.0f);
}

}  // namespace
