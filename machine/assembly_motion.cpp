// How matrices pass down an assembly tree: a plain transform moves the
// whole subtree, an axis motion only what rides on the axis. The spindle
// carries the machine's working tool attach point wherever it goes.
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

// The machine of the nearest axis above the assembly; none before the
// machine's axes are made.
Machine* MachineAbove(const Assembly& assembly) {
  for (const Assembly* above = assembly.Owner(); above; above = above->Owner()) {
    if (above->axis && above->axis->machine) return above->axis->machine;
  }
  return nullptr;
}

// A tool mounted at a tool change goes where the spindle is now, whether
// the spindle is moved by an axis of its own or rides on another's.
void CarryAttachPoint(const Assembly& assembly, const Matrix4& m) {
  if (assembly.type != kSpindle) return;
  if (Machine* machine = MachineAbove(assembly)) machine->workingAttachPoint.Transform(m);
}

}  // namespace

std::int16_t Assembly::Transform(const Matrix4& m) {
  Matrix4::Multiply(transform, transform, m);
  CarryAttachPoint(*this, m);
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
  CarryAttachPoint(*this, m);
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
