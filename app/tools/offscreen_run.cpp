// Runs the program as `kolbrane` does with the same arguments, on Qt's
// offscreen platform, for machines without a display: waits for the run
// that "-RUN" starts to finish, saves the final verification view through
// the program's own File > Write Image file... command, prints the
// verification log and the image path, and closes the program.
//
//   kolbrane_offscreen_run IMAGE.bmp program.apt -RUN [-NOBARS]
//
// IMAGE.bmp is named from the folder the driver is started in (a job's
// machine moves the program into the machine's folder). Exit status: 0
// the run ended and its image was written; 1 the program did not start,
// opened no file or its run did not end; 2 the image is not named
// NAME.bmp, is a file the run reads (nothing is then run) or was not
// written.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>

#include "app/command_line.h"
#include "app/file_command_extension.h"
#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/run_logs.h"
#include "app/verification_view.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"
#include "foundation/regular_file.h"
#include "foundation/same_file.h"
#include "graphics/message_box.h"
#include "graphics/placeholder_text.h"
#include "platform/desktop_services.h"
#include "platform/file_dialog.h"
#include "resources/string_table.h"

namespace {

constexpr int kRunTimeoutMs = 10 * 60 * 1000;

// Every box is printed and answered as a user going ahead would.
class PrintedMessageBoxes : public NcMessageBoxHandler {
 public:
  int Show(std::string_view text, std::string_view, unsigned style) override {
    std::cout << "message: " << text << "\n";
    last_ = text;
    const unsigned buttons = style & 0x0f;
    return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdYes : kIdOk;
  }
  const std::string& Last() const { return last_; }

 private:
  std::string last_;
};

// Why the image cannot be written by that name ("" when it can): the
// program writes images as BMP files only, and never over a file its run
// reads.
std::string ImageNameProblem(const std::string& image, const std::vector<std::string>& arguments) {
  if (!HasCommandFileExtension(image, "bmp")) return image + ": the image is a BMP file: give a name ending in .bmp";
  const std::string clash =
      OutputOverInput({{"image", image}}, CommandLineRunInputs(ParseCommandLineSwitches(arguments).fileName));
  return clash.empty() ? clash : clash + ": nothing is written";
}

bool WaitForRunEnd() {
  QElapsedTimer clock;
  clock.start();
  while (!ncEngine.runFinished && clock.elapsed() < kRunTimeoutMs)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  // Let the run's own command return before anything else is asked.
  QApplication::processEvents();
  return ncEngine.runFinished != 0;
}

// Only a log that was written whole is read back: it is then a regular file.
void PrintLog() {
  CloseLogFile();
  std::string text, reason = VerificationLogError();
  if (!reason.empty() || !ReadRegularFile(VerificationLogPath(), text, reason))
    std::cerr << VerificationLogPath() << ": " << reason << "\n";
  std::cout << "--- verification log " << VerificationLogPath() << "\n" << text << "---\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kolbrane_offscreen_run IMAGE.bmp program.apt -RUN [-NOBARS]\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string image = FileNameFromCurrentFolder(argv[1]);
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  if (const std::string problem = ImageNameProblem(image, arguments); !problem.empty()) {
    std::fprintf(stderr, "kolbrane_offscreen_run: %s\n", problem.c_str());
    return 2;
  }
  PrintedMessageBoxes boxes;
  SetMessageBoxHandler(&boxes);
  KolbraneApp application(arguments, RunningProgramFolder());
  if (!application.InitInstance()) {
    std::fprintf(stderr, "kolbrane did not start\n");
    return 1;
  }
  // A file that could not be opened (its message printed above) starts no
  // run: nothing is waited for.
  const bool started = application.RunArmed();
  if (!started) std::fprintf(stderr, "no run started: %s was not opened\n", argv[2]);
  const bool finished = started && WaitForRunEnd();
  if (started && !finished) std::fprintf(stderr, "the run did not finish\n");

  NcMainFrame& frame = *MainFrame();
  frame.ActivateVerifyView();
  SetFileDialogHandler([&image](const FileDialogRequest& request) {
    return FileDialogAnswer{true, image, request.filterIndex};
  });
  frame.ExecuteCommand(kCmdWriteImageFile);
  SetFileDialogHandler({});
  // The command says so when it has written the file.
  const bool imageWritten = boxes.Last() == FillPlaceholder(LookupString(IDS_IMAGE_SAVED), image);
  PrintLog();
  if (imageWritten)
    std::cout << "image: " << image << "\n";
  else
    std::fprintf(stderr, "%s: no image was written\n", image.c_str());

  frame.SendCloseRequest();
  const int exitCode = application.ExitInstance();
  SetMessageBoxHandler(nullptr);
  if (!finished) return 1;
  return imageWritten ? exitCode : 2;
}
