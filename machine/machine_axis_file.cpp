// The axis data file: "Key = value" lines, one value each, the last line of
// a key winning.
#include <cstdio>
#include <string>

#include "foundation/data_file_path.h"
#include "machine/field_damage.h"
#include "foundation/text_file.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "foundation/replaced_file.h"
#include "modeller/length_units.h"

namespace {

constexpr int kFloatCount = 9;

float MachineAxis::*const kFloatFields[kFloatCount] = {
    &MachineAxis::maxTravel,       &MachineAxis::minTravel,       &MachineAxis::maxFeed,
    &MachineAxis::minFeed,         &MachineAxis::accuracy,        &MachineAxis::repeatability,
    &MachineAxis::maxAcceleration, &MachineAxis::maxDeceleration, &MachineAxis::home};

const char* const kFloatKeys[kFloatCount] = {
    "MaxTravel", "MinTravel",     "MaxFeed",         "MinFeed",        "Accuracy",
    "Repeatability", "MaxAcceleration", "MaxDeceleration", "Home"};

String MachineAxis::*const kTextFields[] = {&MachineAxis::description,
                                            &MachineAxis::controlSystem,
                                            &MachineAxis::feedback};
const char* const kTextKeys[] = {"Description", "ControlSystem", "Feedback"};

// The next token as the one number of the axis key; false, the damage
// reported, when there is none, it is damaged or another value follows it.
// Lengths and angles alike are bounded as lengths: the unit factor applies
// after the read.
bool NextFloat(TextFile& file, float& value) { return ReadOnlyField(file, kMachineLengthBound, 1.0, value); }

// The kind an AxisType names; false, the damage reported, for another word:
// a misspelled "Rotary" must not make the axis linear.
bool ReadAxisKind(const String& value, MachineAxis& axis) {
  if (value == "Rotary" || value == "Linear") {
    axis.kind = value == "Rotary" ? MachineAxis::kRotary : MachineAxis::kLinear;
    return true;
  }
  ReportFieldDamage("\"" + std::string(value.Text()) + "\" is no axis type (Linear or Rotary)");
  return false;
}

// Reads one line into axis; sets the bit of each float field it read. A
// line of no key, or of a key an axis file does not have, is damage: the
// value it was meant to give would be left at the default without a word.
void ReadAxisLine(TextFile& file, MachineAxis& axis, unsigned& floatsRead) {
  const String key = file.FirstToken();
  if (key == "AxisName" || key == "Name" || key == "AxisType" || key == "Type") {
    const String value = file.NextToken();
    if (key == "AxisName" || key == "Name") {
      if (value.Length() > 0) axis.name = value;
    } else {
      ReadAxisKind(value, axis);
    }
    return;
  }
  for (int i = 0; i < kFloatCount; ++i) {
    if (key == kFloatKeys[i]) {
      if (NextFloat(file, axis.*kFloatFields[i])) floatsRead |= 1u << i;
      return;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (key == kTextKeys[i]) {
      const String value = file.NextToken();
      if (value.Length() > 0) axis.*kTextFields[i] = value;
      return;
    }
  }
  ReportUnknownKey(key.Text());
}

}  // namespace

double MachineAxis::LengthFactor() const {
  return kind == kLinear && machine ? LengthUnitFactor(machine->lengthUnit) : 1.0;
}

std::int16_t MachineAxis::Read(const String& fileName) {
  TextFile file(fileName.Text());
  // The axis goes on with the defaults of its name, which the load says.
  const std::string defaults = "; axis " + std::string(name.Text()) + " takes the defaults of its name";
  if (!file.Open("r")) {
    ReportLoadError(std::string(fileName.Text()) + ": " + file.OpenError() + defaults);
    return -1;
  }
  FieldDamagePlace place(file);
  unsigned floatsRead = 0;
  LongLines longLines;
  bool anyLine = false;
  while (file.ReadLine(250, true)) {
    anyLine = true;
    // A number cut short by the line limit is not the number written.
    if (!longLines.PassOver(file, 249)) ReadAxisLine(file, *this, floatsRead);
  }
  file.Close();
  if (!anyLine) ReportLoadError(std::string(fileName.Text()) + ": it holds no axis data" + defaults);
  const double factor = LengthFactor();
  for (int i = 0; i < kFloatCount; ++i) {
    if (floatsRead & (1u << i)) this->*kFloatFields[i] = float(this->*kFloatFields[i] * factor);
  }
  return 1;
}

std::int16_t MachineAxis::Write(const String& fileName) {
  kind = std::string(name.Text()).find_first_of("ABC") != std::string::npos ? kRotary : kLinear;
  const String path = fileName.Length() > 0 ? fileName : name + ".DAT";
  ReplacedFile replaced(path.Text());
  std::FILE* out = replaced.Open();
  if (!out) return -1;
  replaced.File().WriteGeneratedHeader();
  std::fprintf(out, "\n// Machine %s Axis Parameter definition\n", name.Text());
  std::fprintf(out, "AxisName = %s\n", name.Text());
  std::fprintf(out, "AxisType = %s\n", kind == kRotary ? "Rotary" : "Linear");
  // Written in the machine's unit, as the reader expects them.
  const double factor = LengthFactor();
  for (int i = 0; i < kFloatCount; ++i) {
    std::fprintf(out, "%s = %g\n", kFloatKeys[i], this->*kFloatFields[i] / factor);
  }
  std::fprintf(out, "Description = %s\n", description.Text());
  std::fprintf(out, "Feedback = %s\n", feedback.Text());
  std::fprintf(out, "ControlSystem = %s\n", controlSystem.Text());
  return replaced.Commit() ? 0 : -1;
}

std::int16_t LoadMachineAxis(Machine* machine, const String& name, MachineAxis*& out) {
  out = new MachineAxis;
  out->machine = machine;
  out->name = name;
  out->SetDefaultsFromName();
  // Written as name + ".DAT"; the file found is the one of that name in
  // any case.
  return out->Read(ResolveDataFileName((name + ".dat").Text()).c_str()) == 1 ? 1 : -1;
}
