// The bundled mill loaded as the machine document loads it: its data and
// axis files, then its model, joined; a setup holding it; the error log
// open in the test's directory. MillRig is the mill alone, for fixtures
// that stand on another base; MillTest the fixture of the machine tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/session_logs.h"
#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/machine_setup.h"
#include "machine/model_file.h"
#include "machine/tests/support/work_dir.h"
#include "test_support/temp_directory.h"

struct MillRig {
  // Loads the mill; the error log is written into dir.
  void Load(const TempDirectory& dir) {
    errorLogPath = dir.File("session.err");
    ErrorLog.SetName(errorLogPath.c_str());
    StartErrorLog();
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(ExampleFile("mill"));
    Machine* loaded = nullptr;
    ASSERT_EQ(LoadMachine(loaded), 1);
    machine.reset(loaded);
    Assembly* root = nullptr;
    ASSERT_EQ(ReadMachineModelFile("mill.mdl", root), 1);
    tree.reset(root);
    std::filesystem::current_path(here);
    tree->AttachMachine(machine.get());
    setup.machine = machine.get();
  }
  // The stock block and the vise of the example setup, on the table.
  void AddStockAndVise() {
    setup.setupFile.SetName(ExampleFile("mill/mill.setup").c_str());
    ASSERT_EQ(setup.ReadStockFixture(kStockAssembly), 1);
    ASSERT_EQ(setup.ReadStockFixture(kFixtureAssembly), 1);
  }
  void Unload() {
    tree.reset();
    machine.reset();
    CloseErrorLogFile();
    ErrorLog.SetName("");
  }

  std::string ErrorLogText() const {
    CloseErrorLogFile();
    return ReadWholeFile(errorLogPath);
  }
  MachineAxis* Axis(const char* name) const {
    for (ListNode* node = machine->axes.head; node; node = node->next) {
      if (machine->axes.AxisOf(node)->name == name) return machine->axes.AxisOf(node);
    }
    return nullptr;
  }
  void ExpectAxes(float x, float y, float z, const char* what) const {
    EXPECT_FLOAT_EQ(Axis("X")->position, x) << what;
    EXPECT_FLOAT_EQ(Axis("Y")->position, y) << what;
    EXPECT_FLOAT_EQ(Axis("Z")->position, z) << what;
  }

  std::string errorLogPath;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Assembly> tree;
  MachineSetup setup;
};

class MillTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    mill_.Load(dir_);
  }
  void TearDown() override {
    mill_.Unload();
    WorkDirTest::TearDown();
  }

  std::string ErrorLogText() { return mill_.ErrorLogText(); }
  MachineAxis* Axis(const char* name) { return mill_.Axis(name); }
  void ExpectAxes(float x, float y, float z, const char* what) { mill_.ExpectAxes(x, y, z, what); }

  MillRig mill_;
  std::unique_ptr<Machine>& machine_ = mill_.machine;
  std::unique_ptr<Assembly>& tree_ = mill_.tree;
  MachineSetup& setup_ = mill_.setup;
};
