#include "scoring/sortkey_serie.h"

void TSortkeySerie::SetValue(double value)
{
  Value = value;
  Empty = false;
}

void TSortkeySerie::Clear()
{
  Empty = true;
  Value = -10.0;
}

double TSortkeySerie::GetValue() const
{
  return Empty ? 0.0 : Value;
}
