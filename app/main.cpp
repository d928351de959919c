// kolbrane [file] [-RUN] [-NOBARS]
#include <string>
#include <vector>

#include "app/kolbrane_app.h"
#include "graphics/message_box.h"
#include "platform/desktop_services.h"
#include "platform/message_box.h"

namespace {

// Shows the graphics layer's message boxes through the platform's own.
class ScreenMessageBoxes : public NcMessageBoxHandler {
 public:
  int Show(std::string_view text, std::string_view caption, unsigned style) override {
    return ShowPlatformMessageBox(text, caption, style);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Skips the program's own name.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  KolbraneApp application(std::move(arguments), RunningProgramFolder());
  ScreenMessageBoxes messageBoxes;
  SetMessageBoxHandler(&messageBoxes);
  const int exitCode = application.Run();
  // The handler is a plain pointer to a local that is destroyed on return, before application is,
  // so it must be cleared first.
  SetMessageBoxHandler(nullptr);
  return exitCode;
}
