// The session's machine setup: the machine's parts it looks up and the
// tool slots it fills from the NC program or the machine's turrets.
#include "machine/machine_setup.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/program_runner.h"

MachineSetup* CurrentSetup = nullptr;

namespace {

Assembly* FindPart(const MachineSetup& setup, const char* name) {
  Assembly* root = setup.GetMachineAssembly();
  Assembly* found = nullptr;
  if (root) root->FindAssembly(name, found, true);
  return found;
}

// The tool of a T word's number: its first two digits of four, or its last
// two when those are "00" (T5 and T0005 are 5, T0303 is 3, T1203 is 12).
int ToolOfTWord(long value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.4ld", value);
  const int first = (digits[0] - '0') * 10 + (digits[1] - '0');
  return first != 0 ? first : (digits[2] - '0') * 10 + (digits[3] - '0');
}

// The T word's tool of one program line, 0 when it has none.
int ToolOfLine(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  const char first = line[start];
  if (first == '(' || first == '%' || first == 26) return 0;
  const std::size_t t = line.find('T', start);
  if (t == std::string::npos) return 0;
  std::size_t end = t + 1;
  while (end < line.size() && end - t <= 9 && std::isdigit(static_cast<unsigned char>(line[end])))
    ++end;
  if (end == t + 1 || end - t > 9) return 0;
  return ToolOfTWord(std::stol(line.substr(t + 1, end - t - 1)));
}

void FreeNumbers(LinkedList& numbers) {
  for (ListNode* node = numbers.head; node; node = node->next) {
    delete static_cast<std::int32_t*>(node->item);
  }
  numbers.RemoveAll();
}

}  // namespace

Assembly* MachineSetup::GetMachineAssembly() const {
  return machine ? machine->machineAssembly : nullptr;
}

Assembly* MachineSetup::FindStockAssembly() const { return FindPart(*this, "Stock"); }

Assembly* MachineSetup::FindFixtureAssembly() const { return FindPart(*this, "Fixture"); }

std::int16_t MachineSetup::ScanProgramTools(LinkedList& numbers) {
  TextFile file(program.GetName().Text());
  if (!file.Open("r")) return -1;
  int count = 0;
  while (const char* read = file.ReadLine(256, false)) {
    // A T word cut by the line limit would name another tool.
    if (!file.LineIsWhole()) continue;
    const int tool = ToolOfLine(read);
    if (tool == 0 || count == kMaxProgramTools) continue;
    bool seen = false;
    for (ListNode* node = numbers.head; node && !seen; node = node->next) {
      seen = *static_cast<std::int32_t*>(node->item) == tool;
    }
    if (seen) continue;
    numbers.AddTail(new ListNode(new std::int32_t(tool)));
    ++count;
  }
  file.Close();
  return 1;
}

std::int16_t MachineSetup::LoadProgramTools() {
  LinkedList numbers;
  const std::int16_t result = ScanProgramTools(numbers);
  toolSlots.SetFromNumbers(numbers);
  FreeNumbers(numbers);
  return result;
}

std::int16_t MachineSetup::LoadMachineTools() {
  if (!machine) return -2;
  LinkedList stations;
  machine->ListToolStations(stations);
  toolSlots.SetFromNumbers(stations);
  FreeNumbers(stations);
  return 1;
}

void DeleteMachineSetup() {
  // The run's driver must not be left pointing into the old setup.
  DetachProgramRunner();
  delete CurrentSetup;
  CurrentSetup = nullptr;
}

void RecreateMachineSetup() {
  DeleteMachineSetup();
  CurrentSetup = new MachineSetup;
}
