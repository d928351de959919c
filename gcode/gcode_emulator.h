// GcodeEmulator: the G-code controller emulator as one object. It reads a
// program block by block under a controller configuration, keeps the
// controller's modal state, turns each block into motion records and
// writes them as APT CL text, either as a whole ".cl" file or block by
// block for a caller that consumes the records itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_stamp.h"
#include "foundation/replaced_file.h"
#include "gcode/block_reader.h"
#include "gcode/block_words.h"
#include "gcode/controller_config.h"
#include "gcode/cutter_compensation.h"
#include "gcode/emulator_machine.h"
#include "gcode/gcode_job.h"
#include "gcode/macro_interpreter.h"
#include "gcode/motion_record.h"
#include "gcode/program_call.h"
#include "gcode/program_line_index.h"

// The log of a whole-program conversion, in the current directory.
inline constexpr const char* kConversionLogName = "PL.log";

inline constexpr int kReportedCodes = 200;
inline constexpr int kFirstCommonVariable = 34;
inline constexpr int kLastCommonVariable = 4000;
// The system variables the emulator keeps: the pending units change and the
// spindle speed.
inline constexpr int kUnitsVariable = 4006;
inline constexpr int kSpindleSpeedVariable = 4119;
// Bounds of repetitions (a cycle's or a call's L) and of calls within calls.
inline constexpr int kMostRepeats = 9999;
inline constexpr std::size_t kMostNestedCalls = 16;
inline constexpr std::size_t kKeptProblemLines = 1000;

// The work a program may make by running its lines again (jumps back,
// loops, repeated calls and what they call): past either bound it is taken
// to loop without end and stops with a message.
struct RunBounds {
  long blocks = 1000000;  // blocks run again
  long clLines = 1000000;  // CL lines those blocks write in a conversion
};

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
  // The controller the blocks are read under; LoadController replaces it.
  ControllerConfig& Config() { return config_; }
  const ControllerConfig& Config() const { return config_; }
  void SetBounds(const RunBounds& bounds) { bounds_ = bounds; }
  // The previous and current line and the modal state they left.
  const BlockReader& Block() const { return block_; }
  // Lines of the program read so far; 0 when an input is opened, rewound
  // or closed.
  int LinesRead() const { return linesRead_; }
  // Common variables #34 to #4000; any other number reads 0 and keeps no value.
  float CommonVariable(long number) const;
  // Whether a program gave the common variable a value.
  bool CommonVariableSet(long number) const;
  void SetCommonVariable(long number, float value);

  std::FILE* OpenInput(const std::string& name);
  std::FILE* OpenOutput(const std::string& name);
  // The conversion log (ConvertFile's is kConversionLogName): it replaces the file of that name when CloseLog puts it in
  // place. Null when it cannot be made; LogError tells why.
  std::FILE* OpenLog(const std::string& name);
  // False, with LogError telling why, when the log did not reach its file.
  bool CloseLog();
  const std::string& LogError() const { return logError_; }
  // The problems of the program since its start (ResetProgramState): the
  // problem lines logged (each word, value, block or call not run as
  // written), kept also when no log is open, and one more when the log
  // could not be written.
  int ProblemCount() const { return problemCount_ + (logError_.empty() ? 0 : 1); }
  // The first kKeptProblemLines problem lines, without their line ends.
  const std::vector<std::string>& ProblemLines() const { return problemLines_; }
  // For each of ProblemLines, the file line of a line in the controller's
  // own words, which names no file line itself; 0 for the others.
  const std::vector<int>& ProblemFileLines() const { return problemFileLines_; }
  // 1 a block read, -1 end of file, -2 the input cannot be opened.
  int ReadBlock();
  // -1 end of program text, 0 an empty line, 1 a block interpreted.
  int InterpretBlock();
  MotionRecordList& MakeRecords();
  // The program text ended without an end code: the move cutter
  // compensation still holds is resolved. The record list.
  MotionRecordList& FinishRecords();
  // The program from its start (ResetProgramState) to its CL file, which
  // replaces the file of that name only when complete. 1, or -1 when the
  // program name is empty or the CL file could not be written (OutputError
  // tells why); a CL file that was not written leaves the previous one as
  // it was. Neither the CL file nor the log is written when one of them is
  // the program, the controller file or the machine file itself.
  int ConvertFile(const std::string& programName, const std::string& clName);
  // The same, but the complete CL file waits under a name of its own
  // beside clName (PendingOutput) until PutOutputInPlace gives it that
  // name: whoever reads it there reads exactly this conversion, whatever
  // another conversion of the same program puts in place meanwhile. A
  // file still waiting is removed by the next conversion and at the
  // emulator's end.
  int ConvertFileAside(const std::string& programName, const std::string& clName);
  // The file that holds the conversion waiting to be put in place; empty
  // when none waits.
  std::string PendingOutput() const;
  // Gives the waiting CL file its name, replacing the file of that name:
  // false, with OutputError telling why and the previous file kept, when it
  // could not.
  bool PutOutputInPlace();
  // The system's reason why the CL file could not be written.
  const std::string& OutputError() const { return outputError_; }
  // The configuration reader's result; on -1 the ISO controller is set and
  // the open log says so with the reason; for a file that is there but
  // refused, so does the log of each later conversion under it.
  int LoadController(const std::string& name);
  int CloseInput();
  // 1 reopened, 0 the input cannot be reopened.
  int Rewind();
  // Why the program input could not be opened, reopened or read since it
  // was last opened; "" while it could.
  const std::string& InputError() const { return inputError_; }
  // Puts into InputError that the program input was changed in place since
  // it was opened (cut short or written over while it was read): what was
  // read of it is not the program.
  void NoteInputChanged();
  void SetBlockText(const std::string& text);
  float GetSystemVariable(std::uint16_t number) const;
  int WriteClText(const std::string& text);
  // With a model file name: the machine read from it (through the reader
  // the machine simulation installs) gives the tool positions of rotary
  // moves from then on. An empty name changes nothing.
  void LoadMachine(const std::string& modelFile);
  void FreeMachine();
  bool HasMachine() const { return hasMachine_; }
  // Why the last LoadMachine read no machine ("" when it gave no reason).
  const std::string& MachineError() const { return machineError_; }

  // Block-by-block use, as the program runner steps through a program:
  // OpenInput, LoadController and ResetProgramState; then per block
  // ReadBlock, InterpretBlock and MakeRecords (FinishRecords once the text
  // has ended), each record taken from Records() when it has been used.

  // The program from its start: no records, the block state reset under
  // the controller's block defaults, the CL statements' form afresh.
  void ResetProgramState();
  // The block read ends the program with its end code.
  bool ProgramEnded() const;
  MotionRecordList& Records() { return records_; }
  const MotionRecordList& Records() const { return records_; }
  // The record's CL lines (MotionRecord::FormatCl) in the form the
  // program's statements before it chose.
  void FormatCl(MotionRecord& record, std::vector<std::string>& lines);

 private:
  // G and M functions, run by the block interpreter.
  // Each takes the word at index and may take the words after it (index is
  // left on the last word taken); text is the block's line.
  void ExecuteG(const std::vector<BlockWord>& words, std::size_t& index, const std::string& text);
  void ExecuteM(const std::vector<BlockWord>& words, std::size_t& index, const std::string& text);
  // ExecuteG by the code's group; false when the code is none of the group's.
  bool ExecuteMotionCode(double value, const std::vector<BlockWord>& words, std::size_t& index);
  bool ExecuteModeCode(double value);
  bool ExecuteFrameCode(double value);
  bool ExecuteReturnOrCall(double value, const std::vector<BlockWord>& words, std::size_t& index,
                           const std::string& text);
  void CancelDrillCycle(double value);
  // +1 G43, -1 G44, 0 G49, kNoLengthCode for any other code.
  static constexpr int kNoLengthCode = 2;
  int LengthCodeSign(double value) const;
  // The first function whose configured code is value; FunctionNotSet for none.
  int GFunctionOf(double value) const;
  void TakeLengthOffset();
  // The length an H number stands for.
  double HLength(int h) const;
  void TakeHLengthAsToolLength(double length);
  void BeginOneShot(int function);
  void StartDrillCycle(double value, int lineNumber);
  void ReadDwell(const std::vector<BlockWord>& words, std::size_t& index);
  // The sequence number an end of subprogram returns to (its P word, taken
  // with index), -1 when it has none.
  int ReturnSequence(const std::vector<BlockWord>& words, std::size_t& index) const;
  void ZeroPreset(double value, char axis);
  // 0 inch, 1 metric.
  void SwitchUnits(int units);
  void SelectToolSlot();

  // A line of information; a problem goes through LogProblem.
  void Log(const std::string& text);
  // A line of information about the block being interpreted, named as
  // LogProblem names it: something run as a control of the dialect runs it.
  void LogBlockNote(const std::string& what);
  // A line in the controller's own words about the block being
  // interpreted, counted among the problems when problem is set.
  void LogBlockLine(const std::string& line, bool problem);
  // A word, value, block or call not run as written: "Error" (the block or
  // line is refused) or "Warning" (it ran otherwise than written), what
  // was done, and where: the file line, with the N number beside it when
  // the block has one. Counted among the conversion's problems.
  void LogProblem(const char* kind, const ProgramPlace& place, const std::string& what);
  std::string PlacedLine(const char* kind, const ProgramPlace& place, const std::string& what) const;
  // The same for the block being interpreted.
  void LogBlockProblem(const char* kind, const std::string& what) { LogProblem(kind, block_.current.place, what); }
  // A problem line of the program as a whole, counted as LogProblem's are;
  // fileLine as ProblemFileLines gives it.
  void LogProgramProblem(const std::string& line, int fileLine = 0);
  // Notes a ProgramBeginEnd line of the main program after its blocks.
  void NoteProgramClosing();
  // Names a program that ran to the end of its file without its end code
  // or closing ProgramBeginEnd line: it may have been cut off.
  void NoteProgramCutShort();
  // The main program's blocks ran to its end code or closing
  // ProgramBeginEnd line, none stopped by a bound.
  bool ProgramEndedWhole() const;
  void ReportUnknownLetter(const BlockWord& word);
  bool HasRole(char letter) const;
  void ClearBlockFlags();
  void WarnUnoffsetCompensation(int before);
  std::string RunMacroStatements(const std::string& text);
  void NoteCountWord(const BlockWord& word);
  std::string UnsetOffsetWord(const BlockWord& p, const std::vector<BlockWord>& words) const;
  // The block's words acting in the controller's order.
  void ExecuteBlock(std::vector<BlockWord>& words, const std::string& text);
  void OrderBlockWords(std::vector<BlockWord>& words) const;
  void ApplyWords(const std::vector<BlockWord>& words, const std::string& text);
  void ApplyWord(const std::vector<BlockWord>& words, std::size_t& index, const std::string& text);
  bool TakesWord(const BlockWord& word, bool (&given)[256]);
  int WholeNumber(const BlockWord& word);
  // Whether the block's motion is an arc, or a drilling cycle in force.
  bool ArcBlock() const;
  bool CycleBlock() const;
  void NameUnusedWord(const BlockWord& word, const std::string& why);
  void ReportUnparsed(char letter, double value, std::uint8_t* reported);
  // Whether the G code's only effect is one a tool-tip path does not show.
  bool LeavesPathAsWritten(double value) const;
  double ConvertedValue(double value) const;
  // The offset of the active fixture (G54 to G59) along the axis; 0 without one.
  double ActiveFixtureOffset(int axis) const;
  void NoteAxisWord(int axis, const BlockWord& word);
  void TakeAxisWords();
  void TakeAxisWord(int axis, double value);
  void ReadDwellSeconds(double value);
  double MachinePointTarget(int axis, double value) const;
  void ReadRotaryWord(int axis, const BlockWord& word);
  void NoteRotaryWordDropped(int axis, const BlockWord& word);
  void ReadCentreWord(int axis, const BlockWord& word);
  void ReadRadiusOrLevel(const BlockWord& word);
  void ReadRepeatWord(const BlockWord& word);
  void ReadPeckWord(const BlockWord& word);
  void ReadOffsetNumberWord(const BlockWord& word, const std::vector<BlockWord>& words);
  int ToolOfTWord(const BlockWord& word);
  void ReadToolWord(int tool);
  std::string WorkOffsetCode(const std::vector<BlockWord>& words) const;
  bool IsCommentChar(char c) const;
  std::size_t WordsAfterLeadingComment(const std::string& text, std::size_t pos);
  bool IsDrillCycle(int function) const;
  // The repeat count L within its bound, named when it lies above.
  int BoundedRepeats(int repeats);
  // Whether the G code sets the distance mode or the work offset.
  bool SetsDistanceOrOffset(double value) const;
  bool SelectsWorkOffset(double value) const;
  bool CodeIs(double value, int function) const;
  bool MCodeIs(double value, int function) const;
  // The first of the functions whose configured code is value.
  template <std::size_t N>
  int FirstFunctionOf(double value, const int (&functions)[N]) const;
  // The CL file written through to the disk, still aside; false when it
  // could not be written.
  bool CompleteOutput();
  void CloseFiles();

  // Program levels: the main program and the calls on top of it.
  ProgramCall& CurrentProgram();
  void ResetPrograms();
  void StopProgram(const std::string& why);
  bool WithinBounds();
  LineLetters ProgramLineLetters() const;
  const ProgramLineIndex& LineIndex();
  void MoveTo(ProgramCall& program, long offset, int line);
  void NoteLineRead(ProgramCall& program);
  void JumpToSequence(int number);
  void RunLoopStatement(const MacroLine& statement);
  void CallProgram(const std::string& callText, bool macro);
  void StartPendingCall();
  void ReturnFromCall();
  void NoteCallWithoutEnd(ProgramCall& call, const std::string& where);
  bool PrepareNextLine();

  // Record making.
  friend void ExpandDrillCycle(GcodeEmulator& emulator);
  struct CycleRecords {
    MotionRecord* first = nullptr;
    MotionRecord* firstFeed = nullptr;
  };
  bool FeedsOut(int cycle) const;
  int PeckCount(double depth) const;
  void CycleMove(MotionType type, const double (&point)[3], double (&at)[3], CycleRecords& made);
  void DrillDown(double level, double bottom, int axis, double (&at)[3], CycleRecords& made);
  void RejectArc(const std::string& why);

  // Cutter radius compensation over the record list; at the end of the
  // program the move still held is resolved too. 0 for an empty list.
  std::int16_t ApplyCutterCompensation(bool programEnds);
  // Sides 1 left, 2 right, 0 off (the second move cancels). 1 when the side
  // changes, else 2; cornerEnd gets the last point of the corner.
  // kJointRefused, with nothing changed, when the offset path cannot turn
  // the corner without cutting the part.
  std::int16_t CompensateJoint(MotionRecord* first, MotionRecord* second, Plane plane, int firstSide, int secondSide,
                               double r, Point2* cornerEnd);
  static constexpr std::int16_t kJointRefused = -2;
  void RefuseCompensatedMove(MotionRecord* record);
  void EndCompensationAt(MotionRecord* record, Plane plane, double r);
  void KeepArcOnCircle(MotionRecord* record, Plane plane);
  // A record of the block being interpreted: its sequence, place and text.
  MotionRecord* NewBlockRecord(MotionRecordKind kind, MotionType type);
  MotionRecord* MakeRecord(MotionType type, const double (&end)[3]);
  MotionRecord* AppendMotion(MotionType type, const double (&target)[3]);
  // The tool position of target; an attached machine also sets the tool axis.
  void ComputeToolPosition(const double (&target)[3], double (&position)[3]);
  // A CL line written in its place among the block's records.
  void AppendText(const std::string& line);
  void AppendToolChange();
  void ApplyPendingChanges(MotionRecord* record);
  // What the job's unit conversion multiplies lengths by (1 without one).
  double UnitFactor() const;
  void ApplyUnitConversion(MotionRecord& record) const;
  void MakeReturnRecords();
  void SkipUnmovedAxisWords();
  void MakeLargeRotaryRecords();
  // Whether compensation can offset an arc of radius in arcPlane.
  bool CutterFitsArc(double radius, bool clockwise, Plane arcPlane) const;
  void MakeArcRecord();
  void RestoreOneShot();
  int Sequence() const { return block_.current.lineNumber; }

  ControllerConfig config_;
  RunBounds bounds_;
  BlockReader block_;
  int linesRead_ = 0;
  MotionRecordList records_;
  std::vector<float> commonVariables_;
  std::vector<bool> commonSet_;
  GcodeJob ownJob_;
  GcodeJob* job_ = &ownJob_;
  std::string inputName_;
  std::string inputError_;
  std::FILE* input_ = nullptr;
  FileStamp inputStamp_;  // input_ as it was opened
  bool inputOpen_ = false;
  std::string outputName_;
  std::unique_ptr<ReplacedFile> outputFile_;
  std::FILE* output_ = nullptr;  // outputFile_'s stream
  std::string outputError_;
  std::unique_ptr<ReplacedFile> logFile_;
  std::FILE* log_ = nullptr;  // logFile_'s stream
  std::string logError_;
  std::string controllerName_;      // the file LoadController read
  std::string controllerFallback_;  // why the ISO controller stands for a refused file; "" when it does not
  int problemCount_ = 0;
  std::vector<std::string> problemLines_;
  std::vector<int> problemFileLines_;
  ClWriterState clState_;  // of the CL text being written or formatted
  std::uint8_t reportedG_[kReportedCodes] = {};
  std::uint8_t reportedM_[kReportedCodes] = {};
  std::set<std::pair<char, double>> reportedFractions_;
  // Letters named once in a program: those without a role, and rotary ones the CL leaves out.
  std::uint8_t reportedLetters_[256] = {};
  MotionRecord* lastRecord_ = nullptr;  // the last record made for this block
  MacroInterpreter mainMacro_{*this};
  ProgramCall mainProgram_;
  std::vector<std::unique_ptr<ProgramCall>> calls_;
  bool pendingIsCall_ = false;
  int pendingNumber_ = 0;
  int pendingRepeats_ = 1;
  int returnSequence_ = -1;  // of the end of subprogram read, -1 back to the line after the call
  std::unique_ptr<MacroInterpreter> pendingCall_;  // the macro call's variables; none for a subprogram
  ProgramLineIndex lineIndex_;  // of the input file, built at its first jump or call
  bool runAgain_ = false;  // the block read is run again
  long blocksRunAgain_ = 0;
  long clLinesRunAgain_ = 0;
  bool programStopped_ = false;
  bool programHasText_ = false;  // a line of the program held more than blanks and comments
  bool programClosed_ = false;   // a ProgramBeginEnd line ("%") followed the program's blocks
  std::string machineModelFile_;
  bool hasMachine_ = false;
  std::string machineError_;
  std::unique_ptr<EmulatorMachine> machine_;
};

void ExpandDrillCycle(GcodeEmulator& emulator);
