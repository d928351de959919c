// The machine data file "machine.dat": "Key = value" lines, one value each
// but the axis names, the last line of a key winning.
#include <cstdio>
#include <string>

#include "foundation/data_file_path.h"
#include "foundation/decimal_number.h"
#include "foundation/text_file.h"
#include "machine/field_damage.h"
#include "machine/library_file.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "modeller/length_units.h"
#include "foundation/replaced_file.h"

namespace {

struct TextKey {
  const char* key;
  String Machine::*field;
};

// In the order they are written; "Number" is written and not read, as are
// "ToolChangeAxis" and "MTBF".
const TextKey kNameKeys[] = {
    {"MachineName", &Machine::name},     {"Family", &Machine::family},
    {"Type", &Machine::type},            {"SubType", &Machine::subType},
    {"Number", &Machine::number},        {"Description", &Machine::description},
    {"Code", &Machine::code},            {"WorkCell", &Machine::workCell},
    {"Site", &Machine::site},            {"Plant", &Machine::plant},
    {"Manufacturer", &Machine::manufacturer}, {"ControllerName", &Machine::controllerName},
    {"ControllerConfig", &Machine::controllerConfig}};
const TextKey kOtherTextKeys[] = {{"EnvelopeShape", &Machine::envelopeShape},
                                  {"ToolChangeType", &Machine::toolChangeType},
                                  {"ToolLibraryName", &Machine::toolLibraryName}};

struct FloatKey {
  const char* key;
  float Machine::*field;
};

const FloatKey kSizeKeys[] = {{"TotalLength", &Machine::totalLength},
                              {"TotalWidth", &Machine::totalWidth},
                              {"TotalHeight", &Machine::totalHeight},
                              {"EnvelopeLength", &Machine::envelopeLength},
                              {"EnvelopeWidth", &Machine::envelopeWidth},
                              {"EnvelopeHeight", &Machine::envelopeHeight},
                              {"Weight", &Machine::weight}};
const FloatKey kToolKeys[] = {{"MaxToolDiameter", &Machine::maxToolDiameter},
                              {"MaxAdjToolDiameter", &Machine::maxAdjToolDiameter},
                              {"MaxToolLength", &Machine::maxToolLength},
                              {"ToolChangeTime", &Machine::toolChangeTime}};
const FloatKey kOtherFloatKeys[] = {{"MaxToolWeight", &Machine::maxToolWeight},
                                    {"HourlyCost", &Machine::hourlyCost},
                                    {"OperatorCost", &Machine::operatorCost},
                                    {"YearlyMaintCost", &Machine::yearlyMaintCost},
                                    {"MachineAge", &Machine::machineAge}};

struct FlagKey {
  const char* key;
  std::uint8_t Machine::*field;
};

const FlagKey kFlagKeys[] = {{"PreSelectTool", &Machine::preSelectTool},
                             {"AutoToolChange", &Machine::autoToolChange},
                             {"ToolProbe", &Machine::toolProbe}};

struct VectorKey {
  const char* key;
  Vector3 Machine::*field;
  // The working copy the key sets as well, or null.
  Vector3 Machine::*working;
};

const VectorKey kVectorKeys[] = {
    {"ViewFrontVector", &Machine::viewFrontVector, nullptr},
    {"ViewUpVector", &Machine::viewUpVector, nullptr},
    {"ToolChangePoint", &Machine::toolChangePoint, nullptr},
    {"ToolAssemblyAttachPoint", &Machine::toolAssemblyAttachPoint, &Machine::workingAttachPoint},
    {"ToolAssemblyAttachVector", &Machine::toolAssemblyAttachVector,
     &Machine::workingAttachVector}};

constexpr QuantityBound kToolCountBound{0.0, 1e9};

template <class Key, std::size_t count>
const Key* FindKey(const Key (&keys)[count], const String& key) {
  for (const Key& each : keys) {
    if (key == each.key) return &each;
  }
  return nullptr;
}

// Reads one line into machine. A key the file does not have is damage: a
// misspelled key would leave its value at the default without a word.
void ReadLine(TextFile& file, Machine& machine) {
  const String key = file.FirstToken();
  LibraryLine line(file, 1.0);
  if (key == "Name" || key == "MachineName") {
    line.Text(machine.name);
  } else if (key == "Number" || key == "ToolChangeAxis" || key == "MTBF") {
    // Written for the reader's eyes only.
  } else if (const TextKey* text = FindKey(kNameKeys, key)) {
    line.Text(machine.*(text->field));
  } else if (const TextKey* other = FindKey(kOtherTextKeys, key)) {
    line.Text(machine.*(other->field));
  } else if (key == "LengthUnit") {
    int code = machine.lengthUnit;
    if (ReadUnitWord(file.NextToken().Text(), code)) machine.lengthUnit = code;
  } else if (key == "AxisNames") {
    machine.axisNames = RestOfLine(file);
  } else if (key == "NumberOfTools") {
    float count;
    if (line.Number(count, kToolCountBound)) {
      machine.numberOfTools = static_cast<std::int32_t>(count);
    }
  } else if (const FlagKey* flag = FindKey(kFlagKeys, key)) {
    float value;
    if (line.Number(value)) machine.*(flag->field) = value != 0.0f ? 1 : 0;
  } else if (const VectorKey* vector = FindKey(kVectorKeys, key)) {
    if (line.Point(machine.*(vector->field), false) && vector->working) {
      machine.*(vector->working) = machine.*(vector->field);
    }
  } else if (const FloatKey* size = FindKey(kSizeKeys, key)) {
    line.Number(machine.*(size->field));
  } else if (const FloatKey* tool = FindKey(kToolKeys, key)) {
    line.Number(machine.*(tool->field));
  } else if (const FloatKey* other = FindKey(kOtherFloatKeys, key)) {
    line.Number(machine.*(other->field));
  } else {
    ReportUnknownKey(key.Text());
  }
}

void WriteText(std::FILE* out, const char* key, const String& value) {
  std::fprintf(out, "%s = %s\n", key, value.Text());
}

void WriteVector(std::FILE* out, const char* key, const Vector3& v) {
  std::fprintf(out, "%s = %g  %g  %g\n", key, v.x, v.y, v.z);
}

template <std::size_t count>
void WriteFloats(std::FILE* out, const Machine& machine, const FloatKey (&keys)[count]) {
  for (const FloatKey& each : keys) std::fprintf(out, "%s = %g\n", each.key, machine.*(each.field));
}

}  // namespace

std::int16_t Machine::ReadParameters(const String& fileName) {
  TextFile file(ResolveDataFileName(fileName.Text()).c_str());
  if (!file.Open("r")) return -1;
  FieldDamagePlace place(file);
  LongLines longLines;
  while (file.ReadLine(250, true)) {
    // A value cut short by the line limit is not the value written.
    if (!longLines.PassOver(file, 249)) ReadLine(file, *this);
  }
  file.Close();
  return 1;
}

std::int16_t Machine::WriteParameters(bool axisFiles) {
  ReplacedFile replaced("machine.dat");
  std::FILE* out = replaced.Open();
  if (!out) return -1;
  replaced.File().WriteGeneratedHeader();
  std::fprintf(out, "\n// Machine Parameter definition for %s\n", name.Text());
  for (const TextKey& each : kNameKeys) WriteText(out, each.key, this->*(each.field));
  std::fprintf(out, "LengthUnit = %s\n", LengthUnitWord(lengthUnit));
  std::fprintf(out, "\nAxisNames = %s\n\n", axisNames.Text());
  WriteFloats(out, *this, kSizeKeys);
  std::fprintf(out, "NumberOfTools = %d\n", numberOfTools);
  WriteFloats(out, *this, kToolKeys);
  std::fprintf(out, "ToolChangeAxis = %g %g %g\n", toolChangeAxis.x, toolChangeAxis.y,
               toolChangeAxis.z);
  WriteText(out, "ToolChangeType", toolChangeType);
  std::fprintf(out, "MaxToolWeight = %g\n", maxToolWeight);
  WriteText(out, "ToolLibraryName", toolLibraryName);
  std::fprintf(out, "HourlyCost = %g\nOperatorCost = %g\n", hourlyCost, operatorCost);
  WriteText(out, "MTBF", mtbf);
  std::fprintf(out, "MachineAge = %g\n", machineAge);
  WriteVector(out, "ViewFrontVector", viewFrontVector);
  WriteVector(out, "ViewUpVector", viewUpVector);
  WriteVector(out, "ToolAssemblyAttachPoint", toolAssemblyAttachPoint);
  WriteVector(out, "ToolAssemblyAttachVector", toolAssemblyAttachVector);
  if (!replaced.Commit()) return -1;
  if (axisFiles) {
    for (ListNode* node = axes.head; node; node = node->next) axes.AxisOf(node)->Write("");
  }
  return 1;
}

std::int16_t LoadMachine(Machine*& out) {
  out = new Machine;
  const std::int16_t read = out->ReadParameters("machine.dat");
  if (out->axisNames.Length() == 0) return -2;
  std::string names = out->axisNames.Text();
  int count = 0;
  std::size_t at = 0;
  while (count < kMaxAxisNames) {
    at = names.find_first_not_of(" ,\t\n", at);
    if (at == std::string::npos) break;
    const std::size_t end = names.find_first_of(" ,\t\n", at);
    const std::string axisName = names.substr(at, end == std::string::npos ? end : end - at);
    at = end;
    MachineAxis* axis = nullptr;
    LoadMachineAxis(out, axisName.c_str(), axis);
    if (axis) out->axes.Add(axis);
    ++count;
  }
  return read;
}
