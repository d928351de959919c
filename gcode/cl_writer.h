// APT CL output of the emulator: the statements of a motion record, the
// record list written to the CL file, and the CL file's header.
#pragma once

#include <cstdio>
#include <string>

class GcodeJob;
class MotionRecordList;
struct MotionRecord;

// Whether "MULTAX / ON" and a UNITS statement have been written; both
// select the form of later statements. A conversion starts them afresh.
struct ClWriterState {
  bool multiAxis = false;
  int units = 2;  // 2: no UNITS statement yet
};
extern ClWriterState gcodeClWriterState;

// Writes the record's lines; 0 when either is missing.
int WriteRecordCl(MotionRecord* record, std::FILE* file, const GcodeJob* job);
// Writes and deletes records from the head of the list up to the first one
// that cutter compensation still holds; with flushHeld every record goes.
// 0 for an empty list or no file.
int WriteRecordList(MotionRecordList& list, std::FILE* file, const GcodeJob* job, bool flushHeld = false);
void WriteClHeader(std::FILE* file, const std::string& programName);
