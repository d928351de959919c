#include "machine/library_file.h"

#include <string>

#include "machine/field_damage.h"
#include "modeller/length_units.h"

bool LibraryLine::Text(String& value) {
  const String token = file_.NextToken();
  if (token.Length() == 0) return false;
  value = token;
  return true;
}

bool LibraryLine::Field(float& value, const QuantityBound& bound, double factor) {
  return ReadMachineField(file_.NextToken().Text(), bound, factor, value);
}

bool LibraryLine::Number(float& value, const QuantityBound& bound) { return ReadOnlyField(file_, bound, 1.0, value); }

bool LibraryLine::Length(float& value) { return ReadOnlyField(file_, kMachineLengthBound, unit_, value); }

bool LibraryLine::Point(Vector3& value, bool scaled) {
  Vector3 point;
  const QuantityBound& bound = scaled ? kMachineLengthBound : kAnyFloat;
  const double factor = scaled ? unit_ : 1.0;
  if (!Field(point.x, bound, factor) || !Field(point.y, bound, factor) || !Field(point.z, bound, factor) ||
      !NoFurtherValue(file_.NextToken().Text(), 3))
    return false;
  value = point;
  return true;
}

String RestOfLine(TextFile& file) {
  std::string joined;
  for (String token = file.NextToken(); token.Length() > 0; token = file.NextToken()) {
    if (!joined.empty()) joined += ' ';
    joined += token.Text();
  }
  return String(joined.c_str());
}

std::int16_t ReadLibraryFile(
    const String& path, const char* headerKey,
    const std::function<void(const String& name, int line)>& begin,
    const std::function<bool(const String& key, LibraryLine& line)>& apply) {
  TextFile file(path.Text());
  if (!file.Open("r")) return -1;
  FieldDamagePlace place(file);
  std::int16_t records = 0;
  double unit = 1.0;
  LongLines longLines;
  // A name without any value (a library cut after it, say) is said once
  // the record is over.
  String name;
  int nameLine = 0;
  const auto sayNoValues = [&] {
    if (nameLine > 0)
      ReportLoadError(std::string(path.Text()) + " line " + std::to_string(nameLine) + ": \"" + name.Text() +
                      "\" has no values");
    nameLine = 0;
  };
  while (file.ReadLine(250, true)) {
    // A value cut short by the line limit is not the value written.
    if (longLines.PassOver(file, 249)) continue;
    const String key = file.FirstToken();
    if (key.Length() == 0) continue;
    if (records == 0 || key == headerKey || key == "Name") {
      sayNoValues();
      if (records == INT16_MAX) break;
      name = file.NextToken();
      nameLine = file.GetLineCount();
      begin(name, nameLine);
      ++records;
      unit = 1.0;
    } else if (key == "Unit") {
      int code = 0;
      if (ReadUnitWord(file.NextToken().Text(), code)) unit = LengthUnitFactor(code);
    } else {
      nameLine = 0;
      LibraryLine line(file, unit);
      if (!apply(key, line)) ReportUnknownKey(key.Text());
    }
  }
  sayNoValues();
  file.Close();
  return records;
}
