// How matrices pass down an assembly tree: a plain transform moves the
// whole subtree, an axis motion only what rides on the axis.
#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"

namespace {

// The children an axis carries with it; axis assemblies and the base below
// are moved by their own axes.
bool RidesOnAxis(std::int32_t type) {
  switch (type) {
    case kTable:
    case kStockAssembly:
    case kFixtureAssembly:
    case kTurret:
    case kSpindle:
    case kToolAssemblyPart:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::int16_t Assembly::Transform(const Matrix4& m) {
  Matrix4::Multiply(transform, transform, m);
  for (Model* child : children) child->Transform(m);
  for (Model* component : components) component->Transform(m);
  if (axisLine.length > 0.0f) axisLine.Transform(m);
  return 1;
}

std::int16_t Assembly::MoveWithAxis(const Matrix4& m) {
  Matrix4::Multiply(transform, transform, m);
  for (Model* component : components) component->Transform(m);
  for (Model* child : children) {
    if (RidesOnAxis(static_cast<Assembly*>(child)->type)) child->Transform(m);
  }
  // The tool is mounted at the spindle's attach point, which rides along.
  const Assembly* carrier = Owner();
  if (type == kSpindle && carrier && carrier->axis && carrier->axis->machine) {
    carrier->axis->machine->workingAttachPoint.Transform(m);
  }
  return 1;
}

void Assembly::TransformAxes(const Matrix4& m) {
  for (Model* each : children) {
    Assembly* child = static_cast<Assembly*>(each);
    if (child->type != kRegular) continue;
    if (child->axis) child->axis->Transform(m);
    child->TransformAxes(m);
  }
}

void Assembly::GetWorldMatrix(Matrix4& out) const {
  out.SetIdentity();
  if (Owner()) Owner()->GetWorldMatrix(out);
  Matrix4::Multiply(out, out, localMatrix);
}
