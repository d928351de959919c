#include "engine/verification_log.h"

#include <cstdio>

#include "engine/engine_state.h"
#include "engine/host_services.h"

namespace {

std::FILE* OpenLog() {
  NcEngineState& e = ncEngine;
  const char* path = e.settings.LogFile.c_str();
  if (e.logFirstWrite) {
    e.logFirstWrite = 0;
    if (e.logHandle != nullptr) std::fclose(e.logHandle);
    e.logHandle = nullptr;
    if (std::FILE* emptied = std::fopen(path, "w")) std::fclose(emptied);
    e.logHandle = std::fopen(path, "a+");
    if (e.logHandle != nullptr) {
      std::rewind(e.logHandle);
      std::setvbuf(e.logHandle, nullptr, _IONBF, 0);
    }
  } else if (e.logHandle == nullptr) {
    e.logHandle = std::fopen(path, "a+");
    if (e.logHandle != nullptr) std::rewind(e.logHandle);
  }
  return e.logHandle;
}

template <class Value>
void WriteRows(std::string_view title, const Value matrix[16]) {
  std::FILE* log = OpenLog();
  if (log == nullptr) return;
  std::fprintf(log, "%.*s\n", static_cast<int>(title.size()), title.data());
  for (int row = 0; row < 4; ++row) {
    const Value* m = matrix + 4 * row;
    std::fprintf(log, "\t %11.6f %11.6f %11.6f %11.6f\n", static_cast<double>(m[0]),
                 static_cast<double>(m[1]), static_cast<double>(m[2]), static_cast<double>(m[3]));
  }
  std::fflush(log);
  ReloadSessionLog();
}

}  // namespace

void WriteLogText(std::string_view text) {
  std::FILE* log = OpenLog();
  if (log == nullptr) return;
  std::fprintf(log, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(log);
  ReloadSessionLog();
}

void CloseLogFile() {
  if (ncEngine.logHandle != nullptr) std::fclose(ncEngine.logHandle);
  ncEngine.logHandle = nullptr;
}

void WriteMatrixRows(std::string_view title, const float matrix[16]) { WriteRows(title, matrix); }

void WriteMatrixRowsDouble(std::string_view title, const double matrix[16]) {
  WriteRows(title, matrix);
}
