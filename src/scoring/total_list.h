#pragma once

#include <memory>
#include <vector>

// One total of a team member, for summing the best of a team.
class TTotalItem
{
public:
  explicit TTotalItem(double total = 0.0) : Total(total) {}

  double Total;
};

class TTotalList
{
public:
  TTotalList();
  ~TTotalList();
  TTotalList(const TTotalList &) = delete;
  TTotalList &operator=(const TTotalList &) = delete;

  TTotalItem &Add(double total);
  int GetCount() const;
  const TTotalItem &GetItem(int index) const;
  int SumOfBest(int n);

private:
  std::vector<std::unique_ptr<TTotalItem>> FItems;
};
