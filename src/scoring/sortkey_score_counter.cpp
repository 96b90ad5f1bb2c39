#include "scoring/sortkey_score_counter.h"

void TSortkeyScoreCounter::Add(int value)
{
  AddCount(value, 1);
}

void TSortkeyScoreCounter::AddCount(int value, int count)
{
  FCounts[value] += count;
}

void TSortkeyScoreCounter::Assign(const TSortkeyScoreCounter &other)
{
  if (&other == this)
    return;
  Clear();
  for (const auto &[value, count] : other.FCounts)
    AddCount(value, count);
}

void TSortkeyScoreCounter::Clear()
{
  FCounts.clear();
}

int TSortkeyScoreCounter::GetCount(int value) const
{
  const auto found = FCounts.find(value);
  return found == FCounts.end() ? 0 : found->second;
}

int TSortkeyScoreCounter::GetPoints() const
{
  int points = 0;
  for (const auto &[value, count] : FCounts)
    points += value * count;
  return points;
}
