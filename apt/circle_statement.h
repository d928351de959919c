// The move that ends on a held CIRCLE or ARCDAT statement.
#pragma once

#include <cstdint>
#include <string>

// Whether the held CIRCLE or ARCDAT statement makes an arc from the last
// motion: a record the reader takes, a start off the circle's axis and a
// radius (a CIRCLE of centre and axis alone has the start's distance from
// its axis).
bool HeldCircleMakesArc(const std::string& heldText);

// Appends the chords of the arc that the held statement describes, from the
// last motion to (x, y, z), with the move's tool axis (i, j, k). Result as
// AddMotion's (kArcBadParameter for a held statement that makes no arc).
std::int16_t ProcessCircle(const std::string& heldText, float x, float y, float z, float i, float j, float k,
                           std::int32_t clId);
