// The application object: owns the window system's application, runs the
// message loop, and offers the hooks the system's application class
// overrides: start-up and exit, idle processing and the pre-translation of
// key and mouse messages. One exists at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform_message.h"

class PlatformMdiFrame;

class PlatformApplication {
 public:
  // arguments: the command line without the program name.
  explicit PlatformApplication(std::vector<std::string> arguments);
  virtual ~PlatformApplication();
  PlatformApplication(const PlatformApplication&) = delete;
  PlatformApplication& operator=(const PlatformApplication&) = delete;

  // The application object in use, or null.
  static PlatformApplication* Current();

  const std::vector<std::string>& Arguments() const;

  // false ends the program before the message loop starts.
  virtual bool InitInstance() { return true; }
  // Called once when the program ends; the result is the exit code.
  virtual int ExitInstance() { return 0; }
  // Idle processing after the queue ran empty, with counts 0, 1, ... while
  // it answers true. The base updates the main frame's commands at count 0.
  virtual bool OnIdle(int count);
  // Sees key and mouse-button messages before they are delivered; true
  // consumes the message. The base asks the main frame.
  virtual bool PreTranslateMessage(const PlatformMessage& message);

  // InitInstance, the message loop until the main frame is destroyed,
  // ExitInstance.
  int Run();

  // One pass of a long operation's pump: every pending message is
  // pre-translated and dispatched, then idle processing runs with counts 0
  // and 1 (results ignored).
  void PumpMessages();

  PlatformMdiFrame* MainWindow() const;
  void SetMainWindow(PlatformMdiFrame* frame);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// False when the window system draws nowhere a user can see: Qt's
// offscreen and minimal platforms.
bool PlatformHasDisplay();
