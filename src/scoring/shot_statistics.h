#pragma once

class TShotItem;

// Position statistics over a range of shots, for the prints and the target
// drawing. Minimum and maximum value cover only shots with a position.
class TShotStatistics
{
public:
  TShotStatistics() = default;

  void AddShot(const TShotItem &shot);
  void Clear();
  double GetAverageX() const;
  double GetAverageY() const;
  double GetGroupSize() const;

  double MaxValue = 0.0;
  double MaxX = 0.0;
  double MaxY = 0.0;
  double MinValue = 0.0;
  double MinX = 0.0;
  double MinY = 0.0;
  int ShotCount = 0;
  int PositionCount = 0;
  double SumY = 0.0;
  double SumX = 0.0;
};
