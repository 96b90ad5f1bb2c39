#include "scoring/shot_item.h"

#include "framework/number_format.h"

#include <cmath>

void TShotItem::SetValue(double value)
{
  Value = value;
  Empty = false;
}

void TShotItem::SetEmpty(bool flag)
{
  Empty = flag;
  if (flag)
  {
    NoPosition = true;
    DurationNull = true;
    InnerTen = false;
  }
}

void TShotItem::SetXOffset(double x)
{
  XOffset = x;
  NoPosition = false;
}

void TShotItem::SetYOffset(double y)
{
  YOffset = y;
  NoPosition = false;
}

void TShotItem::ClearPosition()
{
  NoPosition = true;
}

void TShotItem::SetDuration(double duration)
{
  Duration = duration;
  DurationNull = false;
}

void TShotItem::ClearDuration()
{
  DurationNull = true;
}

void TShotItem::SetDivisor(double divisor)
{
  Divisor = divisor;
  DivisorNull = false;
}

void TShotItem::ClearDivisor()
{
  DivisorNull = true;
}

int TShotItem::GetIntegerValue() const
{
  return static_cast<int>(std::trunc(Value));
}

int TShotItem::GetTenth() const
{
  const double fraction = Value - std::trunc(Value);
  return static_cast<int>(RoundTimes10(fraction));
}

void TShotItem::Assign(const TShotItem &source)
{
  if (&source == this)
    return;
  if (source.DurationNull)
    ClearDuration();
  else
    SetDuration(source.Duration);
  SetValue(source.Value);
  InnerTen = source.InnerTen;
  SetEmpty(source.Empty);
  Excluded = source.Excluded;
  if (source.NoPosition)
    ClearPosition();
  else
  {
    SetXOffset(source.XOffset);
    SetYOffset(source.YOffset);
  }
  if (source.DivisorNull)
    ClearDivisor();
  else
    SetDivisor(source.Divisor);
}

void TShotItem::CalculateDivisor(double factor, int limit)
{
  if (NoPosition)
  {
    ClearDivisor();
    return;
  }
  // Hundredths of a millimetre from the centre, scaled by the discipline's
  // factor; the scaled value and its rounding stay in extended precision.
  const long double x = XOffset;
  const long double y = YOffset;
  const double distance = static_cast<double>(std::sqrt(x * x + y * y) * 100.0L);
  const long double scaled = static_cast<long double>(distance) * factor;
  if (limit >= 1 && scaled > limit)
  {
    ClearDivisor();
    return;
  }
  SetDivisor(static_cast<double>(RoundExtended(scaled * 10.0L)) / 10.0);
}
