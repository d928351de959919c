// The keyword statements of the model file: placing, colouring, joining and
// the axis data of the assembly being defined. Component lines go on to
// the component builder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/messages.h"
#include "machine/assembly.h"
#include "machine/component_statement.h"
#include "machine/field_damage.h"
#include "machine/model_file.h"
#include "machine/statement_words.h"
#include "machine/turret_indexer.h"
#include "modeller/graphics_settings.h"
#include "modeller/length_units.h"

namespace {

// What a statement names: the last component of that name made from the
// file, else the first assembly of that name.
struct Target {
  Model* component = nullptr;
  Assembly* assembly = nullptr;
  explicit operator bool() const { return component || assembly; }
  Model* AsModel() const { return component ? component : assembly; }
};

Target FindTarget(const std::string& name, AssemblyList& assemblies, ModelList& models) {
  Target target;
  Model* found = nullptr;
  if (models.FindByName(name.c_str(), found) == 1) {
    target.component = found;
  } else if (assemblies.FindByName(name.c_str(), found) == 1) {
    target.assembly = static_cast<Assembly*>(found);
  }
  return target;
}

// Reads count numbers, the first after the name; false when one is missing
// or more follow.
bool ReadNumbers(StatementWords& words, float* values, int count, double factor) {
  for (int i = 0; i < count; ++i) {
    if (!words.Number(kNumberEnds, values[i], factor, kMachineLengthBound)) {
      return false;
    }
  }
  return NoFurtherValue(words.Next(kNumberEnds), count);
}

constexpr const char* kMissingNumbers = "Missing or bad numbers in this line.\n";

// A statement's log text without its line end.
std::string TrimmedLog(const String& log) {
  std::string text = log.Text();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

struct Statement {
  StatementWords& words;
  Assembly* current;
  Assembly* root;
  AssemblyList& assemblies;
  ModelList& models;
  double unit;
  String& log;
};

// The part a statement names: false, with the log text set, when the line
// names none or a part the file has not made.
bool NamedTarget(Statement& s, const char* nameEnds, const char* noName, const char* unknown,
                 std::string& name, Target& target) {
  name = s.words.Next(nameEnds);
  if (name.empty()) {
    s.log = noName;
    return false;
  }
  target = FindTarget(name, s.assemblies, s.models);
  if (!target) s.log = FormatText(unknown, name.c_str()).c_str();
  return static_cast<bool>(target);
}

std::int16_t Translate(Statement& s) {
  std::string name;
  Target target;
  if (!NamedTarget(s, kNameEnds, "No part name in this line.", "Unknown identifier: %s\n", name,
                   target)) {
    return -1;
  }
  float d[3];
  if (!ReadNumbers(s.words, d, 3, s.unit)) {
    s.log = kMissingNumbers;
    return -1;
  }
  s.log = FormatText(target.component ? "Translated component %s by %f %f %f\n"
                                      : "Translated Assembly %s by %f %f %f\n",
                     name.c_str(), d[0], d[1], d[2]).c_str();
  target.AsModel()->Translate(d[0], d[1], d[2]);
  return 1;
}

std::int16_t Rotate(Statement& s) {
  std::string name;
  Target target;
  if (!NamedTarget(s, " (,\t\n", "No part name in this line", "Unknown identifier: %s\n", name,
                   target)) {
    return -1;
  }
  float v[9];
  int count = 0;
  while (count < 9 && s.words.Number(kNumberEnds, v[count])) ++count;
  if (count == 2) {
    // Any axis index but 0, 1 and 2 turns nothing.
    const bool axisIndex = v[1] > -3.0f && v[1] < 3.0f;
    target.AsModel()->Rotate(v[0], axisIndex ? static_cast<std::int16_t>(v[1]) : 3);
  } else if (count == 9) {
    Matrix4 m;
    m.Set(v[0], v[1], v[2], 0, v[3], v[4], v[5], 0, v[6], v[7], v[8], 0, 0, 0, 0, 1);
    target.AsModel()->Transform(m);
  } else {
    s.log = kMissingNumbers;
    return -1;
  }
  s.log = FormatText(target.component ? "Rotated component %s \n" : "Rotated assembly  %s \n",
                     name.c_str()).c_str();
  return 1;
}

std::int16_t SetColor(Statement& s) {
  std::string name;
  Target target;
  if (!NamedTarget(s, " (,\t\n", "No part name in this line.\n", "Unknown Assembly: %s\n", name,
                   target)) {
    return -1;
  }
  const std::string first = s.words.Next(kNumberEnds);
  Color color;
  std::string word;
  int rgb[3] = {0, 0, 0};
  if (!first.empty() && first[0] >= '0' && first[0] <= '9') {
    float values[3];
    StatementWords rest(first.c_str());
    if (!rest.Number(kNumberEnds, values[0]) || !s.words.Number(kNumberEnds, values[1]) ||
        !s.words.Number(kNumberEnds, values[2])) {
      s.log = kMissingNumbers;
      return -1;
    }
    // The low eight bits of each whole number, as a 32-bit integer has them.
    for (int i = 0; i < 3; ++i) {
      rgb[i] = static_cast<int>(static_cast<long long>(std::fmod(values[i], 256.0)) & 0xFF);
    }
    color.red = static_cast<std::uint8_t>(rgb[0]);
    color.green = static_cast<std::uint8_t>(rgb[1]);
    color.blue = static_cast<std::uint8_t>(rgb[2]);
    color.alpha = 255;
  } else {
    word = first;
    color = LookupColor(word.c_str());
  }
  target.AsModel()->SetColor(color.Packed());
  const char* kind = target.component ? "Component" : "Assembly";
  if (GraphicsMode == kPaletteGraphics) {
    s.log = FormatText("%s  %s color:  %s\n", kind, name.c_str(), word.c_str()).c_str();
  } else {
    s.log = FormatText(target.component ? "%s  %s color:  %i %i %i \n" : "%s  %s color:  %i %i %i\n",
                       kind, name.c_str(), rgb[0], rgb[1], rgb[2]).c_str();
  }
  return 1;
}

std::int16_t Join(Statement& s) {
  const char* separators = " \t,\n";
  const std::string child = s.words.Next(separators);
  s.words.Next(separators);
  const std::string parent = s.words.Next(separators);
  Model* found = nullptr;
  if (s.assemblies.FindByName(child.c_str(), found) != 1) {
    s.log = FormatText("Unknown identifier: %s\n", child.c_str()).c_str();
    return -1;
  }
  s.log = FormatText("Joining %s to Parent Assembly %s\n", child.c_str(), parent.c_str()).c_str();
  static_cast<Assembly*>(found)->JoinByName(s.root, parent.c_str());
  return 1;
}

std::int16_t Mate(Statement& s) {
  int count = 0;
  for (std::string name = s.words.Next(" \t(,)\n"); !name.empty();
       name = s.words.Next(" \t(,)\n")) {
    Model* found = nullptr;
    if (s.models.FindByName(name.c_str(), found) == 1) ++count;
  }
  s.log = FormatText("Mating %d axis components together\n", count).c_str();
  return 1;
}

std::int16_t AxisLine(Statement& s) {
  float v[6];
  if (!ReadNumbers(s.words, v, 6, s.unit)) {
    s.log = kMissingNumbers;
    return -1;
  }
  Vector3 direction(v[3], v[4], v[5]);
  // A line without a direction is no axis line: it stays empty, as an
  // assembly without the statement has it.
  if (direction.Dot(direction) == 0.0) {
    s.current->axisLine = Line();
  } else {
    s.current->axisLine = Line::FromPointDirectionLength(Vector3(v[0], v[1], v[2]), direction, 1.0f);
  }
  s.log = FormatText("Creating AxisLine for assembly %s : point:%g,%g,%g, vector:%g,%g,%g\n",
                     s.current->name.Text(), v[0], v[1], v[2],
                     v[3], v[4], v[5]).c_str();
  return 1;
}

std::int16_t ToolAxis(Statement& s) {
  if (s.current->type != kTurret) return 0;
  const std::string turret = s.words.Next(" ,)(\t\n");
  float v[3];
  for (float& each : v) {
    if (!s.words.Number(kNumberEnds, each)) {
      s.log = kMissingNumbers;
      return -1;
    }
  }
  TurretIndexer* indexer = s.current->turretIndexers.FindByName(turret.c_str());
  if (!indexer) {
    s.log = FormatText("Search for turret  %s failed. Unable to set ToolAxis\n", turret.c_str()).c_str();
    return -1;
  }
  if (Vector3(v[0], v[1], v[2]).Dot(Vector3(v[0], v[1], v[2])) == 0.0) {
    s.log = kMissingNumbers;
    return -1;
  }
  indexer->AlignToolAxis(v[0], v[1], v[2]);
  s.log = FormatText("Setting ToolAxis for turret %s : vector :%g,%g,%g\n", turret.c_str(), v[0], v[1],
                     v[2]).c_str();
  return 1;
}

// The statement of a keyword; 2 when keyword is none.
std::int16_t KeywordStatement(const std::string& keyword, Statement& s) {
  if (keyword == "Translate") return Translate(s);
  if (keyword == "Rotate") return Rotate(s);
  if (keyword == "Color") return SetColor(s);
  if (keyword == "Join") return Join(s);
  if (keyword == "Mate") return Mate(s);
  if (keyword == "AxisLine") return AxisLine(s);
  if (keyword == "AxisPosition") return 1;
  if (keyword == "ToolAxis") return ToolAxis(s);
  return 2;
}

}  // namespace

std::int16_t ParseAssemblyBlock(Assembly* current, const char* line, Assembly* root,
                                AssemblyList& fileAssemblies, ModelList& fileModels, int unit,
                                String& log) {
  log = "";
  StatementWords words(line);
  const std::string keyword = words.Next(" (\t\n");
  if (keyword.empty()) {
    log = "No Keyword in this line.\n";
    return -1;
  }
  if (!current) return -1;
  // A line cut inside its parentheses may still hold numbers enough.
  const std::string text = line;
  if (std::count(text.begin(), text.end(), '(') > std::count(text.begin(), text.end(), ')')) {
    ReportFieldDamage(keyword + ": a parenthesis is not closed");
    return -1;
  }
  Statement s{words, current, root, fileAssemblies, fileModels, LengthUnitFactor(unit), log};
  const int damageBefore = FieldDamageCount();
  std::int16_t result = KeywordStatement(keyword, s);
  // A statement short of its numbers is damaged as one with a bad number.
  if (result == -1 && log == kMissingNumbers && FieldDamageCount() == damageBefore) {
    ReportFieldDamage(keyword + ": a value is missing");
  }
  if (result == 2) {
    if (current->name == keyword.c_str()) return 1;
    result = AddComponent(*current, keyword, words, fileModels, unit);
  }
  // Any other statement refused leaves the file not read as written.
  if (result < 0 && FieldDamageCount() == damageBefore)
    KeepLoadError(result == -2 ? keyword + ": a component without a type" : TrimmedLog(log));
  return result;
}
