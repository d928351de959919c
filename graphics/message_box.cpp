/*
 * Passes a message box to the installed handler and returns its answer, or prints caption and text
 * when there is none.
 */
#include "graphics/message_box.h"

#include <cstdio>

namespace {

NcMessageBoxHandler* currentHandler = nullptr;

}  // namespace

void SetMessageBoxHandler(NcMessageBoxHandler* handler) { currentHandler = handler; }

int ShowMessageBox(std::string_view text, std::string_view caption, unsigned style) {
  if (currentHandler != nullptr) return currentHandler->Show(text, caption, style);
  // String views need not end in a null character, so the lengths bound the output.
  std::fprintf(stderr, "%.*s%s%.*s\n", static_cast<int>(caption.size()), caption.data(), caption.empty() ? "" : ": ",
               static_cast<int>(text.size()), text.data());
  return kIdOk;
}
