/*
 * Name lookup, highlighting, sorting by kind and pairwise interference tests over lists of model
 * pointers. Results go into lists the caller passes in; these are appended to and not emptied
 * first. Interference is decided on the bodies first and, on request, on the optional sweeps that
 * hang off the models.
 */
#include "modeller/model_list.h"

std::int16_t ModelList::FindByName(const String& name, Model*& model) const {
  model = nullptr;
  // Runs backwards so that, of several models with one name, the highest index wins; AssemblyList
  // runs forwards and returns the lowest.
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (GetAt(i)->GetName() == name) {
      model = GetAt(i);
      return 1;
    }
  }
  return -1;
}

std::int16_t AssemblyList::FindByName(const String& name, Model*& assembly) const {
  assembly = nullptr;
  for (Model* candidate : *this) {
    if (candidate->GetName() == name) {
      assembly = candidate;
      return 1;
    }
  }
  return -1;
}

void ModelList::HighlightAll() {
  for (Model* model : *this) model->Highlight();
}

void ModelList::ClearHighlightAll() {
  for (Model* model : *this) model->ClearHighlight();
}

void ModelList::PickComponents(ModelList& tools, ModelList& holders, ModelList& stocks,
                               ModelList& fixtures, ModelList& heads, ModelList& axes,
                               ModelList& others) const {
  const struct {
    const char* word;
    ModelList& list;
  } groups[] = {{"Tool", tools},       {"Holder", holders}, {"Stock", stocks},
                {"Fixture", fixtures}, {"Head", heads},     {"Axis", axes}};
  for (Model* model : *this) {
    const String name = model->GetName();
    ModelList* target = &others;
    // The order of the groups decides names that hold two words: "ToolHolder" goes to tools
    // because "Tool" is tried before "Holder".
    for (const auto& group : groups) {
      if (name.Contains(group.word)) {
        target = &group.list;
        break;
      }
    }
    target->Add(model);
  }
}

namespace {

// A missing sweep counts as no hit. With both present, three tests run: sweep against sweep, then
// each sweep against the other body.
bool SweepsInterfere(const Model* a, const Model* b) {
  const Model* sweepA = a->sweep;
  const Model* sweepB = b->sweep;
  if (sweepA && sweepB && sweepA->Interferes(sweepB)) return true;
  if (sweepA && sweepA->Interferes(b)) return true;
  return sweepB && sweepB->Interferes(a);
}

}  // namespace

std::int16_t ModelList::CheckInterference(const ModelList& other, ModelList& colliding,
                                          std::uint8_t useSweep) const {
  std::int16_t result = 1;
  for (Model* a : *this) {
    for (Model* b : other) {
      if (a == b || a->IsExcludedPair(b)) continue;
      if (a->Interferes(b) || (useSweep && SweepsInterfere(a, b))) {
        result = -1;
        // There is no early exit, so a model that hits three others is appended three times.
        colliding.Add(a);
        colliding.Add(b);
      }
    }
  }
  return result;
}
