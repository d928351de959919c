/*
 * Runs the output and error logs through whole sessions and compares the files they leave with the
 * exact expected text. OutputLog and ErrorLog are shared objects that outlive a test, so the
 * fixture names them into a fresh directory before each test and resets them after it. Texts are
 * read back from disk with their times masked, since those change from run to run.
 */
#include "foundation/session_logs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "test_support/temp_directory.h"

namespace {

constexpr const char* kDashes = "---------------------------------------------------\n";

// Whether text has the shape: 'A' an upper-case letter, 'a' a lower-case
// one, 'd' a digit, 'D' a digit or a blank, anything else itself.
bool HasShape(const std::string& text, const std::string& shape) {
  // Equal sizes keep the index within shape and reject a time cut short by the end of the text.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The character tests of <cctype> are undefined for negative values, which a plain char may
    // hold.
    unsigned char c = text[i];
    bool fits = shape[i] == 'A'   ? std::isupper(c)
                : shape[i] == 'a' ? std::islower(c)
                : shape[i] == 'd' ? std::isdigit(c)
                : shape[i] == 'D' ? std::isdigit(c) || c == ' '
                                  : c == shape[i];
    if (!fits) return false;
  }
  return true;
}

// Replaces each time after "Time: " that has the form "Mon Dec  7 22:00:00
// 2026" by "<time>".
std::string MaskTimes(std::string text) {
  const std::string shape = "Aaa Aaa Dd dd:dd:dd dddd";
  // Stepping past "Time: " before searching again ends the loop even when nothing is replaced. A
  // time of another form stays in the text and so fails the comparison.
  for (std::size_t at = text.find("Time: "); at != std::string::npos; at = text.find("Time: ", at)) {
    at += 6;
    if (HasShape(text.substr(at, shape.size()), shape)) text.replace(at, shape.size(), "<time>");
  }
  return text;
}

// Both logs named into a fresh directory, closed and unnamed again after.
class SessionLogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OutputLog.SetName(dir_.File("session.log").c_str());
    ErrorLog.SetName(dir_.File("session.err").c_str());
  }
  // Runs before dir_ is destroyed, so the files are closed while their directory still exists.
  void TearDown() override {
    CloseOutputLogFile();
    CloseErrorLogFile();
    OutputLog.SetName("");
    ErrorLog.SetName("");
  }
  std::string OutputText() { return MaskTimes(ReadWholeFile(dir_.File("session.log"))); }
  std::string ErrorText() { return MaskTimes(ReadWholeFile(dir_.File("session.err"))); }

  TempDirectory dir_;
};

// The full text of one finished session; body must be empty or end with its own newline.
std::string Session(const std::string& title, const std::string& body) {
  return title + "\n" + kDashes + "Start Time: <time>\n\n" + kDashes + body + kDashes + "Close Time: <time>\n\n" +
         kDashes + "Session completed\n";
}

}  // namespace

TEST_F(SessionLogsTest, OneSessionOfEachLog) {
  // Missing from the expected text: starting the log discards what was written before.
  WriteOutputLog("stale", true);
  StartOutputLog();
  StartErrorLog();
  // The percent signs must come out unchanged, so the message is not treated as a format string.
  EXPECT_EQ(WriteOutputLog("Loaded %s 100%", true), 1);
  // false leaves the line open, and "T1" continues it.
  WriteOutputLog("Turret Name: ", false);
  WriteOutputLog("T1", true);
  EXPECT_EQ(WriteErrorLog("Collision", true), 1);
  WriteErrorLogIndented("Spindle", true);
  EndOutputLog();
  EndErrorLog();
  EXPECT_EQ(OutputText(), Session("Gantrove Version 1.5  Output log file", "Loaded %s 100%\nTurret Name: T1\n"));
  EXPECT_EQ(ErrorText(), Session("Gantrove Version 1.5  Simulation Error Log file", "Collision\n\tSpindle\n"));
}

TEST_F(SessionLogsTest, SessionInfo) {
  WriteOutputLogSessionInfo("Mill5", "part.nc");
  WriteErrorLogSessionInfo("Mill5", "part.nc");
  EXPECT_EQ(OutputText(), "Gantrove Version 1.5  Output log file\nMachine: Mill5\nNC Program: part.nc\n");
  // The error log's title has a full stop after 1.5 here, but none when StartErrorLog writes it.
  EXPECT_EQ(ErrorText(), "Gantrove Version 1.5.  Simulation Error Log file\nMachine: Mill5\nNC Program: part.nc\n");
}

TEST_F(SessionLogsTest, WriteAfterEndReopensAndAppends) {
  StartOutputLog();
  EndOutputLog();
  // The line lands after "Session completed", so reopening must not truncate the file.
  EXPECT_EQ(WriteOutputLog("late line", true), 1);
  CloseOutputLogFile();
  EXPECT_EQ(OutputText(), Session("Gantrove Version 1.5  Output log file", "") + "late line\n");
}

TEST_F(SessionLogsTest, IndentedWritesNeedAnOpenErrorLog) {
  // Unlike WriteOutputLog, this does not open the file itself; the text is dropped and no file
  // appears.
  WriteErrorLogIndented("lost", true);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("session.err")));
  OpenErrorLogFile("w");
  // The tab is written per call, even in the middle of a line.
  WriteErrorLogIndented("A", false);
  WriteErrorLogIndented("B", true);
  CloseErrorLogFile();
  EXPECT_EQ(ErrorText(), "\tA\tB\n");
}

TEST_F(SessionLogsTest, UnnamedOrUnopenableLogsWriteNothing) {
  OutputLog.SetName("");
  // The results differ: -1 for a log without a name, 0 for a named file that cannot be opened, 1
  // for success.
  EXPECT_EQ(WriteOutputLog("x", true), -1);
  StartOutputLog();
  EndOutputLog();
  ErrorLog.SetName(dir_.File("no-such-dir/session.err").c_str());
  EXPECT_EQ(WriteErrorLog("x", true), 0);
  StartErrorLog();
  EndErrorLog();
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));
}
