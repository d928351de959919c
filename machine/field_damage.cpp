// Reports of damaged fields in the machine's files, with the place each
// was found.
#include "machine/field_damage.h"

#include "foundation/session_logs.h"
#include "foundation/text_file.h"
#include "modeller/length_units.h"

namespace {

constexpr std::size_t kKeptReports = 50;

const TextFile* placeFile = nullptr;
std::vector<std::string> reports;
int reportCount = 0;
std::vector<std::string> loadErrors;
int loadErrorCount = 0;

// The file being read and its line, the current one unless given.
std::string PlaceText(int line = 0) {
  if (!placeFile) return "a machine file";
  return std::string(placeFile->GetName().Text()) + " line " +
         std::to_string(line > 0 ? line : placeFile->GetLineCount());
}

void Keep(std::vector<std::string>& kept, int& count, const std::string& text) {
  if (kept.size() < kKeptReports) kept.push_back(text);
  ++count;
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

bool ReadUnitWord(const std::string& word, int& code) {
  const int read = LengthUnitCode(word);
  if (read >= 0) {
    code = read;
    return true;
  }
  ReportFieldDamage(word.empty() ? std::string("a unit word is missing")
                                 : "unknown unit word \"" + word + "\" (inch, mm, cm, meter or feet, in any case)");
  return false;
}

void ReportUnknownKey(const std::string& key, int line) {
  ReportFieldDamageAtLine(line, key.empty() || key[0] == '=' ? "the line has no key" : "unknown key \"" + key + "\"");
}

void KeepFieldDamage(const std::string& reason) { Keep(reports, reportCount, PlaceText() + ": " + reason); }

void ReportFieldDamageText(const std::string& text) {
  WriteOutputLog(("Error: " + text).c_str(), true);
  Keep(reports, reportCount, text);
}

void ReportFieldDamageAtLine(int line, const std::string& reason) {
  ReportFieldDamageText(PlaceText(line) + ": " + reason);
}

void ReportFieldDamage(const std::string& reason) { ReportFieldDamageAtLine(0, reason); }

void ReportLoadError(const std::string& text) {
  WriteOutputLog(("Error: " + text).c_str(), true);
  KeepLoadErrorText(text);
}

void KeepLoadErrorText(const std::string& text) { Keep(loadErrors, loadErrorCount, text); }

void KeepLoadError(const std::string& reason) { KeepLoadErrorText(PlaceText() + ": " + reason); }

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
  loadErrors.clear();
  loadErrorCount = 0;
}

const std::vector<std::string>& LoadErrorReports() { return loadErrors; }

int LoadErrorCount() { return loadErrorCount; }
