// Assembly: one node of a machine tool's tree, a named model without
// geometry of its own that owns its component models, its child assemblies
// and the turret indexers of its turret solids. A matrix applied to a node
// passes down to everything mounted on it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/library_string.h"
#include "foundation/matrix4.h"
#include "foundation/text_file.h"
#include "machine/turret_indexer_list.h"
#include "modeller/line.h"
#include "modeller/model.h"
#include "modeller/model_list.h"

class Machine;
class MachineAxis;
class TurretIndexer;

enum AssemblyType : std::int32_t {
  kMachineRoot = 0,
  kRegular = 1,
  kBase = 2,
  kStockAssembly = 3,
  kFixtureAssembly = 4,
  kTable = 6,
  kToolPart = 7,
  kHolderPart = 8,
  kToolAssemblyPart = 9,
  kSpindle = 10,
  kTurret = 11,
};

class Assembly : public Model {
 public:
  Assembly(const String& name, int childCapacity, int componentCapacity);
  // Deletes the components, the whole subtree and the turret indexers.
  ~Assembly() override;

  int GetClassCode() const override { return kAssemblyClass; }
  // The assembly's colour, passed on to its components but not its children.
  void SetColor(std::uint32_t packed) override;
  // An assembly has nothing of its own to dump as a model.
  std::int16_t Dump(std::FILE*, int) override { return 1; }
  // The node and everything below it, to file or to ASSM.DMP when null.
  virtual std::int16_t Dump(std::FILE* file, int level, int first, int second);
  // Moves the node, its subtree and its axis line by m. Translate and
  // Rotate of the model reach the whole tree through this.
  std::int16_t Transform(const Matrix4& m) override;
  void GetIdentity(String& outName, int& outClassCode) const;

  // The owner queries of the interference test.
  std::int32_t GetAssemblyType() const override { return type; }
  const ModelList* GetComponents() const override { return &components; }
  const AssemblyList* GetChildren() const override { return &children; }
  const Model* FindRegularOrBase() const override;

  // Tree building. JoinTo: -1 when the parent has a child of this name,
  // else the assembly leaves its old owner for parent; 1.
  std::int16_t JoinTo(Assembly* parent);
  // Joins under the assembly of that name in root's tree; -1 when none.
  std::int16_t JoinByName(Assembly* root, const String& parentName);
  // Takes the assembly (or model) out of the subtree without deleting it:
  // 1 removed, 0 not found, -1 for null.
  std::int16_t RemoveChild(Assembly* assembly);
  std::int16_t RemoveComponent(Model* model);
  std::int16_t DeleteComponents();
  void SetFileName(const String& name) { fileName = name; }

  // Traversal; clear empties the output first.
  void CollectComponents(ModelList& out, bool clear);
  void CollectAssemblies(AssemblyList& out, bool clear);
  void ClassifyComponents(ModelList& tools, ModelList& holders, ModelList& stocks,
                          ModelList& fixtures, ModelList& spindlesAndTurrets,
                          ModelList& machine, bool clear);
  void HighlightTree(bool recurse);
  void ClearHighlightTree(bool recurse);
  void UndoTransformTree(bool recurse);
  void ResetTransformTree(bool recurse);

  // Search: 1 and the item, or -1 and null.
  std::int16_t FindAssembly(const String& name, Assembly*& out, bool deep);
  std::int16_t FindComponent(const String& name, Model*& out, bool deep);
  Assembly* FindFixture() const;
  Assembly* FindByType(std::int32_t wanted);

  // An axis motion: the assembly, its components and the parts carried with
  // it (table, stock, fixture, turret, spindle, tool assembly) move by m;
  // axis assemblies and the base below stay, each moved by its own axis.
  std::int16_t MoveWithAxis(const Matrix4& m);
  // Carries the axis lines of the axes mounted below by m.
  void TransformAxes(const Matrix4& m);
  // The placements of the owners down to this node, multiplied.
  void GetWorldMatrix(Matrix4& out) const;

  // Links the root with the machine and each axis with its assembly, then
  // registers the turret indexers. -1 without a machine, else 1. A regular
  // assembly with an axis line that no axis of the machine drives is
  // reported as damage of the machine data file.
  std::int16_t AttachMachine(Machine* machine);
  void RegisterTurrets(Machine* machine);

  // The model-file statements of the node, by its type, and with recurse
  // those of its subtree, each parent before its children. 1, or -1 when
  // file is not open.
  std::int16_t WriteStatements(TextFile& file, bool recurse);
  // The statement of each component that has a generating solid.
  std::int16_t WriteComponentStatements(TextFile& file);
  // Colour statements of the node and of each component coloured otherwise.
  std::int16_t WriteColors(TextFile& file);
  // Colour statements of the components shown otherwise than shown.
  std::int16_t WriteComponentColors(TextFile& file, const Color& shown);
  // The stock (kind 3) or fixture (kind 4) parts of the subtree as a stock
  // or fixture file; -1 when it cannot be written.
  std::int16_t WriteStockFixtureFile(const String& fileName, int kind);
  std::int16_t WriteStockBlock(TextFile& file, bool recurse);
  std::int16_t WriteFixtureBlock(TextFile& file, bool recurse);

  Assembly* Owner() const { return static_cast<Assembly*>(owner); }

  ModelList components;
  AssemblyList children;
  std::int32_t type = kRegular;
  // The links an axis, a turret or a machine make to this node; not owned.
  MachineAxis* axis = nullptr;
  TurretIndexer* turretIndexer = nullptr;
  Machine* machine = nullptr;
  Line axisLine;
  TurretIndexerList turretIndexers{100};
  // The stock, fixture or assembly file the node was read from.
  String fileName;
};

// The children of an assembly are assemblies.
inline Assembly* AssemblyAt(const AssemblyList& list, int index) {
  return static_cast<Assembly*>(list.GetAt(index));
}
