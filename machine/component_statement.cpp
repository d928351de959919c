// Component lines: the solid of each type made from its numbers, built into
// a model and handed to the assembly being defined.
#include "machine/component_statement.h"

#include <memory>

#include "foundation/data_file_path.h"
#include "foundation/session_logs.h"
#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/statement_words.h"
#include "machine/turret_indexer.h"
#include "modeller/box.h"
#include "modeller/cone.h"
#include "modeller/curve_list.h"
#include "modeller/cylinder.h"
#include "modeller/length_units.h"
#include "modeller/revolve_solid.h"
#include "modeller/sphere.h"
#include "modeller/stl_solid.h"
#include "modeller/sweep_solid.h"
#include "modeller/turret_solid.h"

namespace {

constexpr const char* kWordEnds = " ,)(\t\n";

const char* const kTypes[] = {"Box",         "Cylinder",   "Cone",     "Sphere",
                              "RevolveSolid", "SweepSolid", "StlSolid", "TurretSolid"};

// The numbers of one component line, read in turn, each ending at the
// list's separators unless a read names its own.
class Arguments {
 public:
  Arguments(StatementWords& words, int unit) : words_(words), unit_(LengthUnitFactor(unit)) {}
  // True when no value follows the numbers read; a line of more numbers
  // than its type takes is damaged.
  bool End() { return ok_ && NoFurtherValue(words_.Next(kNumberEnds), taken_); }
  // Each false once a number is missing; later reads fail too.
  bool Length(float& value, const char* ends = nullptr) { return Read(value, unit_, kMachineLengthBound, ends); }
  bool Plain(float& value, const char* ends = nullptr) { return Read(value, 1.0, kAnyFloat, ends); }
  bool Point(Vector3& value) { return Length(value.x) && Length(value.y) && Length(value.z); }
  bool Direction(Vector3& value) { return Plain(value.x) && Plain(value.y) && Plain(value.z); }
  std::string Word(const char* separators) { return words_.Next(separators); }

 private:
  bool Read(float& value, double factor, const QuantityBound& bound, const char* ends) {
    if (!ok_) return false;
    ok_ = words_.Number(ends ? ends : kNumberEnds, value, factor, bound);
    ++taken_;
    return ok_;
  }
  StatementWords& words_;
  double unit_;
  bool ok_ = true;
  int taken_ = 0;
};

// A profile file read into a list that the reader frees after the build.
struct Profile {
  std::unique_ptr<CurveList> curves = std::make_unique<CurveList>(25);
  std::string fileName;
  ~Profile() {
    if (curves) curves->DeleteAll();
  }
  void Read(const std::string& name, int unit) {
    fileName = name;
    curves->ProfileReader(ResolveDataFileName(name).c_str(), unit);
  }
};

// The solid of the line, or null when its numbers are missing.
Solid* MakeSolid(const std::string& type, const String& name, StatementWords& words, int unit,
                 Profile& profile) {
  Arguments a(words, unit);
  Vector3 p, axis;
  float r = 0, h = 0, top = 0;
  if (type == "Box") {
    Vector3 size;
    if (!a.Point(p) || !a.Point(size) || !a.End()) return nullptr;
    return new Box(name, p, Vector3(size.x, 0, 0), Vector3(0, size.y, 0), Vector3(0, 0, size.z));
  }
  if (type == "Cylinder") {
    if (!a.Point(p) || !a.Direction(axis) || !a.Length(r) || !a.Length(h) || !a.End()) return nullptr;
    return new Cylinder(name, p, r, h, axis);
  }
  if (type == "Cone") {
    // The statement gives height, base radius, top radius.
    if (!a.Point(p) || !a.Direction(axis) || !a.Length(h) || !a.Length(r) || !a.Length(top) || !a.End())
      return nullptr;
    return new Cone(name, p, top, r, h, axis);
  }
  if (type == "Sphere") {
    if (!a.Point(p) || !a.Length(r) || !a.End()) return nullptr;
    return new Sphere(name, p, r);
  }
  if (type == "RevolveSolid") {
    const std::string file = a.Word(kWordEnds);
    if (file.empty()) return nullptr;
    profile.Read(file, unit);
    auto* solid = new RevolveSolid(name, Vector3(), 1.0f, Vector3(0, 1, 0), profile.curves.get());
    solid->profileName = file.c_str();
    return solid;
  }
  if (type == "SweepSolid") {
    if (!a.Length(h, kWordEnds)) return nullptr;
    const std::string file = a.Word(kWordEnds);
    if (file.empty()) return nullptr;
    profile.Read(file, unit);
    auto* solid = new SweepSolid(name, profile.curves.get(), h, Vector3(0, 0, 1), Vector3(),
                                 Vector3(0, 0, 1));
    solid->profileName = file.c_str();
    return solid;
  }
  if (type == "StlSolid") {
    const std::string file = a.Word(kNumberEnds);
    if (file.empty()) return nullptr;
    // Without a unit word the file is in inches.
    const std::string word = a.Word(kNumberEnds);
    int code = 0;
    if (!word.empty() && !ReadUnitWord(word, code)) return nullptr;
    return new StlSolid(name, ResolveDataFileName(file).c_str(), code);
  }
  // TurretSolid: stations, thickness, radius, origin, axis.
  float stations = 0;
  if (!a.Plain(stations, kWordEnds) || !a.Length(h, kWordEnds) || !a.Length(r, kWordEnds) ||
      !a.Point(p) || !a.Direction(axis) || !a.End()) {
    return nullptr;
  }
  if (!(stations >= 1.0f && stations < kMaxTurretStations + 1.0f)) return nullptr;
  return new TurretSolid(name, static_cast<std::int32_t>(stations), h, r, p.x, p.y, p.z, axis.x,
                         axis.y, axis.z);
}


// The model takes its place in the assembly; a turret gets its indexer.
void Adopt(Assembly& current, Model* model, Solid& solid, ModelList& fileModels) {
  // The build leaves the solid's own frame in its placement, already
  // applied to the model; from here on the placement holds only the moves
  // made to the model, which its statement writes back.
  solid.placement.SetIdentity();
  model->ComputeBbox();
  fileModels.Add(model);
  current.components.Add(model);
  model->owner = &current;
  // The profile is freed with the reader's list.
  if (solid.GetKind() == Solid::kRevolve) static_cast<RevolveSolid&>(solid).profile = nullptr;
  if (solid.GetKind() == Solid::kSweep) static_cast<SweepSolid&>(solid).profile = nullptr;
  if (solid.GetKind() != Solid::kTurret) return;
  auto& turret = static_cast<TurretSolid&>(solid);
  auto* indexer = new TurretIndexer(&turret, current.name);
  indexer->activeToolPoint = turret.stationPoint;
  indexer->activeToolDirection = turret.toolAxis;
  indexer->turretAssembly = &current;
  current.turretIndexers.Add(indexer);
  current.turretIndexer = indexer;
}

void Discard(Solid* solid, Model* model) {
  if (model) {
    model->solid = nullptr;
    delete model;
  }
  delete solid;
}

bool IsKnownType(const std::string& type) {
  for (const char* known : kTypes) {
    if (type == known) return true;
  }
  return false;
}

}  // namespace

std::int16_t BuildSolidModel(Solid& solid, Model*& model) {
  switch (solid.GetKind()) {
    case Solid::kBox: return static_cast<Box&>(solid).BuildModel(model);
    case Solid::kCylinder: return static_cast<Cylinder&>(solid).BuildModel(model);
    case Solid::kCone: return static_cast<Cone&>(solid).BuildModel(model);
    case Solid::kSphere: return static_cast<Sphere&>(solid).BuildModel(model);
    case Solid::kRevolve: return static_cast<RevolveSolid&>(solid).BuildModel(model);
    case Solid::kSweep: return static_cast<SweepSolid&>(solid).BuildModel(model);
    case Solid::kStl: return static_cast<StlSolid&>(solid).BuildModel(model);
    case Solid::kTurret: return static_cast<TurretSolid&>(solid).BuildModel(model);
  }
  return -2;
}

std::int16_t AddComponent(Assembly& current, const std::string& name, StatementWords& words,
                          ModelList& fileModels, int unit) {
  std::string type = words.Next(" \t\n");
  if (type.empty()) return -2;
  if (type == "=") type = words.Next(" \t\n(");
  if (!IsKnownType(type)) {
    WriteOutputLog(String(("Unknown Component Name: " + name + " skipping...").c_str()), true);
    KeepLoadError(name + ": unknown component type \"" + type + "\"");
    return 0;
  }
  WriteOutputLog(String(("Creating Component =>  Type: " + type + ". Name: " + name + "....").c_str()),
                 false);
  Profile profile;
  const int damageBefore = FieldDamageCount();
  Solid* solid = MakeSolid(type, String(name.c_str()), words, unit, profile);
  Model* model = nullptr;
  if (solid && BuildSolidModel(*solid, model) == 1 && model) {
    Adopt(current, model, *solid, fileModels);
    WriteOutputLog(" done.", true);
    return 0;
  }
  WriteOutputLog(" Error in creation. Skipping this component.", true);
  // A damaged number has said why already; otherwise the line says so.
  if (FieldDamageCount() == damageBefore) {
    ReportFieldDamage(type + " " + name + (solid ? ": no solid can be built from its values" : ": a value is missing"));
  }
  if (solid && solid->GetKind() == Solid::kStl) {
    WriteOutputLog("Parsing error in line: ", false);
    WriteOutputLog(String(std::to_string(static_cast<StlSolid*>(solid)->lineNumber).c_str()), true);
  }
  if (!model && solid) model = solid->model;
  Discard(solid, model);
  return 0;
}
