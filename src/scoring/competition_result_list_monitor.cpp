// The result-list builder's live monitor lists: computed from the shots of
// each participant's first total, not from the stored sort keys, so they
// show a match while it is being shot.

#include "scoring/competition_result_list.h"

#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/final_bo.h"
#include "scoring/monitor_result_list.h"
#include "scoring/participant_result.h"
#include "scoring/result_texts.h"

#include <algorithm>
#include <set>

namespace
{

QString Shown(const char *mask, double value)
{
  return FormatFloat(QString::fromLatin1(mask), value, UserFormatSettings());
}

const QString MonitorJoins = QStringLiteral(
    "JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0) JOIN Clubs c ON (c.ClubID = p.ClubID) LEFT JOIN "
    "Lanes l "
    "ON (l.ParticipantID = t.ParticipantID) LEFT JOIN Programs pr ON (pr.ProgramID = l.ProgramID) LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN "
    "SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1)  LEFT JOIN FinalTotals ft JOIN "
    "Finals f ON (f.FinalID = ft.FinalID and f.FinalType IN (");

// Closes the final join of MonitorJoins after its final types. The final is
// joined inside the outer join so that only finals of the list's own kinds
// mark a row; a final of another kind neither marks it nor repeats it.
const QString FinalJoinEnd =
    QStringLiteral(")) ON (ft.ParticipantID = t.ParticipantID and ft.TotalNumber = t.TotalNumber) ");

const QString LaneColumn =
    QStringLiteral("COALESCE(l.LaneNumber, (SELECT FIRST 1 lo.LaneNumber FROM LaneOccupation lo WHERE "
                   "lo.ParticipantID = t.ParticipantID)) AS LaneNumber");

QString ListTitle(const TCompetitionCategory *category, const TCompetitionClass *cls)
{
  QString title = category ? category->GetDescription() : QString();
  if (cls && !cls->GetDescription().isEmpty())
    title += u' ' + cls->GetDescription();
  return title;
}

// Series 1 to 10 of `serieSize` shots, cut at shot `n`.
void FillSeries(std::array<QString, 11> &series, const TShotList &shots, int serieSize, int n, bool decimal)
{
  for (int k = 1; k <= 10; ++k)
  {
    QString &text = series.at(static_cast<size_t>(k));
    text.clear();
    const int from = (k - 1) * serieSize + 1;
    if (serieSize <= 0 || from > shots.GetCount() - 1)
      continue;
    const int to = std::min(k * serieSize, n);
    text = decimal ? shots.GetDecimalSumText(from, to) : shots.GetIntegerSumText(from, to);
  }
}

// One total per stage, the series counted on over all stages.
void FillStages(TStageList &stages, const TShotList &shots, int stageCount, int stageShots, int serieSize,
                bool decimal)
{
  stages.Clear();
  int serie = 0;
  for (int stage = 0; stage < stageCount; ++stage)
  {
    double sum = 0.0;
    for (int s = 1; serieSize > 0 && stageShots >= serieSize * s; ++s)
    {
      ++serie;
      const int from = (serie - 1) * serieSize + 1;
      const int to = serie * serieSize;
      sum += decimal ? shots.GetDecimalSum(from, to) : shots.GetIntegerSum(from, to);
    }
    stages.Add()->StageTotal = Shown(decimal ? "##0.0" : "##0", sum);
  }
}

QString CountText(int count)
{
  return count >= 1 ? QString::number(count) : QString();
}

// Score so far, average per shot and the projected total.
void FillProjection(TMonitorResultItem &row, const TParticipantResult &total)
{
  row.Average = 0.0;
  row.SumText.clear();
  row.ProjectedTotal.clear();
  if (row.FiredShots > 0)
  {
    const double sum = row.Decimal ? total.Shots.GetDecimalSum(1, row.PlannedShots)
                                   : total.Shots.GetIntegerSum(1, row.PlannedShots);
    row.SumText = row.Decimal ? Shown("#0.0", sum) : QString::number(static_cast<int>(sum));
    // A completed row is judged on every planned shot, fired or not.
    const int divisor = row.Completed ? row.PlannedShots : row.FiredShots;
    row.Average = divisor > 0 ? sum / divisor : 0.0;
    if (row.PlannedShots == row.FiredShots)
      row.ProjectedTotal = row.SumText;
    else if (row.Decimal)
      row.ProjectedTotal = Shown("#0.0", row.PlannedShots * row.Average);
    else
      row.ProjectedTotal = QString::number(Trunc(row.PlannedShots * row.Average));
  }
  row.Disqualified = total.TTotalsWrapper::GetTotalState() == 1;
}

void UpdateTeamTotals(TMonitorResultTeamItem &team)
{
  TMonitorResultTeamParticipantList &members = team.GetMembers();
  members.SortByRanking();
  team.SumText.clear();
  team.ProjectedTotal.clear();
  team.Average = 0.0;
  team.FiredShots = 0;
  team.Disqualified = false;
  const int counted = std::min(members.GetCount(), team.MemberCount);
  double sum = 0.0;
  bool anySum = false;
  for (int i = 0; i < counted; ++i)
  {
    const TMonitorResultItem &member = *members.GetItem(i);
    team.Average += (member.Average - team.Average) / (i + 1);
    if (!member.SumText.isEmpty())
    {
      sum += team.Decimal ? MonitorTextValue(member.SumText)
                          : static_cast<int>(MonitorTextValue(member.SumText));
      anySum = true;
    }
    team.FiredShots += member.FiredShots;
    team.Disqualified = team.Disqualified || member.Disqualified;
  }
  if (!anySum)
    return;
  team.SumText = team.Decimal ? Shown("#0.0", sum) : QString::number(static_cast<int>(sum));
  if (team.FiredShots < team.PlannedShots)
  {
    team.ProjectedTotal = team.Decimal ? Shown("#0.0", team.PlannedShots * team.Average)
                                       : QString::number(Trunc(team.PlannedShots * team.Average));
    team.Completed = false;
  }
  else
  {
    team.ProjectedTotal = team.SumText;
    team.Completed = true;
  }
}

} // namespace

void TCompetitionResultList::BuildMonitorPersonalList(TMonitorResultList &list, int classID,
                                                      int programNumber)
{
  TPositionList previous;
  for (int i = 0; i < list.GetCount(); ++i)
    previous.Add(list.GetItem(i)->ParticipantID, list.GetItem(i)->Position);
  list.Clear();
  list.Title.clear();
  list.DisciplineDescription.clear();

  QString sql = QStringLiteral("SELECT p.ParticipantID, pr.ProgramNumber, ") + LaneColumn +
                QStringLiteral(", csl.CompetitionLicense, s.LastName, s.FirstName, p.ClassID, c.ClubName, "
                               "c.ClubCity, ccl.CompetitionLicense AS ClubLicense, t.Completed, t.Remarks, "
                               "ft.FinalNumber FROM Participants p JOIN Totals t ON (t.ParticipantID = "
                               "p.ParticipantID + 0) ") +
                MonitorJoins +
                QStringLiteral("%1, %2, %3, %4")
                    .arg(int(ftNormal))
                    .arg(int(ftElimination))
                    .arg(int(ftElimination2017))
                    .arg(int(ftElimination3P)) +
                FinalJoinEnd + QStringLiteral("WHERE") +
                QStringLiteral(" p.CompetitionID = :CompetitionID and") +
                QStringLiteral(" t.TotalNumber = 0 ");
  if (classID != -1)
    sql += QStringLiteral(" and p.ClassID = :ClassID ");
  if (programNumber != -1)
    sql += QStringLiteral(" and pr.ProgramNumber = :ProgramNumber ");

  if (classID != -1)
  {
    const TClassInfo info = FindClassInfo(classID);
    list.DisciplineDescription = info.Discipline ? info.Discipline->GetDescription() : QString();
    list.Title = ListTitle(info.Category, info.Class);
  }

  InTransaction(
      [&]
      {
        const auto query = Query(sql);
        query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionID());
        if (classID != -1)
          query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
        if (programNumber != -1)
          query->SetParamAsInteger(QStringLiteral("ProgramNumber"), programNumber);
        const TCompetitionDiscipline *listDiscipline = nullptr;
        // A participant in more than one final is listed once.
        std::set<int> listed;
        for (query->Open(); !query->Eof(); query->Next())
        {
          const int participantID = query->AsInteger(QStringLiteral("ParticipantID"));
          const TClassInfo info = FindClassInfo(query->AsInteger(QStringLiteral("ClassID")));
          if (!info.Discipline || !info.Category || listed.count(participantID))
            continue;
          if (!listDiscipline)
          {
            // Members are ranked within their team while the list builds.
            listDiscipline = info.Discipline;
            list.TieBreakingMethod = listDiscipline->TCompetitionDisciplineWrapper::GetTieBreakingMethod();
          }
          TParticipantResult total;
          total.SetParticipantID(participantID);
          total.SetTotalNumber(0);
          if (!FTransaction->Load(total))
            continue;
          total.LoadShots();
          listed.insert(participantID);

          const TCompetitionCategory &category = *info.Category;
          const int shots = category.GetPersonalShots();
          TMonitorResultItem &row = *list.Add();
          row.ParticipantID = participantID;
          row.InFinal = !query->IsNull(QStringLiteral("FinalNumber"));
          row.Name = ResultNameText(query->AsString(QStringLiteral("LastName")),
                                    query->AsString(QStringLiteral("FirstName")));
          row.License = query->AsString(QStringLiteral("CompetitionLicense"));
          row.Lane = query->IsNull(QStringLiteral("LaneNumber"))
                         ? QString()
                         : query->AsString(QStringLiteral("LaneNumber"));
          row.Completed = total.GetCompleted();
          row.ClubName = ResultClubText(query->AsString(QStringLiteral("ClubName")),
                                        query->AsString(QStringLiteral("ClubCity")));
          row.ClubLicense = query->AsString(QStringLiteral("ClubLicense"));
          const QString remarks = query->AsString(QStringLiteral("Remarks"));
          row.Remarks = row.InFinal ? QStringLiteral("QF ") + remarks : remarks;
          row.Decimal = category.GetPersonalTenth();
          row.InnerTens = CountText(total.Shots.GetInnerTenCount(1, shots));

          const int multi = info.Discipline->GetMultiDiscipline();
          if (multi > 0)
          {
            FillStages(row.Stages, total.Shots, multi + 1, shots, category.GetSerieSize(), row.Decimal);
            row.ShotsPerColumn = shots;
            row.PlannedShots = shots * (multi + 1);
            row.FiredShots = total.Shots.CountShots(1, row.PlannedShots);
            row.InnerTens = CountText(total.Shots.GetInnerTenCount(1, row.PlannedShots));
          }
          else
          {
            FillSeries(row.Series, total.Shots, category.GetSerieSize(), shots, row.Decimal);
            row.ShotsPerColumn = category.GetSerieSize();
            row.PlannedShots = shots;
            row.FiredShots = total.Shots.CountShots(1, shots);
          }
          FillProjection(row, total);
        }
        query->Close();
        list.TieBreakingMethod =
            listDiscipline ? listDiscipline->TCompetitionDisciplineWrapper::GetTieBreakingMethod() : 0;
      });
  list.SortByRanking();

  // Rows 8 and 9 projecting the same total: everyone on that total shoots
  // off for the final places.
  if (classID != -1 && list.GetCount() > 8 && list.TieBreakingMethod == 2)
  {
    const QString projected = list.GetItem(7)->ProjectedTotal;
    if (!projected.isEmpty() && projected == list.GetItem(8)->ProjectedTotal)
      for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetItem(i)->ProjectedTotal == projected)
          list.GetItem(i)->ShootOffMark = true;
  }
  for (int i = 0; i < list.GetCount(); ++i)
  {
    TMonitorResultItem &row = *list.GetItem(i);
    row.Position = i + 1;
    const int before = previous.Find(row.ParticipantID);
    row.PreviousPosition = before > 0 ? before : row.Position;
  }
}

void TCompetitionResultList::BuildMonitorTeamList(TMonitorResultTeamList &list, int classID)
{
  TPositionList previous;
  for (int i = 0; i < list.GetCount(); ++i)
    previous.Add(list.GetItem(i)->TeamID, list.GetItem(i)->Position);
  list.Clear();
  list.Title.clear();
  list.DisciplineDescription.clear();

  QString sql =
      QStringLiteral("SELECT teams.TeamID, teams.TeamName, p.ParticipantID, pr.ProgramNumber, ") +
      LaneColumn +
      QStringLiteral(", csl.CompetitionLicense, s.LastName, s.FirstName, teams.ClassID, c.ClubName, "
                     "c.ClubCity, ccl.CompetitionLicense AS ClubLicense, t.Completed,  ft.FinalNumber "
                     "FROM Participants p JOIN Teams teams ON (teams.TeamID = p.TeamID + 0) JOIN Totals "
                     "t ON (t.ParticipantID = p.ParticipantID + 0) ") +
      MonitorJoins + QString::number(int(ftEliminationMixedTeam)) + FinalJoinEnd + QStringLiteral("WHERE") +
      QStringLiteral(" p.CompetitionID = :CompetitionID and") + QStringLiteral(" t.TotalNumber = 0 ");
  if (classID != -1)
    sql += QStringLiteral(" and teams.ClassID = :ClassID ");
  if (classID != -1)
  {
    const TClassInfo info = FindClassInfo(classID);
    list.DisciplineDescription = info.Discipline ? info.Discipline->GetDescription() : QString();
    list.Title = ListTitle(info.Category, info.Class);
  }

  InTransaction(
      [&]
      {
        const auto query = Query(sql);
        query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionID());
        if (classID != -1)
          query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
        const TCompetitionDiscipline *listDiscipline = nullptr;
        // A member in two team finals comes once per final; it counts once.
        std::set<int> listed;
        for (query->Open(); !query->Eof(); query->Next())
        {
          const TClassInfo info = FindClassInfo(query->AsInteger(QStringLiteral("ClassID")));
          if (!info.Discipline || !info.Category)
            continue;
          if (!listDiscipline)
          {
            // Members are ranked within their team while the list builds.
            listDiscipline = info.Discipline;
            list.TieBreakingMethod = listDiscipline->TCompetitionDisciplineWrapper::GetTieBreakingMethod();
          }
          const TCompetitionCategory &category = *info.Category;
          const int multi = info.Discipline->GetMultiDiscipline();
          const int teamID = query->AsInteger(QStringLiteral("TeamID"));
          TMonitorResultTeamItem *team = list.Find(teamID);
          if (!team)
          {
            team = list.Add();
            team->TeamID = teamID;
            team->TeamName = query->AsString(QStringLiteral("TeamName"));
            team->Decimal = category.GetTeamTenth();
            team->MemberCount = category.GetShootersInTeam();
            team->SerieSize = category.GetSerieSize();
            team->PlannedShots = category.GetTeamShots() * category.GetShootersInTeam();
            if (multi >= 1)
              team->PlannedShots *= multi + 1;
          }
          // Any member in a team final puts the team in it, whichever
          // member's row made the team row.
          if (!query->IsNull(QStringLiteral("FinalNumber")))
          {
            team->InFinal = true;
            team->Remarks = QStringLiteral("QF ");
          }

          const int participantID = query->AsInteger(QStringLiteral("ParticipantID"));
          if (listed.count(participantID))
            continue;
          TParticipantResult total;
          total.SetParticipantID(participantID);
          total.SetTotalNumber(0);
          if (!FTransaction->Load(total))
            continue;
          total.LoadShots();
          listed.insert(participantID);
          const int shots = category.GetTeamShots();
          TMonitorResultItem &member = *team->GetMembers().Add();
          member.ParticipantID = total.GetParticipantID();
          member.Name = ResultNameText(query->AsString(QStringLiteral("LastName")),
                                       query->AsString(QStringLiteral("FirstName")));
          member.License = query->AsString(QStringLiteral("CompetitionLicense"));
          member.Lane = query->IsNull(QStringLiteral("LaneNumber"))
                            ? QString()
                            : query->AsString(QStringLiteral("LaneNumber"));
          member.ClubName = ResultClubText(query->AsString(QStringLiteral("ClubName")),
                                           query->AsString(QStringLiteral("ClubCity")));
          member.ClubLicense = query->AsString(QStringLiteral("ClubLicense"));
          member.Decimal = category.GetTeamTenth();
          if (multi > 0)
          {
            FillStages(member.Stages, total.Shots, multi + 1, shots, category.GetSerieSize(), member.Decimal);
            member.ShotsPerColumn = shots;
            member.PlannedShots = shots * (multi + 1);
          }
          else
          {
            FillSeries(member.Series, total.Shots, category.GetSerieSize(), shots, member.Decimal);
            for (int k = 1; k <= 10; ++k)
            {
              const QString &text = member.Series.at(static_cast<size_t>(k));
              if (text.isEmpty())
                continue;
              QString &sum = team->Series.at(static_cast<size_t>(k));
              const double value = MonitorTextValue(sum) + MonitorTextValue(text);
              sum = member.Decimal ? Shown("#0.0", value) : QString::number(static_cast<int>(value));
            }
            member.ShotsPerColumn = category.GetSerieSize();
            member.PlannedShots = shots;
          }
          member.FiredShots = total.Shots.CountShots(1, member.PlannedShots);
          member.InnerTens = CountText(total.Shots.GetInnerTenCount(1, member.PlannedShots));
          member.Completed = member.FiredShots >= member.PlannedShots || total.GetCompleted();
          FillProjection(member, total);
          const int innerTens = static_cast<int>(MonitorTextValue(member.InnerTens));
          if (innerTens >= 1)
            team->InnerTens =
                QString::number(static_cast<int>(MonitorTextValue(team->InnerTens)) + innerTens);
          UpdateTeamTotals(*team);
        }
        query->Close();
        list.TieBreakingMethod =
            listDiscipline ? listDiscipline->TCompetitionDisciplineWrapper::GetTieBreakingMethod() : 0;
      });
  list.SortByRanking();
  for (int i = 0; i < list.GetCount(); ++i)
  {
    TMonitorResultTeamItem &row = *list.GetItem(i);
    row.Position = i + 1;
    const int before = previous.Find(row.TeamID);
    row.PreviousPosition = before > 0 ? before : row.Position;
  }
}
