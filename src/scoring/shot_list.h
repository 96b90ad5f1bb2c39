#pragma once

#include <QString>

#include <memory>
#include <vector>

class TShotItem;
class TShotStatistics;

// The shots of one total, indexed by shot number. Entry 0 exists as soon as
// shot 1 does but no shot number uses it, so GetCount - 1 is the highest shot
// number present. Ranges clip their upper bound to the list; GetShot does not
// grow the list and raises the list index error outside it.
class TShotList
{
public:
  TShotList();
  ~TShotList();
  TShotList(const TShotList &) = delete;
  TShotList &operator=(const TShotList &) = delete;

  int GetCount() const;
  void Clear();
  TShotItem &EnsureShot(int n);
  TShotItem &SetShot(int n, double value, bool innerTen);
  TShotItem &GetShot(int index);
  const TShotItem &GetShot(int index) const;
  double GetValue(int n) const;
  int GetIntegerValue(int n) const;

  void Assign(const TShotList &source);
  void CopyShots(const TShotList &source, int sourceIndex, int destinationIndex, int count);
  void CalculateDivisors(double factor, int limit);

  int CountShots(int from, int to) const;
  int GetInnerTenCount(int from, int to) const;
  double GetDecimalSum(int from, int to) const;
  int GetIntegerSum(int from, int to) const;
  QString GetDecimalSumText(int from, int to) const;
  QString GetIntegerSumText(int from, int to) const;
  void ExcludeWorstShots(int shotCount, int excludeCount);
  void FillStatistics(TShotStatistics &statistics, int from, int to) const;

private:
  int LastIndex(int to) const;

  std::vector<std::unique_ptr<TShotItem>> FItems;
};
