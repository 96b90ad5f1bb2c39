#pragma once

// Moving the shots of an extra series between its shot rows and its shot
// list, the same way a participant's result does for its totals row: the
// list is indexed by shot number, and writing back touches only rows whose
// shot changed state.

#include "framework/container.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

// Rows -> list. For every row in container order (ShotNumber ascending): the
// shot's value, inner ten, duration and position; numbers without a row stay
// empty shots. `more` reads what the row's kind adds.
template <class TRow, class TMore>
void LoadSerieShotRows(const TFwCustomContainer &rows, TShotList &shots, TMore more)
{
  shots.Clear();
  for (int i = 0; i < rows.GetCount(); ++i)
  {
    const TRow &row = *rows.ItemAs<TRow>(i);
    TShotItem &shot = shots.SetShot(row.GetShotNumber(), row.GetShot(), row.GetInnerTen());
    if (row.IsDurationNull())
      shot.ClearDuration();
    else
      shot.SetDuration(row.GetDuration());
    if (row.IsXOffsetNull() || row.IsYOffsetNull())
      shot.ClearPosition();
    else
    {
      shot.SetXOffset(row.GetXOffset());
      shot.SetYOffset(row.GetYOffset());
    }
    more(row, shot);
  }
}

// List -> rows, for shot numbers 1 to GetCount - 1: an emptied shot whose row
// exists marks the row deleted, a shot that is not empty updates its row or
// adds one (`newRow` gives it its keys and shot number); rows of other shot
// numbers are left alone. `more` writes what the row's kind adds.
template <class TRow, class TNewRow, class TMore>
void SaveSerieShotRows(TFwCustomContainer &rows, const TShotList &shots, TNewRow newRow, TMore more)
{
  for (int n = 1; n < shots.GetCount(); ++n)
  {
    TRow *row = nullptr;
    for (int i = 0; i < rows.GetCount() && !row; ++i)
    {
      if (rows.ItemAs<TRow>(i)->GetShotNumber() == n)
        row = rows.ItemAs<TRow>(i);
    }
    const TShotItem &shot = shots.GetShot(n);
    if (shot.Empty)
    {
      if (row)
        row->MarkDeleted();
      continue;
    }
    if (!row)
      row = newRow(n);
    else if (row->IsDeleted())
      // Emptied and filled again before a store: the row stays.
      row->UndoDelete();
    row->SetShot(shot.Value);
    row->SetInnerTen(shot.InnerTen);
    if (shot.DurationNull)
      row->ClearDuration();
    else
      row->SetDuration(shot.Duration);
    if (shot.NoPosition)
    {
      row->ClearXOffset();
      row->ClearYOffset();
    }
    else
    {
      row->SetXOffset(shot.XOffset);
      row->SetYOffset(shot.YOffset);
    }
    more(*row, shot);
  }
}
