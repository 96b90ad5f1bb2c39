#include "scoring/personal_team_list_builder.h"

#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/final_bo.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "scoring/final_list_builder.h"
#include "scoring/rank_order.h"
#include "scoring/result_list_context.h"
#include "scoring/result_list_rows.h"
#include "scoring/sortkey_manager.h"

namespace
{

// Finalist rows head the list; a final that restarts the numbering puts two
// empty rows after them and the ranking starts again at 1.
template <class TList, class THead> void HeadWithFinalists(TList &list, int &n, THead &&head)
{
  const int before = list.GetCount();
  head();
  if (!list.RestartAfterFinal)
    return;
  if (list.GetCount() > before)
  {
    list.Add();
    list.Add();
  }
  n = 0;
}

} // namespace

bool TPersonalTeamListBuilder::RestartsAfterFinal(TFwCustomSQLTransaction &transaction, int classID,
                                                  bool teamList)
{
  const auto finals = FContext.Query(
      transaction, QStringLiteral("SELECT f.FinalType FROM Finals f WHERE f.ClassID = :ClassID "));
  finals->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  finals->Open();
  bool restart = false;
  if (!finals->Eof())
  {
    const int type = finals->AsInteger(QStringLiteral("FinalType"));
    restart = teamList ? type == ftEliminationMixedTeam
                       : type == ftElimination || type == ftElimination3P || type == ftElimination2017;
  }
  finals->Close();
  return restart;
}

// ---- personal list ---------------------------------------------------------------------

void TPersonalTeamListBuilder::BuildPersonalList(TFwCustomSQLTransaction &transaction, TPersonalList &list,
                                                 int classID)
{
  const TResultListClass info = FContext.FindClass(classID);
  list.Title = FContext.GetListTitle(classID, grClass);
  const bool includingFinal = FContext.Settings().GetOutputSettings().GetIncludingFinal();
  list.RestartAfterFinal = includingFinal && RestartsAfterFinal(transaction, classID, false);
  QString sql =
      QStringLiteral(
          "SELECT p.ParticipantID,  p.RegisterCode,  s.LastName, s.FirstName,  c.ClubID, c.ClubName, "
          "c.ClubCity,  "
          "csl.CompetitionLicense, ccl.CompetitionLicense AS ClubLicense, t.Remarks, pt.SortKey, "
          "p.PersonalPricePreference,  ft.FinalNumber FROM Participants p JOIN PersonalTotals pt ON "
          "(pt.ParticipantID = p.ParticipantID + 0)  JOIN Totals t ON (t.ParticipantID = "
          "pt.ParticipantID + 0 and "
          "t.TotalNumber = pt.TotalNumber)  JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  LEFT "
          "JOIN Clubs c "
          "ON (c.ClubID = p.ClubID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, "
          "s.ShooterID) csl ON "
          "(1 = 1)  LEFT JOIN SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1)  "
          "LEFT JOIN "
          "FinalTotals ft    JOIN Finals f ON (f.FinalID = ft.FinalID and f.FinalType IN (%1, %2, %3, "
          "%4)) "
          "   ON (ft.ParticipantID = pt.ParticipantID and ft.TotalNumber = pt.TotalNumber) "
          "WHERE p.UsePersonal = :UsePersonal and  p.ClassID = :ClassID ")
          .arg(ftNormal)
          .arg(ftElimination)
          .arg(ftElimination2017)
          .arg(ftElimination3P);
  if (includingFinal && !list.RestartAfterFinal)
    sql += QStringLiteral(" and NOT EXISTS(SELECT 1 FROM FinalShots fs WHERE fs.FinalID = f.FinalID and "
                          "fs.FinalNumber = ft.FinalNumber) ");
  sql += QStringLiteral("ORDER BY ") +
         RankOrderBy(QStringLiteral("pt.SortKey"), QStringLiteral("p.ParticipantID"));

  const int winners = info.Class ? info.Class->GetPersonalWinners() : 0;
  int n = 0;
  if (includingFinal)
    HeadWithFinalists(list, n,
                      [&] { FFinals.BuildFinalistRows(transaction, list, true, n, winners, classID); });

  const auto query = FContext.Query(transaction, sql);
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->SetParamAsInteger(QStringLiteral("UsePersonal"), 1);
  query->Open();
  const int method = info.TieBreakingMethod();
  const int multi = info.MultiDiscipline();
  const TSortkeyManager &key = FContext.Sortkey();
  for (; !query->Eof(); query->Next())
  {
    ++n;
    TPersonalItem *row = list.Add();
    row->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
    row->Rank = QString::number(n);
    row->InFinal = !query->IsNull(QStringLiteral("FinalNumber"));
    row->Prize = n <= winners && !row->InFinal;
    row->PricePreference = IntegerOrZero(*query, QStringLiteral("PersonalPricePreference"));
    row->RegisterCode = query->AsString(QStringLiteral("RegisterCode"));
    FillPersonalShooter(*row, *query);
    const QString remarks = query->AsString(QStringLiteral("Remarks"));
    row->Remarks = row->InFinal ? QStringLiteral("QF ") + remarks : remarks;
    FContext.LoadSortkey(query->AsString(QStringLiteral("SortKey")));
    if (key.InnerTenCount > 0 || method == 2 || method == 4)
      row->InnerTens = QString::number(key.InnerTenCount);
    if (key.Disqualified)
      row->Prize = false;
    FContext.KeySeriesAndTotal(*row, multi, info.Category);
  }
  query->Close();
  if (n > 0)
    FContext.LoadFooterClasses(transaction, list, classID, lkPersonal);
}

// ---- team list ---------------------------------------------------------------------------

void TPersonalTeamListBuilder::BuildTeamList(TFwCustomSQLTransaction &transaction, TTeamList &list,
                                             int classID)
{
  const TResultListClass info = FContext.FindClass(classID);
  list.Title = FContext.GetListTitle(classID, grClass);
  const bool includingFinal = FContext.Settings().GetOutputSettings().GetIncludingFinal();
  list.RestartAfterFinal = includingFinal && RestartsAfterFinal(transaction, classID, true);
  QString sql =
      QStringLiteral(
          "SELECT c.ClubName, c.ClubCity,  t.TeamName,  t.TeamNumber,  tt.TeamID, tt.Total, "
          "tt.SortKey, "
          "tt.Remarks,  ccl.CompetitionLicense,   (SELECT MIN(ft.FinalNumber) FROM Participants p     "
          "JOIN "
          "PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID + 0)     JOIN FinalTotals ft ON "
          "(ft.ParticipantID = pt.ParticipantID + 0 and ft.TotalNumber = pt.TotalNumber + 0)     JOIN "
          "Finals f "
          "ON (f.FinalID = ft.FinalID and f.FinalType IN (%1)) WHERE p.TeamID = t.TeamID) AS "
          "FinalNumber "
          "FROM TeamTotals tt JOIN Teams t ON (t.TeamID = tt.TeamID)  JOIN Clubs c ON (c.ClubID = "
          "t.ClubID)  "
          "LEFT JOIN SP_CompetitionClubLicenses(t.CompetitionID, t.ClubID) ccl ON (1 = 1) WHERE "
          "t.ClassID = "
          ":ClassID ")
          .arg(ftEliminationMixedTeam);
  if (includingFinal && !list.RestartAfterFinal)
    sql += QStringLiteral(
               " and NOT EXISTS(SELECT 1 FROM Participants p      JOIN PersonalTotals pt ON "
               "(pt.ParticipantID "
               "= p.ParticipantID + 0)      JOIN FinalTotals ft ON (ft.ParticipantID = pt.ParticipantID "
               "and "
               "ft.TotalNumber = pt.TotalNumber)      JOIN FinalShots fs ON (fs.FinalID = ft.FinalID and "
               "fs.FinalNumber = ft.FinalNumber)      JOIN Finals f ON (f.FinalID = ft.FinalID and "
               "f.FinalType "
               "IN (%1) and f.ClassID = t.ClassID)    WHERE p.TeamID = t.TeamID) ")
               .arg(ftEliminationMixedTeam);
  sql += QStringLiteral("ORDER BY ") + RankOrderBy(QStringLiteral("tt.SortKey"), QStringLiteral("tt.TeamID"));

  const int winners = info.Class ? info.Class->GetTeamWinners() : 0;
  int n = 0;
  if (includingFinal)
    HeadWithFinalists(list, n,
                      [&] { FFinals.BuildTeamFinalRows(transaction, list, true, n, winners, classID); });
  const auto query = FContext.Query(transaction, sql);
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->Open();
  const auto members = FContext.Query(
      transaction,
      QStringLiteral(
          "SELECT s.LastName, s.FirstName,  c.ClubName, c.ClubCity,  ttp.ParticipantID, tpt.Total, "
          "tpt.SortKey,  "
          "csl.CompetitionLicense FROM TeamTotalParticipants ttp JOIN TeamParticipantTotals tpt ON "
          "(tpt.TeamID = "
          "ttp.TeamID and tpt.ParticipantID = ttp.ParticipantID) JOIN Participants p ON "
          "(p.ParticipantID = "
          "tpt.ParticipantID)  JOIN Shooters s ON (s.ShooterID = p.ShooterID)  LEFT JOIN Clubs c ON "
          "(c.ClubID = "
          "p.ClubID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 "
          "= 1) "
          "WHERE "
          "ttp.TeamID = :TeamID ORDER BY ") +
          RankOrderBy(QStringLiteral("tpt.SortKey"), QStringLiteral("ttp.ParticipantID")));
  const TSortkeyManager &key = FContext.Sortkey();
  for (; !query->Eof(); query->Next())
  {
    ++n;
    TTeamItem *row = list.Add();
    row->Rank = QString::number(n);
    row->InFinal = !query->IsNull(QStringLiteral("FinalNumber"));
    row->Prize = n <= winners && !row->InFinal;
    row->TeamName = query->AsString(QStringLiteral("TeamName"));
    row->ClubName = ResultClubText(query->AsString(QStringLiteral("ClubName")),
                                   query->AsString(QStringLiteral("ClubCity")));
    row->ClubLicense = query->AsString(QStringLiteral("CompetitionLicense"));
    const QString remarks = query->AsString(QStringLiteral("Remarks"));
    row->Remarks = row->InFinal ? QStringLiteral("QF ") + remarks : remarks;
    FContext.LoadSortkey(query->AsString(QStringLiteral("SortKey")));
    row->InnerTens = QString::number(key.InnerTenCount);
    if (key.Disqualified)
      row->Prize = false;
    FContext.KeySeriesTexts(row->Series, 10);
    row->Total = FContext.TotalText();

    members->SetParamAsInteger(QStringLiteral("TeamID"), query->AsInteger(QStringLiteral("TeamID")));
    members->Open();
    for (; !members->Eof(); members->Next())
    {
      TTeamParticipantItem *member = row->Members.Add();
      member->Name = ResultNameText(members->AsString(QStringLiteral("LastName")),
                                    members->AsString(QStringLiteral("FirstName")));
      member->License = members->AsString(QStringLiteral("CompetitionLicense"));
      FContext.LoadSortkey(members->AsString(QStringLiteral("SortKey")));
      member->InnerTens = QString::number(key.InnerTenCount);
      FContext.KeySeriesTexts(member->Series, 10);
      member->Total = FContext.TotalText();
    }
    members->Close();
  }
  query->Close();
  if (n > 0)
    FContext.LoadFooterClasses(transaction, list, classID, lkTeam);
}

// ---- period list --------------------------------------------------------------------------

void TPersonalTeamListBuilder::BuildPeriodList(TFwCustomSQLTransaction &transaction, TPersonalList &list,
                                               int classID)
{
  const TResultListClass info = FContext.FindClass(classID);
  list.Title = FContext.GetListTitle(classID, grClass);
  const auto query = FContext.Query(
      transaction, QStringLiteral("SELECT p.RegisterCode,  p.ParticipantID,  s.LastName, s.FirstName,  "
                                  "c.ClubID, c.ClubName, c.ClubCity,  "
                                  "csl.CompetitionLicense, ccl.CompetitionLicense AS ClubLicense, "
                                  "pt.PeriodTotal, pt.PeriodAverage, "
                                  "pt.SortKey, p.PersonalPricePreference,  cat.PersonalTenth FROM "
                                  "Participants p JOIN PeriodTotals pt ON "
                                  "(pt.ParticipantID = p.ParticipantID + 0)  JOIN Shooters s ON (s.ShooterID "
                                  "= p.ShooterID + 0)  JOIN "
                                  "Classes cla ON (cla.ClassID = p.ClassID + 0)  JOIN Categories cat ON "
                                  "(cat.CategoryID = cla.CategoryID + "
                                  "0)  LEFT JOIN Clubs c ON (c.ClubID = p.ClubID)  LEFT JOIN "
                                  "SP_CompetitionShooterLicenses(p.CompetitionID, "
                                  "s.ShooterID) csl ON (1 = 1)  LEFT JOIN "
                                  "SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = "
                                  "1) WHERE p.ClassID = :ClassID ORDER BY ") +
                       RankOrderBy(QStringLiteral("pt.SortKey"), QStringLiteral("p.ParticipantID")));
  const QString roundSql = QStringLiteral(
      "SELECT ct.TotalNumber,  rt.Total FROM CompetitionRounds ct LEFT JOIN RoundTotals rt ON "
      "(rt.ParticipantID = "
      ":ParticipantID and rt.TotalNumber = ct.TotalNumber) WHERE ct.CompetitionID = :CompetitionID and "
      "ct.TotalNumber %1 :StartNumber ORDER BY ct.TotalNumber ");
  const std::array<std::unique_ptr<TFwQuery>, 2> rounds = {
      FContext.Query(transaction, roundSql.arg(QStringLiteral(">="))),
      FContext.Query(transaction, roundSql.arg(QStringLiteral("<")))};
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->Open();
  const int winners = info.Class ? info.Class->GetPersonalWinners() : 0;
  int n = 0;
  for (; !query->Eof(); query->Next())
  {
    ++n;
    TPersonalItem *row = list.Add();
    row->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
    row->Rank = QString::number(n);
    row->Prize = n <= winners;
    row->PricePreference = IntegerOrZero(*query, QStringLiteral("PersonalPricePreference"));
    row->RegisterCode = query->AsString(QStringLiteral("RegisterCode"));
    FillPersonalShooter(*row, *query);
    const char *mask = query->AsInteger(QStringLiteral("PersonalTenth")) != 0 ? "##0.0" : "##0";
    row->Total = ResultNumberText(mask, query->AsFloat(QStringLiteral("PeriodTotal")));
    row->PeriodAverage = ResultNumberText("##0.0", query->AsFloat(QStringLiteral("PeriodAverage")));
    for (const auto &round : rounds)
    {
      round->SetParamAsInteger(QStringLiteral("ParticipantID"), row->ParticipantID);
      round->SetParamAsInteger(QStringLiteral("CompetitionID"), FContext.CompetitionID());
      round->SetParamAsInteger(QStringLiteral("StartNumber"), FContext.LongSettings().GetStartRound());
      round->Open();
      for (; !round->Eof(); round->Next())
      {
        TRoundItem *item = row->Rounds.Add();
        item->Round = QString::number(round->AsInteger(QStringLiteral("TotalNumber")));
        if (!round->IsNull(QStringLiteral("Total")))
          item->Total = ResultNumberText(mask, round->AsFloat(QStringLiteral("Total")));
      }
      round->Close();
    }
  }
  query->Close();
}
