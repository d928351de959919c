// The tree dump: one line per node, its components' names and types below,
// each level indented by a tab.
#include <cstdio>

#include "machine/assembly.h"

namespace {

void Indent(std::FILE* file, int level) {
  for (int i = 0; i < level; ++i) std::fputc('\t', file);
}

}  // namespace

std::int16_t Assembly::Dump(std::FILE* file, int level, int first, int second) {
  std::FILE* own = nullptr;
  if (!file) {
    own = std::fopen("ASSM.DMP", "w+");
    if (!own) return -1;
    file = own;
  }
  Indent(file, level);
  std::fprintf(file, "Assembly Name: %s  Type %i  Level %i\n", name.Text(), type, level);
  for (Model* component : components) {
    Indent(file, level);
    std::fprintf(file, "\tName: %s\n", component->GetName().Text());
    Indent(file, level);
    std::fprintf(file, "\tType: %i\n", component->Type);
  }
  for (Model* child : children) {
    static_cast<Assembly*>(child)->Dump(file, level + 1, first, second);
  }
  if (own) std::fclose(own);
  return 1;
}
