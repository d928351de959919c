// Length units of the files the modeller reads; lengths are held in inches.
#pragma once

// Inch (0, and any code outside 1..4), millimetre (1), centimetre (2),
// metre (3) and foot (4): the factor that turns a length into inches.
double LengthUnitFactor(int unit);
