// Reports of damaged fields in the machine's files, with the place each
// was found.
#include "machine/field_damage.h"

#include "foundation/session_logs.h"
#include "foundation/text_file.h"

namespace {

constexpr std::size_t kKeptReports = 50;

const TextFile* placeFile = nullptr;
std::vector<std::string> reports;
int reportCount = 0;

// The file being read and its current line.
std::string PlaceText() {
  if (!placeFile) return "a machine file";
  return std::string(placeFile->GetName().Text()) + " line " + std::to_string(placeFile->GetLineCount());
}

}  // namespace

FieldDamagePlace::FieldDamagePlace(const TextFile& file) : previous_(placeFile) { placeFile = &file; }

FieldDamagePlace::~FieldDamagePlace() { placeFile = previous_; }

bool ReadMachineField(const std::string& field, const QuantityBound& bound, double factor, float& value) {
  double number = 0.0;
  NumberFault fault = ReadDecimalField(field.c_str(), kAnyFloat, number);
  number *= factor;
  if (fault == NumberFault::None && (number < bound.lowest || number > bound.highest)) {
    fault = NumberFault::OutOfRange;
  }
  if (fault != NumberFault::None) {
    ReportFieldDamage(field.empty() ? std::string("a value is missing")
                                    : "\"" + field + "\": " + NumberFaultText(fault));
    return false;
  }
  value = static_cast<float>(number);
  return true;
}

bool NoFurtherValue(const std::string& next, int taken) {
  if (next.empty()) return true;
  ReportFieldDamage((taken == 1 ? std::string("more than one value") : "more than " + std::to_string(taken) + " values") +
                    ": \"" + next + "\" follows");
  return false;
}

bool ReadOnlyField(TextFile& file, const QuantityBound& bound, double factor, float& value) {
  float read = value;
  if (!ReadMachineField(file.NextToken().Text(), bound, factor, read) || !NoFurtherValue(file.NextToken().Text(), 1))
    return false;
  value = read;
  return true;
}

void KeepFieldDamage(const std::string& reason) {
  if (reports.size() < kKeptReports) reports.push_back(PlaceText() + ": " + reason);
  ++reportCount;
}

void ReportFieldDamage(const std::string& reason) {
  WriteOutputLog(("Error: " + PlaceText() + ": " + reason).c_str(), true);
  KeepFieldDamage(reason);
}

bool LongLines::PassOver(const TextFile& file, int longest) {
  if (file.LineIsWhole()) {
    continuing_ = false;
    return false;
  }
  if (file.LineHasZeroByte()) {
    ReportFieldDamage("holds a zero byte; the line is passed over");
  } else if (!continuing_) {
    // Long lines one after another are said once.
    ReportFieldDamage("longer than " + std::to_string(longest) + " characters; the line is passed over");
  }
  continuing_ = true;
  return true;
}

const std::vector<std::string>& FieldDamageReports() { return reports; }

int FieldDamageCount() { return reportCount; }

void ClearFieldDamage() {
  reports.clear();
  reportCount = 0;
}
