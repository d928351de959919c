/*
 * Lets the user pick a controller file, a machine file, the machine type and the number of axes
 * for a job. OnInitDialog copies the job into the page's members, and DoDataExchange moves them to
 * and from the controls. The browse handlers read the controls first, change the members and the
 * job, then show the members again. Collect writes the type, the axes and the typed machine name
 * to the job. The machine controls are usable only from four axes up.
 */
#include "gcode/dialogs/ctrl_mach_page.h"

#include "gcode/controller_config.h"
#include "gcode/job_confirmation.h"
#include "platform/data_exchange.h"
#include "platform/file_dialog.h"

namespace {

constexpr int kType = 1061;
constexpr int kControllerFile = 1067;
constexpr int kControllerBrowse = 1044;
constexpr int kControllerName = 1063;
constexpr int kMachineFileLabel = 1000;
constexpr int kMachineFile = 1069;
constexpr int kMachineBrowse = 1045;
constexpr int kMachineNameLabel = 1001;
constexpr int kMachineName = 1066;
constexpr int kAxes = 1073;

// Fewer than four axes need no machine.
constexpr int kFirstMachineAxesIndex = 2;

DialogTemplate CtrlMachLayout() {
  return {"Controller / Machine",
          {Row({Label("Type", 8), ComboBox(kType, {"Milling", "Turning", "Mill-Turn", "Wire EDM", "Punching"}, 14)}),
           Group("Controller",
                 {Row({Label("File", 16), Edit(kControllerFile, 30, kStyleReadOnly), Button(kControllerBrowse, "...")}),
                  Row({Label("Name", 16), Edit(kControllerName, 30, kStyleReadOnly)})}),
           Group("Multi-Axis Machine", {Row({Label("Configuration File", 16, kMachineFileLabel),
                                             Edit(kMachineFile, 30, kStyleReadOnly), Button(kMachineBrowse, "...")}),
                                        Row({Label("Name", 16, kMachineNameLabel), Edit(kMachineName, 30)})}),
           Group("Manufacturing Application",
                 {Row({Label("Number of Axes", 16), ComboBox(kAxes, {"2", "3", "4", "5", "6"}, 4)})})}};
}

// An empty answer means the dialog was cancelled, and both callers then leave page and job alone.
std::string ChooseFile(const char* title, const char* extension, const char* mask, const char* filter) {
  FileDialogRequest request;
  request.title = title;
  request.defaultExtension = extension;
  request.fileName = mask;
  request.filter = filter;
  request.overwritePrompt = true;
  const FileDialogAnswer answer = RunFileDialog(request);
  return answer.ok ? answer.path : std::string();
}

}  // namespace

PlCtrlMachPage::PlCtrlMachPage(GcodeJob& job) : GcodeJobPage(CtrlMachLayout(), job) {
  On(kControllerBrowse, ControlEvent::kClicked, [this] { ChooseController(); });
  On(kMachineBrowse, ControlEvent::kClicked, [this] { ChooseMachine(); });
  On(kAxes, ControlEvent::kSelChange, [this] { AxesChanged(); });
}

bool PlCtrlMachPage::OnInitDialog() {
  initialised_ = true;
  TakeJobController(job_);
  controllerFile_ = job_.controllerFile;
  controllerName_ = job_.controllerName;
  // The same limit as kFirstMachineAxesIndex: more than 3 axes is index 2 or higher. With fewer,
  // the machine fields start empty even if the job names a machine.
  const bool multiAxis = job_.numberOfAxes > 3;
  machineFile_ = multiAxis ? job_.machineFile : std::string();
  machineName_ = multiAxis ? job_.machineName : std::string();
  type_ = JobMachineTypeIndex(job_);
  // The list starts at 2 axes, so 5 axes is index 3; Collect adds the 2 again.
  axes_ = job_.numberOfAxes - 2;
  EnableMachineControls(axes_ >= kFirstMachineAxesIndex);
  UpdateData(false);
  return true;
}

void PlCtrlMachPage::DoDataExchange(DataExchange& dx) {
  dx.Selection(kType, type_);
  dx.Text(kControllerFile, controllerFile_);
  dx.Text(kControllerName, controllerName_);
  dx.Text(kMachineFile, machineFile_);
  dx.Text(kMachineName, machineName_);
  dx.Selection(kAxes, axes_);
}

void PlCtrlMachPage::EnableMachineControls(bool enable) {
  for (const int id : {kMachineFile, kMachineName, kMachineBrowse, kMachineFileLabel, kMachineNameLabel})
    EnableItem(id, enable);
}

void PlCtrlMachPage::ChooseController() {
  const std::string path =
      ChooseFile("Open Controller file", "controller", "*.qvn", "Controller files (*.qvn) | *.qvn ||");
  if (path.empty()) return;
  // Fetches what is typed in the other controls; without it, the UpdateData(false) at the end
  // would put older member values over them.
  UpdateData(true);
  controllerFile_ = path;
  // A file without a name of its own must not keep the previous name.
  controllerName_.clear();
  // The result is not needed: if the file cannot be opened or gives no name, the name stays empty.
  ControllerConfig::ReadHeader(controllerFile_, controllerName_);
  job_.controllerName = controllerName_;
  job_.controllerFile = controllerFile_;
  // Marks the controller as chosen by the user, next to the file and name just stored.
  job_.standardController = false;
  UpdateData(false);
}

void PlCtrlMachPage::ChooseMachine() {
  const std::string path = ChooseFile("Open  Machine File", "machine", "*.mdl", "Machine files (*.mdl) | *.mdl ||");
  if (path.empty()) return;
  UpdateData(true);
  machineFile_ = path;
  // The name comes from what is typed in the page, not from the chosen file.
  job_.machineName = machineName_;
  job_.machineFile = machineFile_;
  UpdateData(false);
}

// Going below four axes empties the machine fields of the page only; the job's machine file and
// name are not touched here. Going back up enables the controls again but does not bring the old
// texts back.
void PlCtrlMachPage::AxesChanged() {
  UpdateData(true);
  const bool multiAxis = axes_ >= kFirstMachineAxesIndex;
  EnableMachineControls(multiAxis);
  if (!multiAxis) {
    machineFile_.clear();
    machineName_.clear();
  }
  UpdateData(false);
}

// Works on the members, not the controls, so the data exchange must have run before. A type of -1
// means nothing is selected and keeps the job's operation; an axes index outside 0 to 4 keeps the
// job's number of axes and machine name.
void PlCtrlMachPage::Collect() {
  if (type_ >= 0) job_.operation = type_;
  if (axes_ < 0 || axes_ > 4) return;
  job_.numberOfAxes = static_cast<std::int16_t>(axes_ + 2);
  // The machine name is typed here; the file comes from the browse button.
  if (axes_ >= kFirstMachineAxesIndex) job_.machineName = machineName_;
}
