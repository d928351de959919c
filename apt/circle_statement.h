// The move that ends on a held CIRCLE or ARCDAT statement.
#pragma once

#include <cstdint>
#include <string>

struct AptFields;

// The direction a CIRCLE record's words after its seven values give its
// arc, in any case: clockwise (CLOCKWISE, CLW) turns about the reversed
// axis, counter-clockwise (COUNTERCLOCKWISE, CCLW) about the axis given;
// without a word the count of its fields decides. Any other word, or two
// that disagree, is unknown.
enum class CircleTurn { kAsFieldsSay, kClockwise, kCounterClockwise, kUnknownWord };
CircleTurn CircleTurnWord(const AptFields& fields, int keywordIndex, int count);

// Appends the chords of the arc that the held statement describes, from the
// last motion to (x, y, z), with the move's tool axis (i, j, k). Result as
// AddMotion's (kArcBadParameter for a held statement that makes no arc).
std::int16_t ProcessCircle(const std::string& heldText, float x, float y, float z, float i, float j, float k,
                           std::int32_t clId);
