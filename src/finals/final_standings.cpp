/*
 * Holds the finalists of a final and ranks them for the monitor, and in the mixed-team type also
 * ranks the team pairs built from them. TFinalList owns the finalists, and Rank reorders a
 * separate vector of raw pointers to them. The pairs are rebuilt lazily once Add or Clear has
 * marked them dirty. Rank sorts by total, shoot-off and further keys, marks how many are still in
 * under the plan given to SetStagePlan, and checks the last one still in for ties with those
 * above. On an elimination shot that finalist goes out unless an undecided tie holds it; finally
 * positions and gaps are numbered. The tie and position templates serve finalists and pairs alike.
 */
#include "finals/final_standings.h"

#include <algorithm>

#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "model/club_bo.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shots.h"
#include "model/final_total.h"
#include "model/personal_total_bo.h"
#include "model/shooter_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/team_bo.h"

namespace FinalMonitor
{

namespace
{
// Values compared at 0.1, the fraction below cut off.
qint64 TenthsKey(double value)
{
  // Example: 10.45 gives 1045.1, truncated to 1045 and divided to 104, so 10.45 and 10.4 share a
  // key. The added 0.001 keeps a value stored just under a tenth, such as 10.2999..., from losing
  // that tenth.
  return Trunc((value + 0.001) * 100) / 10;
}

int CompareDescending(qint64 a, qint64 b)
{
  // Larger first: -1 when a ranks above b.
  if (a > b)
    return -1;
  return a < b ? 1 : 0;
}

bool EqualTotals(double a, double b)
{
  // Totals count as equal when they round to the same hundredth.
  return Round(a * 100) == Round(b * 100);
}

// The visuals show no shoot-off, so there every tie on total is undecided.
bool EqualShootOffs(int displayType, double a, double b)
{
  return displayType == KRankVisualsDisplayType || TenthsKey(a) == TenthsKey(b);
}

qint64 TieKey(int displayType, double anchorTotal, double comparedShootOff)
{
  // A tie key combines the anchor's total and, except in the visuals, the shoot-off of the
  // compared finalist, both in hundredths.
  qint64 key = Trunc(anchorTotal * 100);
  if (displayType != KRankVisualsDisplayType)
    key += Trunc((comparedShootOff + 0.001) * 100);
  return key;
}

// What the ranking reads and marks on a finalist and on a pair alike.
template <class T> double TotalOf(const T &item);
// For a pair, TotalOf and ShootOffOf read the members' sums.
template <> double TotalOf(const TFinalItem &item)
{
  return item.Total;
}
template <> double TotalOf(const TFinalMixedTeamItem &item)
{
  return item.GetTotal();
}
template <class T> double ShootOffOf(const T &item);
template <> double ShootOffOf(const TFinalItem &item)
{
  return item.ShootOffValue;
}
template <> double ShootOffOf(const TFinalMixedTeamItem &item)
{
  return item.GetShootOffValue();
}

// TieGroup is not reset here; it is read only together with ShootOffTie, which is always set with
// it.
template <class T> void ClearMarks(T &item)
{
  item.ShootOffTie = false;
  item.TiedOnTotal = false;
  item.StillIn = false;
  item.Eliminated = false;
}

struct TTieCounter
{
  // Groups are numbered from 1; a LastKey of -1 lets the first tie open group 1.
  int Group = 0;
  qint64 LastKey = -1;
};

// Marks both as tied on total, and as one undecided tie group when their
// shoot-offs do not separate them either.
template <class T> void MarkTie(int displayType, TTieCounter &counter, T &anchor, T &compared)
{
  if (!EqualTotals(TotalOf(anchor), TotalOf(compared)))
    return;
  anchor.TiedOnTotal = true;
  compared.TiedOnTotal = true;
  if (!EqualShootOffs(displayType, ShootOffOf(anchor), ShootOffOf(compared)))
    return;
  const qint64 key = TieKey(displayType, TotalOf(anchor), ShootOffOf(compared));
  // A new key opens the next group; consecutive marks with the same key share one.
  if (key != counter.LastKey)
  {
    ++counter.Group;
    counter.LastKey = key;
  }
  anchor.ShootOffTie = true;
  anchor.TieGroup = counter.Group;
  compared.ShootOffTie = true;
  compared.TieGroup = counter.Group;
}

// The tie scan of the last one still in against those above it, then its
// elimination when the shot is an elimination shot and no undecided tie
// holds it.
template <class T>
void ScanLastStillIn(int displayType, TTieCounter &counter, const std::vector<T *> &ranked, int u,
                     bool eliminationShot)
{
  // u is clamped to the last index. With nobody still in, u is -1, and nothing is scanned or
  // eliminated.
  if (u >= static_cast<int>(ranked.size()))
    u = static_cast<int>(ranked.size()) - 1;
  // The finalist at u is compared with each one above it, nearest first.
  for (int j = u - 1; j >= 0; --j)
    MarkTie(displayType, counter, *ranked[u], *ranked[j]);
  if (u >= 0 && eliminationShot && !ranked[u]->ShootOffTie)
    ranked[u]->Eliminated = true;
}

template <class T> void SetPositionsAndGaps(const std::vector<T *> &ranked)
{
  int group = 0;
  int position = 0;
  for (int k = 0; k < static_cast<int>(ranked.size()); ++k)
  {
    T &row = *ranked[k];
    // Members of one tie group share the place of the first of them. Two finalists ranked plainly,
    // then a group of two, then one more, get positions 1, 2, 3, 3, 5.
    if (row.ShootOffTie)
    {
      if (row.TieGroup != group)
      {
        group = row.TieGroup;
        position = k + 1;
      }
    }
    else
      position = k + 1;
    row.Position = position;
    // Gap is the distance in total to the one ranked just above, and 0 for the leader.
    row.Gap = k == 0 ? 0 : TotalOf(*ranked[k - 1]) - TotalOf(row);
  }
}

bool HasShotValue(const TFinalItem *item, int shotNumber)
{
  if (!item)
    return false;
  const TFinalShotBO *shot = item->FinalTotal->FindShot(shotNumber);
  return shot && !shot->IsShotNull();
}
} // namespace

// ---- finalist ---------------------------------------------------------------------------

TFinalItem::TFinalItem()
    : FinalTotal(std::make_unique<TFinalTotal>()), Shooter(std::make_unique<TShooterBO>()),
      CurrentShot(std::make_unique<TFinalShotBO>()), Qualification(std::make_unique<TPersonalTotalBO>()),
      Club(std::make_unique<TClubBO>()), Sighters(std::make_unique<TFinalSighterShots>()),
      Photo(std::make_unique<TShooterPhotoBO>()), CurrentShootOff(std::make_unique<TFinalShootOffShotBO>()),
      Team(std::make_unique<TTeamBO>())
{
}

TFinalItem::~TFinalItem() = default;

int TFinalItem::LastStoredShotNumber() const
{
  // The highest shot number stored within 1..ShotCount, or 0 when there is none.
  const TFinalShotBO *shot = FinalTotal->FindLastExistingShot(1, ShotCount);
  return shot ? shot->GetShotNumber() : 0;
}

double TFinalItem::ShotSum() const
{
  return FinalTotal->GetShotSum(1, ShotCount);
}

// ---- pair -------------------------------------------------------------------------------

double TFinalMixedTeamItem::GetTotal() const
{
  // A missing member counts 0 in each of the pair's sums.
  return (Member1 ? Member1->Total : 0) + (Member2 ? Member2->Total : 0);
}

double TFinalMixedTeamItem::GetShootOffValue() const
{
  return (Member1 ? Member1->ShootOffValue : 0) + (Member2 ? Member2->ShootOffValue : 0);
}

double TFinalMixedTeamItem::GetShotSum(int first, int last) const
{
  return (Member1 ? Member1->FinalTotal->GetShotSum(first, last) : 0) +
         (Member2 ? Member2->FinalTotal->GetShotSum(first, last) : 0);
}

int TFinalMixedTeamItem::GetMaxShotNumber() const
{
  return std::max(Member1 ? Member1->FinalTotal->GetHighestShotNumber() : 0,
                  Member2 ? Member2->FinalTotal->GetHighestShotNumber() : 0);
}

int TFinalMixedTeamItem::GetLastShotNumber() const
{
  return std::max(Member1 ? Member1->LastStoredShotNumber() : 0,
                  Member2 ? Member2->LastStoredShotNumber() : 0);
}

double TFinalMixedTeamItem::GetLastShootOffSum() const
{
  // The sum needs Member1's shoot-off at the pair's last shot number; without it the result is 0,
  // even when Member2 has one. Member2's shoot-off is added only when it exists.
  if (!Member1)
    return 0;
  const int shotNumber = GetLastShotNumber();
  const TFinalShootOffShotBO *first = Member1->FinalTotal->FindLastExistingShootOffShot(shotNumber);
  if (!first)
    return 0;
  double sum = first->GetShot();
  if (Member2)
    if (const TFinalShootOffShotBO *second = Member2->FinalTotal->FindLastExistingShootOffShot(shotNumber))
      sum += second->GetShot();
  return sum;
}

bool TFinalMixedTeamItem::HasLastShootOffs() const
{
  // True only when both members exist and both have a shoot-off at that shot number.
  if (!Member1 || !Member2)
    return false;
  const int shotNumber = GetLastShotNumber();
  return Member1->FinalTotal->FindLastExistingShootOffShot(shotNumber) &&
         Member2->FinalTotal->FindLastExistingShootOffShot(shotNumber);
}

bool TFinalMixedTeamItem::HasShot(int shotNumber) const
{
  // Both members must have a non-empty shot; a missing member makes the result false.
  return HasShotValue(Member1, shotNumber) && HasShotValue(Member2, shotNumber);
}

int TFinalMixedTeamItem::GetShotCount() const
{
  // The first member's shot count, unless it is 0 or less; then the second member's.
  const int count = Member1 ? Member1->ShotCount : 0;
  if (count > 0)
    return count;
  return Member2 ? Member2->ShotCount : 0;
}

QString TFinalMixedTeamItem::GetTeamName() const
{
  const QString name = Member1 ? Member1->Team->GetTeamName() : QString();
  if (!name.isEmpty())
    return name;
  return Member2 ? Member2->Team->GetTeamName() : QString();
}

QString TFinalMixedTeamItem::GetNames() const
{
  // Last names joined by " / "; with only Member2 present, the text is the separator followed by
  // that name.
  QString names = Member1 ? Member1->Shooter->GetLastName() : QString();
  if (Member2)
    names += QStringLiteral(" / ") + Member2->Shooter->GetLastName();
  return names;
}

// ---- standings order --------------------------------------------------------------------

int CompareFinalItems(const TFinalItem &a, const TFinalItem &b)
{
  // The first three keys compare at tenths, higher first: total, shoot-off value, then the sum of
  // final shots 1..ShotCount. Only then does the lower final number go first, which makes the
  // order total as long as final numbers differ.
  if (const int c = CompareDescending(TenthsKey(a.Total), TenthsKey(b.Total)))
    return c;
  if (const int c = CompareDescending(TenthsKey(a.ShootOffValue), TenthsKey(b.ShootOffValue)))
    return c;
  if (const int c = CompareDescending(TenthsKey(a.FinalTotal->GetShotSum(1, a.ShotCount)),
                                      TenthsKey(b.FinalTotal->GetShotSum(1, b.ShotCount))))
    return c;
  return a.FinalNumber - b.FinalNumber;
}

int CompareMixedTeamItems(const TFinalMixedTeamItem &a, const TFinalMixedTeamItem &b)
{
  // Pairs compare by total, then shoot-off, then the order in which their team first appeared.
  if (const int c = CompareDescending(TenthsKey(a.GetTotal()), TenthsKey(b.GetTotal())))
    return c;
  if (const int c = CompareDescending(TenthsKey(a.GetShootOffValue()), TenthsKey(b.GetShootOffValue())))
    return c;
  return a.SequenceNumber - b.SequenceNumber;
}

// ---- the list ---------------------------------------------------------------------------

TFinalList::TFinalList() = default;
TFinalList::~TFinalList() = default;

TFinalItem *TFinalList::Add()
{
  FItems.push_back(std::make_unique<TFinalItem>());
  // The ranked vector gets the new item at the end; its order means nothing until the next Rank.
  FRankedItems.push_back(FItems.back().get());
  // The pairs are rebuilt on next use.
  FTeamsDirty = true;
  return FItems.back().get();
}

void TFinalList::Clear()
{
  // The pointer vectors are cleared before the owners they point into.
  FRankedTeams.clear();
  FTeams.clear();
  FRankedItems.clear();
  FItems.clear();
  FTeamsDirty = true;
}

TFinalItem *TFinalList::GetItem(int index) const
{
  // Out-of-range indexes go to RaiseListIndexError.
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return FItems[index].get();
}

TFinalItem *TFinalList::GetRanked(int index) const
{
  if (index < 0 || index >= static_cast<int>(FRankedItems.size()))
    RaiseListIndexError(index);
  return FRankedItems[index];
}

TFinalItem *TFinalList::FindByFinalNumber(int finalNumber) const
{
  // The first match in list order; nothing when no finalist has that number.
  for (const auto &item : FItems)
    if (item->FinalNumber == finalNumber)
      return item.get();
  return nullptr;
}

void TFinalList::EnsureTeams()
{
  if (FTeamsDirty)
    BuildTeams();
}

void TFinalList::BuildTeams()
{
  FRankedTeams.clear();
  FTeams.clear();
  // Pairs are numbered in the order their team first appears among the finalists, and the ranked
  // pairs start in that order.
  int sequence = 1;
  for (const auto &item : FItems)
  {
    const int teamID = item->Team->GetTeamID();
    // Finalists without a team (id below 1) join no pair.
    if (teamID < 1)
      continue;
    auto found =
        std::find_if(FTeams.begin(), FTeams.end(), [teamID](const auto &t) { return t->TeamID == teamID; });
    TFinalMixedTeamItem *team = nullptr;
    if (found == FTeams.end())
    {
      FTeams.push_back(std::make_unique<TFinalMixedTeamItem>());
      team = FTeams.back().get();
      team->SequenceNumber = sequence++;
      team->TeamID = teamID;
      FRankedTeams.push_back(team);
    }
    else
      team = found->get();
    // A third finalist of the same team stays out of the pair.
    if (!team->Member1)
      team->Member1 = item.get();
    else if (!team->Member2)
      team->Member2 = item.get();
  }
  FTeamsDirty = false;
}

int TFinalList::GetTeamCount()
{
  EnsureTeams();
  return static_cast<int>(FTeams.size());
}

TFinalMixedTeamItem *TFinalList::GetTeam(int index)
{
  EnsureTeams();
  if (index < 0 || index >= static_cast<int>(FTeams.size()))
    RaiseListIndexError(index);
  return FTeams[index].get();
}

TFinalMixedTeamItem *TFinalList::GetRankedTeam(int index)
{
  EnsureTeams();
  if (index < 0 || index >= static_cast<int>(FRankedTeams.size()))
    RaiseListIndexError(index);
  return FRankedTeams[index];
}

TFinalMixedTeamItem *TFinalList::FindTeam(int sequenceNumber)
{
  EnsureTeams();
  for (const auto &team : FTeams)
    if (team->SequenceNumber == sequenceNumber)
      return team.get();
  return nullptr;
}

void TFinalList::SetStagePlan(int shotsPerSeries, int firstStageSeries, int finalistFloor,
                              int eliminationStep)
{
  FShotsPerSeries = shotsPerSeries;
  FFirstStageSeries = firstStageSeries;
  FFinalistFloor = finalistFloor;
  FEliminationStep = eliminationStep;
}

int TFinalList::StillInCount(int shot)
{
  // A step below 1 is taken as 1, so the loops below always advance.
  const int step = std::max(FEliminationStep, 1);
  const int first = FShotsPerSeries * FFirstStageSeries;
  int n = 0;
  int available = GetCount();
  switch (FFinalType)
  {
  // One finalist fewer for each step past the first elimination shot. With 6 first-stage shots,
  // step 2 and floor 8, shots up to 8 keep 8, shots 9 and 10 keep 7, and 11 and 12 keep 6.
  case 3:
  case 5:
  {
    n = FFinalistFloor;
    int b = first + step;
    while (shot > b)
    {
      --n;
      b += step;
    }
    break;
  }
  // Two go at the first step, then one per step. With 40 first-stage shots, step 1 and floor 8,
  // shots up to 40 keep 8, shot 41 keeps 6, and shot 42 keeps 5.
  case 4:
  {
    n = FFinalistFloor;
    int b = first;
    if (shot > b)
    {
      n -= 2;
      b += step;
    }
    while (shot > b)
    {
      --n;
      b += step;
    }
    break;
  }
  case 6:
  {
    // Counts pairs. With floor 10, 15 first-stage shots and step 2, shots up to 17 keep 5, 18 and
    // 19 keep 4, and so on down to 2 at 22 and 23. A single pair counts only for a shot beyond
    // FFinalShots.
    n = FFinalistFloor / 2;
    int b = first + step;
    while (shot > b)
    {
      --n;
      b += step;
    }
    if (n == 1 && shot <= FFinalShots)
      n = 2;
    // Pairs are counted, so no more than there are pairs.
    available = GetTeamCount();
    break;
  }
  // The other types keep everyone.
  default:
    return GetCount();
  }
  // Never more than there are finalists (or pairs in the mixed-team type), and never below 0.
  return std::max(std::min(n, available), 0);
}

void TFinalList::Rank(int displayType, int shotNumber)
{
  // The sort is stable and CompareFinalItems decides; the previous ranking's marks are cleared
  // only after sorting.
  std::stable_sort(FRankedItems.begin(), FRankedItems.end(),
                   [](const TFinalItem *a, const TFinalItem *b) { return CompareFinalItems(*a, *b) < 0; });
  for (TFinalItem *item : FRankedItems)
    ClearMarks(*item);
  if (FFinalType == 6)
  {
    EnsureTeams();
    std::stable_sort(FRankedTeams.begin(), FRankedTeams.end(),
                     [](const TFinalMixedTeamItem *a, const TFinalMixedTeamItem *b)
                     { return CompareMixedTeamItems(*a, *b) < 0; });
    for (TFinalMixedTeamItem *team : FRankedTeams)
      ClearMarks(*team);
  }
  // One counter serves the whole ranking, so group numbers run on from the special case below into
  // the scan.
  TTieCounter counter;
  const int step = std::max(FEliminationStep, 1);
  const int first = FShotsPerSeries * FFirstStageSeries;

  if (FFinalType == 3 || FFinalType == 4 || FFinalType == 5)
  {
    int shot = shotNumber;
    // A negative shot number means the latest stored shot of any finalist.
    if (shot < 0)
    {
      shot = 0;
      for (const auto &item : FItems)
        shot = std::max(shot, item->LastStoredShotNumber());
    }
    if (shot >= 1)
    {
      const int n = StillInCount(shot);
      // The top n of the ranking are still in.
      for (int i = 0; i < n; ++i)
        FRankedItems[i]->StillIn = true;
      bool eliminationShot = false;
      // In the three-position type every shot from the end of the first stage on eliminates. In
      // the others a shot must reach FFinalShots less (n - 2) steps and lie on the step grid.
      // Example: with 10 first-stage shots, step 2 and 24 final shots, eight are still in at shot
      // 12; 24 - 6 * 2 = 12 and (12 - 10 - 2) % 2 = 0, so shot 12 eliminates, while shot 13 does
      // not.
      if (FFinalType == 4)
        eliminationShot = shot >= first;
      else
      {
        const int m = n == 0 ? 0 : n - 2;
        eliminationShot = shot >= FFinalShots - m * step && (shot - first - step) % step == 0;
      }
      // u is the last one still in.
      int u = n - 1;
      // At the first elimination of the three-position final two go at
      // once: the lower of them unless all three at the bottom are tied.
      if (FFinalType == 4 && eliminationShot && n == FFinalistFloor && u >= 2)
      {
        TFinalItem &a = *FRankedItems[u - 2];
        TFinalItem &b = *FRankedItems[u - 1];
        TFinalItem &c = *FRankedItems[u];
        if (EqualTotals(a.Total, b.Total) && EqualTotals(b.Total, c.Total))
        {
          c.TiedOnTotal = true;
          if (EqualShootOffs(displayType, a.ShootOffValue, b.ShootOffValue) &&
              EqualShootOffs(displayType, b.ShootOffValue, c.ShootOffValue))
          {
            c.ShootOffTie = true;
            // c takes the number the next group will get, so it joins the group that the scan of b
            // against a opens when those two tie.
            c.TieGroup = counter.Group + 1;
          }
          else
            c.Eliminated = true;
        }
        else
          c.Eliminated = true;
        // c is settled here, so the scan below handles b.
        --u;
      }
      ScanLastStillIn(displayType, counter, FRankedItems, u, eliminationShot);
    }
  }
  else if (FFinalType == 6)
  {
    int shot = shotNumber;
    if (shot < 0)
    {
      shot = 0;
      // Each pair's latest stored shot is taken over both members.
      for (const TFinalMixedTeamItem *team : FRankedTeams)
        shot = std::max(shot, team->GetLastShotNumber());
    }
    if (shot >= 1)
    {
      const int n = StillInCount(shot);
      for (int i = 0; i < n; ++i)
        FRankedTeams[i]->StillIn = true;
      // With two pairs left, only the end of the final decides; before that, every step from the
      // first elimination shot on eliminates.
      const bool eliminationShot =
          n == 2 ? shot >= FFinalShots : shot >= first + step && (shot - first - step) % step == 0;
      ScanLastStillIn(displayType, counter, FRankedTeams, n - 1, eliminationShot);
    }
  }
  else
  {
    // Types without elimination: everyone is still in, and every two finalists are tested for ties
    // in list order. A finalist already in an undecided tie is not used as an anchor again.
    for (std::size_t i = 0; i < FItems.size(); ++i)
    {
      TFinalItem &item = *FItems[i];
      item.StillIn = true;
      if (item.ShootOffTie)
        continue;
      for (std::size_t j = i + 1; j < FItems.size(); ++j)
        MarkTie(displayType, counter, item, *FItems[j]);
    }
  }

  // In the mixed-team type only the pairs get positions and gaps.
  if (FFinalType == 6)
    SetPositionsAndGaps(FRankedTeams);
  else
    SetPositionsAndGaps(FRankedItems);
}

} // namespace FinalMonitor
