#pragma once

#include <QString>
#include <QStringList>

// The shots one by one, as fixed-width texts in the order added, for the
// back-count component of a sort key: three digits (tenths, + 500 for an inner
// ten) with Decimal, else two digits (whole points, + 50 for an inner ten).
class TSortkeyScoreBackCounter
{
public:
  void AddShot(bool innerTen, double value);
  void AddEntry(const QString &text);
  void Clear();

  bool Decimal = false;
  QStringList Entries;
};
