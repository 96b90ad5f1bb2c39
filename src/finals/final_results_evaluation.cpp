/*
 * Rebuilds, after every change to the final, one cell per finalist and shot holding the running
 * sum, then replays the stage plan of the elimination types. At each elimination shot the
 * finalists, or in the mixed-team type the team pairs built from them, are sorted by standing, and
 * the one at the place being cut is made inactive from the next shot on. TFinalParticipantCache
 * supplies names, teams and qualification totals through the lookup that UpdateTotals receives.
 * Positions are numbered 1..n when created and sorted back into that order at the end, so the
 * inactive cells can be copied out by start number. Pairs hold raw pointers into Positions and are
 * rebuilt with them.
 */
#include "finals/final_results_evaluation.h"

#include <algorithm>
#include <cmath>

#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/final_bo.h"
#include "model/final_edit.h"

namespace FinalResultsEntry
{

namespace
{
// Used when the finalist has no qualification card (total number -1): it reads name and team only,
// and the left join leaves the team optional.
const QString KSelectWithoutTotal = QStringLiteral(
    "SELECT s.FirstName, s.LastName,  t.TeamID, t.TeamName FROM Participants p  JOIN Shooters s ON "
    "(s.ShooterID = p.ShooterID)  LEFT JOIN Teams t ON (t.TeamID = p.TeamID) WHERE p.ParticipantID = "
    ":ParticipantID ");
// Used for a total number of 0 or more. The inner join on PersonalTotals means a participant
// without a total row of that number yields no row, and so no cache item.
const QString KSelectWithTotal = QStringLiteral(
    "SELECT s.FirstName, s.LastName,  pt.Total AS PersonalTotal,  t.TeamID, t.TeamName FROM PersonalTotals "
    "pt  JOIN Participants p ON (p.ParticipantID = pt.ParticipantID)  JOIN Shooters s ON (s.ShooterID = "
    "p.ShooterID)  LEFT JOIN Teams t ON (t.TeamID = p.TeamID) WHERE pt.ParticipantID = :ParticipantID and  "
    "pt.TotalNumber = :TotalNumber ");

// Sorts by a comparison that need not be a strict weak order (equality
// within a tolerance): a plain stable insertion sort over at most sixteen
// finalists.
template <class T, class Less> void InsertionSort(std::vector<T> &items, Less less)
{
  // An element moves left only past neighbours it is strictly less than, so equal ones keep their
  // order and the comparison never has to be transitive.
  for (size_t i = 1; i < items.size(); ++i)
    for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j)
      std::swap(items[j], items[j - 1]);
}
} // namespace

const TFinalParticipantCacheItem *TFinalParticipantCache::Find(int participantID, int totalNumber) const
{
  // The same participant under two total numbers makes two separate entries.
  for (const auto &item : FItems)
    if (item->ParticipantID == participantID && item->TotalNumber == totalNumber)
      return item.get();
  return nullptr;
}

const TFinalParticipantCacheItem *TFinalParticipantCache::GetCacheItem(TFwCustomSQLTransaction &transaction,
                                                                       int participantID, int totalNumber)
{
  if (participantID <= 0)
    return nullptr;
  if (const TFinalParticipantCacheItem *item = Find(participantID, totalNumber))
    return item;
  std::unique_ptr<TFinalParticipantCacheItem> found;
  // A negative total number picks the query without PersonalTotals and leaves PersonalTotal at 0;
  // the TotalNumber parameter is bound only for the query that has it.
  std::unique_ptr<TFwQuery> query =
      transaction.CreateQuery(totalNumber < 0 ? KSelectWithoutTotal : KSelectWithTotal);
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  if (totalNumber >= 0)
    query->SetParamAsInteger(QStringLiteral("TotalNumber"), totalNumber);
  query->Open();
  if (!query->Eof())
  {
    found = std::make_unique<TFinalParticipantCacheItem>();
    found->ParticipantID = participantID;
    found->TotalNumber = totalNumber;
    found->FullName = query->AsString(QStringLiteral("LastName")) + QStringLiteral(", ") +
                      query->AsString(QStringLiteral("FirstName"));
    found->PersonalTotal = totalNumber < 0 ? 0.0 : query->AsFloat(QStringLiteral("PersonalTotal"));
    found->TeamID = query->AsInteger(QStringLiteral("TeamID"));
    found->TeamName = query->AsString(QStringLiteral("TeamName"));
  }
  query->Close();
  // A missing row is not cached, so the next call queries again. Found items are held by
  // unique_ptr, so the returned pointer stays valid while the vector grows.
  if (!found)
    return nullptr;
  FItems.push_back(std::move(found));
  return FItems.back().get();
}

bool SameStandingValue(double a, double b)
{
  // The tolerance is 1E-12 times the smaller magnitude, but never below 1E-12. For 100 and
  // 100.00000000005 it is 1E-10 and the difference is 5E-11, so they count as equal.
  const double smaller = std::min(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= std::max(1e-12, 1e-12 * smaller);
}

void TFinalShotCellItems::EnsureCells(int shots)
{
  // Only grows; existing cells keep their values.
  while (static_cast<int>(Cells.size()) < shots)
    Cells.emplace_back();
}

void TFinalShotCellItems::EliminateFrom(int shot)
{
  if (shot < 1 || static_cast<int>(Cells.size()) < shot)
    return;
  // Shot is 1-based: EliminateFrom(9) on 10 cells clears cells 9 and 10 (indexes 8 and 9).
  for (size_t g = shot - 1; g < Cells.size(); ++g)
    Cells[g].Active = false;
}

double TFinalShotCellItems::StandingSum(int shot) const
{
  // Walks back to the last active cell at or before the shot. A finalist out from shot 9 gets, for
  // StandingSum(12), the running sum after shot 8; with no active cell the result is 0. The shot
  // must lie within the cells, which the callers check with HasCell.
  for (int g = shot; g >= 1; --g)
    if (Cells[g - 1].Active)
      return Cells[g - 1].Cumulative;
  return 0;
}

double TFinalShotCellItems::StandingShootOffSum(int shot) const
{
  for (int g = shot; g >= 1; --g)
    if (Cells[g - 1].Active)
      return Cells[g - 1].ShootOffSum;
  return 0;
}

void TFinalMixedTeamItem::EliminateFrom(int shot)
{
  if (FirstMember)
    FirstMember->EliminateFrom(shot);
  if (SecondMember)
    SecondMember->EliminateFrom(shot);
}

void TFinalMixedTeamItem::SetPositions(int k)
{
  if (FirstMember)
    FirstMember->Position = 2 * k - 1;
  if (SecondMember)
    SecondMember->Position = 2 * k;
}

double TFinalMixedTeamItem::GetSum(int shot) const
{
  double sum = 0;
  // A missing member, or one without a cell for that shot, adds nothing.
  for (const TFinalShotCellItems *member : {FirstMember, SecondMember})
    if (member && member->HasCell(shot))
      sum += member->StandingSum(shot);
  return sum;
}

double TFinalMixedTeamItem::GetShootOffSum(int shot) const
{
  double sum = 0;
  for (const TFinalShotCellItems *member : {FirstMember, SecondMember})
    if (member && member->HasCell(shot))
      sum += member->StandingShootOffSum(shot);
  return sum;
}

int TFinalMixedTeamItem::GetPosition() const
{
  if (FirstMember)
    return FirstMember->Position;
  return SecondMember ? SecondMember->Position : 0;
}

void TFinalParticipantCellItems::ClearPositions()
{
  // Pairs point into Positions, so they are dropped first.
  Pairs.clear();
  Positions.clear();
}

void TFinalParticipantCellItems::EnsurePositions(int count)
{
  // New positions are numbered by their index, so after ClearPositions they run 1..n in order.
  while (static_cast<int>(Positions.size()) < count)
    Positions.push_back(std::make_unique<TFinalShotCellItems>(static_cast<int>(Positions.size()) + 1));
}

void TFinalParticipantCellItems::SortByStanding(int shot)
{
  InsertionSort(
      Positions,
      [shot](const std::unique_ptr<TFinalShotCellItems> &a, const std::unique_ptr<TFinalShotCellItems> &b)
      {
        // Sums, then shoot-offs, decide only when both finalists have a cell at that shot, and the
        // higher value comes first. Otherwise, and when the values are equal within the tolerance,
        // the lower position comes first.
        if (a->HasCell(shot) && b->HasCell(shot))
        {
          const double sumA = a->StandingSum(shot);
          const double sumB = b->StandingSum(shot);
          if (!SameStandingValue(sumA, sumB))
            return sumA > sumB;
          const double offA = a->StandingShootOffSum(shot);
          const double offB = b->StandingShootOffSum(shot);
          if (!SameStandingValue(offA, offB))
            return offA > offB;
        }
        return a->Position < b->Position;
      });
  InsertionSort(
      Pairs,
      [shot](const std::unique_ptr<TFinalMixedTeamItem> &a, const std::unique_ptr<TFinalMixedTeamItem> &b)
      {
        // Pairs compare the same way on the members' summed standings; ties go to the lower
        // position from GetPosition.
        const double sumA = a->GetSum(shot);
        const double sumB = b->GetSum(shot);
        if (!SameStandingValue(sumA, sumB))
          return sumA > sumB;
        const double offA = a->GetShootOffSum(shot);
        const double offB = b->GetShootOffSum(shot);
        if (!SameStandingValue(offA, offB))
          return offA > offB;
        return a->GetPosition() < b->GetPosition();
      });
}

void TFinalParticipantCellItems::SortByPosition()
{
  // Puts every position back at index Position - 1, which UpdateTotals relies on when it copies
  // the inactive cells out.
  std::stable_sort(Positions.begin(), Positions.end(),
                   [](const auto &a, const auto &b) { return a->Position < b->Position; });
}

void TFinalParticipantCellItems::BuildPairs()
{
  Pairs.clear();
  for (const auto &position : Positions)
  {
    // Walks the positions in their current order, so the earlier one of a team becomes
    // FirstMember. Finalists without a cache item, or with a team id below 1, stay unpaired.
    if (!position->CacheItem || position->CacheItem->TeamID < 1)
      continue;
    TFinalMixedTeamItem *pair = GetPairOfTeam(position->CacheItem->TeamID);
    if (!pair->FirstMember)
      pair->FirstMember = position.get();
    else if (!pair->SecondMember)
      pair->SecondMember = position.get();
  }
}

TFinalMixedTeamItem *TFinalParticipantCellItems::FindPairOfPosition(int position) const
{
  for (const auto &pair : Pairs)
    if ((pair->FirstMember && pair->FirstMember->Position == position) ||
        (pair->SecondMember && pair->SecondMember->Position == position))
      return pair.get();
  return nullptr;
}

TFinalMixedTeamItem *TFinalParticipantCellItems::GetPairOfTeam(int teamID)
{
  for (const auto &pair : Pairs)
    if (pair->TeamID == teamID)
      return pair.get();
  // An unknown team gets a new empty pair at the end.
  Pairs.push_back(std::make_unique<TFinalMixedTeamItem>());
  Pairs.back()->TeamID = teamID;
  return Pairs.back().get();
}

TFinalStageParameters FinalStageParameters(int finalType, int finalists)
{
  TFinalStageParameters stage;
  // The floor is at least 8, or 10 in the mixed-team type, and rises with more finalists.
  stage.Floor = std::max(finalists, finalType == ftEliminationMixedTeam ? 10 : 8);
  if (finalType == ftElimination3P)
  {
    stage.SeriesShots = 5;
    stage.Series = 8;
    stage.Step = 1;
    return stage;
  }
  // Example: ftElimination gives 3 shots x 2 series = 6 first-stage shots and an elimination every
  // 2 shots; ftEliminationMixedTeam gives 5 x 3 = 15.
  stage.SeriesShots = finalType == ftElimination2017 || finalType == ftEliminationMixedTeam ? 5 : 3;
  stage.Series = finalType == ftEliminationMixedTeam ? 3 : 2;
  stage.Step = 2;
  return stage;
}

bool TFinalEvaluation::IsEliminated(int position, int shot) const
{
  // Out-of-range positions and shots read as not eliminated.
  if (position < 1 || position > static_cast<int>(Eliminated.size()))
    return false;
  const std::vector<bool> &cells = Eliminated[position - 1];
  return shot >= 1 && shot <= static_cast<int>(cells.size()) && cells[shot - 1];
}

void UpdateTotals(TFinalEdit &final, const TFinalStageParameters &stage, TFinalParticipantCellItems &items,
                  const TCacheItemLookup &lookup, TFinalEvaluation &evaluation)
{
  // Negative counts from the final are treated as 0.
  const int shots = std::max(0, final.GetShots());
  const int n = std::max(0, final.GetParticipants());
  const int finalType = final.GetFinalType();
  final.RecalculateTotals();

  // Items, eliminations, texts and ties are rebuilt from scratch on each call, so nothing from an
  // earlier evaluation carries over.
  items.ClearPositions();
  items.EnsurePositions(n);
  evaluation.Eliminated.assign(n, std::vector<bool>(shots, false));
  evaluation.FinalSumTexts.clear();
  evaluation.TotalTexts.clear();
  evaluation.Tied.assign(n, false);
  const TFormatSettings user = UserFormatSettings();
  for (int p = 1; p <= n; ++p)
  {
    TFinalShotCellItems &item = *items.Positions[p - 1];
    item.EnsureCells(shots);
    TFinalTotal *row = final.FindByFinalNumber(p);
    QString sumText;
    QString totalText;
    if (row)
    {
      // A finalist row without a total number is looked up with -1, which selects the cache's
      // query without a qualification total.
      item.CacheItem =
          lookup ? lookup(row->GetParticipantID(), row->IsTotalNumberNull() ? -1 : row->GetTotalNumber())
                 : nullptr;
      // Only ftNormal starts the running sum at the qualification total; the other types count
      // final shots alone.
      const double base = finalType == ftNormal && item.CacheItem ? item.CacheItem->PersonalTotal : 0.0;
      double running = base;
      for (int g = 1; g <= shots; ++g)
      {
        const TFinalShotBO *shot = row->FindShot(g);
        // A missing or empty shot adds nothing, so its cell repeats the previous running sum.
        if (shot && !shot->IsShotNull())
          running += shot->GetShot();
        item.Cells[g - 1].Cumulative = running;
        item.Cells[g - 1].ShootOffSum = row->GetShootOffSum(g, 1, 10);
      }
      // Without a cache item both texts stay empty, but one entry per position is still appended,
      // so the lists stay indexed by p - 1.
      if (item.CacheItem)
      {
        sumText = FormatFloat(QStringLiteral("###0.0"), row->GetTotal(), user);
        totalText =
            FormatFloat(QStringLiteral("###0.0"), row->GetTotal() + item.CacheItem->PersonalTotal, user);
      }
    }
    evaluation.FinalSumTexts << sumText;
    evaluation.TotalTexts << totalText;
  }

  // Pairs are built while the positions are still in start-number order.
  if (finalType == ftEliminationMixedTeam)
    items.BuildPairs();

  const auto eliminatePlace = [&items](int place, int fromShot)
  {
    if (place >= 1 && place <= static_cast<int>(items.Positions.size()))
      items.Positions[place - 1]->EliminateFrom(fromShot);
  };
  if (finalType == ftElimination || finalType == ftElimination2017)
  {
    // Example with floor 8: h starts at 6. For f = 8 the finalists are sorted after shot 8 and
    // eighth place is out from shot 9; for f = 7 they are sorted after shot 10 and seventh place
    // is out from 11, and so on. Places above n are still sorted past, but nobody is eliminated
    // there, and EliminateFrom ignores shots beyond the cells.
    int h = stage.SeriesShots * stage.Series;
    for (int f = stage.Floor; f >= 1; --f)
    {
      h += stage.Step;
      items.SortByStanding(h);
      if (f <= n)
        eliminatePlace(f, h + 1);
    }
  }
  else if (finalType == ftElimination3P)
  {
    // Two go at once after shot 40. With floor 8, places 8 and 7 are out from shot 41; then,
    // sorting after each further shot, place 6 is out from 42 and so on down to place 1 from 47.
    int h = 40;
    items.SortByStanding(h);
    if (stage.Floor <= n)
      eliminatePlace(stage.Floor, h + 1);
    if (stage.Floor - 1 <= n)
      eliminatePlace(stage.Floor - 1, h + 1);
    for (int f = stage.Floor - 2; f >= 1; --f)
    {
      ++h;
      items.SortByStanding(h);
      if (f <= n)
        eliminatePlace(f, h + 1);
    }
  }
  else if (finalType == ftEliminationMixedTeam)
  {
    // Pairs go out every two shots after shot 15, down to the last two. With floor 10, pair place
    // 5 is sorted after shot 17 and out from 18, place 4 after 19 and out from 20, and place 3
    // after 21 and out from 22.
    int h = 15;
    for (int t = stage.Floor / 2; t >= 3; --t)
    {
      h += 2;
      items.SortByStanding(h);
      if (t <= static_cast<int>(items.Pairs.size()))
        items.Pairs[t - 1]->EliminateFrom(h + 1);
    }
  }
  // Back to start-number order, so index p - 1 is position p.
  items.SortByPosition();
  for (int p = 1; p <= n; ++p)
    for (int g = 1; g <= shots; ++g)
      evaluation.Eliminated[p - 1][g - 1] = !items.Positions[p - 1]->Cells[g - 1].Active;

  // Ties are judged on the formatted totals, so two finalists whose totals print alike at one
  // decimal are both flagged; each pair of finalists is compared once.
  for (int p = 0; p < n; ++p)
    for (int q = p + 1; q < n; ++q)
      if (!evaluation.TotalTexts[p].isEmpty() && evaluation.TotalTexts[p] == evaluation.TotalTexts[q])
        evaluation.Tied[p] = evaluation.Tied[q] = true;
}

} // namespace FinalResultsEntry
