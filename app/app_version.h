// The release of the program, shown in the main frame's title and in the
// About box.
#pragma once

inline constexpr const char* kKolbraneVersion = "3.0.4";
