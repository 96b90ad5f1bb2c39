#include "scoring/sortkey_score_back_counter.h"

#include "scoring/sortkey_format.h"

using namespace SortkeyFormat;

void TSortkeyScoreBackCounter::AddShot(bool innerTen, double value)
{
  if (Decimal)
  {
    const qint64 tenths = RoundTimes10(value);
    Entries.append(FormatIntDigits(innerTen ? tenths + 500 : tenths, 3));
  }
  else
  {
    const qint64 points = TruncGuarded(value);
    Entries.append(FormatIntDigits(innerTen ? points + 50 : points, 2));
  }
}

void TSortkeyScoreBackCounter::AddEntry(const QString &text)
{
  if (Decimal)
  {
    const int a = StrToIntDef(text.left(3), 0);
    const bool innerTen = a >= 500;
    AddShot(innerTen, (innerTen ? a - 500 : a) / 10.0);
  }
  else
  {
    const int a = StrToIntDef(text.left(2), 0);
    const bool innerTen = a >= 50;
    AddShot(innerTen, innerTen ? a - 50 : a);
  }
}

void TSortkeyScoreBackCounter::Clear()
{
  Entries.clear();
}
