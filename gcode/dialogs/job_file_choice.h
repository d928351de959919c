// Choosing the file a job is saved to ("Save Job as"), with the refusal of
// a name without the job extension and the report of a job file that
// cannot be written.
#pragma once

#include <string>

// Whether a file name ends in "job", in any case.
bool HasJobExtension(const std::string& path);
// The chosen job file; "" when the user cancelled or chose a name without
// the job extension, which is refused with its message.
std::string ChooseJobFileToSave(const std::string& initialName);
// Tells that the job file could not be written, and the system's reason.
void ReportJobNotWritten(const std::string& path, const std::string& reason);
