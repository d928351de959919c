// The bundled mill loaded as the machine document loads it: its data and
// axis files, then its model, with a setup of it; the error log is open in
// the test's directory.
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

class MillTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    ErrorLog.SetName(dir_.File("session.err").c_str());
    StartErrorLog();
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(ExampleFile("mill"));
    Machine* loaded = nullptr;
    ASSERT_EQ(LoadMachine(loaded), 1);
    machine_.reset(loaded);
    Assembly* root = nullptr;
    ASSERT_EQ(ReadMachineModelFile("mill.mdl", root), 1);
    tree_.reset(root);
    std::filesystem::current_path(here);
    tree_->AttachMachine(machine_.get());
    setup_.machine = machine_.get();
  }
  void TearDown() override {
    tree_.reset();
    CloseErrorLogFile();
    ErrorLog.SetName("");
    WorkDirTest::TearDown();
  }

  std::string ErrorLogText() {
    CloseErrorLogFile();
    return ReadWholeFile(dir_.File("session.err"));
  }
  MachineAxis* Axis(const char* name) {
    for (ListNode* node = machine_->axes.head; node; node = node->next) {
      if (machine_->axes.AxisOf(node)->name == name) return machine_->axes.AxisOf(node);
    }
    return nullptr;
  }
  void ExpectAxes(float x, float y, float z, const char* what) {
    EXPECT_FLOAT_EQ(Axis("X")->position, x) << what;
    EXPECT_FLOAT_EQ(Axis("Y")->position, y) << what;
    EXPECT_FLOAT_EQ(Axis("Z")->position, z) << what;
  }

  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Assembly> tree_;
  MachineSetup setup_;
};
