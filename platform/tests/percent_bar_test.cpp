#include "platform/percent_bar.h"

#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/tests/support/qt_test_application.h"

namespace {

TEST(PercentBarTest, FillAndText) {
  struct Case {
    int range, position, width, filled;
    const char* text;
  };
  const Case cases[] = {
      {100, 0, 200, 0, "  0%"},   {100, 100, 200, 200, "100%"}, {100, 25, 200, 50, " 25%"},
      {100, 150, 200, 200, "100%"},  // beyond the range: the range
      {0, 1, 80, 80, "100%"},        // a range of 0 counts as 1
      {100, 50, 1000, 500, " 50%"},  // a wide bar does not overflow
  };
  for (const Case& c : cases) {
    const PercentBarLook look = LookOfPercentBar(c.range, c.position, c.width);
    EXPECT_EQ(look.filledWidth, c.filled) << c.range << " " << c.position;
    EXPECT_EQ(look.text, c.text);
  }
}

TEST(PercentBarTest, AttachesToItsControlAndPaintsTheBarFromTheLeft) {
  EnsureQtApplication();
  QWidget form;
  auto* control = new QWidget(&form);
  control->setObjectName("1036");
  PercentBar bar;
  EXPECT_FALSE(bar.Attach(1037, form, 100, 0x800040, 0xFFFFFF));
  ASSERT_TRUE(bar.Attach(1036, form, 100, 0x800040, 0xFFFFFF));
  EXPECT_EQ(bar.parentWidget(), control);
  control->resize(202, 20);
  control->layout()->activate();
  bar.SetPos(40);
  EXPECT_EQ(bar.Pos(), 40);
  bar.SetPos(300);
  EXPECT_EQ(bar.Pos(), 100);
  bar.SetPos(40);

  ASSERT_EQ(bar.size(), QSize(202, 20));
  QImage image(bar.size(), QImage::Format_RGB32);
  image.fill(Qt::green);
  bar.render(&image);
  // A frame of black, then 80 of the 200 inner pixels in the bar colour
  // (red 0x40, blue 0x80), the rest white; the corners carry no digits.
  EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(2, 2), qRgb(0x40, 0, 0x80));
  EXPECT_EQ(image.pixel(80, 2), qRgb(0x40, 0, 0x80));
  EXPECT_EQ(image.pixel(82, 2), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(199, 17), qRgb(255, 255, 255));
}

}  // namespace
