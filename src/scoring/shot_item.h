#pragma once

// One shot in memory. The fields are public: result entry and the
// recalculation read and set them directly; the setters keep the companion
// flags (Empty, NoPosition, DurationNull, DivisorNull) in step.
class TShotItem
{
public:
  TShotItem() = default;

  void SetValue(double value);
  void SetEmpty(bool flag);
  void SetXOffset(double x);
  void SetYOffset(double y);
  void ClearPosition();
  bool IsGetPositionNull() const { return NoPosition; }
  void SetDuration(double duration);
  void ClearDuration();
  bool IsGetDurationNull() const { return DurationNull; }
  void SetDivisor(double divisor);
  void ClearDivisor();
  bool IsGetDivisorNull() const { return DivisorNull; }

  int GetIntegerValue() const;
  int GetTenth() const;

  void Assign(const TShotItem &source);
  void CalculateDivisor(double factor, int limit);

  // Fraction of a day, as the shot tables keep it in their Duration column.
  double Duration = 0.0;
  bool DurationNull = true;
  bool InnerTen = false;
  double Value = 0.0;
  bool Empty = true;
  bool NoPosition = true;
  double YOffset = 32000.0;
  double XOffset = 32000.0;
  double Divisor = 100000.0;
  bool DivisorNull = true;
  bool Excluded = false;
};
