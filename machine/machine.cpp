// A machine made from a model tree, its kinematics for the emulator, its
// zero point and the minimal model file of its axes.
#include "machine/machine.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "machine/assembly.h"
#include "machine/machine_axis.h"
#include "foundation/replaced_file.h"

void MachineAxisList::RemoveAll() {
  for (ListNode* node = head; node; node = node->next) delete AxisOf(node);
  LinkedList::RemoveAll();
}

std::int16_t MakeMachineFromAssembly(Assembly* root, Machine*& out) {
  out = new Machine;
  if (!root) return 1;
  out->name = root->name;
  out->machineAssembly = root;
  root->machine = out;
  AssemblyList all(100);
  root->CollectAssemblies(all, true);
  std::string names;
  for (Model* each : all) {
    Assembly* assembly = static_cast<Assembly*>(each);
    if (assembly->type != kRegular) continue;
    auto* axis = new MachineAxis;
    axis->machine = out;
    axis->name = assembly->name;
    const std::string name = axis->name.Text();
    axis->kind = name.find_first_of("ABC") != std::string::npos ? MachineAxis::kRotary
                                                                 : MachineAxis::kLinear;
    axis->assembly = assembly;
    assembly->axis = axis;
    axis->axisLine = assembly->axisLine;
    out->axes.Add(axis);
    names += name + " ";
  }
  out->axisNames = names.c_str();
  return 1;
}

std::int16_t Machine::ToolInTableFrame(std::int16_t count, const char* const* names,
                                       const double* values, double toolLength, Vector3& tip,
                                       Vector3& toolAxis, Matrix4& frame) {
  if (!axes.head) return 0;
  // Each axis's motion of this call, in the order of the axes.
  for (ListNode* node = axes.head; node; node = node->next) {
    MachineAxis* axis = axes.AxisOf(node);
    if (!axis->assembly) continue;
    axis->assembly->localMatrix.SetIdentity();
    for (int i = 0; i < count; ++i) {
      if (names[i] && axis->name == names[i]) {
        axis->Move(static_cast<float>(values[i]), axis->assembly->localMatrix, false);
        break;
      }
    }
  }
  for (ListNode* node = axes.head; node; node = node->next) {
    Assembly* assembly = axes.AxisOf(node)->assembly;
    if (!assembly) continue;
    Matrix4 world;
    assembly->GetWorldMatrix(world);
    assembly->MoveWithAxis(world);
  }
  Assembly* spindle = nullptr;
  Assembly* table = nullptr;
  if (!machineAssembly || machineAssembly->FindAssembly("Spindle", spindle, true) != 1 ||
      machineAssembly->FindAssembly("Table", table, true) != 1) {
    return -2;
  }
  bool inverted = false;
  const Matrix4 tableInverse = table->transform.Invert(&inverted);
  if (!inverted) return -2;
  Matrix4::Multiply(frame, spindle->transform, tableInverse);
  toolAxis = Vector3(0, 0, 1);
  toolAxis.TransformDirection(frame);
  Vector3 gauge;
  gauge.Transform(frame);
  tip = gauge.Subtract(toolAxis.Scale(static_cast<float>(toolLength)));
  return 1;
}

std::int16_t Machine::SetZero(const Vector3& point) {
  if (!machineAssembly) return -1;
  zeroPoint = point;
  machineAssembly->Translate(-point.x, -point.y, -point.z);
  return 1;
}

std::int16_t Machine::WriteModel(const String& fileName) {
  const String path = fileName.Length() > 0 ? fileName : name.Mid(0, 8) + ".mdl";
  ReplacedFile replaced(path.Text());
  std::FILE* out = replaced.Open();
  if (!out) return -1;
  replaced.File().WriteGeneratedHeader();
  const char* text = name.Text();
  std::fprintf(out, "\n// Machine Assembly model definition for %s\n", text);
  std::fprintf(out, "MachineName = %s\nUnit = Inch\n\n\n", text);
  std::fprintf(out, "// Machine Base definition\n\tAxisName = Base \n\n\n");
  const char* previous = "Base";
  for (ListNode* node = axes.head; node; node = node->next) {
    const char* axis = axes.AxisOf(node)->name.Text();
    std::fprintf(out, "// %s Axis definition\n\tAxisName = %s\n\tJoin %s on %s\n", axis, axis,
                 axis, previous);
    std::fprintf(out, "\tAxisPosition %s at 0\n", axis);
    previous = axis;
  }
  return replaced.Commit() ? 1 : -1;
}
