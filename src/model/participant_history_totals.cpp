#include "model/participant_history_totals.h"

#include <algorithm>

TParticipantHistoryTotals::TParticipantHistoryTotals()
    : TParentKeyContainer(FwClassOf<THistoryTotalBO>(), QStringLiteral("ParticipantID"))
{
}

void TParticipantHistoryTotals::AfterLoad()
{
  TParentKeyContainer::AfterLoad();
  Sort(QStringLiteral("HistoryYear ASC"));
}

int TParticipantHistoryTotals::GetLastYear() const
{
  int last = -1;
  for (int i = 0; i < GetCount(); ++i)
    last = std::max(last, GetHistoryTotal(i)->GetHistoryYear());
  return last;
}

int TParticipantHistoryTotals::CountImprovements(int year) const
{
  // Only years with shots have an average to compare.
  std::vector<const THistoryTotalBO *> rows;
  for (int i = 0; i < GetCount(); ++i)
  {
    const THistoryTotalBO *row = GetHistoryTotal(i);
    if (row->GetShots() > 0)
      rows.push_back(row);
    else if (row->GetHistoryYear() == year)
      return 0;
  }
  if (rows.size() < 2)
    return 0;
  if (rows.front()->GetHistoryYear() == year)
    return 0;
  const auto average = [](const THistoryTotalBO *row) { return row->GetTotal() / row->GetShots(); };
  double best = average(rows.front());
  int count = 0;
  for (std::size_t i = 1; i < rows.size(); ++i)
  {
    const double a = average(rows[i]);
    const bool given = rows[i]->GetHistoryYear() == year;
    // Equal averages reached through different totals and shot counts may
    // differ in their last bits; only a real rise counts.
    if (a > best + 1e-9)
    {
      ++count;
      if (given)
        return count;
      best = a;
    }
    else if (given)
      return 0;
  }
  return count;
}
