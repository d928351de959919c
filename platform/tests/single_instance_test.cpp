/*
 * Plays both copies of a program within one process: one object listens under a name, a second
 * hands it a command line, and the event loop delivers it.
 */
#include "platform/single_instance.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/tests/support/qt_test_application.h"

namespace {

// The process id keeps test programs that run side by side from sharing a name.
std::string UniqueName() { return "kolbrane-test-" + std::to_string(getpid()); }

TEST(SingleInstanceTest, ALaterStartHandsItsCommandLineToTheRunningCopy) {
  EnsureQtApplication();
  SingleInstance first(UniqueName());
  EXPECT_FALSE(first.HandOver({"nobody.apt"}));
  std::vector<std::string> received;
  ASSERT_TRUE(first.Listen([&](const std::vector<std::string>& arguments) { received = arguments; }));

  SingleInstance second(UniqueName());
  EXPECT_TRUE(second.HandOver({"part 1.apt", "-RUN"}));

  ASSERT_TRUE(ProcessEventsUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, (std::vector<std::string>{"part 1.apt", "-RUN"}));
}

}  // namespace
