#include "scoring/monitor_list_builder.h"

#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/final_bo.h"
#include "scoring/monitor_result_list.h"
#include "scoring/participant_result.h"
#include "scoring/result_list_context.h"
#include "scoring/result_texts.h"

#include <algorithm>
#include <set>

namespace
{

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
    stages.Add()->StageTotal = ResultNumberText(decimal ? "##0.0" : "##0", sum);
  }
}

QString CountText(int count)
{
  return count >= 1 ? QString::number(count) : QString();
}

// The participant's first total with its shots, when there is one.
bool LoadFirstTotal(TFwCustomSQLTransaction &transaction, int participantID, TParticipantResult &total)
{
  total.SetParticipantID(participantID);
  total.SetTotalNumber(0);
  if (!transaction.Load(total))
    return false;
  total.LoadShots();
  return true;
}

// A shooter's row, personal or team member: who and where, and the series
// (or stage totals), planned and fired shots and inner tens of `shots`
// shots per stage.
void FillShooterRow(TMonitorResultItem &row, const TFwQuery &query, const TParticipantResult &total,
                    const TCompetitionCategory &category, int multi, int shots, bool decimal)
{
  row.ParticipantID = total.GetParticipantID();
  row.Name =
      ResultNameText(query.AsString(QStringLiteral("LastName")), query.AsString(QStringLiteral("FirstName")));
  row.License = query.AsString(QStringLiteral("CompetitionLicense"));
  row.Lane =
      query.IsNull(QStringLiteral("LaneNumber")) ? QString() : query.AsString(QStringLiteral("LaneNumber"));
  row.ClubName =
      ResultClubText(query.AsString(QStringLiteral("ClubName")), query.AsString(QStringLiteral("ClubCity")));
  row.ClubLicense = query.AsString(QStringLiteral("ClubLicense"));
  row.Decimal = decimal;
  if (multi > 0)
  {
    FillStages(row.Stages, total.Shots, multi + 1, shots, category.GetSerieSize(), decimal);
    row.ShotsPerColumn = shots;
    row.PlannedShots = shots * (multi + 1);
  }
  else
  {
    FillSeries(row.Series, total.Shots, category.GetSerieSize(), shots, decimal);
    row.ShotsPerColumn = category.GetSerieSize();
    row.PlannedShots = shots;
  }
  row.FiredShots = total.Shots.CountShots(1, row.PlannedShots);
  row.InnerTens = CountText(total.Shots.GetInnerTenCount(1, row.PlannedShots));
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
    row.SumText = row.Decimal ? ResultNumberText("#0.0", sum) : QString::number(static_cast<int>(sum));
    // A completed row is judged on every planned shot, fired or not.
    const int divisor = row.Completed ? row.PlannedShots : row.FiredShots;
    row.Average = divisor > 0 ? sum / divisor : 0.0;
    if (row.PlannedShots == row.FiredShots)
      row.ProjectedTotal = row.SumText;
    else if (row.Decimal)
      row.ProjectedTotal = ResultNumberText("#0.0", row.PlannedShots * row.Average);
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
  team.SumText = team.Decimal ? ResultNumberText("#0.0", sum) : QString::number(static_cast<int>(sum));
  if (team.FiredShots < team.PlannedShots)
  {
    team.ProjectedTotal = team.Decimal ? ResultNumberText("#0.0", team.PlannedShots * team.Average)
                                       : QString::number(Trunc(team.PlannedShots * team.Average));
    team.Completed = false;
  }
  else
  {
    team.ProjectedTotal = team.SumText;
    team.Completed = true;
  }
}

int RowID(const TMonitorResultItem &row)
{
  return row.ParticipantID;
}

int RowID(const TMonitorResultTeamItem &row)
{
  return row.TeamID;
}

// The rows of the personal list: one per participant with a first total.
class TPersonalRows
{
public:
  static QString Select()
  {
    return QStringLiteral("SELECT p.ParticipantID, pr.ProgramNumber, ") + LaneColumn +
           QStringLiteral(", csl.CompetitionLicense, s.LastName, s.FirstName, p.ClassID, c.ClubName, "
                          "c.ClubCity, ccl.CompetitionLicense AS ClubLicense, t.Completed, t.Remarks, "
                          "ft.FinalNumber FROM Participants p JOIN Totals t ON (t.ParticipantID = "
                          "p.ParticipantID + 0) ");
  }
  static QString FinalTypes()
  {
    return QStringLiteral("%1, %2, %3, %4")
        .arg(int(ftNormal))
        .arg(int(ftElimination))
        .arg(int(ftElimination2017))
        .arg(int(ftElimination3P));
  }
  static QString ClassCondition() { return QStringLiteral(" and p.ClassID = :ClassID "); }

  void Add(TFwCustomSQLTransaction &transaction, TMonitorResultList &list, TResultListContext &context,
           const TFwQuery &query, const TResultListClass &info)
  {
    const int participantID = query.AsInteger(QStringLiteral("ParticipantID"));
    // A participant in more than one final is listed once.
    if (FListed.count(participantID))
      return;
    TParticipantResult total;
    if (!LoadFirstTotal(transaction, participantID, total))
      return;
    FListed.insert(participantID);
    const TCompetitionCategory &category = *info.Category;
    TMonitorResultItem &row = *list.Add();
    row.InFinal = !query.IsNull(QStringLiteral("FinalNumber"));
    const QString remarks = query.AsString(QStringLiteral("Remarks"));
    row.Remarks = row.InFinal ? QStringLiteral("QF ") + remarks : remarks;
    row.Completed = total.GetCompleted();
    FillShooterRow(row, query, total, category, info.MultiDiscipline(), category.GetPersonalShots(),
                   category.GetPersonalTenth());
    FillProjection(row, total);
  }

private:
  std::set<int> FListed;
};

// The rows of the team list: one per team, made by its first member row,
// with every member that has a first total below it.
class TTeamRows
{
public:
  static QString Select()
  {
    return QStringLiteral("SELECT teams.TeamID, teams.TeamName, p.ParticipantID, pr.ProgramNumber, ") +
           LaneColumn +
           QStringLiteral(", csl.CompetitionLicense, s.LastName, s.FirstName, teams.ClassID, c.ClubName, "
                          "c.ClubCity, ccl.CompetitionLicense AS ClubLicense, t.Completed,  ft.FinalNumber "
                          "FROM Participants p JOIN Teams teams ON (teams.TeamID = p.TeamID + 0) JOIN Totals "
                          "t ON (t.ParticipantID = p.ParticipantID + 0) ");
  }
  static QString FinalTypes() { return QString::number(int(ftEliminationMixedTeam)); }
  static QString ClassCondition() { return QStringLiteral(" and teams.ClassID = :ClassID "); }

  void Add(TFwCustomSQLTransaction &transaction, TMonitorResultTeamList &list, TResultListContext &context,
           const TFwQuery &query, const TResultListClass &info)
  {
    const TCompetitionCategory &category = *info.Category;
    const int multi = info.MultiDiscipline();
    const int teamID = query.AsInteger(QStringLiteral("TeamID"));
    TMonitorResultTeamItem *team = list.Find(teamID);
    if (!team)
    {
      team = list.Add();
      team->TeamID = teamID;
      team->TeamName = query.AsString(QStringLiteral("TeamName"));
      team->Decimal = category.GetTeamTenth();
      team->MemberCount = category.GetShootersInTeam();
      team->SerieSize = category.GetSerieSize();
      team->PlannedShots = category.GetTeamShots() * category.GetShootersInTeam();
      if (multi >= 1)
        team->PlannedShots *= multi + 1;
    }
    // Any member in a team final puts the team in it, whichever member's
    // row made the team row.
    if (!query.IsNull(QStringLiteral("FinalNumber")))
    {
      team->InFinal = true;
      team->Remarks = QStringLiteral("QF ");
    }

    const int participantID = query.AsInteger(QStringLiteral("ParticipantID"));
    // A member in two team finals comes once per final; it counts once.
    if (FListed.count(participantID))
      return;
    TParticipantResult total;
    if (!LoadFirstTotal(transaction, participantID, total))
      return;
    FListed.insert(participantID);
    TMonitorResultItem &member = *team->GetMembers().Add();
    FillShooterRow(member, query, total, category, multi, category.GetTeamShots(), category.GetTeamTenth());
    if (multi <= 0)
      // Every member's series add up in the team's, counted or not.
      for (int k = 1; k <= 10; ++k)
      {
        const QString &text = member.Series.at(static_cast<size_t>(k));
        if (text.isEmpty())
          continue;
        QString &sum = team->Series.at(static_cast<size_t>(k));
        const double value = MonitorTextValue(sum) + MonitorTextValue(text);
        sum = member.Decimal ? ResultNumberText("#0.0", value) : QString::number(static_cast<int>(value));
      }
    member.Completed = member.FiredShots >= member.PlannedShots || total.GetCompleted();
    FillProjection(member, total);
    const int innerTens = static_cast<int>(MonitorTextValue(member.InnerTens));
    if (innerTens >= 1)
      team->InnerTens = QString::number(static_cast<int>(MonitorTextValue(team->InnerTens)) + innerTens);
    UpdateTeamTotals(*team);
  }

private:
  std::set<int> FListed;
};

} // namespace

template <class TList, class TRows>
void TMonitorListBuilder::Build(TFwCustomSQLTransaction &transaction, TList &list, TRows &rows, int classID,
                                int programNumber)
{
  TPositionList previous;
  for (int i = 0; i < list.GetCount(); ++i)
    previous.Add(RowID(*list.GetItem(i)), list.GetItem(i)->Position);
  list.Clear();
  list.Title.clear();
  list.DisciplineDescription.clear();

  QString sql = TRows::Select() + MonitorJoins + TRows::FinalTypes() + FinalJoinEnd +
                QStringLiteral("WHERE") + QStringLiteral(" p.CompetitionID = :CompetitionID and") +
                QStringLiteral(" t.TotalNumber = 0 ");
  if (classID != -1)
    sql += TRows::ClassCondition();
  if (programNumber != -1)
    sql += QStringLiteral(" and pr.ProgramNumber = :ProgramNumber ");

  if (classID != -1)
  {
    const TResultListClass info = FContext.FindClass(classID);
    list.DisciplineDescription = info.Discipline ? info.Discipline->GetDescription() : QString();
    list.Title = ListTitle(info.Category, info.Class);
  }

  {
    const auto query = FContext.Query(transaction, sql);
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), FContext.CompetitionID());
    if (classID != -1)
      query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
    if (programNumber != -1)
      query->SetParamAsInteger(QStringLiteral("ProgramNumber"), programNumber);
    // The competition discipline of the first row applies to the whole
    // list; members are ranked within their team while the list builds.
    bool haveDiscipline = false;
    list.TieBreakingMethod = 0;
    for (query->Open(); !query->Eof(); query->Next())
    {
      const TResultListClass info = FContext.FindClass(query->AsInteger(QStringLiteral("ClassID")));
      if (!info.Discipline || !info.Category)
        continue;
      if (!haveDiscipline)
      {
        haveDiscipline = true;
        list.TieBreakingMethod = info.TieBreakingMethod();
      }
      rows.Add(transaction, list, FContext, *query, info);
    }
    query->Close();
  }
  list.SortByRanking();
  for (int i = 0; i < list.GetCount(); ++i)
  {
    auto &row = *list.GetItem(i);
    row.Position = i + 1;
    const int before = previous.Find(RowID(row));
    row.PreviousPosition = before > 0 ? before : row.Position;
  }
}

void TMonitorListBuilder::BuildPersonalList(TFwCustomSQLTransaction &transaction, TMonitorResultList &list,
                                            int classID, int programNumber)
{
  TPersonalRows rows;
  Build(transaction, list, rows, classID, programNumber);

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
}

void TMonitorListBuilder::BuildTeamList(TFwCustomSQLTransaction &transaction, TMonitorResultTeamList &list,
                                        int classID)
{
  TTeamRows rows;
  Build(transaction, list, rows, classID, -1);
}
