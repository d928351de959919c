// Reading a machine file: the machine, unit and assembly lines here, every
// other statement through the statement parser; then the standard stock
// and fixture assemblies.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/session_logs.h"
#include "engine/messages.h"
#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/model_file.h"
#include "machine/statement_words.h"
#include "modeller/graphics_settings.h"

namespace {

bool InTree(const Assembly* assembly, const Assembly* root) {
  for (const Assembly* node = assembly; node; node = node->Owner()) {
    if (node == root) return true;
  }
  return false;
}

// The assemblies of the file that hang on nothing: the tops of what the
// tree does not hold. Deleting them takes their children with them.
std::vector<Assembly*> Unjoined(const AssemblyList& assemblies) {
  std::vector<Assembly*> tops;
  for (Model* each : assemblies) {
    if (!each->owner) tops.push_back(static_cast<Assembly*>(each));
  }
  return tops;
}

// The state of one machine file being read.
struct MachineFileReader {
  Assembly* root = nullptr;
  Assembly* current = nullptr;
  Assembly* base = nullptr;
  Assembly* table = nullptr;
  AssemblyList assemblies{10};
  ModelList models{25};
  int unit = 0;

  void MachineName(const std::string& name);
  void AxisName(const std::string& name);
  void Statement(const std::string& line);
  void AddStandardParts();
  void DropUnjoined(const std::string& fileName);
};

void MachineFileReader::MachineName(const std::string& name) {
  // A second machine line would orphan the tree read so far.
  if (root) {
    WriteOutputLog(FormatText("Error: Second MachineName %s ignored\n", name.c_str()).c_str(), false);
    KeepLoadError("a second MachineName " + name + " is ignored");
    return;
  }
  root = new Assembly(name.c_str(), 10, 10);
  root->type = kMachineRoot;
  assemblies.Add(root);
  WriteOutputLog(FormatText("Creating  %s machine geometry\n", name.c_str()).c_str(), false);
}

void MachineFileReader::AxisName(const std::string& name) {
  current = new Assembly(name.c_str(), 10, 10);
  assemblies.Add(current);
  const char* text = name.c_str();
  if (name == "Base") {
    current->type = kBase;
    base = current;
    current->JoinTo(root);
    WriteOutputLog(FormatText("Creating Axis Assembly   %s , Type: Base\n", text).c_str(), false);
  } else if (name.find("Table") != std::string::npos) {
    current->type = kTable;
    table = current;
    WriteOutputLog(FormatText("Creating Axis Assembly   %s , Type: Table\n", text).c_str(), false);
  } else if (name.find("Spindle") != std::string::npos) {
    current->type = kSpindle;
    WriteOutputLog(FormatText("Creating Axis Assembly   %s , Type: Spindle\n", text).c_str(), false);
  } else if (name.find("Turret") != std::string::npos) {
    current->type = kTurret;
    WriteOutputLog(FormatText("Creating Axis Assembly   %s , Type: Turret\n", text).c_str(), false);
  } else {
    WriteOutputLog(FormatText("Creating Axis Assembly  %s , Type: Regular\n", text).c_str(), false);
  }
}

void MachineFileReader::Statement(const std::string& line) {
  if (ReadUnitStatement(line, unit)) return;
  StatementWords words(line.c_str());
  const std::string keyword = words.Next(" =(\t\n");
  const char* valueEnds = " =\t\n";
  if (keyword == "MachineName") {
    MachineName(words.Next(valueEnds));
  } else if (keyword == "AxisName") {
    AxisName(words.Next(valueEnds));
  } else if (current) {
    String log;
    ParseAssemblyBlock(current, line.c_str(), root, assemblies, models, unit, log);
    WriteOutputLog(log, true);
  } else if (!keyword.empty()) {
    // No assembly is there to take it: a misspelled "Unit" would leave the
    // whole file in inches without a word.
    ReportFieldDamage("\"" + keyword + "\" comes before any AxisName, where only MachineName and Unit are read");
  }
}

void MachineFileReader::AddStandardParts() {
  Assembly* stock = new Assembly("Stock", 10, 10);
  stock->type = kStockAssembly;
  stock->SetColor(GraphicsColors[kStockColor].Packed());
  WriteOutputLog("Adding standard stock assembly...", true);
  Assembly* fixture = new Assembly("Fixture", 10, 10);
  fixture->type = kFixtureAssembly;
  fixture->SetColor(GraphicsColors[kFixtureColor].Packed());
  WriteOutputLog("Adding standard fixture assembly...", true);
  // Without a table or a base they hang on the root, so that the tree owns
  // them and the setup finds them.
  Assembly* carrier = InTree(table, root) ? table : InTree(base, root) ? base : root;
  for (Assembly* part : {stock, fixture}) {
    if (part->JoinTo(carrier) != 1) delete part;
  }
}

void MachineFileReader::DropUnjoined(const std::string& fileName) {
  for (Assembly* top : Unjoined(assemblies)) {
    if (top == root) continue;
    WriteOutputLog(FormatText("Error: Assembly %s is not joined to the machine. Skipping it.\n",
                              top->name.Text()).c_str(),
                   false);
    KeepLoadErrorText(fileName + ": assembly " + top->name.Text() + " is not joined to the machine");
    delete top;
  }
}

}  // namespace

bool ReadUnitStatement(const std::string& line, int& unit) {
  StatementWords words(line.c_str());
  if (words.Next(" =(\t\n") != "Unit") return false;
  ReadUnitWord(words.Next(" =\t\n"), unit);
  return true;
}

void LogLongLine(const TextFile& file, int longest) {
  const bool zeroByte = file.LineHasZeroByte();
  const std::string reason = zeroByte ? "holds a zero byte" : "longer than " + std::to_string(longest) + " characters";
  KeepFieldDamage(reason);
  WriteOutputLog(String(("Error: Line " + std::to_string(file.GetLineCount()) + (zeroByte ? " " : " is ") + reason +
                         ". Skipping this line.")
                            .c_str()),
                 true);
}

bool ReadModelLine(TextFile& file, std::string& line) {
  bool inLongLine = false;
  while (const char* read = file.ReadLine(kModelLineLength + 1, false)) {
    std::string text = read;
    const bool ended = !text.empty() && text.back() == '\n';
    if (!file.LineIsWhole()) {
      if (!inLongLine) LogLongLine(file, kModelLineLength);
      inLongLine = !ended;
      continue;
    }
    inLongLine = false;
    if (ended) text.pop_back();
    const std::size_t comment = text.find("//");
    if (comment != std::string::npos) text.erase(comment);
    if (text.empty()) continue;
    line = text;
    return true;
  }
  return false;
}

std::int16_t ReadMachineModelFile(const String& fileName, Assembly*& root) {
  TextFile file(fileName.Text());
  if (!file.Open("r")) {
    WriteOutputLog(FormatText("Error: Unable to open geometry file  %s \n", fileName.Text()).c_str(), false);
    return -1;
  }
  root = nullptr;
  WriteOutputLog(FormatText("Opening geometry file  %s \n", fileName.Text()).c_str(), false);
  FieldDamagePlace place(file);
  MachineFileReader reader;
  std::string line;
  while (ReadModelLine(file, line)) reader.Statement(line);
  file.Close();
  if (!reader.root) {
    // Nothing read can be kept without a machine to hang it on.
    for (Assembly* top : Unjoined(reader.assemblies)) delete top;
    return 0;
  }
  reader.AddStandardParts();
  reader.DropUnjoined(fileName.Text());
  root = reader.root;
  return 1;
}
