// Turning the table under the views.
#pragma once

// Turns the table (degrees about 'x', 'y' or 'z'): every view turns and
// its grid's depths shift with it.
void RotateTable(float angle, char axisLetter);
