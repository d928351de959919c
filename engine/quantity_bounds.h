// The bounds of the quantities that the toolpath readers take, shared with
// the dialogs that edit them, so that what a file may hold a dialog's OK
// also takes.
#pragma once

#include "engine/solids_list.h"
#include "foundation/decimal_number.h"

// A coordinate of a stock, fixture or toolpath point: a point farther out
// is beyond every view's and the verdict model's reach.
inline constexpr QuantityBound kNcCoordinateBound{-kNcLargestSolidValue, kNcLargestSolidValue};
// A programmed feed rate: more than zero, in the feed unit in force.
inline constexpr QuantityBound kClFeedRateBound{1.0e-30, 3.4028234e38};
// A tool number: none is negative.
inline constexpr QuantityBound kClToolNumberBound{0.0, 2147483647.0};
