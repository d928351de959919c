// The program runner: runs a G-code program block by block for the machine
// simulation, for the verifier, or for both. It owns the G-code emulator,
// whose controller starts as the standard ISO controller, takes the motion
// records the emulator makes of each block, hands each to its machine
// driver and formats it as APT CL lines for the verifier. Its mode word:
// 1 drive the machine only, 2 produce CL text only (verification), 3 both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gcode/gcode_emulator.h"
#include "machine/machine_driver.h"
#include "verify/run/cl_line_source.h"

class GcodeJob;
class MachineSetup;

inline constexpr int kRunnerMachineOnly = 1;
inline constexpr int kRunnerClOnly = 2;
inline constexpr int kRunnerMachineAndCl = 3;

class NcProgramRunner {
 public:
  // The job is the one the emulator reads (fixture offsets, tools); null
  // gives the emulator a job of its own.
  explicit NcProgramRunner(GcodeJob* job = nullptr);
  ~NcProgramRunner();
  NcProgramRunner(const NcProgramRunner&) = delete;
  NcProgramRunner& operator=(const NcProgramRunner&) = delete;

  // Stores the mode; the machine modes make the driver, which then stays.
  void SetMode(int mode);
  int Mode() const { return mode_; }
  void MakeDriver();
  MachineDriver* Driver() { return driver_.get(); }
  GcodeEmulator& Emulator() { return emulator_; }
  MachineSetup* Setup() const { return setup_; }

  // Opens the job's program from its start under the job's controller and,
  // in the machine modes, puts the driver on the setup's machine. 1.
  int Start(MachineSetup* setup, GcodeJob* job);
  // One record: moved on the machine (one step of it when the driver
  // interpolates), then formatted as CL lines. A new block is read only
  // when the records of the last one are used up and its lines handed out.
  // 1 a step was made or nothing was pending; 0 the program has ended.
  int Step();
  // The program again from its start, the machine at zero. 0 when the
  // machine is not ready (the machine modes), else 1.
  int Restart();
  // Every axis back to zero, the colliding components cleared.
  void ResetMachine();
  // Before the setup or its machine is freed: the driver forgets both,
  // so that nothing points into them. Start attaches again.
  void Detach();
  // The job is going away: the emulator reads a job of its own instead.
  void ForgetJob(const GcodeJob* job);

  // Copies the next CL line of the last record into out: 1, or -1 when
  // none is left.
  int NextClLine(std::string& out);
  // The CL lines not yet handed out.
  std::size_t PendingClLines() const { return lines_.size() - nextLine_; }
  // A tool change took place since the last call: the machine's tree
  // changed and must be taken again for display. Clears the mark.
  bool MachineNeedsRedraw();
  // The runner as the verifier's source of run-time CL lines.
  ClLineSource& LineSource() { return source_; }

 private:
  // The verifier's reader takes the runner's lines here. A reader that has
  // used up the lines makes the runner step on, so in the combined mode
  // the machine moves as far as the verifier reads.
  class ClSource : public ClLineSource {
   public:
    explicit ClSource(NcProgramRunner& runner) : runner_(runner) {}
    bool NextLine(std::string& line) override;

   private:
    NcProgramRunner& runner_;
  };

  bool DrivesMachine() const { return mode_ == kRunnerMachineOnly || mode_ == kRunnerMachineAndCl; }
  bool MakesCl() const { return mode_ == kRunnerClOnly || mode_ == kRunnerMachineAndCl; }
  // The head record, unless cutter compensation still holds it.
  MotionRecord* NextRecord() const;
  // Reads and interprets the next block; false when the program has ended.
  bool ReadRecords();
  // The runner's own course from the program's start.
  void ResetRunState();

  GcodeEmulator emulator_;
  // The program the runner was started on.
  std::string program_;
  int mode_ = kRunnerClOnly;
  MachineSetup* setup_ = nullptr;
  std::unique_ptr<MachineDriver> driver_;
  bool needBlock_ = false;
  // The block with the program's end code was read, or the text ended.
  bool programEnded_ = false;
  bool toolChanged_ = false;
  // The lines of the last record, kept whole however many and long.
  std::vector<std::string> lines_;
  std::size_t nextLine_ = 0;
  ClSource source_{*this};
};

// The main window's runner; none while no main window exists. The runner
// in place is the verifier's source of run-time CL lines.
NcProgramRunner* ProgramRunner();
// Replaces the runner by a new one on the current G-code job.
void RecreateProgramRunner();
void DeleteProgramRunner();
// The runner's driver forgets the setup and its machine; none when there
// is no runner.
void DetachProgramRunner();
