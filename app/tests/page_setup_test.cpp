#include "app/page_setup.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "app/print_layout.h"
#include "test_support/temp_directory.h"

namespace {

// 3 March 2026 at noon, local time.
std::time_t Noon() {
  std::tm day{};
  day.tm_year = 126;
  day.tm_mon = 2;
  day.tm_mday = 3;
  day.tm_hour = 12;
  day.tm_isdst = -1;
  return std::mktime(&day);
}

TEST(PageSetupTest, HeaderAndFooterTexts) {
  struct Case {
    const char* text;
    const char* file;
    int page;
    const char* expanded;
  };
  const Case cases[] = {
      {"File: &f", "part.apt", 1, "File: part.apt"},
      {" Page: &p", "part.apt", 3, " Page: 3"},
      {"&p of &p", "", 2, "2 of &p"},            // only the first code
      {"Day %d: &f", "a.apt", 1, "Day 03: a.apt"},  // a time format
      {"File: &f", "", 1, "File: "},
      {"&f", "50%d off.apt", 1, "50%d off.apt"},  // the name is no format
      {"", "part.apt", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPageText(c.text, Noon(), c.file, c.page), c.expanded) << c.text;
  // Beyond 127 characters the time format gives nothing.
  EXPECT_EQ(ExpandPageText(std::string(200, 'x'), Noon(), "", 1), "");

  NcPageSetupDlg setup;
  setup.header = "File: &f";
  setup.footer = " Page: &p";
  std::string header, footer;
  setup.FormatHeader(header, Noon(), "part.apt", 3);
  setup.FormatFooter(footer, Noon(), "part.apt", 3);
  EXPECT_EQ(header, "File: part.apt");
  EXPECT_EQ(footer, " Page: 3");
}

TEST(PageSetupTest, OnlyChangedValuesAreWritten) {
  TempDirectory directory;
  setenv("KOLBRANE_PROFILE", directory.File("kolbrane.ini").c_str(), 1);
  NcPageSetupDlg setup;
  setup.LoadSettings();
  EXPECT_EQ(setup.header, "File: &f");
  EXPECT_EQ(setup.footer, " Page: &p");
  EXPECT_EQ(setup.headerTime, 0);
  setup.SaveSettings();
  EXPECT_EQ(directory.Read("kolbrane.ini"), "");
  setup.footerTime = 1;
  setup.SaveSettings();
  EXPECT_EQ(directory.Read("kolbrane.ini"), "[PageSetup]\nFooterTime=1\n");
  unsetenv("KOLBRANE_PROFILE");
}

TEST(PrintLayoutTest, HeaderFooterAndBody) {
  const PrintRect page{100, 200, 4900, 6400};
  const PrintedPageLayout both = LayOutPrintedPage(page, 80, true, true);
  EXPECT_EQ(both.headerY, 200);
  EXPECT_EQ(both.headerLineY, 300);  // t + g below the top
  EXPECT_EQ(both.body.top, 320);
  EXPECT_EQ(both.footerY, 6320);
  EXPECT_EQ(both.footerLineY, 6300);
  EXPECT_EQ(both.body.bottom, 6280);
  // Without header and footer the body is the printable rectangle.
  const PrintedPageLayout none = LayOutPrintedPage(page, 80, false, false);
  EXPECT_EQ(none.body.top, 200);
  EXPECT_EQ(none.body.bottom, 6400);
}

TEST(PrintLayoutTest, TheImageFillsThePageWidth) {
  const PrintedImageSize equal = SizeOfPrintedImage(4800, 400, 300, 600, 600);
  EXPECT_EQ(equal.width, 4800);
  EXPECT_EQ(equal.height, 3600);
  EXPECT_EQ(SizeOfPrintedImage(4800, 400, 300, 300, 600).height, 7200);
  EXPECT_EQ(SizeOfPrintedImage(4800, 0, 300, 600, 600).height, 0);
}

TEST(PrintLayoutTest, ThePictureRectangleFollowsTheScaling) {
  const PrintRect body{100, 300, 4900, 6300};  // 4800 by 6000
  struct Case {
    PrintScaling scaling;
    int imageWidth, imageHeight, dotsPerInchY;
    PrintRect expected;
  };
  const Case cases[] = {
      // Best fit: the body's width, proportions kept in the printer's pixels.
      {{kPrintBestFit, 1, 1}, 400, 300, 600, {100, 300, 4900, 3900}},
      {{kPrintBestFit, 1, 1}, 400, 300, 300, {100, 300, 4900, 2100}},
      // Too tall for the width: the body's height decides.
      {{kPrintBestFit, 1, 1}, 300, 600, 600, {100, 300, 3100, 6300}},
      // An unknown mode fits as the best fit does.
      {{-1, 1, 1}, 400, 300, 600, {100, 300, 4900, 3900}},
      {{kPrintStretchToPage, 1, 1}, 400, 300, 600, {100, 300, 4900, 6300}},
      // Scaled: x widens, y heightens, whatever the page.
      {{kPrintScaled, 2, 3}, 400, 300, 600, {100, 300, 900, 1200}},
      {{kPrintScaled, 20, 1}, 400, 300, 600, {100, 300, 8100, 600}},
  };
  for (const Case& c : cases) {
    const PrintRect r = PrintedPictureRect(c.scaling, body, c.imageWidth, c.imageHeight, 600, c.dotsPerInchY);
    SCOPED_TRACE(testing::Message() << c.scaling.mode << " " << c.imageWidth << "x" << c.imageHeight);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
  // An empty picture or a body squeezed away by its header gives nothing.
  const PrintRect none = PrintedPictureRect({}, {0, 500, 4800, 400}, 400, 300, 600, 600);
  EXPECT_EQ(none.right - none.left, 0);
  EXPECT_EQ(none.bottom - none.top, 0);
}

}  // namespace
