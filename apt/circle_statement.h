// The move that ends on a held CIRCLE or ARCDAT statement.
#pragma once

#include <cstdint>
#include <string>

// Appends the chords of the arc that the held statement describes, from the
// last motion to (x, y, z), with the move's tool axis (i, j, k). Result as
// AddMotion's (kArcBadParameter for a held statement that makes no arc).
std::int16_t ProcessCircle(const std::string& heldText, float x, float y, float z, float i, float j, float k,
                           std::int32_t clId);
