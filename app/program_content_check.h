// Reading a program file far enough to refuse it before anything changes:
// what the road of its extension would refuse it for once the part that
// was cut had been reset.
#pragma once

#include <string>

// Whether the road of path's extension would take the file for what it
// holds, as far as its first refusals go: an APT CL file of binary data or
// of no statement (empty, blank and comment lines alone), an INC file whose
// header is refused, a G-code program that cannot be read as text, a job
// file without a job record or naming a controller file or program that
// cannot be read. When
// not, the user is told in that road's own words. The file is known to be
// a readable regular file.
bool CheckProgramContent(const std::string& path);
