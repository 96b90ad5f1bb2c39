// Stored colour integers to QColor: plain colours by their bytes, system
// colours from the application's palette.

#include <gtest/gtest.h>

#include "model/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace colors_test
{

namespace
{

TEST(Colors, PlainColoursGoByTheirBytes)
{
  EXPECT_EQ(ColorToQColor(255), QColor(255, 0, 0));
  EXPECT_EQ(ColorToQColor(65280), QColor(0, 255, 0));
  EXPECT_EQ(ColorToQColor(16711680), QColor(0, 0, 255));
  EXPECT_EQ(ColorToQColor(0xFFFFFF), QColor(255, 255, 255));
  EXPECT_EQ(QColorToColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST(Colors, SystemColoursComeFromThePalette)
{
  const QPalette palette = QGuiApplication::palette();
  EXPECT_EQ(ColorToQColor(clWindowText), palette.color(QPalette::Active, QPalette::Text));
  EXPECT_EQ(ColorToQColor(clWindow), palette.color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(ColorToQColor(clBtnFace), palette.color(QPalette::Active, QPalette::Button));
  EXPECT_EQ(ColorToQColor(clHighlight), palette.color(QPalette::Active, QPalette::Highlight));
  // An index beyond the system colours keeps the byte reading.
  EXPECT_EQ(ColorToQColor(static_cast<int>(0xFF0000FFu)), QColor(255, 0, 0));
}

} // namespace

} // namespace colors_test
