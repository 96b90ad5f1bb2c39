#include "model/colors.h"

QColor ColorToQColor(int color)
{
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int QColorToColor(const QColor &color)
{
  return (color.blue() << 16) | (color.green() << 8) | color.red();
}
