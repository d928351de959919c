#include "machine/setup_stock_parts.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "machine/assembly.h"
#include "machine/component_statement.h"
#include "machine/display_color.h"
#include "modeller/box.h"
#include "modeller/cylinder.h"
#include "modeller/graphics_settings.h"
#include "modeller/model.h"
#include "modeller/stl_solid.h"

namespace {

String NumberedName(const char* kind, int number) {
  return String((std::string(kind) + "_" + std::to_string(number)).c_str());
}

std::unique_ptr<Solid> BoxOf(const BoxPrimitive& box, int number) {
  Vector3 low, size;
  float* lows[] = {&low.x, &low.y, &low.z};
  float* sizes[] = {&size.x, &size.y, &size.z};
  for (int i = 0; i < 3; ++i) {
    *lows[i] = std::fmin(box.first[i], box.second[i]);
    *sizes[i] = std::fabs(box.second[i] - box.first[i]);
  }
  return std::make_unique<Box>(NumberedName("BoxStock", number), low, Vector3(size.x, 0, 0), Vector3(0, size.y, 0),
                               Vector3(0, 0, size.z));
}

std::unique_ptr<Solid> CylinderOf(const CylinderPrimitive& cylinder, int number) {
  const Vector3 base(cylinder.first[0], cylinder.first[1], cylinder.first[2]);
  Vector3 axis(cylinder.second[0] - base.x, cylinder.second[1] - base.y, cylinder.second[2] - base.z);
  const float height = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (!(height > 0.0f)) return nullptr;
  axis = axis.Scale(1.0f / height);
  return std::make_unique<Cylinder>(NumberedName("CylStock", number), base, cylinder.radius, height, axis);
}

// The built model of the node's primitive, owning its solid; none when it
// cannot be built.
Model* BuildPart(const pslist& node, int number, std::int32_t stlUnit) {
  std::unique_ptr<Solid> solid;
  if (node.primitiveType == kNcPrimBox && node.primitive != nullptr)
    solid = BoxOf(*static_cast<const BoxPrimitive*>(node.primitive), number);
  else if (node.primitiveType == kNcPrimCylinder && node.primitive != nullptr)
    solid = CylinderOf(*static_cast<const CylinderPrimitive*>(node.primitive), number);
  else if (node.primitiveType == kNcPrimStl && node.primitive != nullptr)
    solid = std::make_unique<StlSolid>(NumberedName("StlStock", number), static_cast<const char*>(node.primitive),
                                       stlUnit);
  if (!solid) return nullptr;
  Model* model = nullptr;
  if (BuildSolidModel(*solid, model) != 1 || model == nullptr) {
    if (model == nullptr) model = solid->model;
    if (model != nullptr) {
      model->solid = nullptr;
      delete model;
    }
    return nullptr;
  }
  // The model owns its solid from here on.
  solid.release();
  model->ComputeBbox();
  return model;
}

void ReplacePart(Assembly& machineAssembly, std::int32_t type, const char* name, int colorIndex, ModelList& models) {
  if (Assembly* old = machineAssembly.FindByType(type)) {
    machineAssembly.RemoveChild(old);
    delete old;
  }
  Assembly* parent = machineAssembly.FindByType(kTable);
  if (parent == nullptr) parent = machineAssembly.FindByType(kBase);
  if (parent == nullptr) parent = &machineAssembly;
  auto* part = new Assembly(String(name), 10, 10);
  part->type = type;
  for (Model* model : models) {
    model->owner = part;
    part->components.Add(model);
  }
  part->SetColor(DisplayColor(colorIndex));
  part->JoinTo(parent);
}

}  // namespace

void ReplaceStockAndFixtureParts(Assembly& machineAssembly, const pslist* solids, std::int32_t stlUnit) {
  ModelList stock(10), fixtures(10);
  int number = 0;
  for (const pslist* node = solids; node != nullptr; node = node->next) {
    ++number;
    if (node->solidType != kNcSolidStock && node->solidType != kNcSolidFixture) continue;
    Model* model = BuildPart(*node, number, stlUnit);
    if (model == nullptr) continue;
    (node->solidType == kNcSolidStock ? stock : fixtures).Add(model);
  }
  ReplacePart(machineAssembly, kStockAssembly, "Stock", kStockColor, stock);
  ReplacePart(machineAssembly, kFixtureAssembly, "Fixture", kFixtureColor, fixtures);
}
