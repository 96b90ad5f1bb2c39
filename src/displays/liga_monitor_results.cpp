/*
 * Builds the rows of a league match monitor from one caller transaction. LoadLigaData reads the
 * league participants and settings. For every team position it adds team 1's row, team 2's row and
 * an empty separator, and FillMonitorItem fills each of the first two from the stored shots and
 * one SQL lookup. The per-participant result objects live in FResults, which survives reloads,
 * while Items and TeamPoints are rebuilt every time. CalculateDuels then walks the rows three at a
 * time to award match and series points, and the discipline and target lookups read only the
 * copies CopyCaches makes.
 */
#include "displays/liga_monitor_results.h"

#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/disciplines.h"
#include "model/discipline_bo.h"
#include "model/liga_participants.h"
#include "model/liga_settings.h"
#include "model/target.h"
#include "model/targets.h"
#include "model/vn_cache.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

#include <algorithm>

namespace LigaMonitor
{
namespace
{
// Returns license, display name, club, PersonalShots and discipline for one participant;
// PersonalShots comes through the LEFT JOINed class and category, and FillMonitorItem reads only
// the first row.
const QString KParticipantSQL = QStringLiteral(
    "SELECT csl.CompetitionLicense, s.LastName || ', ' || s.FirstName AS FullName, cl.ClubName || ' - ' || "
    "cl.ClubCity AS ClubName, cat.PersonalShots, cd.DisciplineID FROM Participants p JOIN Shooters s ON "
    "(s.ShooterID = p.ShooterID + 0)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
    "p.CompetitionDisciplineID)  LEFT JOIN Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON "
    "(cat.CategoryID = cla.CategoryID)  LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Lanes l ON "
    "(l.ParticipantID = p.ParticipantID) WHERE p.ParticipantID = :ParticipantID ");

// Higher gets the win points, lower the lose points, equal both the draw.
void Award(int a, int c, int win, int equal, int lose, int &pointsA, int &pointsC)
{
  // Every branch writes both outputs, so earlier values are replaced; with win 2, equal 1 and lose
  // 0, a=95 and c=97 give pointsA 0 and pointsC 2.
  if (a == c)
  {
    pointsA = equal;
    pointsC = equal;
  }
  else if (a > c)
  {
    pointsA = win;
    pointsC = lose;
  }
  else
  {
    pointsA = lose;
    pointsC = win;
  }
}
} // namespace

TMonitorResultItem::TMonitorResultItem() : ShootOffShot(std::make_unique<TShotItem>()) {}

TMonitorResultItem::~TMonitorResultItem() = default;

TMonitorResultItem &TMonitorResultList::Add()
{
  // Items are held by unique_ptr, so the returned reference stays valid when later Adds grow the
  // vector.
  FItems.push_back(std::make_unique<TMonitorResultItem>());
  return *FItems.back();
}

TMonitorResultItem *TMonitorResultList::FindByPosition(int position) const
{
  // Linear scan for the first match; separators keep Position 0, so position 0 finds the first
  // separator.
  for (const auto &item : FItems)
    if (item->Position == position)
      return item.get();
  return nullptr;
}

void CalculateDuels(TMonitorResultList &list, int pairings, const TDuelPoints &points, TTeamPoints &teamPoints)
{
  for (int n = 1; n <= pairings; ++n)
  {
    // Rows come in threes (team 1, team 2, separator): pairing 1 uses indexes 0 and 1, pairing 2
    // uses indexes 3 and 4.
    const int index = 3 * (n - 1);
    // Stops at the first pairing whose team 2 row is missing, so a pairings count larger than the
    // list does no harm.
    if (index + 1 >= list.GetCount())
      break;
    TMonitorResultItem &a = list.GetItem(index);
    TMonitorResultItem &c = list.GetItem(index + 1);
    // An empty slot has 0 of 0 shots, so it counts as done with Total 0.
    const bool decided = a.ShotsDone >= a.PersonalShots && c.ShotsDone >= c.PersonalShots;
    a.Finished = decided;
    c.Finished = decided;
    // Totals are compared as they stand; the shoot-offs (tenths, on another
    // scale) only break a tie, so a shoot-off never outweighs a point of
    // the match.
    const qint64 scoreA = decided ? a.Total : Round(a.PersonalShots * a.Average);
    const qint64 scoreC = decided ? c.Total : Round(c.PersonalShots * c.Average);
    // A shooter without a shoot-off keeps the default -10, which is raised to 0 here, so two
    // missing shoot-offs draw.
    if (scoreA == scoreC)
      Award(std::max(a.ShootOff, 0), std::max(c.ShootOff, 0), points.PointsByWin, points.PointsByEqual,
            points.PointsByLose, a.MatchPoints, c.MatchPoints);
    else
      Award(scoreA > scoreC ? 1 : 0, scoreA > scoreC ? 0 : 1, points.PointsByWin, points.PointsByEqual,
            points.PointsByLose, a.MatchPoints, c.MatchPoints);
    // The running points below also take in the projected outcome of open pairings.
    if (decided)
    {
      teamPoints.Team1Points += a.MatchPoints;
      teamPoints.Team2Points += c.MatchPoints;
    }
    teamPoints.Team1RunningPoints += a.MatchPoints;
    teamPoints.Team2RunningPoints += c.MatchPoints;
    // Series not yet shot stay 0 on both sides and so draw.
    for (int k = 1; k <= 6; ++k)
      Award(a.Series[k], c.Series[k], points.PointsByWinSerie, points.PointsByEqualSerie, points.PointsByLoseSerie,
            a.SeriesPoints[k], c.SeriesPoints[k]);
    // EqualTotal compares the actual Totals, not the projections used for the points.
    a.EqualTotal = a.Total == c.Total;
    c.EqualTotal = a.EqualTotal;
    a.EqualPoints = a.MatchPoints == c.MatchPoints;
    c.EqualPoints = a.EqualPoints;
    a.Winner = a.MatchPoints > c.MatchPoints;
    c.Winner = c.MatchPoints > a.MatchPoints;
  }
}

TLigaParticipantResults::TLigaParticipantResults(int participantID)
    : ParticipantID(participantID), Result(std::make_unique<TParticipantResult>())
{
  Result->SetParticipantID(participantID);
  Result->SetTotalNumber(0);
}

TLigaParticipantResults::~TLigaParticipantResults() = default;

TLigaParticipantResults &TLigaParticipantsResults::Find(int participantID)
{
  // LoadLigaData never clears FResults, so an entry and its Result are reused and loaded again at
  // every refresh.
  for (const auto &item : FItems)
    if (item->ParticipantID == participantID)
      return *item;
  FItems.push_back(std::make_unique<TLigaParticipantResults>(participantID));
  return *FItems.back();
}

TLigaMonitorData::TLigaMonitorData()
    : FDisciplines(std::make_unique<TDisciplines>()), FTargets(std::make_unique<TTargets>())
{
}

TLigaMonitorData::~TLigaMonitorData() = default;

void TLigaMonitorData::CopyCaches()
{
  // The lock lasts to the end of the method, so both copies are taken while the cache stays
  // locked.
  TVnCacheLocker<TVnCache> lock(VnCache());
  FDisciplines->Assign(VnCache().GetDisciplines());
  FTargets->Assign(VnCache().GetTargets());
}

void TLigaMonitorData::LoadLigaData(TFwCustomSQLTransaction &transaction)
{
  Items.Clear();
  TLigaParticipants participants;
  participants.SetCompetitionID(CompetitionID);
  transaction.Load(participants);
  TLigaSettings settings;
  settings.SetCompetitionID(CompetitionID);
  transaction.Load(settings);
  ParticipantNumber = settings.GetParticipantNumber();
  DisplayType = settings.GetDisplayType();
  TeamDescription1 = settings.GetTeamDescription1();
  TeamDescription2 = settings.GetTeamDescription2();
  ColorTeam1 = settings.GetColorTeam1();
  ColorTeam2 = settings.GetColorTeam2();
  ColorAverage = settings.GetColorAverage();
  ColorBackground = settings.GetColorBackground();
  ColorHighlight = settings.GetColorHighlight();
  Points.PointsByWin = settings.GetPointsByWin();
  Points.PointsByEqual = settings.GetPointsByEqual();
  Points.PointsByLose = settings.GetPointsByLose();
  Points.PointsByWinSerie = settings.GetPointsByWinSerie();
  Points.PointsByEqualSerie = settings.GetPointsByEqualSerie();
  Points.PointsByLoseSerie = settings.GetPointsByLoseSerie();
  // Reset because CalculateDuels only adds to it.
  TeamPoints = TTeamPoints();
  MaxSeries = 0;
  int position = 1;
  // Team position n gives positions 2n-1 and 2n plus a separator, matching CalculateDuels: n=2
  // puts positions 3 and 4 at indexes 3 and 4 and the separator at 5.
  for (int n = 1; n <= ParticipantNumber; ++n)
  {
    FillMonitorItem(transaction, participants.FindByTeamPosition(n, 1), position++);
    FillMonitorItem(transaction, participants.FindByTeamPosition(n, 2), position++);
    Items.Add();
  }
  // Series has slots 1 to 6 only, so 80 personal shots (8 series) still show 6.
  MaxSeries = std::min(MaxSeries, 6);
  CalculateDuels(Items, ParticipantNumber, Points, TeamPoints);
}

void TLigaMonitorData::FillMonitorItem(TFwCustomSQLTransaction &transaction, const TLigaParticipantBO *participant,
                                       int position)
{
  // Added before any check so an absent participant still holds its slot in the three-row layout.
  TMonitorResultItem &item = Items.Add();
  item.Position = position;
  item.ParticipantID = 0;
  if (participant == nullptr || participant->GetParticipantID() <= 0)
    return;
  item.ParticipantID = participant->GetParticipantID();
  TLigaParticipantResults &results = FResults.Find(item.ParticipantID);
  // exists says whether stored results were found; the shots are read only then.
  const bool exists = transaction.Load(*results.Result);

  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(KParticipantSQL);
  transaction.SetParamAsInteger(*query, QStringLiteral("ParticipantID"), item.ParticipantID);
  query->Open();
  // Without a matching row the names stay empty and PersonalShots stays 0.
  if (!query->Eof())
  {
    item.CompetitionLicense = query->AsString(QStringLiteral("CompetitionLicense"));
    item.FullName = query->AsString(QStringLiteral("FullName"));
    item.PersonalShots = query->AsInteger(QStringLiteral("PersonalShots"));
    // Whole series only: 45 shots count as 4.
    MaxSeries = std::max(MaxSeries, item.PersonalShots / 10);
    results.Discipline = FDisciplines->FindByDisciplineID(query->AsInteger(QStringLiteral("DisciplineID")));
    if (results.Discipline != nullptr)
      results.Target = FTargets->FindByTargetID(results.Discipline->GetTargetID());
  }

  if (exists)
  {
    results.Result->LoadShots();
    const TShotList &shots = results.Result->Shots;
    // Shots beyond the personal count are ignored: 62 stored shots with 60 personal give ShotsDone
    // 60.
    item.ShotsDone = std::min(shots.CountShots(1, 9999), item.PersonalShots);
    // Series k sums shots 10k-9 to 10k and is filled once shooting reaches it: with 25 shots done,
    // series 1 to 3 are set and series 4 to 6 keep 0.
    for (int k = 1; k <= 6; ++k)
      if (k == 1 || item.ShotsDone > 10 * (k - 1))
        item.Series[k] = shots.GetIntegerSum(10 * k - 9, 10 * k);
    item.Total = item.ShotsDone > 0 ? shots.GetIntegerSum(1, item.ShotsDone) : 0;
    item.Average = item.ShotsDone > 0 ? static_cast<double>(item.Total) / item.ShotsDone : 0.0;
  }

  // A fresh shot per load, so no shoot-off offsets of an earlier refresh survive.
  item.ShootOffShot = std::make_unique<TShotItem>();
  if (!participant->IsShootOffNull())
  {
    // Converted to tenths: 10.4 becomes Round(1040)/10 = 104.
    item.ShootOff = static_cast<int>(Round(participant->GetShootOff() * 100) / 10);
    item.ShootOffShot->SetValue(participant->GetShootOff());
    if (!participant->IsShootOffXOffsetNull())
      item.ShootOffShot->SetXOffset(participant->GetShootOffXOffset());
    if (!participant->IsShootOffYOffsetNull())
      item.ShootOffShot->SetYOffset(participant->GetShootOffYOffset());
  }
}
} // namespace LigaMonitor
