// The job's stock and fixture records ("StockBox", "FixtureBox",
// "StockCylinder", "FixtureCylinder") between a job file and the engine's
// solids: a job opened brings every record in as a pending solid, and a
// job saved takes the engine's stock and fixture boxes and cylinders.
#pragma once

#include <cstdint>
#include <string>

class GcodeJob;
struct pslist;

// Solids read from the last job, waiting to be put in front of the
// engine's solids list; none when empty.
extern pslist* pendingJobSolids;

// Frees the pending job solids.
void ClearPendingJobSolids();
// Puts every pending job solid in front of the engine's solids list, in
// their order; the pending list is then empty.
void MovePendingJobSolidsToEngine();

// A pending job solid of a box (two corners) or a cylinder (the seven
// numbers of the engine's cylinder primitive), built, of solid type 1
// (stock) or 4 (fixture), behind those pending; none when memory runs out.
pslist* AddJobBox(const float (&values)[6], std::uint16_t solidType);
pslist* AddJobCylinder(const float (&values)[7], std::uint16_t solidType);

// Appends a record line to the job; false when its 50 lines are full.
bool AddJobLine(GcodeJob& job, const std::string& text);
// A copy of record line index; "" outside the lines in use.
std::string GetJobLine(const GcodeJob& job, int index);

// Builds a pending solid of each of the job's stock and fixture records,
// in their order; lines of other keys are passed over. Missing numbers
// count as 0. Stops at a record no solid could be built from (out of
// memory, or a record the job reader did not check) and says which.
std::string ReadJobStockFixture(const GcodeJob& job);
// Replaces the job's stock and fixture records by the engine's stock and
// fixture boxes and cylinders (stock first), one line each. An engine
// without any leaves the job's records as they are.
void WriteJobStockFixture(GcodeJob& job);
