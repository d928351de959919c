// A started application on the offscreen display: its own profile and
// working directory, scripted message-box answers, and the engine state
// back at its start.
#pragma once

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/verification_document.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"
#include "graphics/dib_file.h"
#include "graphics/message_box.h"
#include "graphics/pixel_image.h"
#include "platform/file_dialog.h"
#include "platform/tests/support/qt_test_application.h"
#include "test_support/temp_directory.h"
#include "verify/run/run_control.h"

struct ShownMessageBox {
  std::string text;
  unsigned style;
};

// Records every box and answers from a script (OK, or Yes for a question,
// when the script is empty).
class ScriptedMessageBoxes : public NcMessageBoxHandler {
 public:
  std::vector<ShownMessageBox> shown;
  std::deque<int> answers;

  int Show(std::string_view text, std::string_view, unsigned style) override {
    shown.push_back({std::string(text), style});
    if (!answers.empty()) {
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return (style & 0x0f) == kMbYesNo || (style & 0x0f) == kMbYesNoCancel ? kIdYes : kIdOk;
  }
};

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    setenv("KOLBRANE_PROFILE", directory.File("kolbrane.ini").c_str(), 1);
    SetMessageBoxHandler(&boxes);
    ncEngine.running = 0;
    ncEngine.playbackActive = 0;
    ncEngine.runFinished = 0;
    ncEngine.turbo = 0;
    ncEngine.gotoTarget = kNcGotoEnd;
  }
  void TearDown() override {
    SetFileDialogHandler({});
    application.reset();
    SetMessageBoxHandler(nullptr);
    unsetenv("KOLBRANE_PROFILE");
  }

  // Starts the application with a command line; false when it refused.
  bool Start(std::vector<std::string> arguments = {}) {
    if (splashPicture) WriteSplashPicture();
    application = std::make_unique<KolbraneApp>(std::move(arguments), programFolder);
    return application->InitInstance();
  }
  NcMainFrame& Frame() { return *MainFrame(); }
  KolbraneDoc& Document() { return *Frame().CurrentDocument(); }
  // The verification log as written so far.
  std::string Log() {
    CloseLogFile();
    return ReadWholeFile(ncEngine.settings.LogFile);
  }
  // A small program in the test's directory: a 40 x 30 x 10 box stock
  // below z 0, one cut at z -2 ending on line 10 and a rapid move through
  // the stock to line 12.
  std::string WriteProgram(const std::string& name) {
    directory.Write(name, ToBytes("PARTNO SHELL TEST\nUNITS/MM\nBOX/20,15,-5,40,30,10\nLOADTL/1\n"
                                  "CUTTER/6,0,0,0,0,0,30\nFEDRAT/MMPM,600\nRAPID\nGOTO/5,5,5\nGOTO/5,5,-2\n"
                                  "GOTO/35,5,-2\nRAPID\nGOTO/35,25,-2\nGOTO/35,25,5\nFINI\n"));
    return directory.File(name);
  }
  std::string Profile() { return directory.Read("kolbrane.ini"); }
  // The start-up picture in the current directory, where the program
  // looks for it (loading a machine may have moved it).
  static void WriteSplashPicture() {
    const NcImage picture(40, 30, 24);
    ASSERT_EQ(SaveDIB(BitmapToDIB(picture, {}).get(), "kolbrane.ifp"), 0);
  }
  // Answers the next file dialogs with a path (cancels them when empty)
  // and a read mode, recording the requests.
  void AnswerFileDialogs(const std::string& path, int readMode = -1) {
    SetFileDialogHandler([this, path, readMode](const FileDialogRequest& request) {
      requests.push_back(request);
      FileDialogAnswer answer{!path.empty(), path, request.filterIndex};
      answer.readMode = readMode;
      return answer;
    });
  }
  static std::vector<std::uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }
  void WriteProfileForPlacement(const std::string& record) {
    directory.Write("kolbrane.ini", ToBytes("[Settings]\nWindowPos=" + record + "\n"));
  }

  TempDirectory directory{true};
  // Start puts the start-up picture in place.
  bool splashPicture = true;
  // The folder the started program is told it lies in; none when empty.
  std::string programFolder;
  ScriptedMessageBoxes boxes;
  std::unique_ptr<KolbraneApp> application;
  std::vector<FileDialogRequest> requests;
};
