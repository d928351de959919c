// The display options the shell switches: how the tool is shown and
// whether the comparison with the design part is shown.
#pragma once

// The tool drawn as a solid, as a continuous trace, or (both off) as its
// outline.
void NcSetToolDisplay(bool solid, bool continuous);
void NcSetCompareDisplay(bool on);
