// APT CL output of the emulator: the statements of a motion record, the
// record list written to the CL file, and the CL file's header.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class GcodeJob;

#include "gcode/motion_record.h"

// Writes the record's lines; 0 when either is missing.
int WriteRecordCl(MotionRecord* record, std::FILE* file, const GcodeJob* job, ClWriterState& state);
// Writes and deletes records from the head of the list up to the first one
// that cutter compensation still holds; with flushHeld every record goes.
// 0 for an empty list or no file.
int WriteRecordList(MotionRecordList& list, std::FILE* file, const GcodeJob* job, ClWriterState& state,
                    bool flushHeld = false);
// The lines a CL file of the program begins with, each with its line end;
// the polygon sides they set are those every tool of the program is cut
// with, so a reader fed record by record takes them first too.
std::vector<std::string> ClHeaderLines(const std::string& programName);
void WriteClHeader(std::FILE* file, const std::string& programName);
// The FINI statement that ends the CL file of a program that ended whole,
// numbered as the block that ended it.
void WriteClEnd(std::FILE* file, int sequence);
// Whether a conversion may replace the file at clPath: none is there, or
// it begins with this converter's header (ConverterMayReplace).
bool ConversionMayReplace(const std::string& clPath);
