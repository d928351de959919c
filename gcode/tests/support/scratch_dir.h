// A scratch directory per test, removed afterwards, with helpers that
// write and read whole text files in it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "test_support/temp_directory.h"

class ScratchDirTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return dir_.File(name); }

  std::string WriteFile(const std::string& name, const std::string& text) const {
    WriteWholeFile(PathOf(name), text);
    return PathOf(name);
  }

  static std::string ReadFile(const std::string& path) { return ReadWholeFile(path); }

  TempDirectory dir_;
};
