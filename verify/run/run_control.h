// Simulation run control: the engine's modes, and the walk of the toolpath
// motion by motion. A driver calls StartSimulationRun, then SimulateMotion
// until it returns true or the driver's stop flag is set, pumping messages
// in between; with run-time reading or external input it calls
// ReadNextMotion first whenever no split motion is pending and
// moreBuffered is clear.
#pragma once

#include <cstdint>

#include "engine/run_codes.h"

struct ClMotion;
struct ClTool;

// Back to setup mode: stops the run and frees every view's grid.
void ResetSimulation();
// Enters simulation mode: builds every view's grid from the solids and
// stands at the first motion.
void NcSimMode();
// Begins, or resumes at the current motion, a run.
void StartSimulationRun();
// Does at most one motion; true when nothing is left to simulate.
bool SimulateMotion();
// Ends a run; the position is kept so that a later start resumes.
void StopSimulationRun();
// Escape: clears the continue flag that interruptible loops test.
void InterruptProcessing();
// A driver's interruptible loop sets the continue flag as it starts and
// clears it as it ends.
void NcBeginInterruptibleLoop();
void NcEndInterruptibleLoop();
// Moves to the next record, crossing to the next tool group and ending the
// program where needed; drawTool asks for the shown tool to move.
void EndOfMotion(bool drawTool);
// The work after one motion was cut: images, error reports, time, stops.
void ProcessMotionInWindows();
// With the toolpath used up during a batch run, starts the next entry.
void ContinueBatchRun();

// Whether the motion that starts at the record is a cut of the tool with
// a turning axis (run control hands it to CutMultiAxisMotion).
bool ContinuesMultiAxisCut(const ClTool* tool, const ClMotion* record);

// Follows the error flags over the sub-steps of a split motion: a kind
// seen in two or more sub-steps is reported once, when its run ends.
void TrackCutErrors(ClMotion* motion, ClMotion* next);
// Reports one kind of cut error over a CL ID range.
void ReportCutError(std::int32_t firstClId, std::int32_t lastClId, int kind);
// Reports the errors the motion from start to end raised, each kind once
// for all the motions of one statement (an arc's chords, a cycle's moves):
// from the CL ID its first motion started at to the statement's own.
void ReportMotionErrors(const ClMotion* start, const ClMotion* end);
// The error flag of a kind (1 to 4).
std::int16_t& CutErrorFlag(int kind);

void LogSimulationStart();
void LogSimulationEnd();
