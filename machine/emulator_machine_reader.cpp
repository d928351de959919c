#include "machine/emulator_machine_reader.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vector3.h"
#include "gcode/emulator_machine.h"
#include "gcode/gcode_text.h"
#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/machine_load.h"
#include "machine/model_file.h"

namespace {

class ModelMachine : public EmulatorMachine {
 public:
  ModelMachine(std::unique_ptr<Assembly> tree, std::unique_ptr<Machine> machine)
      : tree_(std::move(tree)), machine_(std::move(machine)) {}

  int ToolInTableFrame(const double (&values)[6], double toolLength, double (&tip)[3],
                       double (&axis)[3]) override {
    static const char* const kNames[] = {"X", "Y", "Z", "A", "B", "C"};
    Vector3 point, direction;
    Matrix4 frame;
    if (machine_->ToolInTableFrame(6, kNames, values, toolLength, point, direction, frame) != 1) {
      return 0;
    }
    // The machine composes its moves in floats: the emulator takes the
    // digits they hold, not the tail a double would add to them.
    const float placed[2][3] = {{point.x, point.y, point.z}, {direction.x, direction.y, direction.z}};
    for (int i = 0; i < 3; ++i) {
      tip[i] = FloatDigits(placed[0][i]);
      axis[i] = FloatDigits(placed[1][i]);
    }
    return 1;
  }

  bool HasAxis(const char* name) const override {
    for (const ListNode* node = machine_->axes.head; node; node = node->next) {
      const MachineAxis* axis = machine_->axes.AxisOf(node);
      if (axis->assembly && axis->name == name) return true;
    }
    return false;
  }

 private:
  std::unique_ptr<Assembly> tree_;
  std::unique_ptr<Machine> machine_;
};

// What the conversion's kinematics take from the tree: a line for each
// rotary axis to turn about, and the spindle and the table the tool is
// placed between. A file cut short may lack them and still read cleanly;
// without them every rotary move would be written unturned. "" when all
// are there.
std::string KinematicsProblem(Assembly& root, const Machine& machine, const std::string& modelFile) {
  for (ListNode* node = machine.axes.head; node; node = node->next) {
    const MachineAxis* axis = machine.axes.AxisOf(node);
    const Vector3& direction = axis->axisLine.direction;
    if (axis->kind == MachineAxis::kRotary && direction.Dot(direction) == 0.0)
      return modelFile + ": rotary axis " + axis->name.Text() + " has no AxisLine";
  }
  for (const char* part : {"Spindle", "Table"}) {
    Assembly* found = nullptr;
    if (root.FindAssembly(part, found, true) != 1) return modelFile + ": no " + part + " assembly";
  }
  return {};
}

// While alive, the current directory is the folder of the model (given by
// its absolute path), where its machine data, axis and component files are
// found, as when the machine is loaded.
class InModelFolder {
 public:
  explicit InModelFolder(const std::string& modelFile) {
    previous_ = std::filesystem::current_path(error_);
    if (!error_) std::filesystem::current_path(std::filesystem::path(modelFile).parent_path(), error_);
  }
  ~InModelFolder() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  }
  InModelFolder(const InModelFolder&) = delete;
  InModelFolder& operator=(const InModelFolder&) = delete;
  const std::error_code& Error() const { return error_; }

 private:
  std::filesystem::path previous_;
  std::error_code error_;
};

// The first report of the files read, "" when there is none.
std::string FirstReport() {
  const std::vector<std::string>& damage = FieldDamageReports();
  const std::vector<std::string>& errors = LoadErrorReports();
  return !damage.empty() ? damage.front() : !errors.empty() ? errors.front() : "";
}

// The model with its machine.dat and axis files, read as the machine check
// reads them: an axis of the model that AxisNames leaves out, or one named
// there without its file, is not the machine written. Why not, "" when
// they read whole.
std::string MachineDataProblem(const std::string& modelFile) {
  std::unique_ptr<Assembly> tree;
  std::unique_ptr<Machine> machine;
  const MachineLoad load = ReadMachineFiles(modelFile, tree, machine);
  // The tree goes before the machine, whose axes it points to.
  tree.reset();
  machine.reset();
  if (load == MachineLoad::kDataUnread)
    return modelFile + ": its machine.dat and axis files cannot be read";
  return load == MachineLoad::kModelUnread ? "" : FirstReport();
}

// Read as the machine check reads it: a file the check refuses (a damaged
// number, a statement refused, an assembly joined to nothing, an axis left
// out of machine.dat or without its file) converts nothing, as a machine
// without the axis it lost would turn no axis.
std::unique_ptr<EmulatorMachine> ReadEmulatorMachine(const std::string& modelPath, std::string& problem) {
  std::error_code error;
  const std::string modelFile = std::filesystem::absolute(modelPath, error).lexically_normal().string();
  const InModelFolder folder(modelFile);
  if (error || folder.Error()) {
    problem = modelPath + ": " + (error ? error : folder.Error()).message();
    return nullptr;
  }
  problem = MachineDataProblem(modelFile);
  if (!problem.empty()) return nullptr;
  ClearFieldDamage();
  Assembly* root = nullptr;
  const std::int16_t read = ReadMachineModelFile(modelFile.c_str(), root);
  std::unique_ptr<Assembly> tree(root);
  problem = FirstReport();
  if (read != 1 || FieldDamageCount() > 0 || LoadErrorCount() > 0) return nullptr;
  Machine* made = nullptr;
  MakeMachineFromAssembly(root, made);
  std::unique_ptr<Machine> machine(made);
  problem = KinematicsProblem(*root, *machine, modelFile);
  if (!problem.empty()) {
    // The tree goes before the machine, whose axes it points to.
    tree.reset();
    return nullptr;
  }
  return std::make_unique<ModelMachine>(std::move(tree), std::move(machine));
}

}  // namespace

void InstallEmulatorMachineReader() { SetEmulatorMachineReader(ReadEmulatorMachine); }
