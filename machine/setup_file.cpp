// The setup file: the machine, its directory and the NC program, the
// stock and fixture parts as model-file statements, and the tool slots.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/data_file_path.h"
#include "foundation/decimal_number.h"
#include "foundation/file_locations.h"
#include "foundation/session_logs.h"
#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/library_file.h"
#include "machine/machine.h"
#include "machine/machine_setup.h"
#include "machine/model_file.h"
#include "foundation/replaced_file.h"
#include "machine/statement_words.h"
#include "modeller/length_units.h"

namespace {

// Slot numbers are whole numbers a turret or magazine can have.
constexpr QuantityBound kToolSlotNumberBound{0.0, 1e9};

// A setup line of at most 249 characters; a longer one is logged and
// passed over.
constexpr int kSetupLineSize = 250;

// The path of a statement that names a file, with no drive to put in front
// but the session's (empty) one; a statement without one (a setup cut after
// its key) is damage.
String ReadNamedPath(TextFile& file, const String& key) {
  const String path = file.NextToken();
  if (path.Length() == 0) ReportFieldDamage(std::string(key.Text()) + " names no file");
  return CurrentDrive + path;
}

// A setup names its machine's model, found from the machine's folder; one
// cut inside that name names a file that is not there.
void NoteMissingMachineFile(const TextFile& file, const String& name) {
  std::error_code error;
  if (name.Length() == 0 || std::filesystem::exists(ResolveDataFileName(name.Text()), error)) return;
  ReportLoadError(std::string(file.GetName().Text()) + " line " + std::to_string(file.GetLineCount()) +
                  ": MachineFile " + name.Text() + " is not in the machine's folder");
}

const char* KindWord(int kind) { return kind == kStockAssembly ? "Stock" : "Fixture"; }

// The first words of the statements a setup file is made of.
bool IsSetupKey(const String& key) {
  for (const char* word : {"MachineFile", "MachineDirectory", "NCProgramFile", "ToolSlot", "Begin", "End", "Unit",
                           "StockFile", "FixtureFile", "Translate", "Rotate"})
    if (key == word) return true;
  return false;
}

// A line a setup does not have: a key, or the name of a "Begin" block.
struct UnknownSetupWord {
  int line;
  std::string word;
  bool block;
};

void ReportUnknownSetupWord(const UnknownSetupWord& unknown) {
  if (unknown.block)
    ReportFieldDamageAtLine(unknown.line,
                            "unknown block \"Begin " + unknown.word + "\" (Begin Stock or Begin Fixture)");
  else
    ReportUnknownKey(unknown.word, unknown.line);
}

// Follows the "Begin Stock"/"Begin Fixture" ... "End" blocks, whose
// statements the part's own reader checks; a block of another name is
// damage, since its part would be lost without a word. Returns whether the
// line was a block's bound.
bool TakeBlockBounds(TextFile& file, const String& key, bool& inBlock, std::vector<UnknownSetupWord>& unknown) {
  if (key == "End") {
    inBlock = false;
    return true;
  }
  if (!(key == "Begin")) return false;
  const String kind = file.NextToken();
  inBlock = kind == "Stock" || kind == "Fixture";
  if (!inBlock) unknown.push_back({file.GetLineCount(), kind.Text(), true});
  return true;
}

// The components of part and of everything below it, with the colours
// that differ from part's: the block puts them all into one assembly.
void WriteFlat(Assembly& part, TextFile& file, const Color& shown, bool top) {
  part.WriteComponentStatements(file);
  if (top) {
    part.WriteColors(file);
  } else {
    part.WriteComponentColors(file, shown);
  }
  for (Model* child : part.children) WriteFlat(*static_cast<Assembly*>(child), file, shown, false);
}

// A rotation by the three angles in radians about x, then y, then z.
Matrix4 RotationOf(const float (&angles)[3]) {
  Matrix4 result;
  for (int axis = 0; axis < 3; ++axis) {
    Matrix4 turn;
    turn.RotateAboutAxis(angles[axis], axis);
    Matrix4::Multiply(result, result, turn);
  }
  return result;
}

}  // namespace

std::int16_t MachineSetup::WritePartBlock(TextFile& file, Assembly* part, const char* word) {
  std::FILE* out = file.GetFile();
  if (!out) return -1;
  if (!part) return -2;
  std::fprintf(out, "\nBegin %s\n", word);
  WriteFlat(*part, file, part->GetDisplayColor(), true);
  std::fprintf(out, "End %s\n", word);
  return 1;
}

std::int16_t MachineSetup::WriteSlots(TextFile& file) {
  std::FILE* out = file.GetFile();
  if (!out) return -1;
  std::fprintf(out, "\n// Tools\n");
  for (const ToolSlot* slot : toolSlots) {
    if (slot->assemblyName.Trim().Length() == 0) continue;
    std::fprintf(out, "ToolSlot  %d, %s\n", slot->number, slot->assemblyName.Text());
  }
  return 1;
}

std::int16_t MachineSetup::WriteStockBlock() {
  return WritePartBlock(setupFile, FindStockAssembly(), "Stock");
}

std::int16_t MachineSetup::WriteFixtureBlock() {
  return WritePartBlock(setupFile, FindFixtureAssembly(), "Fixture");
}

std::int16_t MachineSetup::WriteToolSlots() { return WriteSlots(setupFile); }

std::int16_t MachineSetup::Write() {
  ReplacedFile replaced(setupFile.GetName().Text());
  std::FILE* out = replaced.Open();
  if (!out) return -1;
  if (machine) machineName = machine->name;
  TextFile& file = replaced.File();
  file.WriteGeneratedHeader();
  std::fprintf(out, "// Machine  => %s\n", machineName.Text());
  std::fprintf(out, "MachineFile = %s\n", machineFile.Text());
  std::fprintf(out, "MachineDirectory = %s\n", machineDirectory.Text());
  std::fprintf(out, "NCProgramFile = %s\n", program.GetName().Text());
  // A part missing from the machine leaves its block out.
  WritePartBlock(file, FindStockAssembly(), "Stock");
  WritePartBlock(file, FindFixtureAssembly(), "Fixture");
  WriteSlots(file);
  return replaced.Commit() ? 1 : -1;
}

std::int16_t MachineSetup::Read() {
  TextFile file(setupFile.GetName().Text());
  if (!file.Open("r")) return -1;
  FieldDamagePlace place(file);
  bool inLongLine = false;
  bool anyStatement = false;
  bool inBlock = false;
  // Said only of a setup: another kind of file is refused whole.
  std::vector<UnknownSetupWord> unknown;
  while (file.ReadLine(kSetupLineSize, true)) {
    if (!file.LineIsWhole()) {
      // Said once, where the setup is first read.
      if (!inLongLine) LogLongLine(file, kSetupLineSize - 1);
      inLongLine = true;
      continue;
    }
    inLongLine = false;
    const String key = file.FirstToken();
    anyStatement = anyStatement || IsSetupKey(key);
    if (!TakeBlockBounds(file, key, inBlock, unknown) && !inBlock && !IsSetupKey(key))
      unknown.push_back({file.GetLineCount(), key.Text(), false});
    if (key == "MachineFile") {
      machineFile = ReadNamedPath(file, key);
      NoteMissingMachineFile(file, machineFile);
    } else if (key == "MachineDirectory") {
      machineDirectory = ReadNamedPath(file, key);
    } else if (key == "NCProgramFile") {
      program.SetName(ReadNamedPath(file, key).Text());
    }
  }
  if (anyStatement)
    for (const UnknownSetupWord& each : unknown) ReportUnknownSetupWord(each);
  file.Close();
  return anyStatement ? 1 : -2;
}

std::int16_t MachineSetup::ReadToolSlots() {
  TextFile file(setupFile.GetName().Text());
  if (!file.Open("r")) return -1;
  FieldDamagePlace place(file);
  std::int16_t named = 0;
  while (file.ReadLine(kSetupLineSize, true)) {
    if (!file.LineIsWhole() || !(file.FirstToken() == "ToolSlot")) continue;
    float value;
    if (!ReadMachineField(file.NextToken().Text(), kToolSlotNumberBound, 1.0, value)) continue;
    ToolSlot* slot = toolSlots.FindSlot(static_cast<std::int32_t>(value));
    const String name = file.NextToken();
    if (!slot || name.Length() == 0) continue;
    slot->assemblyName = name;
    named = 1;
  }
  file.Close();
  return named;
}

// The statements between "Begin Stock" (or "Fixture") and its "End" line,
// into the part assembly of kind.
std::int16_t MachineSetup::ReadPartBlock(int kind) {
  Assembly* part = kind == kStockAssembly ? FindStockAssembly() : FindFixtureAssembly();
  if (!part) return -2;
  TextFile file(setupFile.GetName().Text());
  if (!file.Open("r")) return -1;
  FieldDamagePlace place(file);
  const std::string begin = std::string("Begin ") + KindWord(kind);
  const std::string end = std::string("End ") + KindWord(kind);
  AssemblyList assemblies(10);
  ModelList models(25);
  int unit = 0;
  int beginLine = 0;
  bool ended = false;
  std::string line;
  while (!ended && ReadModelLine(file, line)) {
    StatementWords words(line.c_str());
    const std::string first = words.Next(" \t");
    const std::string phrase = first + " " + words.Next(" \t");
    if (beginLine == 0) {
      if (phrase == begin) beginLine = file.GetLineCount();
      continue;
    }
    ended = phrase == end;
    if (ended || ReadUnitStatement(line, unit)) continue;
    String log;
    ParseAssemblyBlock(part, line.c_str(), part, assemblies, models, unit, log);
    WriteOutputLog(log, true);
  }
  // A file cut inside the block may have lost any of the part's statements.
  if (beginLine > 0 && !ended)
    ReportFieldDamageAtLine(beginLine, "\"" + begin + "\" has no \"" + end + "\" line");
  file.Close();
  return 1;
}

std::int16_t MachineSetup::ReadStockFile() { return ReadPartBlock(kStockAssembly); }

std::int16_t MachineSetup::ReadFixtureFile() { return ReadPartBlock(kFixtureAssembly); }

std::int16_t MachineSetup::ReadStockFixture(int kind) {
  Assembly* part = kind == kStockAssembly ? FindStockAssembly() : FindFixtureAssembly();
  if (!part) return -2;
  TextFile file(setupFile.GetName().Text());
  if (!file.Open("r")) return -1;
  FieldDamagePlace place(file);
  const char* word = KindWord(kind);
  const String fileKey = String(word) + "File";
  const String& directory = kind == kStockAssembly ? StocksDirectory : FixturesDirectory;
  int unit = 0;
  Assembly* placed = nullptr;
  std::int16_t result = 1;
  while (const char* read = file.ReadLine(kSetupLineSize, true)) {
    if (!file.LineIsWhole()) continue;
    if (ReadUnitStatement(read, unit)) continue;
    const String key = file.FirstToken();
    if (key == "Begin") {
      if (file.NextToken() == word) {
        result = ReadPartBlock(kind);
        break;
      }
    } else if (key == fileKey) {
      const String name = file.NextToken();
      const std::string path =
          ResolveDataFileName(std::string(directory.Text()) + "/" + name.Text());
      if (ReadComponentFile(file.NextToken(), path.c_str(), part, placed, kind) != 1) {
        result = -1;
        break;
      }
    } else if ((key == "Translate" || key == "Rotate") && placed && placed->type == kind) {
      const bool translate = key == "Translate";
      float v[3];
      StatementWords numbers(RestOfLine(file).Text());
      bool all = true;
      for (float& each : v) {
        all = all && (translate ? numbers.Number(" ,\t", each, LengthUnitFactor(unit), kMachineLengthBound)
                                : numbers.Number(" ,\t", each));
      }
      if (!all || !NoFurtherValue(numbers.Next(" ,\t"), 3)) continue;
      if (translate) {
        placed->Translate(v[0], v[1], v[2]);
      } else {
        placed->Transform(RotationOf(v));
      }
    }
  }
  file.Close();
  return result;
}
