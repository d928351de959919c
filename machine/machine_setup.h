// MachineSetup: what a machine-simulation run needs beside the machine
// model: the loaded machine (not owned), its files, the NC program, the
// tool slots, and the collision and motion options of the driver, which
// carry over when a machine is opened again. It reads and writes setup
// files of the machine, program, stock and fixture blocks and tool slots.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "foundation/linked_list.h"
#include "foundation/text_file.h"
#include "machine/tool_slot_list.h"

class Assembly;
class Machine;

// The options a new setup takes over from the one it replaces.
struct SetupOptions {
  // The collision pairs to check.
  std::uint8_t pairFlags[15] = {};
  // The Collision Options dialog's checking mode; the run reads neither.
  std::uint8_t discrete = 1;
  std::uint8_t continuous = 0;
  // 1: tools, holders and head parts are also tested along their moves.
  std::int32_t sweptCheck = 0;
  // 0 jump, 1 interpolated steps, 5 return to zero.
  std::int32_t motionMode = 0;
  float stepLength = 0.25f;
  // Kept and carried over; nothing reads them.
  float spareLength = 0.5f;
  std::int16_t spareFlag = 1;
};

// Distinct tool numbers a program scan keeps.
inline constexpr int kMaxProgramTools = 150;

class MachineSetup {
 public:
  MachineSetup() = default;
  MachineSetup(const MachineSetup&) = delete;
  MachineSetup& operator=(const MachineSetup&) = delete;

  Assembly* GetMachineAssembly() const;
  // The sub-assembly "Stock" or "Fixture" anywhere in the machine's tree.
  Assembly* FindStockAssembly() const;
  Assembly* FindFixtureAssembly() const;

  // The tool numbers of the NC program, in the order they first appear,
  // one free slot each. -1, with no slots, when the program cannot be read.
  std::int16_t LoadProgramTools();
  // One free slot per turret station of the machine.
  std::int16_t LoadMachineTools();
  // Appends the tool numbers of the T words of the program to numbers.
  std::int16_t ScanProgramTools(LinkedList& numbers);

  // The setup file named by setupFile. Write: 1, or -1 when it cannot be
  // written. Read: the machine, directory and program paths; 1, -1 when
  // it cannot be opened, -2 when it holds no setup statement (an empty
  // file, or one of other text or bytes).
  std::int16_t Write();
  std::int16_t Read();
  // The blocks of the written file: -1 when the file is not open, -2 when
  // the machine has no such assembly.
  std::int16_t WriteStockBlock();
  std::int16_t WriteFixtureBlock();
  std::int16_t WriteToolSlots();
  // Gives each "ToolSlot" line's name to the slot of its number: 1 when
  // any slot was named, 0 when none, -1 when the file cannot be opened.
  std::int16_t ReadToolSlots();
  // Parts of the stock (kind 3) or fixture (kind 4) assembly: a block of
  // statements, or part files with their placements. 1; -1 for a file
  // that cannot be opened; -2 without that assembly.
  std::int16_t ReadStockFixture(int kind);
  std::int16_t ReadStockFile();
  std::int16_t ReadFixtureFile();

  Machine* machine = nullptr;
  String machineName;
  String machineFile;
  String machineDirectory;
  TextFile program;
  TextFile setupFile;
  ToolSlotList toolSlots;
  SetupOptions options;

 private:
  std::int16_t WritePartBlock(TextFile& file, Assembly* part, const char* word);
  std::int16_t WriteSlots(TextFile& file);
  std::int16_t ReadPartBlock(int kind);
};

// The one setup of the session.
extern MachineSetup* CurrentSetup;

// Deletes the setup and makes a new one with the defaults.
void RecreateMachineSetup();
void DeleteMachineSetup();
