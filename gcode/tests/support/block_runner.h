// Feeds blocks to an emulator one at a time, as a program runner does, and
// collects the records each block makes.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "gcode/gcode_emulator.h"

struct BlockRunner {
  // Interprets each line and returns the records made, in order, up to the
  // first one cutter compensation still holds (as the CL writer takes them).
  std::vector<MotionRecord> Run(std::initializer_list<const char*> lines) {
    std::vector<MotionRecord> made;
    for (const char* line : lines) {
      emulator.SetBlockText(std::string(line) + "\n");
      emulator.InterpretBlock();
      MotionRecordList& list = emulator.MakeRecords();
      while (MotionRecord* record = list.First()) {
        if (record->compensation == kCompLeft || record->compensation == kCompRight) break;
        made.push_back(*record);
        list.Remove(record);
        delete record;
      }
    }
    return made;
  }

  // The records the end of the program releases: the move cutter
  // compensation still held is resolved.
  std::vector<MotionRecord> Finish() {
    std::vector<MotionRecord> made;
    MotionRecordList& list = emulator.FinishRecords();
    while (MotionRecord* record = list.First()) {
      made.push_back(*record);
      list.Remove(record);
      delete record;
    }
    return made;
  }

  // The motion records among them.
  static std::vector<MotionRecord> Motions(const std::vector<MotionRecord>& records) {
    std::vector<MotionRecord> motions;
    for (const MotionRecord& r : records) {
      if (r.kind == kRecordMotion) motions.push_back(r);
    }
    return motions;
  }

  const BlockReader& State() const { return emulator.Block(); }

  GcodeEmulator emulator;
};
