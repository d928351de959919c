// Stock and fixture files: a "StockName" or "FixtureName" line, then the
// statements of the part, read as a new child of the given parent.
#include <cstdio>
#include <string>

#include "foundation/session_logs.h"
#include "engine/messages.h"
#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/model_file.h"

namespace {

// One count for the whole program, so that every part read gets a name of
// its own.
int partSerial = 0;

void Log(const char* format, const String& path) {
  WriteOutputLog(FormatText(format, path.Text()).c_str(), false);
}

}  // namespace

std::int16_t ReadComponentFile(const String& name, const String& path, Assembly* parent,
                               Assembly*& out, int kind) {
  out = nullptr;
  if (!parent) return -1;
  const bool stock = kind == kStockAssembly, fixture = kind == kFixtureAssembly;
  TextFile file(path.Text());
  if (!file.Open("r")) {
    Log(stock     ? "Error: Unable to open stock file  %s \n"
        : fixture ? "Error: Unable to open fixture file  %s \n"
                  : "Error: Unable to open assembly file  %s \n",
        path);
    KeepLoadErrorText(std::string("Unable to open ") + (stock ? "stock" : fixture ? "fixture" : "assembly") + " file " +
                      path.Text() + ": " + file.OpenError());
    return -1;
  }
  Log(stock ? "Error: Opening stock file  %s \n"
      : fixture ? "Error: Opening fixture file  %s \n"
                : "Error: Opening assembly file  %s \n",
      path);
  FieldDamagePlace place(file);
  AssemblyList assemblies(10);
  ModelList models(25);
  const char* header = stock ? "StockName" : fixture ? "FixtureName" : nullptr;
  LongLines longLines;
  while (const char* read = header ? file.ReadLine(250, true) : nullptr) {
    if (longLines.PassOver(file, 249)) continue;
    // The tokenizer splits the line in place; the statement parser wants it whole.
    const std::string line = read;
    if (file.FirstToken() == header) {
      const String partName = file.NextToken() + String(("_" + std::to_string(++partSerial)).c_str());
      out = new Assembly(partName, 10, 10);
      out->type = kind;
      out->owner = parent;
      out->SetFileName(name);
      parent->children.Add(out);
      assemblies.Add(out);
      Log(stock ? "Creating  stock: %s \n" : "Creating  fixture: %s \n", partName);
    } else if (out) {
      String log;
      ParseAssemblyBlock(out, line.c_str(), out, assemblies, models, 0, log);
      WriteOutputLog(log, true);
    }
  }
  file.Close();
  return 1;
}
