#pragma once

// What the extra series lists share.

#include "app/ui/db_grid.h"

namespace ExtraSeriesFormParts
{
// The shot columns S1..Sn: one left join of the shot table per shot number.
inline QString ShotColumns(int count)
{
  QString columns;
  for (int n = 1; n <= count; ++n)
    columns += QStringLiteral(", s%1.Shot AS S%1").arg(n);
  return columns;
}

// Narrow shot columns, titled by their field names.
inline void SizeShotColumns(TCvDBGrid &grid, int count)
{
  for (int n = 1; n <= count; ++n)
  {
    const int column = grid.FindColumn(QStringLiteral("S%1").arg(n));
    if (column >= 0)
      grid.SetColumnWidth(column, 40);
  }
}
} // namespace ExtraSeriesFormParts
