#include "scoring/sortkey_manager.h"

#include "framework/exceptions.h"
#include "framework/number_format.h"

#include <algorithm>

namespace
{
// A number of a key component: "%-N.Nd", at least `width` digits with the
// sign before them, a longer number in full.
QString KeyNumber(qint64 value, int width)
{
  return Format(QStringLiteral("%-*.*d"), {width, width, value});
}
} // namespace

TSortkeyManager::TSortkeyManager() = default;

TSortkeyManager::~TSortkeyManager() = default;

void TSortkeyManager::AddShot(bool innerTen, double value)
{
  ++ShotCount;
  if (innerTen)
    ++InnerTenCount;
  const int whole = static_cast<int>(TruncGuarded(value));
  if (Decimal)
  {
    CurrentSerie += value;
    Total += value;
  }
  else
  {
    CurrentSerie += whole;
    Total += whole;
  }
  ValueCounter.Add(whole);
  BackCounter.AddShot(innerTen, value);

  if (SerieSize <= 0)
  {
    // No usable series size: all shots form one series, the first, which is
    // kept up to date shot by shot instead of dividing by zero.
    LeftPartCounter.Add(whole);
    FirstSerieCounter.Assign(ValueCounter);
    GetSerie(0).SetValue(CurrentSerie);
    return;
  }

  const int partBoundary = (SerieSize < 12 && SerieSize * 2 >= 10) ? SerieSize * 2 : SerieSize;
  if (ShotCount <= partBoundary)
    LeftPartCounter.Add(whole);
  else
    RightPartCounter.Add(whole);
  if (ShotCount == SerieSize)
    FirstSerieCounter.Assign(ValueCounter);
  if (ShotCount % SerieSize == 0)
  {
    Series.push_back(std::make_unique<TSortkeySerie>(CurrentSerie));
    CurrentSerie = 0.0;
  }
}

void TSortkeyManager::SetDecimal(bool flag)
{
  Decimal = flag;
  BackCounter.Decimal = flag;
}

TSortkeySerie &TSortkeyManager::GetSerie(int index)
{
  while (GetSerieCount() <= index)
    Series.push_back(std::make_unique<TSortkeySerie>());
  return GetSerieAt(index);
}

TSortkeySerie &TSortkeyManager::GetSerieAt(int index)
{
  if (index < 0 || index >= GetSerieCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return *Series[static_cast<size_t>(index)];
}

const TSortkeySerie &TSortkeyManager::GetSerieAt(int index) const
{
  return const_cast<TSortkeyManager *>(this)->GetSerieAt(index);
}

int TSortkeyManager::GetSerieCount() const
{
  return static_cast<int>(Series.size());
}

void TSortkeyManager::ClearInnerTens()
{
  InnerTenCount = 0;
}

void TSortkeyManager::ClearSeries()
{
  Series.clear();
}

int TSortkeyManager::ValueWidth(int normal) const
{
  return SixDigits ? 6 : normal;
}

// In a descending key the filler sorts below every present series, in an
// ascending key above.
QString TSortkeyManager::Filler() const
{
  if (Descending)
    return SixDigits ? QStringLiteral("-10000") : QStringLiteral("-100");
  return SixDigits ? QStringLiteral("999999") : QStringLiteral("9999");
}

QString TSortkeyManager::SerieText(const TSortkeySerie &serie) const
{
  if (!serie.Empty && serie.Value >= 0)
    return KeyNumber(RoundTimes10(serie.Value), ValueWidth(4));
  return Filler();
}

QString TSortkeyManager::SeriesComponent(const QString &tag, int firstIndex) const
{
  QString text;
  const int count = GetSerieCount();
  if (LastSerieFirst)
  {
    for (int i = count - 1; i >= firstIndex; --i)
      text += tag + SerieText(*Series[static_cast<size_t>(i)]);
  }
  else
  {
    for (int i = firstIndex; i < count; ++i)
      text += tag + SerieText(*Series[static_cast<size_t>(i)]);
  }
  return text;
}

QString TSortkeyManager::CountsComponent(const QString &tag, const TSortkeyScoreCounter &counter) const
{
  if (MaxValue <= 0)
    return QString();
  QString text = tag + Format(QStringLiteral("%-2.2d"), {MaxValue});
  for (int value = MaxValue; value >= 0; --value)
    text += Format(QStringLiteral("%-3.3d"), {counter.GetCount(value)});
  return text;
}

QString TSortkeyManager::TotalComponent() const
{
  return QStringLiteral("T") + KeyNumber(RoundTimes10(Total), ValueWidth(5));
}

QString TSortkeyManager::ShootOffComponent() const
{
  return QStringLiteral("F") + KeyNumber(RoundTimes10(ShootOff), ValueWidth(4));
}

QString TSortkeyManager::HitsComponent() const
{
  int hits = 0;
  for (int value = 1; value <= MaxValue; ++value)
    hits += ValueCounter.GetCount(value);
  return QStringLiteral("H") + Format(QStringLiteral("%-3.3d"), {hits});
}

QString TSortkeyManager::PartPointsComponent() const
{
  return QStringLiteral("SPL") + KeyNumber(qint64(LeftPartCounter.GetPoints()) * 10, ValueWidth(4)) +
         QStringLiteral("SPR") + KeyNumber(qint64(RightPartCounter.GetPoints()) * 10, ValueWidth(4));
}

QString TSortkeyManager::BackCountComponent() const
{
  QString text = QStringLiteral("CB") + (Decimal ? QStringLiteral("TY") : QStringLiteral("TN")) +
                 Format(QStringLiteral("%-3.3d"), {qint64(BackCounter.Entries.size())});
  for (qsizetype i = BackCounter.Entries.size() - 1; i >= 0; --i)
    text += BackCounter.Entries.at(i);
  return text;
}

QString TSortkeyManager::InnerTenComponent() const
{
  return QStringLiteral("I") + Format(QStringLiteral("%-3.3d"), {InnerTenCount});
}

QString TSortkeyManager::BuildSortkey() const
{
  QString key;
  if (Descending)
    key = Disqualified ? QStringLiteral("D") : QStringLiteral("Q");
  else
    key = Disqualified ? QStringLiteral("AQ9") : QStringLiteral("AQ1");

  const QString series = QStringLiteral("S");
  switch (TieBreakingMethod)
  {
  case 0:
    key += TotalComponent() + ShootOffComponent() + SeriesComponent(series, 0) +
           CountsComponent(QStringLiteral("C"), ValueCounter) + InnerTenComponent();
    break;
  case 1:
    key += TotalComponent() + HitsComponent() + SeriesComponent(QStringLiteral("MP"), 1) +
           CountsComponent(QStringLiteral("CM"), FirstSerieCounter) + SeriesComponent(series, 0) +
           InnerTenComponent();
    break;
  case 2:
    key += TotalComponent() + ShootOffComponent() + InnerTenComponent() + SeriesComponent(series, 0) +
           CountsComponent(QStringLiteral("C"), ValueCounter);
    break;
  case 3:
    key += TotalComponent() + ShootOffComponent() + SeriesComponent(series, 0) + BackCountComponent() +
           InnerTenComponent();
    break;
  case 4:
    key += TotalComponent() + ShootOffComponent() + InnerTenComponent() + SeriesComponent(series, 0) +
           BackCountComponent();
    break;
  case 5:
    key += TotalComponent() + ShootOffComponent() + PartPointsComponent() +
           CountsComponent(QStringLiteral("CSPL"), LeftPartCounter) +
           CountsComponent(QStringLiteral("CSPR"), RightPartCounter) + SeriesComponent(series, 0);
    break;
  case 6:
    key += TotalComponent() + ShootOffComponent() + SeriesComponent(series, 0) + BackCountComponent();
    break;
  default:
    break;
  }

  key += Decimal ? QStringLiteral("MT") : QStringLiteral("MN");
  key += LastSerieFirst ? QStringLiteral("OSHL") : QStringLiteral("OSLH");
  key += QStringLiteral("||");
  if (SixDigits)
    key += QStringLiteral("L6");
  return key;
}

// Reads a key and adds what it holds to the manager, so that several keys
// parsed one after another add up (a team from its members' keys). A
// malformed key never fails: unreadable numbers read as 0 and unknown
// characters are skipped.
void TSortkeyManager::ParseSortkey(const QString &key)
{
  const int length = static_cast<int>(key.size());
  // Positions are 1-based; beyond the key there is no character.
  const auto at = [&](int position)
  { return position >= 1 && position <= length ? key.at(position - 1) : QChar(); };
  const auto upperAt = [&](int position) { return at(position).toUpper(); };
  const auto copy = [&](int position, int count)
  { return position > length ? QString() : key.mid(position - 1, count); };
  const auto number = [&](int position, int count) { return StrToIntDef(copy(position, count), 0); };

  const int bars = static_cast<int>(key.indexOf(QStringLiteral("||"))) + 1;
  if (bars > 1)
  {
    const QString marker = bars - 6 >= 1 ? copy(bars - 6, 2).toUpper() : QString();
    if (marker == QStringLiteral("MT"))
      SetDecimal(true);
    else if (marker == QStringLiteral("MN"))
      SetDecimal(false);
    if (copy(bars + 2, length).contains(QStringLiteral("L6")))
      SixDigits = true;
  }

  const int totalWidth = ValueWidth(5);
  const int valueWidth = ValueWidth(4);
  const auto readCounts = [&](TSortkeyScoreCounter &counter, int highest, int &position)
  {
    MaxValue = std::max(MaxValue, highest);
    for (int value = highest; value >= 0; --value)
    {
      counter.AddCount(value, number(position, 3));
      position += 3;
    }
  };

  Descending = true;
  LastSerieFirst = true;
  std::vector<TSortkeySerie> parsed;
  int a = 1;
  bool finished = false;
  while (!finished && a <= length)
  {
    const int roundStart = a;
    if (a == 1 && at(a) == QLatin1Char('A'))
    {
      Descending = false;
      ++a;
    }
    if (at(a) == QLatin1Char('D'))
    {
      Disqualified = true;
      ++a;
    }
    if (at(a) == QLatin1Char('Q'))
    {
      if (!Descending)
      {
        if (at(a + 1) == QLatin1Char('9'))
          Disqualified = true;
        a += 2;
      }
      else
        ++a;
    }
    if (at(a) == QLatin1Char('T'))
    {
      Total += number(a + 1, totalWidth) / 10.0;
      a += 1 + totalWidth;
    }
    if (at(a) == QLatin1Char('F'))
    {
      ShootOff += number(a + 1, valueWidth) / 10.0;
      a += 1 + valueWidth;
    }
    while (at(a) == QLatin1Char('S'))
    {
      if (upperAt(a + 1) == QLatin1Char('P'))
      {
        a += 3 + valueWidth;
        continue;
      }
      const double value = number(a + 1, valueWidth) / 10.0;
      TSortkeySerie serie;
      if (value >= 0)
        serie.SetValue(value);
      else
        serie.Clear();
      parsed.push_back(serie);
      a += 1 + valueWidth;
    }
    if (at(a) == QLatin1Char('C'))
    {
      if (at(a + 1) == QLatin1Char('B'))
      {
        const QString kind = copy(a + 2, 2).toUpper();
        if (kind == QStringLiteral("TY"))
          BackCounter.Decimal = true;
        else if (kind == QStringLiteral("TN"))
          BackCounter.Decimal = false;
        const int entries = number(a + 4, 3);
        a += 7;
        for (int i = 0; i < entries; ++i)
        {
          BackCounter.AddEntry(copy(a, 3));
          a += Decimal ? 3 : 2;
        }
      }
      else if (at(a + 1) == QLatin1Char('M'))
      {
        const int highest = number(a + 2, 2);
        a += 4;
        readCounts(FirstSerieCounter, highest, a);
      }
      else if (at(a + 1) == QLatin1Char('S') && upperAt(a + 2) == QLatin1Char('P'))
      {
        const bool left = upperAt(a + 3) == QLatin1Char('L');
        const int highest = number(a + 4, 2);
        a += 6;
        readCounts(left ? LeftPartCounter : RightPartCounter, highest, a);
      }
      else
      {
        const int highest = number(a + 1, 2);
        a += 3;
        readCounts(ValueCounter, highest, a);
      }
    }
    if (at(a) == QLatin1Char('I'))
    {
      InnerTenCount += number(a + 1, 3);
      a += 4;
    }
    if (at(a) == QLatin1Char('H'))
      a += 4;
    if (at(a) == QLatin1Char('M'))
    {
      if (upperAt(a + 1) == QLatin1Char('P'))
        a += 2 + valueWidth;
      else
      {
        Decimal = Decimal || at(a + 1) == QLatin1Char('T');
        a += 2;
      }
    }
    if (at(a) == QLatin1Char('O'))
    {
      LastSerieFirst = copy(a + 1, 3).toUpper() != QStringLiteral("SLH");
      a += 4;
    }
    if (at(a) == QLatin1Char('|'))
    {
      if (at(a + 1) == QLatin1Char('|'))
        finished = true;
      else
        ++a;
    }
    if (!finished && a == roundStart)
      ++a;
  }

  // Series are held in natural order (index 0 = first series) whatever the
  // key's order; a later key adds to the series of the earlier ones.
  const int count = static_cast<int>(parsed.size());
  for (int i = 0; i < count; ++i)
  {
    TSortkeySerie &target = GetSerie(LastSerieFirst ? count - 1 - i : i);
    if (parsed[static_cast<size_t>(i)].Empty)
      target.Clear();
    else
      target.SetValue(parsed[static_cast<size_t>(i)].Value + target.GetValue());
  }
}

void TSortkeyManager::LoadSortkey(const QString &key)
{
  Disqualified = false;
  Total = 0.0;
  ClearSeries();
  ValueCounter.Clear();
  FirstSerieCounter.Clear();
  LeftPartCounter.Clear();
  RightPartCounter.Clear();
  BackCounter.Clear();
  InnerTenCount = 0;
  MaxValue = 0;
  Decimal = false;
  Descending = true;
  ParseSortkey(key);
}
