#include "scoring/sortkey_score_back_counter.h"

#include "framework/number_format.h"

void TSortkeyScoreBackCounter::AddShot(bool innerTen, double value)
{
  if (Decimal)
  {
    const qint64 tenths = RoundTimes10(value);
    Entries.append(Format(QStringLiteral("%-3.3d"), {innerTen ? tenths + 500 : tenths}));
  }
  else
  {
    const qint64 points = TruncGuarded(value);
    Entries.append(Format(QStringLiteral("%-2.2d"), {innerTen ? points + 50 : points}));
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
