#pragma once

#include <map>

// How many shots had each whole value.
class TSortkeyScoreCounter
{
public:
  void Add(int value);
  void AddCount(int value, int count);
  void Assign(const TSortkeyScoreCounter &other);
  void Clear();
  int GetCount(int value) const;
  int GetPoints() const;

private:
  std::map<int, int> FCounts;
};
