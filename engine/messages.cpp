#include "engine/messages.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/verification_log.h"
#include "foundation/regular_file.h"
#include "resources/string_table.h"

namespace {

std::string FormatList(const char* format, std::va_list args) {
  std::va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

}  // namespace

const char* NcText(unsigned id) {
  std::string_view text = LookupString(id);
  return text.empty() ? "" : text.data();
}

std::string FormatText(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string text = FormatList(format, args);
  va_end(args);
  return text;
}

const std::string& FormatMessageText(unsigned id, ...) {
  std::va_list args;
  va_start(args, id);
  // Formatted apart first: an argument may be the message buffer itself.
  std::string text = FormatList(NcText(id), args);
  va_end(args);
  ncEngine.messageText = std::move(text);
  return ncEngine.messageText;
}

void ReportMessage(std::string_view text) {
  if (text.empty() || text.front() == '\0') return;
  BeepIfEnabled();
  ShowStatusText(text);
  WriteLogText(text);
}

void ShowStatusText(std::string_view text) { SetStatusText(text); }

const char* SysErrorText() {
  static std::string text;
  unsigned id = 0;
  switch (errno) {
    case EPERM: id = IDS_SYSERR_NOT_OWNER; break;
    case ENOENT: id = IDS_SYSERR_NO_FILE; break;
    case EIO: id = IDS_SYSERR_IO; break;
    case EACCES: id = IDS_SYSERR_PERMISSION; break;
    case EEXIST: id = IDS_SYSERR_EXISTS; break;
    case EISDIR: id = IDS_SYSERR_IS_DIRECTORY; break;
    case EMFILE: id = IDS_SYSERR_TOO_MANY_FILES; break;
    case EFBIG: id = IDS_SYSERR_TOO_LARGE; break;
    case ENOSPC: id = IDS_SYSERR_NO_SPACE; break;
    case EROFS: id = IDS_SYSERR_READ_ONLY; break;
    case ENODATA: id = IDS_SYSERR_NO_DATA; break;
    default: break;
  }
  // Numbers without a text of their own get the system's text.
  text = id != 0 ? NcText(id) : SystemErrorText(errno);
  return text.c_str();
}
