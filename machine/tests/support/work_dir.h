// A fresh working directory for a machine test: the test runs inside it,
// the output log is written there, and both are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/session_logs.h"
#include "test_support/temp_directory.h"
#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/model_file.h"

class WorkDirTest : public testing::Test {
 protected:
  void SetUp() override { OutputLog.SetName(dir_.File("session.log").c_str()); }
  void TearDown() override {
    CloseOutputLogFile();
    OutputLog.SetName("");
  }

  // What the output log holds so far.
  std::string OutputLogText() {
    CloseOutputLogFile();
    return ReadWholeFile(dir_.File("session.log"));
  }
  String Write(const std::string& name, const std::string& text) {
    WriteWholeFile(dir_.File(name), text);
    return String(dir_.File(name).c_str());
  }

  TempDirectory dir_{true};
};

inline const char* TextOfPath(const String& path) {
  return path.CharAt(0) ? path.CharAt(0) : "";
}

// A file of the bundled examples.
inline std::string ExampleFile(const std::string& name) {
  return std::string(KOLBRANE_EXAMPLES_DIR) + "/" + name;
}

// The tree dump of root as text.
inline std::string DumpText(Assembly& root) {
  std::FILE* file = std::tmpfile();
  root.Dump(file, 0, 0, 0);
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  const std::size_t read = std::fread(text.data(), 1, text.size(), file);
  text.resize(read);
  std::fclose(file);
  return text;
}

// The bundled mill's tree, with a machine made from it.
inline void LoadExampleMill(std::unique_ptr<Assembly>& tree, std::unique_ptr<Machine>& machine) {
  Assembly* root = nullptr;
  ASSERT_EQ(ReadMachineModelFile(ExampleFile("mill/mill.mdl").c_str(), root), 1);
  tree.reset(root);
  Machine* made = nullptr;
  MakeMachineFromAssembly(root, made);
  machine.reset(made);
}
