#include "scoring/shot_list.h"

#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "scoring/shot_item.h"
#include "scoring/shot_statistics.h"

#include <algorithm>
#include <cmath>

TShotList::TShotList() = default;

TShotList::~TShotList() = default;

int TShotList::GetCount() const
{
  return static_cast<int>(FItems.size());
}

void TShotList::Clear()
{
  FItems.clear();
}

TShotItem &TShotList::EnsureShot(int n)
{
  while (GetCount() <= n)
    FItems.push_back(std::make_unique<TShotItem>());
  return GetShot(n);
}

TShotItem &TShotList::SetShot(int n, double value, bool innerTen)
{
  TShotItem &shot = EnsureShot(n);
  shot.SetValue(value);
  shot.InnerTen = innerTen;
  return shot;
}

TShotItem &TShotList::GetShot(int index)
{
  if (index < 0 || index >= GetCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return *FItems[static_cast<size_t>(index)];
}

const TShotItem &TShotList::GetShot(int index) const
{
  return const_cast<TShotList *>(this)->GetShot(index);
}

double TShotList::GetValue(int n) const
{
  if (n >= GetCount())
    return 0.0;
  return GetShot(n).Value;
}

int TShotList::GetIntegerValue(int n) const
{
  return static_cast<int>(std::trunc(GetValue(n)));
}

void TShotList::Assign(const TShotList &source)
{
  if (&source == this)
    return;
  Clear();
  for (int i = 0; i < source.GetCount(); ++i)
    EnsureShot(i).Assign(source.GetShot(i));
}

void TShotList::CopyShots(const TShotList &source, int sourceIndex, int destinationIndex, int count)
{
  for (int k = 0; k < count; ++k)
  {
    if (sourceIndex + k >= source.GetCount())
      continue;
    // The source entry is a separate heap object, so growing this list (when
    // copying within one list) leaves the reference valid.
    const TShotItem &shot = source.GetShot(sourceIndex + k);
    EnsureShot(destinationIndex).Assign(shot);
    ++destinationIndex;
  }
}

void TShotList::CalculateDivisors(double factor, int limit)
{
  for (auto &shot : FItems)
    shot->CalculateDivisor(factor, limit);
}

int TShotList::LastIndex(int to) const
{
  return std::min(to, GetCount() - 1);
}

int TShotList::CountShots(int from, int to) const
{
  int count = 0;
  for (int i = from; i <= LastIndex(to); ++i)
    if (!GetShot(i).Empty)
      ++count;
  return count;
}

int TShotList::GetInnerTenCount(int from, int to) const
{
  int count = 0;
  for (int i = from; i <= LastIndex(to); ++i)
  {
    const TShotItem &shot = GetShot(i);
    if (!shot.Empty && !shot.Excluded && shot.InnerTen)
      ++count;
  }
  return count;
}

// from and to count only the shots that are not excluded: every excluded shot
// on the way moves the window one shot further.
double TShotList::GetDecimalSum(int from, int to) const
{
  double sum = 0.0;
  for (int i = 1; i <= LastIndex(to); ++i)
  {
    const TShotItem &shot = GetShot(i);
    if (shot.Excluded)
    {
      if (from >= i)
        ++from;
      ++to;
    }
    else if (i >= from && !shot.Empty)
      sum += shot.Value;
  }
  return sum;
}

int TShotList::GetIntegerSum(int from, int to) const
{
  int sum = 0;
  for (int i = 1; i <= LastIndex(to); ++i)
  {
    const TShotItem &shot = GetShot(i);
    if (shot.Excluded)
    {
      if (from >= i)
        ++from;
      ++to;
    }
    else if (i >= from && !shot.Empty)
      sum += static_cast<int>(std::trunc(shot.Value));
  }
  return sum;
}

QString TShotList::GetDecimalSumText(int from, int to) const
{
  double sum = 0.0;
  bool any = false;
  for (int i = from; i <= LastIndex(to); ++i)
  {
    const TShotItem &shot = GetShot(i);
    if (shot.Empty || shot.Excluded)
      continue;
    sum += shot.Value;
    any = true;
  }
  if (!any)
    return QString();
  return FormatFloat(QStringLiteral("#0.0"), sum, UserFormatSettings());
}

QString TShotList::GetIntegerSumText(int from, int to) const
{
  int sum = 0;
  bool any = false;
  for (int i = from; i <= LastIndex(to); ++i)
  {
    const TShotItem &shot = GetShot(i);
    if (shot.Empty || shot.Excluded)
      continue;
    sum += static_cast<int>(std::trunc(shot.Value));
    any = true;
  }
  if (!any)
    return QString();
  return IntToStr(sum);
}

void TShotList::ExcludeWorstShots(int shotCount, int excludeCount)
{
  const int present = std::min(shotCount, GetCount() - 1);
  std::vector<TShotItem *> collected;
  for (int i = 1; i <= present; ++i)
  {
    TShotItem &shot = GetShot(i);
    shot.Excluded = false;
    collected.push_back(&shot);
  }
  // Best first, empty shots last; the stable sort makes the later of two
  // equal shots the one left out.
  std::stable_sort(collected.begin(), collected.end(),
                   [](const TShotItem *a, const TShotItem *b)
                   {
                     if (a->Empty || b->Empty)
                       return !a->Empty && b->Empty;
                     return a->Value > b->Value;
                   });
  // More shots to leave out than the total holds leaves out every shot there
  // is, rather than failing on a category setting and blocking every save.
  const qint64 first = std::max<qint64>(0, qint64(shotCount) - excludeCount);
  const qint64 last = std::min<qint64>(qint64(shotCount) - 1, present - 1);
  for (qint64 p = first; p <= last; ++p)
    collected[static_cast<size_t>(p)]->Excluded = true;
}

void TShotList::FillStatistics(TShotStatistics &statistics, int from, int to) const
{
  statistics.Clear();
  for (int i = from; i <= LastIndex(to); ++i)
    statistics.AddShot(GetShot(i));
}
