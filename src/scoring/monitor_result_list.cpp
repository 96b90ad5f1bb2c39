#include "scoring/monitor_result_list.h"

#include "framework/number_format.h"
#include "scoring/rank_order.h"

#include <algorithm>
#include <cmath>

namespace
{

// Equal within the resolution of the smaller magnitude (1E-12 relative, at
// least 1E-12).
bool SameValue(double a, double b)
{
  const double resolution = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
  return std::fabs(a - b) <= resolution;
}

int Larger(double a, double b)
{
  if (SameValue(a, b))
    return 0;
  return a > b ? -1 : 1;
}

int LaneNumber(const QString &lane)
{
  bool ok = false;
  const int number = lane.trimmed().toInt(&ok);
  // Rows without a lane come last.
  return ok && number != 0 ? number : 99999999;
}

struct TRankFields
{
  bool Disqualified;
  int PlannedShots;
  double Average;
  bool Completed;
  const QString &InnerTens;
  const std::array<QString, 11> &Series;
  int FiredShots;
  const TMonitorResultListRoot *Owner;
};

int CompareRanking(const TRankFields &a, const TRankFields &b)
{
  if (a.Disqualified != b.Disqualified)
    return a.Disqualified ? 1 : -1;
  if (const int c = Larger(a.PlannedShots * 100.0 + a.Average, b.PlannedShots * 100.0 + b.Average))
    return c;
  if (a.Completed && b.Completed && a.PlannedShots == b.PlannedShots)
  {
    const int method = a.Owner ? a.Owner->TieBreakingMethod : 0;
    if (method == 2 || method == 4)
      if (const int c = Larger(MonitorTextValue(a.InnerTens), MonitorTextValue(b.InnerTens)))
        return c;
    for (int k = 10; k >= 1; --k)
      if (const int c = Larger(MonitorTextValue(a.Series.at(static_cast<size_t>(k))),
                               MonitorTextValue(b.Series.at(static_cast<size_t>(k)))))
        return c;
  }
  const auto rate = [](const TRankFields &f)
  { return f.FiredShots > 0 ? MonitorTextValue(f.InnerTens) / f.FiredShots : 0.0; };
  return Larger(rate(a), rate(b));
}

template <class Rows, class Less> void StableSort(Rows &rows, Less less)
{
  std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) { return less(*a, *b); });
}

} // namespace

double MonitorTextValue(const QString &text)
{
  QString plain = text.trimmed();
  plain.replace(u',', u'.');
  return plain.isEmpty() ? 0.0 : StrToFloatDef(plain, 0.0);
}

int CompareMonitorRanking(const TMonitorResultItem &a, const TMonitorResultItem &b)
{
  if (const int c = CompareRanking({a.Disqualified, a.PlannedShots, a.Average, a.Completed, a.InnerTens,
                                    a.Series, a.FiredShots, a.Owner},
                                   {b.Disqualified, b.PlannedShots, b.Average, b.Completed, b.InnerTens,
                                    b.Series, b.FiredShots, b.Owner}))
    return c;
  // A full tie goes as on every other list.
  return CompareTiedRanks(a.ParticipantID, b.ParticipantID);
}

int CompareMonitorRanking(const TMonitorResultTeamItem &a, const TMonitorResultTeamItem &b)
{
  if (const int c = CompareRanking({a.Disqualified, a.PlannedShots, a.Average, a.Completed, a.InnerTens,
                                    a.Series, a.FiredShots, a.Owner},
                                   {b.Disqualified, b.PlannedShots, b.Average, b.Completed, b.InnerTens,
                                    b.Series, b.FiredShots, b.Owner}))
    return c;
  return CompareTiedRanks(a.TeamID, b.TeamID);
}

// ---- rows -------------------------------------------------------------------

void TMonitorResultItem::Assign(const TMonitorResultItem &other)
{
  TMonitorResultListRoot *owner = Owner;
  Completed = other.Completed;
  PlannedShots = other.PlannedShots;
  FiredShots = other.FiredShots;
  Lane = other.Lane;
  Name = other.Name;
  License = other.License;
  ClubName = other.ClubName;
  Series = other.Series;
  SumText = other.SumText;
  Average = other.Average;
  ProjectedTotal = other.ProjectedTotal;
  ParticipantID = other.ParticipantID;
  InnerTens = other.InnerTens;
  Position = other.Position;
  PreviousPosition = other.PreviousPosition;
  Stages.Assign(other.Stages);
  ShootOffMark = other.ShootOffMark;
  Decimal = other.Decimal;
  ClubLicense = other.ClubLicense;
  ShotsPerColumn = other.ShotsPerColumn;
  InFinal = other.InFinal;
  Remarks = other.Remarks;
  Disqualified = other.Disqualified;
  Owner = owner;
}

TMonitorResultItem *TMonitorResultTeamParticipantList::Add()
{
  FItems.push_back(std::make_unique<TMonitorResultItem>());
  FItems.back()->Owner = Owner;
  return FItems.back().get();
}

void TMonitorResultTeamParticipantList::Assign(const TMonitorResultTeamParticipantList &other)
{
  Clear();
  for (const auto &member : other.FItems)
    Add()->Assign(*member);
}

void TMonitorResultTeamParticipantList::SortByRanking()
{
  StableSort(FItems, [](const TMonitorResultItem &a, const TMonitorResultItem &b)
             { return CompareMonitorRanking(a, b) < 0; });
}

TMonitorResultTeamParticipantList &TMonitorResultTeamItem::GetMembers()
{
  if (!FMembers)
    FMembers = std::make_unique<TMonitorResultTeamParticipantList>(Owner);
  return *FMembers;
}

void TMonitorResultTeamItem::Assign(const TMonitorResultTeamItem &other)
{
  Decimal = other.Decimal;
  Disqualified = other.Disqualified;
  Completed = other.Completed;
  PreviousPosition = other.PreviousPosition;
  TeamID = other.TeamID;
  Position = other.Position;
  PlannedShots = other.PlannedShots;
  SerieSize = other.SerieSize;
  FiredShots = other.FiredShots;
  Average = other.Average;
  Lane = other.Lane;
  TeamName = other.TeamName;
  Remarks = other.Remarks;
  ProjectedTotal = other.ProjectedTotal;
  Series = other.Series;
  SumText = other.SumText;
  InnerTens = other.InnerTens;
  MemberCount = other.MemberCount;
  InFinal = other.InFinal;
  if (other.FMembers)
    GetMembers().Assign(*other.FMembers);
  else if (FMembers)
    FMembers->Clear();
}

// ---- both lists --------------------------------------------------------------

namespace
{
int RowID(const TMonitorResultItem &row)
{
  return row.ParticipantID;
}

int RowID(const TMonitorResultTeamItem &row)
{
  return row.TeamID;
}
} // namespace

template <class TItem> TItem *TMonitorRows<TItem>::Add()
{
  FRows.push_back(std::make_unique<TItem>());
  FRows.back()->Owner = this;
  return FRows.back().get();
}

template <class TItem> void TMonitorRows<TItem>::Assign(const TMonitorRows &other)
{
  Title = other.Title;
  DisciplineDescription = other.DisciplineDescription;
  TieBreakingMethod = other.TieBreakingMethod;
  Clear();
  for (const auto &row : other.FRows)
    Add()->Assign(*row);
}

template <class TItem> void TMonitorRows<TItem>::Merge(const TMonitorRows &other)
{
  for (const auto &row : other.FRows)
  {
    if (RowID(*row) <= 0)
      continue;
    TItem *own = Find(RowID(*row));
    (own ? own : Add())->Assign(*row);
  }
}

template <class TItem> TItem *TMonitorRows<TItem>::Find(int id) const
{
  for (const auto &row : FRows)
    if (RowID(*row) == id)
      return row.get();
  return nullptr;
}

template <class TItem> bool TMonitorRows<TItem>::HasDecimal() const
{
  return std::any_of(FRows.begin(), FRows.end(), [](const auto &row) { return row->Decimal; });
}

template <class TItem> void TMonitorRows<TItem>::SortByRanking()
{
  StableSort(FRows, [](const TItem &a, const TItem &b) { return CompareMonitorRanking(a, b) < 0; });
}

template <class TItem> void TMonitorRows<TItem>::SortByLane()
{
  StableSort(FRows,
             [](const TItem &a, const TItem &b)
             {
               const int la = LaneNumber(a.Lane);
               const int lb = LaneNumber(b.Lane);
               return la != lb ? la < lb : RowID(a) < RowID(b);
             });
}

template class TMonitorRows<TMonitorResultItem>;
template class TMonitorRows<TMonitorResultTeamItem>;

// ---- personal list ------------------------------------------------------------

int TMonitorResultList::GetSeriesColumnCount() const
{
  int count = 0;
  for (const auto &row : FRows)
    // A row without a series size has no columns (and no division by 0).
    if (row->PlannedShots > 0 && row->ShotsPerColumn > 0)
      count = std::max(count,
                       static_cast<int>(Round(static_cast<double>(row->PlannedShots) / row->ShotsPerColumn)));
  return count;
}

// ---- team list --------------------------------------------------------------------

int TMonitorResultTeamList::GetSeriesColumnCount() const
{
  int count = 0;
  for (const auto &row : FRows)
  {
    const int perColumn = row->SerieSize * row->MemberCount;
    if (row->PlannedShots > 0 && perColumn > 0)
      count = std::max(count, static_cast<int>(Round(static_cast<double>(row->PlannedShots) / perColumn)));
  }
  return count;
}

int TMonitorResultTeamList::GetMaxMemberCount() const
{
  int count = 0;
  for (const auto &row : FRows)
    count = std::max(count, row->MemberCount);
  return count;
}
