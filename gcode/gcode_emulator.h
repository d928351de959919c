// GcodeEmulator: the G-code controller emulator as one object. It reads a
// program block by block under a controller configuration, keeps the
// controller's modal state, turns each block into motion records and
// writes them as APT CL text, either as a whole ".cl" file or block by
// block for a caller that consumes the records itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gcode/block_reader.h"
#include "gcode/controller_config.h"
#include "gcode/gcode_job.h"
#include "gcode/motion_record.h"

inline constexpr int kReportedCodes = 200;
inline constexpr int kFirstCommonVariable = 34;
inline constexpr int kLastCommonVariable = 4000;

class GcodeEmulator {
 public:
  // The built-in ISO/EIA controller, a reset block state, nothing open.
  GcodeEmulator();
  ~GcodeEmulator();
  GcodeEmulator(const GcodeEmulator&) = delete;
  GcodeEmulator& operator=(const GcodeEmulator&) = delete;

  // The job the emulator reads (fixture offsets, reference locations, tools,
  // options); the emulator's own empty job when none is given.
  void SetJob(GcodeJob* job) { job_ = job != nullptr ? job : &ownJob_; }
  GcodeJob& Job() { return *job_; }

  std::FILE* OpenInput(const std::string& name);
  std::FILE* OpenOutput(const std::string& name);
  std::FILE* OpenLog(const std::string& name);
  // 1 a block read, -1 end of file, -2 the input cannot be opened.
  int ReadBlock();
  // -1 end of program text, 0 an empty line, 1 a block interpreted.
  int InterpretBlock();
  MotionRecordList& MakeRecords();
  // -1 when the program name is empty, else 1.
  int ConvertFile(const std::string& programName, const std::string& clName);
  // The configuration reader's result; on -1 the ISO controller is set.
  int LoadController(const std::string& name);
  int CloseInput();
  // 1 reopened, 0 the input cannot be reopened.
  int Rewind();
  void SetBlockText(const std::string& text);
  float GetSystemVariable(std::uint16_t number) const;
  int WriteClText(const std::string& text);

  // G and M functions, run by the block interpreter.
  void ExecuteG(const std::string& text, std::size_t& pos);
  void ExecuteM(const std::string& text, std::size_t& pos);
  void StartDrillCycle(double value, int lineNumber);
  void ReadDwell(const std::string& text, std::size_t& pos);
  void ZeroPreset(double value, char axis);
  void SelectToolSlot();

  ControllerConfig config;
  BlockReader* block;
  BlockReader reader;
  MotionRecordList records;
  std::vector<float> commonVariables;

 private:
  void Log(const std::string& text);
  void ReportUnparsed(char letter, double value, std::uint8_t* reported);
  double ConvertedValue(double value) const;
  void ReadAxisWord(int axis, double value);
  void ReadRotaryWord(int axis, double value);
  void ReadCentreWord(int axis, double value);
  void ReadToolWord(int value);
  bool IsCommentChar(char c) const;
  bool IsDrillCycle(int function) const;
  bool CodeIs(double value, int function) const;
  bool MCodeIs(double value, int function) const;
  // The first of the functions whose configured code is value.
  template <std::size_t N>
  int FirstFunctionOf(double value, const int (&functions)[N]) const;
  void CloseFiles();

  // Record making.
  friend void ExpandDrillCycle(GcodeEmulator& emulator, bool retractToR);
  MotionRecord* MakeRecord(MotionType type, const double (&end)[3]);
  MotionRecord* AppendMotion(MotionType type, const double (&target)[3]);
  void ComputeToolPosition(const double (&target)[3], double (&position)[3]) const;
  void AppendToolChange();
  void ApplyPendingChanges(MotionRecord* record);
  void ApplyUnitConversion(MotionRecord& record) const;
  void MakeReturnRecords();
  void MakeLargeRotaryRecords();
  void MakeArcRecord();
  void RestoreOneShot();
  int Sequence() const { return block->current.lineNumber; }

  GcodeJob ownJob_;
  GcodeJob* job_ = &ownJob_;
  std::string inputName_;
  std::FILE* input_ = nullptr;
  bool inputOpen_ = false;
  std::string outputName_;
  std::FILE* output_ = nullptr;
  std::string logName_;
  std::FILE* log_ = nullptr;
  std::uint8_t reportedG_[kReportedCodes] = {};
  std::uint8_t reportedM_[kReportedCodes] = {};
  double blockStart_[3] = {};   // tool position before the block
  MotionRecord* lastRecord_ = nullptr;  // the last record made for this block
};

void ExpandDrillCycle(GcodeEmulator& emulator, bool retractToR);
