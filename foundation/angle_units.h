// Factors between degrees and radians, formed from the single-precision pi
// that stored transforms were built with.
#pragma once

inline constexpr float RadToDeg = static_cast<float>(180.0 / 3.1415927f);
inline constexpr float DegToRad = static_cast<float>(3.1415927f * 0.0055555557f);
