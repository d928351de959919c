/*
 * Asks for three coordinates in a modal dialog and returns them as one point.
 */
#include "machine/dialogs/machine_zero_dlg.h"

#include "foundation/vector3.h"
#include "platform/data_exchange.h"

MachineZeroDlg::MachineZeroDlg()
    : PlatformDialog({"Set Machine Zero Position",
                      {Group("New Zero Position", {Row({Label("X", 2), Edit(kX, 12)}), Row({Label("Y", 2), Edit(kY, 12)}),
                                                   Row({Label("Z", 2), Edit(kZ, 12)})}),
                       OkCancelRow()}}) {}

void MachineZeroDlg::DoDataExchange(DataExchange& dx) {
  dx.Text(kX, x);
  dx.Text(kY, y);
  dx.Text(kZ, z);
}

bool RunMachineZeroDlg(Vector3& point) {
  // The fields start at zero, not at the point passed in, and that point is left untouched unless
  // OK is chosen.
  MachineZeroDlg dialog;
  if (dialog.DoModal() != kDlgOk) return false;
  point = Vector3(dialog.x, dialog.y, dialog.z);
  return true;
}
