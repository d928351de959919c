#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/file_locations.h"
#include "foundation/session_logs.h"
#include "graphics/color_map.h"
#include "machine/machine_setup.h"
#include "machine/simulator_session.h"
#include "machine/tool_libraries.h"
#include "modeller/graphics_settings.h"
#include "test_support/temp_directory.h"

namespace {

std::string ExampleTools() { return std::string(KOLBRANE_EXAMPLES_DIR) + "/tools"; }

// A session started in a fresh directory with a profile of its own.
class SimulatorSessionTest : public testing::Test {
 protected:
  void TearDown() override {
    unsetenv("KOLBRANE_PROFILE");
    SetDefaultGraphicsColors();
    OutputLog.SetName("");
    ErrorLog.SetName("");
    for (String* directory : {&ToolsDirectory, &StocksDirectory, &FixturesDirectory}) {
      *directory = String();
    }
  }
  void Start(const std::string& profile) {
    WriteWholeFile(dir_.File("kolbrane.ini"), profile);
    setenv("KOLBRANE_PROFILE", dir_.File("kolbrane.ini").c_str(), 1);
    ASSERT_EQ(StartSimulatorSession(), 1);
  }
  std::string OutputLogText() { return ReadWholeFile(dir_.File("session.log")); }

  TempDirectory dir_{true};
};

TEST_F(SimulatorSessionTest, TheProfileSetsDirectoriesAndGraphics) {
  Start("[MachineSimulationFileResources]\nToolsDirectory=" + ExampleTools() +
        "\nStocksDirectory=\n"
        "[MachineSimulationGraphicsResources]\nMachineChordHeight=0.05\nMachineColorMode=24\n"
        "StockColor=10 20 30\nHolderColor=1 2\nGreenColor=\n");
  EXPECT_EQ(ToolsDirectory, ExampleTools().c_str());
  EXPECT_EQ(StocksDirectory, (dir_.Path() + "/stocks").c_str());
  EXPECT_FLOAT_EQ(ChordHeight, 0.05f);
  EXPECT_EQ(GraphicsMode, kTrueColorGraphics);
  const Color stock = GraphicsColors[kStockColor];
  EXPECT_EQ(stock.red, 10);
  EXPECT_EQ(stock.green, 20);
  EXPECT_EQ(stock.blue, 30);
  EXPECT_EQ(stock.alpha, 255);
  EXPECT_EQ(GraphicsColors[kHolderColor].blue, 0);
  ASSERT_NE(SimulatorToolLibraries, nullptr);
  EXPECT_NE(SimulatorToolLibraries->toolAssemblies.Find("EM500_CAT40"), nullptr);
  ASSERT_NE(CurrentSetup, nullptr);
  EXPECT_EQ(SimulatorPaletteRecord->palette, nullptr);
  EndSimulatorSession();
  EXPECT_EQ(CurrentSetup, nullptr);
  EXPECT_EQ(SimulatorToolLibraries, nullptr);
  const std::string log = OutputLogText();
  EXPECT_NE(log.find("Set cur job \nStart palette sync \nEnter palette sync \nExit palette sync \n"
                     "Done palette sync \nEnd of Machine Initialization\n"),
            std::string::npos);
  EXPECT_NE(log.find("Session completed"), std::string::npos);
}

TEST_F(SimulatorSessionTest, WithoutSectionsTheDefaultsStay) {
  // A session started twice keeps one of each of its parts.
  Start("");
  Start("[MachineSimulationGraphicsResources]\nMachineChordHeight=none\nMachineColorMode=16\n");
  EXPECT_FLOAT_EQ(ChordHeight, 0.025f);
  for (const char* chord : {"1e39", "0x1p-3", "inf"}) {
    Start(std::string("[MachineSimulationGraphicsResources]\nMachineChordHeight=") + chord + "\n");
    EXPECT_FLOAT_EQ(ChordHeight, 0.025f) << chord;
  }
  EXPECT_EQ(GraphicsMode, kPaletteGraphics);
  EXPECT_EQ(ToolsDirectory, (dir_.Path() + "/tools").c_str());
  // No tool libraries in the tools directory: the session runs without.
  EXPECT_EQ(SimulatorToolLibraries, nullptr);
  EXPECT_EQ(SimulatorPaletteRecord->palette, &CurrentColorMap);
  EndSimulatorSession();
  EXPECT_NE(OutputLogText().find("Enter palette sync \nSet palette \nExit palette sync \n"),
            std::string::npos);
}

}  // namespace
