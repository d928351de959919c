// Whether a converter may write its output over the file at a path. A
// converter's CL file takes the name of the CL file beside its program,
// where a CAM system keeps a CL of its own: each converter begins its
// output with a header line, and replaces only a file that begins with it.
#pragma once

#include <string>
#include <string_view>

// Whether a converter whose output begins with header may replace the file
// at path: there is no file there (a folder or a device is left to the
// writer to report), or its first line begins with the header. A file
// another system wrote is no conversion to be replaced; nor is a file that
// cannot be read to tell.
bool ConverterMayReplace(const std::string& path, std::string_view header);
