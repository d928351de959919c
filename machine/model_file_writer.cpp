// Writing an assembly tree back as model-file statements, in the order the
// reader needs them: each assembly's block before its children's, so that
// every "Join" names an assembly already defined.
#include <cstdio>

#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/model_file.h"
#include "foundation/replaced_file.h"
#include "machine/turret_indexer.h"
#include "modeller/graphics_settings.h"
#include "modeller/solid.h"

namespace {

void WriteColorLine(std::FILE* out, const String& name, const Color& color) {
  if (GraphicsMode == kTrueColorGraphics) {
    std::fprintf(out, "\tColor (%s, %i, %i, %i)\n", name.Text(), color.red, color.green,
                 color.blue);
  } else {
    std::fprintf(out, "\tColor (%s, %s)\n", name.Text(), GetColorName(color));
  }
}

bool SameColor(const Color& a, const Color& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The "Join" line of a node; a node that hangs on nothing has none.
void WriteJoin(std::FILE* out, const Assembly& assembly) {
  if (!assembly.Owner()) return;
  std::fprintf(out, "\tJoin %s on %s\n", assembly.name.Text(), assembly.Owner()->name.Text());
}

// The block of a stock or fixture part of the wanted kind, then those of
// its subtree.
std::int16_t WritePartBlock(Assembly& assembly, TextFile& file, bool recurse, int kind) {
  std::FILE* out = file.GetFile();
  if (!out) return -1;
  if (assembly.type == kind) {
    const char* word = kind == kStockAssembly ? "Stock" : "Fixture";
    std::fprintf(out, "\n// Define %s %s \n", word, assembly.name.Text());
    std::fprintf(out, "\t%sName = %s\n", word, assembly.name.Text());
    assembly.WriteComponentStatements(file);
    assembly.WriteColors(file);
  }
  if (!recurse) return 1;
  for (Model* child : assembly.children) {
    WritePartBlock(*static_cast<Assembly*>(child), file, true, kind);
  }
  return 1;
}

}  // namespace

std::int16_t Assembly::WriteComponentStatements(TextFile& file) {
  std::FILE* out = file.GetFile();
  if (!out) return -1;
  for (Model* component : components) {
    if (component->solid) component->solid->WriteStatement(out);
  }
  return 1;
}

std::int16_t Assembly::WriteColors(TextFile& file) {
  std::FILE* out = file.GetFile();
  if (!out) return -1;
  WriteColorLine(out, name, color);
  return WriteComponentColors(file, GetDisplayColor());
}

std::int16_t Assembly::WriteComponentColors(TextFile& file, const Color& shown) {
  std::FILE* out = file.GetFile();
  if (!out) return -1;
  for (Model* component : components) {
    const Color own = component->GetDisplayColor();
    if (!SameColor(own, shown)) WriteColorLine(out, component->name, own);
  }
  return 1;
}

std::int16_t Assembly::WriteStatements(TextFile& file, bool recurse) {
  std::FILE* out = file.GetFile();
  if (!out) return -1;
  const char* text = name.Text();
  switch (type) {
    case kMachineRoot:
      // A tree read without its machine keeps the name it was read with.
      std::fprintf(out, "MachineName = %s\n", machine ? machine->name.Text() : text);
      std::fprintf(out, "Unit = Inch\n");
      break;
    case kBase:
      std::fprintf(out, "\n// Define Base assembly\n\tAxisName = Base\n");
      WriteComponentStatements(file);
      WriteColors(file);
      break;
    case kRegular:
      std::fprintf(out, "\n// Define %s Axis\n\tAxisName = %s\n", text, text);
      WriteComponentStatements(file);
      WriteColors(file);
      WriteJoin(out, *this);
      std::fprintf(out, "\tAxisLine (%g,%g,%g,%g,%g,%g)\n", axisLine.start.x, axisLine.start.y,
                   axisLine.start.z, axisLine.direction.x, axisLine.direction.y,
                   axisLine.direction.z);
      std::fprintf(out, "\tAxisPosition %s at 0\n", text);
      break;
    case kTable:
    case kSpindle:
      std::fprintf(out, "\n// Define %s \n\tAxisName = %s\n", text, text);
      WriteComponentStatements(file);
      WriteColors(file);
      WriteJoin(out, *this);
      break;
    case kTurret: {
      std::fprintf(out, "\n// Define Turret: %s \n\tAxisName = %s\n", text, text);
      WriteComponentStatements(file);
      WriteColors(file);
      const TurretIndexer* indexer = turretIndexers.FindByName(name);
      const Vector3 axis = indexer ? indexer->toolAxis : Vector3(-1, 0, 0);
      std::fprintf(out, "\tToolAxis (%s,%g,%g,%g)\n", text, axis.x, axis.y, axis.z);
      WriteJoin(out, *this);
      break;
    }
    default:
      break;
  }
  if (!recurse) return 1;
  for (Model* child : children) static_cast<Assembly*>(child)->WriteStatements(file, true);
  return 1;
}

std::int16_t Assembly::WriteStockBlock(TextFile& file, bool recurse) {
  return WritePartBlock(*this, file, recurse, kStockAssembly);
}

std::int16_t Assembly::WriteFixtureBlock(TextFile& file, bool recurse) {
  return WritePartBlock(*this, file, recurse, kFixtureAssembly);
}

std::int16_t Assembly::WriteStockFixtureFile(const String& fileName, int kind) {
  ReplacedFile replaced(fileName.Text());
  if (!replaced.Open()) return -1;
  replaced.File().WriteGeneratedHeader();
  std::int16_t result = 1;
  if (kind == kStockAssembly) result = WriteStockBlock(replaced.File(), true);
  if (kind == kFixtureAssembly) result = WriteFixtureBlock(replaced.File(), true);
  return replaced.Commit() ? result : -1;
}

std::int16_t WriteMachineModelFile(Assembly* root, const String& fileName) {
  ReplacedFile replaced(fileName.Text());
  if (!root || !replaced.Open()) return -1;
  replaced.File().WriteGeneratedHeader();
  const std::int16_t result = root->WriteStatements(replaced.File(), true);
  return replaced.Commit() ? result : -1;
}
