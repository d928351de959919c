// Opening a machine model file into the machine document and its window.
#include <filesystem>

#include "app/document_templates.h"
#include "app/kolbrane_app.h"
#include "app/machine_document.h"
#include "app/main_frame.h"
#include "foundation/file_locations.h"

NcMachineDoc* NcMainFrame::LoadMachineFile(const std::string& path) {
  KolbraneApp* application = KolbraneApplication();
  PlatformDocTemplate* machines = application == nullptr ? nullptr : application->Template(kMachineTemplate);
  if (machines == nullptr) return nullptr;
  // Opening changes to the machine directory: relative names must still
  // name the same places afterwards.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
  const std::filesystem::path file = error ? std::filesystem::path(path) : absolute;
  if (path.find_last_of("/\\") != std::string::npos) MachineFileDirectory = file.parent_path().c_str();
  return dynamic_cast<NcMachineDoc*>(machines->OpenDocumentFile(file.string()));
}
