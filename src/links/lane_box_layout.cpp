/*
 * Works out where lane boxes go and what each one shows, using only arithmetic. Compute sets the
 * number of boxes per row and the panel height from the panel width. BoxRect uses that row length
 * to place a box, and LaneBoxLook turns one lane's state into its label, hint and colours.
 */
#include "links/lane_box_layout.h"

#include <algorithm>

int THaeringLaneBoxes::BoxCount(int lanes)
{
  // Rounds up to whole rows of 14, since integer division truncates -1 to 0. So 0 lanes give 14
  // boxes, 14 lanes give 14, and 15 lanes give 28.
  return ((std::max(lanes, 0) - 1) / KPerRow + 1) * KPerRow;
}

TLaneBoxLayout TLaneBoxLayout::Compute(int panelWidth, int laneCount, const TLaneBoxTemplate &box)
{
  TLaneBoxLayout layout;
  // Each box takes its width plus a 4-pixel gap, after an 8-pixel margin. A 400-pixel panel fits
  // 392 / 28 = 14 boxes, so 30 lanes need 3 rows and a height of 92 + 2 * 36 = 164.
  layout.BoxesPerRow = std::max(1, (panelWidth - 8) / (box.Width + 4));
  const int rows = laneCount <= 0 ? 1 : (laneCount + layout.BoxesPerRow - 1) / layout.BoxesPerRow;
  layout.PanelHeight = KOneRowPanelHeight + (rows - 1) * (box.Height + box.Top);
  return layout;
}

QRect TLaneBoxLayout::BoxRect(int index, const TLaneBoxTemplate &box) const
{
  const int column = index % BoxesPerRow;
  const int row = index / BoxesPerRow;
  return QRect((box.Width + 4) * column + box.Left, (box.Height + box.Top) * row + box.Top, box.Width, box.Height);
}

QString LaneBoxName(int index, const QString &prefix)
{
  return prefix + QString::number(index);
}

int LaneIndexOfBox(const QString &objectName, const QString &prefix)
{
  if (!objectName.startsWith(prefix))
    return -1;
  bool ok = false;
  // The bare prefix leaves an empty number, which fails to convert, so the template box gives -1.
  const int index = objectName.mid(prefix.size()).toInt(&ok);
  return ok && index >= 0 ? index : -1;
}

TLaneBoxLook LaneBoxLook(const TLaneBoxState &lane)
{
  TLaneBoxLook look;
  look.Label = lane.Number < (lane.LabelZero ? 0 : 1) ? QString() : QString::number(lane.Number);

  look.Hint = lane.LinkName.isEmpty() ? QStringLiteral("  ") : lane.LinkName;
  const QString licence = lane.Licence.trimmed();
  if (!licence.isEmpty())
    look.Hint += QStringLiteral(" (") + licence + QStringLiteral(")  ");
  // A dummy mark shows the shot count even at zero shots.
  if ((lane.ShotCount >= 1 && lane.HasParticipant) || lane.DummyMark)
    look.Hint += QStringLiteral(" [") + QString::number(lane.ShotCount) + QStringLiteral("]");
  if (!lane.StoreNotice.isEmpty())
    look.Hint += QStringLiteral(" - ") + lane.StoreNotice;

  switch (lane.Status)
  {
  case 1:
    look.StateColour = LaneBoxColours::KSighters;
    break;
  case 2:
    look.StateColour = LaneBoxColours::KMatch;
    break;
  case 3:
    look.StateColour = LaneBoxColours::KFinal;
    break;
  default:
    look.StateColour = lane.InUse ? LaneBoxColours::KIdleInUse : LaneBoxColours::KEmpty;
    break;
  }

  look.SelectedFrame = lane.Selected;
  // Selection takes priority over a delayed store, which takes priority over the connection state.
  if (lane.Selected)
    look.BarColour = LaneBoxColours::KSelected;
  else if (!lane.StoreNotice.isEmpty())
    look.BarColour = LaneBoxColours::KStoreDelayed;
  else
    look.BarColour = lane.Connected ? LaneBoxColours::KConnected : LaneBoxColours::KDisconnected;
  return look;
}
