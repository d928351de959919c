// The flat geometry of a turning cut: the outline that a turning profile
// sweeps in one motion, and its split at the spindle axis. Coordinates are
// those of a turning profile: x axial, y radial, both offsets from the
// tool position.
#pragma once

#include <cstdint>
#include <vector>

struct ProfileSegment;

// One line or arc of an outline. Arcs (types 5 and 7) run
// counter-clockwise about their centre.
struct NcTurnPiece {
  double start[2];
  double end[2];
  double centre[2];
  std::uint16_t type;
  bool belowAxis;  // lies beyond the spindle axis (set by the split)
};

using NcTurnChain = std::vector<NcTurnPiece>;

// The closed outline of the area that a counter-clockwise profile chain
// sweeps when it moves by (dz, dx): the segments facing the motion moved,
// the others kept, joined by connectors. False, with no outline, for a
// profile holding an arc of type 4 or 6 (it cannot be swept).
bool SweptProfileOutline(const ProfileSegment* profile, double dz, double dx, NcTurnChain& outline);

// Splits a closed outline at the line y = h: into one chain when it stays
// on one side, into two open chains (ending on the line) when it crosses it
// twice. A chain beyond the line is mirrored onto the near side. False,
// with no chains, when the outline crosses the line more than twice.
bool SplitProfileAtHeight(const NcTurnChain& outline, double h, NcTurnChain& first, NcTurnChain& second);

// Reverses a chain and mirrors it across y = h, so that its arcs still
// run counter-clockwise.
void ReverseMirrorProfile(NcTurnChain& chain, double h);
