/*
 * Checks how messages travel from the engine to the status bar and the verification log, and how
 * error texts, elapsed times, matrices and time stamps are formatted on the way. The tests set up
 * the global ncEngine (log path, beep setting, first-write flag, times), call one function, then
 * compare the calls the host recorded and the lines found in the log file. The log functions keep
 * state between calls, so what a line does depends on whether an earlier line has already opened
 * the log.
 */
#include "engine/messages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>

#include "engine/elapsed_time.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"
#include "support/engine_fixture.h"
#include "test_support/file_size_limit.h"
#include "test_support/temp_directory.h"

using Messages = EngineTest;

// Closing does not bring back the first-line state: "three" reopens the file and is added after
// "two" instead of emptying the log again. The host is told to reload once for each written line,
// hence 3.
TEST_F(Messages, FirstLineEmptiesTheLogAndLaterLinesAppendEvenAfterClose) {
  std::ofstream(logPath) << "left from the last start\n";
  WriteLogText("one");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"one"}));
  WriteLogText("two");
  CloseLogFile();
  WriteLogText("three");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(host.Count("reload"), 3);
}

// Two copies of the program started in one folder: the first keeps its
// log whole, the second writes its own beside it and says where.
TEST_F(Messages, ASecondCopyWritesItsLogBesideTheFirstCopysLog) {
  TempDirectory folder;
  ncEngine.settings.LogFile = folder.File("kolbrane.out");
  // Both pipes must exist before the fork so that the two processes share them: ready carries the
  // child's go-ahead to the parent, finished the parent's answer.
  int ready[2], finished[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finished), 0);
  char signal = 0;
  const pid_t firstCopy = ::fork();
  ASSERT_GE(firstCopy, 0);
  if (firstCopy == 0) {
    WriteLogText("first copy: Error: Rapid material cut from CLID 3 to 4");
    // The child signals only once its first line is written, then waits until the parent has
    // logged too. This keeps the first copy running with its log in use while the second one picks
    // a path. The result becomes the exit status, as the parent cannot see a check that fails in
    // the child.
    const bool handshake = ::write(ready[1], &signal, 1) == 1 && ::read(finished[0], &signal, 1) == 1;
    // Written after the second copy has started, this line shows that the first log was neither
    // emptied nor moved. The child then leaves by _exit, so no destructors or test teardown run in
    // the forked process.
    WriteLogText("first copy: done");
    ::_exit(handshake ? 0 : 1);
  }
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);
  WriteLogText("second copy");
  ASSERT_EQ(::write(finished[1], &signal, 1), 1);
  // Waiting for the child before reading the files makes sure its last line has been written.
  int status = 0;
  ASSERT_EQ(::waitpid(firstCopy, &status, 0), firstCopy);
  EXPECT_EQ(status, 0);
  for (int fd : {ready[0], ready[1], finished[0], finished[1]}) ::close(fd);

  // A file that cannot be opened gives an empty list, so a missing log fails the comparison.
  const auto lines = [](const std::string& path) {
    std::vector<std::string> read;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) read.push_back(line);
    return read;
  };
  EXPECT_EQ(lines(folder.File("kolbrane.out")),
            (std::vector<std::string>{"first copy: Error: Rapid material cut from CLID 3 to 4", "first copy: done"}));
  // The notice is the first line of the second log and is shown once on the status bar; the new
  // name puts "-2" before the extension.
  const std::string moved = "The log file " + folder.File("kolbrane.out") +
                            " is in use by another copy of the program; this copy writes its log to " +
                            folder.File("kolbrane-2.out") + ".";
  EXPECT_EQ(lines(folder.File("kolbrane-2.out")), (std::vector<std::string>{moved, "second copy"}));
  EXPECT_EQ(host.Texts("status"), std::vector<std::string>{moved});
  EXPECT_EQ(VerificationLogPath(), folder.File("kolbrane-2.out"));
}

TEST_F(Messages, ReportBeepsShowsAndLogs) {
  ReportMessage("Error: Rapid material cut from CLID 3 to 4");
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "beep", "status:Error: Rapid material cut from CLID 3 to 4", "reload"}));
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: Rapid material cut from CLID 3 to 4"});
}

TEST_F(Messages, ReportHonoursTheBeepSettingAndIgnoresEmptyText) {
  ReportMessage("");
  // The length of 5 is given explicitly, so the view is not empty by size; text that starts with a
  // null character still counts as empty.
  ReportMessage(std::string_view("\0tail", 5));
  EXPECT_TRUE(host.calls.empty());
  ncEngine.settings.Beep = 0;
  ReportMessage("quiet");
  EXPECT_EQ(host.Count("beep"), 0);
  EXPECT_EQ(host.Texts("status"), std::vector<std::string>{"quiet"});
}

TEST_F(Messages, UnopenableLogStillReachesTheStatusBar) {
  // The folder does not exist, so the log cannot be opened. ReportMessage still shows its text,
  // while WriteLogText writes to the log alone and leaves no trace on the status bar.
  ncEngine.settings.LogFile = logPath + ".missing/dir/kolbrane.out";
  ReportMessage("still shown");
  WriteLogText("dropped");
  EXPECT_EQ(host.Texts("status"), std::vector<std::string>{"still shown"});
  EXPECT_EQ(host.Count("reload"), 0);
}

// Only a regular file is a log: a named pipe, a device or a directory in
// its place is written to (and waited on) never, and the reason is kept.
// So is the reason a line did not reach the disk.
TEST_F(Messages, LogThatIsNoRegularFileOrCannotBeWrittenIsTold) {
  TempDirectory folder;
  // Opening a pipe for writing normally blocks until a reader appears, and this one has none, so a
  // log that opened it blindly would hang the test. The link to /dev/full shows that the kind of
  // file is judged by the link's target.
  ASSERT_EQ(::mkfifo(folder.File("pipe.out").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/full", folder.File("full.out").c_str()), 0);
  ASSERT_EQ(::mkdir(folder.File("folder.out").c_str(), 0700), 0);
  const std::pair<std::string, std::string> refused[] = {
      {"pipe.out", "Is a named pipe"}, {"full.out", "Is a device"}, {"folder.out", "Is a directory"},
      {"missing/kolbrane.out", "No such file or directory"}};
  for (const auto& [name, reason] : refused) {
    // Set back to 1 for each name, so that the line counts as the first one for the new path.
    ncEngine.logFirstWrite = 1;
    ncEngine.settings.LogFile = folder.File(name);
    WriteLogText("dropped");
    EXPECT_EQ(VerificationLogPath(), folder.File(name));
    EXPECT_EQ(VerificationLogError(), reason) << name;
  }
  EXPECT_EQ(host.Count("reload"), 0);

  ncEngine.logFirstWrite = 1;
  ncEngine.settings.LogFile = logPath;
  WriteLogText("kept");
  // A line that is written clears the reason left by the last refused path.
  EXPECT_EQ(VerificationLogError(), "");
  {
    // "kept" and its newline take 5 bytes, so 100 more characters cannot fit below the limit of 64
    // and the write fails with EFBIG.
    FileSizeLimit limit(64);
    WriteLogText(std::string(100, 'x'));
  }
  EXPECT_EQ(VerificationLogError(), std::strerror(EFBIG));
  // Only the first line is compared, since part of the long one may have reached the file.
  EXPECT_EQ(LogLines().front(), "kept");
}

TEST_F(Messages, FormatsStringTableTextIntoTheSharedBuffer) {
  ncEngine.messageText = "tools.lib";
  // The argument points into the very buffer that receives the result, so the text must be
  // complete before messageText is replaced.
  FormatMessageText(IDS_STL_OPEN_FAILED, ncEngine.messageText.c_str(), "Permission denied");
  EXPECT_EQ(ncEngine.messageText, "Unable to open 'tools.lib': Permission denied");
  // A path of 5000 characters shows that the result is not cut to a fixed length.
  std::string longPath(5000, 'p');
  FormatMessageText(IDS_STL_POLYGONS_READ, 12, longPath.c_str());
  EXPECT_EQ(ncEngine.messageText, "12 polygons were read from SLA file " + longPath + ".");
}

TEST_F(Messages, SystemErrorTexts) {
  const std::pair<int, const char*> cases[] = {
      {EPERM, "Not owner"},          {ENOENT, "No such file or directory"},
      {EIO, "I/O error"},            {EACCES, "Permission denied"},
      {EEXIST, "File exists"},       {EISDIR, "Is a directory"},
      {EMFILE, "Too many open files"}, {EFBIG, "File is too large "},
      {ENOSPC, "No space left on device"}, {EROFS, "Read only File System"},
      {ELOOP, "Too many levels of symbolic links"},
  };
  for (const auto& [number, text] : cases) {
    // SysErrorText takes no argument and reads errno, so errno is set right before the call. The
    // expected texts are the program's own wording, including the trailing space for EFBIG.
    errno = number;
    EXPECT_STREQ(SysErrorText(), text) << number;
  }
}

TEST_F(Messages, ElapsedAndTotalTimes) {
  // 3725.5 s is 1 h, 2 min and 5.5 s; the fraction is dropped and the hour padded to two places.
  // Likewise 36059.99 s gives 10:00:59, not 10:01:00.
  ncEngine.simulatedTime = 3725.5;
  ncEngine.machiningTime = 36000.0 + 59.99;
  FormatElapsedTime(false);
  EXPECT_EQ(ncEngine.elapsedTimeText, " 1:02:05");
  EXPECT_EQ(ncEngine.totalTimeText, "");
  EXPECT_EQ(ncEngine.clIdText, "");  // no current motion
  // The total is written only when asked for; the call with false left it empty.
  FormatElapsedTime(true);
  EXPECT_EQ(ncEngine.totalTimeText, "10:00:59");
  ClMotion* motion = AppendTestMotion(0, 0, 0);
  motion->clId = 417;
  ncEngine.currentMotion = motion;
  FormatElapsedTime(false);
  EXPECT_EQ(ncEngine.clIdText, "417");
}

TEST_F(Messages, MatrixRowsGoToTheLog) {
  // Each log line holds four consecutive elements, so elements 12 to 14 (2.5, -3, 4) open the last
  // row. Numbers are 12 characters wide with six decimals after a tab, the same for float and
  // double.
  const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2.5f, -3, 4, 1};
  const double doubles[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  WriteMatrixRows("view", matrix);
  WriteMatrixRowsDouble("turn", doubles);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "view",
                            "\t    1.000000    0.000000    0.000000    0.000000",
                            "\t    0.000000    1.000000    0.000000    0.000000",
                            "\t    0.000000    0.000000    1.000000    0.000000",
                            "\t    2.500000   -3.000000    4.000000    1.000000",
                            "turn",
                            "\t    0.000000    1.000000    0.000000    0.000000",
                            "\t   -1.000000    0.000000    0.000000    0.000000",
                            "\t    0.000000    0.000000    1.000000    0.000000",
                            "\t    0.000000    0.000000    0.000000    1.000000",
                        }));
}

TEST_F(Messages, SessionTimeStampCarriesTheTitleAndAFourDigitYear) {
  LogSessionTimeStamp();
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  // The clock's value is unknown, so only the form is checked: day, month and hour may have one
  // digit, but minutes need two and the year four.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(Kolbrane Test \d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d)")))
      << lines[0];
}
