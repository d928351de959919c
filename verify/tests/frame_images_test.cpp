/*
 * Checks how frame images are named, numbered and reported. WriteFrameBitmapFiles goes through the
 * view list and writes one bitmap a view beside the log file, named by the program's prefix and a
 * three-digit number. Some of the files are loaded again, and their width tells which view they
 * hold.
 */
#include "verify/view/frame_images.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/host_services.h"
#include "engine/tests/support/graphics_fixture.h"
#include "graphics/dib_file.h"
#include "test_support/temp_directory.h"

namespace {

class StatusHost : public NcHostServices {
 public:
  std::vector<std::string> status;
  // Empty texts are kept as well, so the call that clears the status at the end is checked too.
  void SetStatusText(std::string_view text) override { status.emplace_back(text); }
};

TEST(FrameImages, PrefixIsTheNameUpToItsFirstDotAtMostFourLong) {
  struct Case {
    const char* path;
    const char* prefix;
  } cases[] = {{"job12.nc", "job1"},      {"a.b.c", "a"},          {"abcdefgh.apt", "abcd"},
               {"/x/y.z/ab.cl", "ab"},     {"C:\\nc\\part7.apt", "part"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(FrameImagePrefix(c.path), c.prefix) << c.path;
}

TEST(FrameImages, EachViewTakesTheNextFreeNumber) {
  TempDirectory dir(true);
  StatusHost host;
  SetNcHost(&host);
  GraphicsFixture first(8, 6, false), second(5, 4, false);
  InitEngineGlobals();
  ncEngine.settings.LogFile = dir.File("kolbrane.out");
  ncEngine.settings.Beep = 0;
  first.context.next = &second.context;
  ncEngine.viewList = &first.context;
  // A number counts as taken with or without the trailing e: 1 and 3 are in use, so the views get
  // 2 and 4, and the error call goes on with 5 and 6.
  dir.Write("job1001.bmp", {});
  dir.Write("job1003e.bmp", {});

  WriteFrameBitmapFiles("", "/programs/job12.nc");
  WriteFrameBitmapFiles("Error: Rapid material cut from CLID 3 to 4", "/programs/job12.nc");

  // The views and the host are locals, so the engine must not keep pointing to them.
  ncEngine.viewList = nullptr;
  SetNcHost(nullptr);
  EXPECT_EQ(host.status, (std::vector<std::string>{
                             "Writing image file job1002.bmp", "Writing image file job1004.bmp", "",
                             "Error: Rapid material cut from CLID 3 to 4 (image file:  job1005e.bmp)",
                             "Error: Rapid material cut from CLID 3 to 4 (image file:  job1006e.bmp)", ""}));
  NcDibHandle dib = LoadDIB(dir.File("job1004.bmp"));
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->width, 5);
  EXPECT_EQ(DIBNumColors(*dib), 256);  // the current colour map, then black
  EXPECT_EQ(CreateDIBPalette(dib.get())[0x4F], Rgb(255, 255, 0));
  dib = LoadDIB(dir.File("job1005e.bmp"));
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->width, 8);
}

}  // namespace
