// The road of a G-code program or job file to the verifier, the same for
// the window and for a run without one: the job is filled from the job
// file (its stock and fixture records become pending job solids) or from
// the program's tool words; once it is confirmed, either the program is
// converted into an APT CL file that the verifier reads, or the program
// runner starts on it and hands the verifier its lines as the run goes,
// driving a loaded machine beside it.
#pragma once

#include <string>

class GcodeEmulator;
class GcodeJob;
class MachineSetup;
class NcProgramRunner;

// What a job is filled from.
inline constexpr int kJobKindProgram = 1;
inline constexpr int kJobKindJobFile = 2;

// Results of the road beside 1 (opened) and 0 (the job was not confirmed).
inline constexpr int kJobNotOpened = -1;
inline constexpr int kJobParsingFailure = -2;
inline constexpr int kJobFileNotOpened = -3;
inline constexpr int kJobFileNotCreated = -4;
// A job of more than three axes whose machine file cannot be read.
inline constexpr int kJobMachineNotRead = -5;
// A controller file the job names that cannot be read.
inline constexpr int kJobControllerNotRead = -6;

// The job file and the CL file that belong beside a program or job: the
// path without the characters that gave its extension, then "job" or "cl".
struct JobFiles {
  std::string job;
  std::string cl;
};
JobFiles JobFilesBeside(const std::string& path, const std::string& extension);

// The CL file a conversion beside a program is written to: clPath, unless
// a file there was not written by the converter (a CAM system's own CL,
// kept beside its program); then the first of "NAME-2.cl", "NAME-3.cl", ...
// that the converter may write. clPath when none of them may be written.
std::string ConversionClPath(const std::string& clPath);
// Fills the job from path: a job file (kind 2) is read and each of its
// stock and fixture records becomes a pending job solid; anything else is
// a G-code program scanned for its tools. The reader's result, 1 when read;
// kJobParsingFailure, with the reason in the job's FileError and no
// pending solids, when a record's solid could not be built; a program that
// cannot be read gives -3, as the program a job names.
int FillJob(GcodeJob& job, const std::string& path, int kind);
// Converts the current job's program for the CL file with the job's
// controller: the emulator's result, or -3 when the program cannot be read,
// -4 when the CL file cannot be created, -5 when the machine file of a
// job of more than three axes cannot be read and -6 when the controller
// file the job names cannot be read (JobControllerProblem). The conversion waits beside
// clPath in a file of its own for ReadConvertedJobProgram or
// PutConvertedClInPlace.
int ConvertJobProgram(const std::string& clPath);
// The verifier reads the conversion waiting beside clPath, under clPath's
// name, before the conversion takes that name: a run converting the same
// program beside this one cannot hand the verifier its CL. read tells
// whether it was read without a line in error. The result of putting it
// in place.
int ReadConvertedJobProgram(const std::string& clPath, bool& read);
// Gives the waiting conversion the CL file's name, replacing the CL file
// of an earlier conversion: 1, or kJobFileNotCreated when it could not
// (ClWriteFailure tells why; the earlier file stays).
int PutConvertedClInPlace();
// A job of more than three axes converts with the kinematics of its
// machine file (a relative name is also looked for beside the job): the
// machine is read into the emulator. False when it cannot be read; a job
// of three axes needs none.
bool LoadJobKinematics(GcodeEmulator& emulator, const GcodeJob& job);
// Whether the job's program (none for a job that names none) can be read
// as text.
bool JobProgramReadable(const GcodeJob& job);
// Why the job's program cannot be read: its full path and the reason.
std::string JobProgramProblem(const GcodeJob& job);
// Why the job's machine file cannot be read: the file and the reason.
std::string JobMachineProblem(const GcodeJob& job);
// Why the controller file the job names cannot be read: its full path and
// the reason; "" when it can, and for the standard file standing for a job
// that names none, whose place the built-in ISO controller takes when it
// is absent.
std::string JobControllerProblem(const GcodeJob& job);
// Why the job file at path could not be read: the file, then the line and
// the reason when the reader gave them.
std::string JobFileProblem(const std::string& path, const GcodeJob& job);
// The CL file that was not written, with the system's reason.
std::string ClWriteFailure(const std::string& clPath);
// The message, the same in the window and without one, for a road to path
// that ended with result (below 0) before the program was verified.
std::string JobFailureText(int result, const std::string& path, const GcodeJob& job, const std::string& clPath);
// The setup runs the job's program, or the job file itself when the job
// names none.
void PutJobProgramOnSetup(MachineSetup& setup, const GcodeJob& job);
// Starts the runner on the job, its kinematics loaded (LoadJobKinematics):
// the verifier (when it reads this run) takes its lines from the runner
// from the first one.
void StartJobOnRunner(NcProgramRunner& runner, MachineSetup* setup, GcodeJob& job, bool verifierReads);
