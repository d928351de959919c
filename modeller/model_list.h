// ModelList: a list of models (a collision group, the components of an
// assembly, every model of a machine), searched by name and tested against
// another list for interference. AssemblyList: the children of an assembly.
// Neither owns its models unless told to delete them.
#pragma once

#include <cstdint>

#include "modeller/model.h"
#include "modeller/typed_list.h"

class ModelList : public TypedList<Model> {
 public:
  using TypedList::TypedList;

  // The last model of that name: 1 and the model, or -1 and null.
  std::int16_t FindByName(const String& name, Model*& model) const;
  void HighlightAll();
  void ClearHighlightAll();
  // Sorts the models by the first of the words "Tool", "Holder", "Stock",
  // "Fixture", "Head", "Axis" their names contain; the rest go to others.
  void PickComponents(ModelList& tools, ModelList& holders, ModelList& stocks,
                      ModelList& fixtures, ModelList& heads, ModelList& axes,
                      ModelList& others) const;
  // Tests every model of this list against every model of other, passing
  // over a model and itself and the pairs of one rigid group. Each pair that
  // interferes (or whose sweeps do, with useSweep) is appended to colliding,
  // this list's model first. 1 when no pair interferes, else -1.
  std::int16_t CheckInterference(const ModelList& other, ModelList& colliding,
                                 std::uint8_t useSweep) const;
};

// The elements are assemblies, which are models.
class AssemblyList : public TypedList<Model> {
 public:
  using TypedList::TypedList;

  // The first assembly of that name: 1 and the assembly, or -1 and null.
  std::int16_t FindByName(const String& name, Model*& assembly) const;
};
