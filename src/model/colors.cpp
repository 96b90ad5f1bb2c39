#include "model/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace
{

struct TSystemColorRole
{
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

// The system colour indices 0..30 and the palette colour that plays the same
// part on this platform.
constexpr TSystemColorRole SystemColorRoles[] = {
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Window},          // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Window},          // 10 active border
    {QPalette::Inactive, QPalette::Window},        // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application work space
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    {QPalette::Active, QPalette::Button},          // 25 (unused index)
    {QPalette::Active, QPalette::Link},            // 26 hot light
    {QPalette::Active, QPalette::Highlight},       // 27 gradient active caption
    {QPalette::Inactive, QPalette::Highlight},     // 28 gradient inactive caption
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
};

} // namespace

QColor ColorToQColor(int color)
{
  const auto value = static_cast<quint32>(color);
  const quint32 index = value & 0x00FFFFFFu;
  if ((value & 0xFF000000u) == 0xFF000000u && index < std::size(SystemColorRoles))
  {
    // Without a GUI application (a command-line tool) Qt's default palette
    // stands in.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    const TSystemColorRole &entry = SystemColorRoles[index];
    return palette.color(entry.Group, entry.Role);
  }
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int QColorToColor(const QColor &color)
{
  return (color.blue() << 16) | (color.green() << 8) | color.red();
}

int DarkenColor(int color)
{
  const QColor source = ColorToQColor(color);
  const auto darker = [](int component) { return component > 64 ? component - 64 : 0; };
  return QColorToColor(QColor(darker(source.red()), darker(source.green()), darker(source.blue())));
}
