// Construction, tree building, traversal and search of assemblies.
#include "machine/assembly.h"

#include "machine/turret_indexer.h"

Assembly::Assembly(const String& name, int childCapacity, int componentCapacity)
    : Model(100, 100, 100, 100), components(componentCapacity), children(childCapacity) {
  this->name = name;
}

// Each child's destructor deletes its own subtree in turn. Nothing here takes the node out of its
// owner's children, so a node deleted on its own has to leave that list first.
Assembly::~Assembly() {
  components.DeleteAll();
  for (Model* child : children) delete static_cast<Assembly*>(child);
  children.RemoveAll();
  turretIndexers.DeleteAll();
}

// Overwrites colours the components were given singly, so those have to be set after the
// assembly's.
void Assembly::SetColor(std::uint32_t packed) {
  color.SetPacked(packed);
  for (Model* component : components) component->SetColor(packed);
}

void Assembly::GetIdentity(String& outName, int& outClassCode) const {
  outName = name;
  outClassCode = GetClassCode();
}

// The walk starts at the node itself: a regular assembly returns itself, a turret mounted on one
// returns that assembly.
const Model* Assembly::FindRegularOrBase() const {
  for (const Assembly* node = this; node; node = node->Owner()) {
    if (node->type == kRegular || node->type == kBase) return node;
  }
  return nullptr;
}

// Every refusal comes before the first change, so a failed join leaves the tree as it was.
std::int16_t Assembly::JoinTo(Assembly* parent) {
  if (!parent || parent == this) return -1;
  Model* sameName = nullptr;
  // This also refuses a join to the present parent, where the name found is the assembly's own.
  if (parent->children.FindByName(name, sameName) == 1) return -1;
  // A node cannot hang below itself: that would make the tree a cycle.
  for (const Assembly* above = parent; above; above = above->Owner()) {
    if (above == this) return -1;
  }
  // The old owner must let go before owner is overwritten; held in two lists, the node would be
  // deleted twice.
  if (Owner()) Owner()->RemoveChild(this);
  owner = parent;
  parent->children.Add(this);
  return 1;
}

// Tries root, then its direct children, then each child's subtree in list order.
std::int16_t Assembly::JoinByName(Assembly* root, const String& parentName) {
  if (!root) return -1;
  if (root->name == parentName) return JoinTo(root);
  Model* child = nullptr;
  if (root->children.FindByName(parentName, child) == 1) {
    return JoinTo(static_cast<Assembly*>(child));
  }
  for (Model* each : root->children) {
    const std::int16_t result = JoinByName(static_cast<Assembly*>(each), parentName);
    // A refused join and a name not found both give -1, so the search goes on through the
    // remaining siblings.
    if (result >= 1) return result;
  }
  return -1;
}

// Looks in the node's own list before descending, and stops at the first list that held the
// assembly. Once out, it is no longer reached by this tree's destructor, so the caller has to keep
// or delete it.
std::int16_t Assembly::RemoveChild(Assembly* assembly) {
  if (!assembly) return -1;
  if (children.Holds(assembly)) {
    children.Remove(assembly);
    return 1;
  }
  for (Model* child : children) {
    if (static_cast<Assembly*>(child)->RemoveChild(assembly) == 1) return 1;
  }
  return 0;
}

// Searches as RemoveChild does, and likewise leaves the model to the caller.
std::int16_t Assembly::RemoveComponent(Model* model) {
  if (!model) return -1;
  if (components.Holds(model)) {
    components.Remove(model);
    return 1;
  }
  for (Model* child : children) {
    if (static_cast<Assembly*>(child)->RemoveComponent(model) == 1) return 1;
  }
  return 0;
}

// Child assemblies keep their components; lists filled earlier by CollectComponents still point to
// the deleted ones.
std::int16_t Assembly::DeleteComponents() {
  components.DeleteAll();
  return 1;
}

void Assembly::CollectComponents(ModelList& out, bool clear) {
  if (clear) out.RemoveAll();
  for (Model* component : components) out.Add(component);
  // Passing false keeps a child from wiping what its parent and earlier siblings have added.
  for (Model* child : children) static_cast<Assembly*>(child)->CollectComponents(out, false);
}

// Lists each child ahead of its own subtree; the starting node is not included.
void Assembly::CollectAssemblies(AssemblyList& out, bool clear) {
  if (clear) out.RemoveAll();
  for (Model* child : children) {
    out.Add(child);
    static_cast<Assembly*>(child)->CollectAssemblies(out, false);
  }
}

void Assembly::ClassifyComponents(ModelList& tools, ModelList& holders, ModelList& stocks,
                                  ModelList& fixtures, ModelList& spindlesAndTurrets,
                                  ModelList& machine, bool clear) {
  if (clear) {
    for (ModelList* list : {&tools, &holders, &stocks, &fixtures, &spindlesAndTurrets, &machine})
      list->RemoveAll();
  }
  // The node's own type picks the group and is not inherited: a regular assembly below a fixture
  // assembly puts its components in machine, as do tables and the base.
  ModelList* group = &machine;
  switch (type) {
    case kToolPart: group = &tools; break;
    case kHolderPart: group = &holders; break;
    case kStockAssembly: group = &stocks; break;
    case kFixtureAssembly: group = &fixtures; break;
    case kSpindle:
    case kTurret: group = &spindlesAndTurrets; break;
  }
  for (Model* component : components) group->Add(component);
  for (Model* child : children) {
    static_cast<Assembly*>(child)->ClassifyComponents(tools, holders, stocks, fixtures,
                                                      spindlesAndTurrets, machine, false);
  }
}

namespace {

// Applies visit to the components of node and, with recurse, of its subtree.
template <class Visit>
void VisitTree(Assembly& node, bool recurse, Visit visit) {
  // The assemblies themselves are not visited, only their components.
  for (Model* component : node.components) visit(*component);
  if (!recurse) return;
  for (Model* child : node.children) VisitTree(*static_cast<Assembly*>(child), true, visit);
}

}  // namespace

void Assembly::HighlightTree(bool recurse) {
  VisitTree(*this, recurse, [](Model& model) { model.Highlight(); });
}

void Assembly::ClearHighlightTree(bool recurse) {
  VisitTree(*this, recurse, [](Model& model) { model.ClearHighlight(); });
}

// The components' transforms are undone, but the matrices of the assemblies above them stay
// unchanged.
void Assembly::UndoTransformTree(bool recurse) {
  VisitTree(*this, recurse, [](Model& model) { model.UndoTransform(); });
}

void Assembly::ResetTransformTree(bool recurse) {
  VisitTree(*this, recurse, [](Model& model) { model.ResetTransform(); });
}

// Neither search can return the node itself, since both look only at what hangs below it.
std::int16_t Assembly::FindAssembly(const String& wanted, Assembly*& out, bool deep) {
  Model* found = nullptr;
  std::int16_t result;
  if (deep) {
    AssemblyList all(100);
    CollectAssemblies(all, true);
    result = all.FindByName(wanted, found);
  } else {
    result = children.FindByName(wanted, found);
  }
  out = static_cast<Assembly*>(found);
  return result;
}

std::int16_t Assembly::FindComponent(const String& wanted, Model*& out, bool deep) {
  out = nullptr;
  if (!deep) return components.FindByName(wanted, out);
  // The list is rebuilt from the subtree on each deep call, so it reflects the latest joins and
  // removals.
  ModelList all(100);
  CollectComponents(all, true);
  return all.FindByName(wanted, out);
}

// All direct children are tested before any subtree, so a fixture mounted directly here wins over
// a deeper one under an earlier child. The node's own type is not looked at.
Assembly* Assembly::FindFixture() const {
  for (Model* child : children) {
    if (static_cast<Assembly*>(child)->type == kFixtureAssembly) return static_cast<Assembly*>(child);
  }
  for (Model* child : children) {
    if (Assembly* found = static_cast<Assembly*>(child)->FindFixture()) return found;
  }
  return nullptr;
}

// Unlike FindFixture, this tests the node itself first.
Assembly* Assembly::FindByType(std::int32_t wanted) {
  if (type == wanted) return this;
  for (Model* child : children) {
    if (static_cast<Assembly*>(child)->type == wanted) return static_cast<Assembly*>(child);
  }
  for (Model* child : children) {
    if (Assembly* found = static_cast<Assembly*>(child)->FindByType(wanted)) return found;
  }
  return nullptr;
}
