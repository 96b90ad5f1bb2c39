#include "scoring/total_list.h"

#include "framework/exceptions.h"

#include <QString>

#include <algorithm>
#include <cmath>

TTotalList::TTotalList() = default;

TTotalList::~TTotalList() = default;

TTotalItem &TTotalList::Add(double total)
{
  FItems.push_back(std::make_unique<TTotalItem>(total));
  return *FItems.back();
}

int TTotalList::GetCount() const
{
  return static_cast<int>(FItems.size());
}

const TTotalItem &TTotalList::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return *FItems[static_cast<size_t>(index)];
}

// Whole points only: the best n totals by their integer part, highest first.
int TTotalList::SumOfBest(int n)
{
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto &a, const auto &b) { return std::trunc(a->Total) > std::trunc(b->Total); });
  int sum = 0;
  const int count = std::min(n, GetCount());
  for (int i = 0; i < count; ++i)
    sum += static_cast<int>(std::trunc(FItems[static_cast<size_t>(i)]->Total));
  return sum;
}
