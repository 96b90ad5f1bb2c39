#include "scoring/shot_statistics.h"

#include "scoring/shot_item.h"

#include <cmath>

void TShotStatistics::AddShot(const TShotItem &shot)
{
  if (shot.Empty)
    return;
  ++ShotCount;
  if (shot.NoPosition)
    return;
  ++PositionCount;
  SumX += shot.XOffset;
  SumY += shot.YOffset;
  const bool first = PositionCount == 1;
  if (first || shot.XOffset < MinX)
    MinX = shot.XOffset;
  if (first || shot.XOffset > MaxX)
    MaxX = shot.XOffset;
  if (first || shot.YOffset < MinY)
    MinY = shot.YOffset;
  if (first || shot.YOffset > MaxY)
    MaxY = shot.YOffset;
  if (first || shot.Value < MinValue)
    MinValue = shot.Value;
  if (first || shot.Value > MaxValue)
    MaxValue = shot.Value;
}

void TShotStatistics::Clear()
{
  *this = TShotStatistics();
}

double TShotStatistics::GetAverageX() const
{
  return PositionCount == 0 ? 0.0 : SumX / PositionCount;
}

double TShotStatistics::GetAverageY() const
{
  return PositionCount == 0 ? 0.0 : SumY / PositionCount;
}

double TShotStatistics::GetGroupSize() const
{
  if (PositionCount < 2)
    return 0.0;
  const double dx = MaxX - MinX;
  const double dy = MaxY - MinY;
  return std::sqrt(dx * dx + dy * dy);
}
