// The job as the NC Job Data sheet leaves it when it is confirmed with OK
// and nothing changed: the sheet filled the tools' unset values when it
// opened, and only its first page, the controller and machine, has been
// shown, so only that page's values reach the job. A run without anyone to
// press OK takes the job this way.
#pragma once

class GcodeJob;

// The controller file a job without one gets.
inline constexpr const char* kStandardControllerFile = "ISO.QVN";
inline constexpr const char* kStandardControllerName = "Standard ISO/EIA";

// A value of 0 (of either sign) in a tool slot is taken as unset and gets
// its tool default, whatever the tool's type, so that the job holds the
// tools the sheet's tool page shows whether or not that page is opened.
// Lengths are given in the unit the program states.
void FillUnsetToolValues(GcodeJob& job);
// The job's controller file, the standard one when it names none, and the
// name read from that file's header ("Standard ISO/EIA" when it has none).
void TakeJobController(GcodeJob& job);
// The machine type the sheet offers for the job's operation: the
// operation when it is 1 to 4, else 0 (milling).
int JobMachineTypeIndex(const GcodeJob& job);
// The unset tool values filled, the controller taken and the operation
// held to a machine type the sheet offers; everything else as it is.
void ConfirmJobUnchanged(GcodeJob& job);
