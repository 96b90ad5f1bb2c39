#include "scoring/final_list_builder.h"

#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/final_bo.h"
#include "model/final_total.h"
#include "scoring/result_list_context.h"
#include "scoring/result_list_rows.h"
#include "scoring/sortkey_manager.h"

#include <algorithm>

namespace
{

QString Decimal1(double value)
{
  return ResultNumberText("##0.0", value);
}

bool IsEliminationFinal(int finalType)
{
  return finalType == ftElimination || finalType == ftElimination3P || finalType == ftElimination2017;
}

QString Letter(int position)
{
  return QString(QChar(u'A' + position - 1));
}

const QString LicenseJoins =
    QStringLiteral(" LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1) "
                   " LEFT JOIN SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1)");

QString ShootOffJoins()
{
  QString sql;
  for (int i = 1; i <= 3; ++i)
    sql += QStringLiteral(
               " LEFT JOIN FinalShootOffShots fss%1 ON (fss%1.FinalID = ft.FinalID and fss%1.FinalNumber = "
               "ft.FinalNumber and "
               "   fss%1.ShotNumber = f.Shots and fss%1.ShootOffNumber = %1) ")
               .arg(i);
  return sql;
}

} // namespace

void TFinalListBuilder::FillFinalDetail(TFwCustomSQLTransaction &transaction, TFinalItem &item,
                                        TFwQuery &query, bool finalList)
{
  const int finalID = query.AsInteger(QStringLiteral("FinalID"));
  const int finalNumber = query.AsInteger(QStringLiteral("FinalNumber"));
  FContext.LoadFinal(transaction, finalID);
  const TFinalBO &final = FContext.Final();
  const int finalType = final.TFinalWrapper::GetFinalType();
  const int shots = final.GetShots();
  item.Present = true;
  item.Total = Decimal1(query.AsFloat(QStringLiteral("Total")));
  item.FinalTotal = Decimal1(query.AsFloat(QStringLiteral("FinalTotal")));
  if (finalList && IsEliminationFinal(finalType))
    item.FinalNumberText = finalNumber < 1 ? QString() : Letter(finalNumber);
  else
    item.FinalNumberText = QString::number(finalNumber);
  item.FinalNumber = finalNumber;
  item.FinalID = finalID;
  item.FinalType = finalType;

  TFinalTotal total;
  total.SetFinalID(finalID);
  total.SetFinalNumber(finalNumber);
  if (!transaction.Load(total))
    return;
  const int h = total.GetHighestShotNumber();
  if (finalList)
  {
    item.SetShot(1, total.GetShotText(1));
    for (int n = 2; n <= 45; ++n)
      if (shots >= n)
        item.SetShot(n, total.GetShotText(n));
  }
  else
  {
    for (int n = 1; n <= 20; ++n)
      item.SetShot(n, total.GetShotText(n));
    for (int n = 21; n <= 24; ++n)
      if (shots > n - 1)
        item.SetShot(n, total.GetShotText(n));
    for (int n = 41; n <= 45; ++n)
      if (shots > n - 1)
        item.SetShot(n, total.GetShotText(n));
  }
  QList<int> sumEnds = {3, 6, 8, 10, 12, 14, 16, 18, 20, 15, 30, 40, 41, 42, 43, 44, 45, 22, 24};
  if (finalList)
    sumEnds << 26 << 28 << 32 << 34 << 36 << 38;
  for (const int end : sumEnds)
    if (h > end)
      item.SetSum(1, end, total.GetShotSumText(1, end));
  if (h > 10)
    item.SecondSum1_10 = total.GetShotSumText(1, 10);
  if (finalList && h > 30)
    item.SecondSum1_30 = total.GetShotSumText(1, 30);
  for (int last = 5; last <= 40; last += 5)
    if (h >= last)
      item.SetSum(last - 4, last, total.GetShotSumText(last - 4, last));
  item.ShootOff = total.GetLastShootOffShotText(shots);
}

void TFinalListBuilder::BuildFinalistRows(TFwCustomSQLTransaction &transaction, TPersonalList &list,
                                          bool onlyWithShots, int &n, int winners, int classID)
{
  const TResultListClass info = FContext.FindClass(classID);
  const QString sql =
      QStringLiteral(
          "SELECT CASE WHEN f.FinalType IN (%1, %2) THEN COALESCE(pt.Total, 0) ELSE 0 END + "
          "   ft.Total AS Total,  fss1.Shot AS ShootOff1,  fss2.Shot AS ShootOff2,  fss3.Shot AS "
          "ShootOff3,  ft.Total AS FinalTotal,  ft.FinalID, ft.FinalNumber,  s.LastName, s.FirstName,  "
          "c.ClubID, c.ClubName, c.ClubCity,  csl.CompetitionLicense, ccl.CompetitionLicense AS "
          "ClubLicense, pt.SortKey, t.Remarks, p.RegisterCode, p.ParticipantID, CASE WHEN "
          "EXISTS(SELECT 1 FROM FinalShots fs WHERE fs.FinalID = ft.FinalID and fs.FinalNumber = "
          "ft.FinalNumber) THEN 1 ELSE 0 END AS HasFinalShots "
          "FROM Participants p JOIN PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID + 0)  JOIN "
          "Totals t ON (t.ParticipantID = pt.ParticipantID + 0 and t.TotalNumber = pt.TotalNumber)  JOIN "
          "FinalTotals ft ON (ft.ParticipantID = pt.ParticipantID + 0 and ft.TotalNumber = "
          "pt.TotalNumber + 0)  JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN Finals f ON "
          "(f.FinalID = ft.FinalID and f.FinalType IN (%3,%4,%5,%6)) ")
          .arg(ftNormal)
          .arg(ftShootOff)
          .arg(ftNormal)
          .arg(ftElimination)
          .arg(ftElimination2017)
          .arg(ftElimination3P) +
      ShootOffJoins() + QStringLiteral(" LEFT JOIN Clubs c ON (c.ClubID = p.ClubID) ") + LicenseJoins +
      QStringLiteral(" WHERE p.UsePersonal = :UsePersonal and  p.ClassID = :ClassID "
                     "ORDER BY 1 DESC, 2 DESC, 3 DESC, 4 DESC, 5 DESC, pt.SortKey DESC, ft.FinalNumber");
  const auto query = FContext.Query(transaction, sql);
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->SetParamAsInteger(QStringLiteral("UsePersonal"), 1);
  query->Open();
  const int multi = info.MultiDiscipline();
  const TSortkeyManager &key = FContext.Sortkey();
  for (; !query->Eof(); query->Next())
  {
    if (onlyWithShots && query->AsInteger(QStringLiteral("HasFinalShots")) != 1)
      continue;
    ++n;
    TPersonalItem *row = list.Add();
    row->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
    row->Rank = QString::number(n);
    row->Prize = n <= winners;
    FillPersonalShooter(*row, *query);
    row->RegisterCode = query->AsString(QStringLiteral("RegisterCode"));
    if (!list.RestartAfterFinal)
    {
      row->Remarks = query->AsString(QStringLiteral("Remarks"));
      FContext.LoadSortkey(query->AsString(QStringLiteral("SortKey")));
      row->InnerTens = QString::number(key.InnerTenCount);
      if (key.Disqualified)
        row->Prize = false;
      FContext.KeySeriesAndTotal(*row, multi, info.Category);
    }
    FillFinalDetail(transaction, row->Final, *query, false);
  }
  query->Close();
}

void TFinalListBuilder::BuildTeamFinalRows(TFwCustomSQLTransaction &transaction, TTeamList &list,
                                           bool onlyWithShots, int &n, int winners, int classID)
{
  const QString sql =
      QStringLiteral(
          "SELECT  dt.Total,  dt.ShootOff1,  dt.ShootOff2,  dt.ShootOff3,  dt.FinalNumber AS "
          "TeamFinalNumber,  "
          "dt.TeamID, dt.TeamName,  dt.FinalID,  ft.FinalNumber,  p.ParticipantID, p.RegisterCode,  "
          "s.LastName, "
          "s.FirstName,  csl.CompetitionLicense,  dt.HasFinalShots FROM   (   SELECT    SUM(ft.Total) AS "
          "Total,    "
          "SUM(fss1.Shot) AS ShootOff1,    SUM(fss2.Shot) AS ShootOff2,    SUM(fss3.Shot) AS ShootOff3,    "
          "MIN(ft.FinalNumber) AS FinalNumber,    ft.FinalID, t.TeamID, t.TeamName,    MAX(CASE WHEN "
          "EXISTS(SELECT 1 "
          "FROM FinalShots fs WHERE fs.FinalID = ft.FinalID and fs.FinalNumber = ft.FinalNumber) THEN 1 ELSE "
          "0 END) "
          "AS HasFinalShots   FROM    Teams t    JOIN Participants p ON (p.TeamID = t.TeamID)    JOIN "
          "PersonalTotals "
          "pt ON (pt.ParticipantID = p.ParticipantID + 0)     JOIN FinalTotals ft ON (ft.ParticipantID = "
          "pt.ParticipantID + 0 and ft.TotalNumber = pt.TotalNumber + 0)     JOIN Finals f ON (f.FinalID = "
          "ft.FinalID and f.FinalType IN (%1) and f.ClassID = t.ClassID)  "
          "   LEFT JOIN FinalShootOffShots fss1 ON (fss1.FinalID = ft.FinalID and fss1.FinalNumber = "
          "ft.FinalNumber "
          "and       fss1.ShotNumber = f.Shots and fss1.ShootOffNumber = 1) "
          "   LEFT JOIN FinalShootOffShots fss2 ON (fss2.FinalID = ft.FinalID and fss2.FinalNumber = "
          "ft.FinalNumber "
          "and      fss2.ShotNumber = f.Shots and fss2.ShootOffNumber = 2) "
          "   LEFT JOIN FinalShootOffShots fss3 ON (fss3.FinalID = ft.FinalID and fss3.FinalNumber = "
          "ft.FinalNumber "
          "and       fss3.ShotNumber = f.Shots and fss3.ShootOffNumber = 3)  "
          "  WHERE    t.ClassID = :ClassID   GROUP BY     ft.FinalID, t.TeamID, t.TeamName      ) dt    JOIN "
          "Finals "
          "f ON (f.FinalID = dt.FinalID)    JOIN Participants p ON (p.TeamID = dt.TeamID)   JOIN FinalTotals "
          "ft ON "
          "(ft.FinalID = f.FinalID and ft.ParticipantID = p.ParticipantID + 0)    JOIN Shooters s ON "
          "(s.ShooterID = "
          "p.ShooterID + 0)    LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON "
          "(1 = 1) "
          " ORDER BY  dt.Total DESC, dt.ShootOff1 DESC, dt.ShootOff2 DESC, dt.ShootOff3 DESC, dt.FinalNumber "
          "ASC, "
          "ft.FinalNumber ASC ")
          .arg(ftEliminationMixedTeam);
  const auto query = FContext.Query(transaction, sql);
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->Open();
  TTeamItem *row = nullptr;
  int currentTeam = -1;
  bool skipping = false;
  std::unique_ptr<TFinalTotal> first;
  std::unique_ptr<TFinalTotal> second;
  const auto teamSums = [&]
  {
    if (!row || !first || !second)
      return;
    const int m = std::min(first->GetHighestShotNumber(), second->GetHighestShotNumber());
    const auto sum = [&](int k)
    { return ResultNumberText("#0.0", first->GetShotSum(1, k) + second->GetShotSum(1, k)); };
    if (m >= 6)
      row->Final.SecondSum1_10 = sum(5);
    if (m >= 11)
      row->Final.TeamSum10 = sum(10);
    if (m >= 16)
      row->Final.SetSum(1, 30, sum(15));
    if (m >= 18)
      row->Final.TeamSum17 = sum(17);
    if (m >= 20)
      row->Final.TeamSum19 = sum(19);
    if (m >= 22)
      row->Final.SetSum(1, 42, sum(21));
  };
  for (; !query->Eof(); query->Next())
  {
    const int teamID = query->AsInteger(QStringLiteral("TeamID"));
    if (teamID != currentTeam)
    {
      teamSums();
      currentTeam = teamID;
      row = nullptr;
      first.reset();
      second.reset();
      skipping = onlyWithShots && query->AsInteger(QStringLiteral("HasFinalShots")) != 1;
      if (skipping)
        continue;
      ++n;
      row = list.Add();
      row->TeamID = teamID;
      row->TeamName = query->AsString(QStringLiteral("TeamName"));
      row->Rank = QString::number(n);
      row->Prize = n <= winners;
      FContext.LoadFinal(transaction, query->AsInteger(QStringLiteral("FinalID")));
      row->Final.Present = true;
      row->Final.Total = Decimal1(query->AsFloat(QStringLiteral("Total")));
      row->Final.FinalTotal = row->Final.Total;
      const int teamFinalNumber = query->AsInteger(QStringLiteral("TeamFinalNumber"));
      if (query->AsInteger(QStringLiteral("FinalNumber")) > 0)
        row->Final.FinalNumberText = Letter((teamFinalNumber - 1) / 2 + 1);
      row->Final.FinalNumber = teamFinalNumber;
      row->Final.FinalID = query->AsInteger(QStringLiteral("FinalID"));
      row->Final.FinalType = FContext.Final().TFinalWrapper::GetFinalType();
    }
    if (skipping || !row)
      continue;
    TTeamParticipantItem *member = row->Members.Add();
    member->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
    member->Name = ResultNameText(query->AsString(QStringLiteral("LastName")),
                                  query->AsString(QStringLiteral("FirstName")));
    member->RegisterCode = query->AsString(QStringLiteral("RegisterCode"));
    if (!first || !second)
    {
      auto total = std::make_unique<TFinalTotal>();
      total->SetFinalID(query->AsInteger(QStringLiteral("FinalID")));
      total->SetFinalNumber(query->AsInteger(QStringLiteral("FinalNumber")));
      if (transaction.Load(*total))
        (!first ? first : second) = std::move(total);
    }
  }
  teamSums();
  query->Close();
}

void TFinalListBuilder::BuildFinalResultList(TFwCustomSQLTransaction &transaction, TPersonalList &list,
                                             int finalID)
{
  if (!FContext.LoadFinal(transaction, finalID))
    return;
  list.Title = FContext.Final().GetDescription();
  const TResultListClass info = FContext.FindClass(FContext.Final().GetClassID());
  const QString sql =
      QStringLiteral(
          "SELECT CASE WHEN f.FinalType IN (%1, %2) THEN COALESCE(pt.Total, 0) ELSE 0 END +    "
          "ft.Total AS Total,  fss1.Shot AS ShootOff1,  fss2.Shot AS ShootOff2,  fss3.Shot AS "
          "ShootOff3,  ft.Total AS FinalTotal,  ft.FinalID, ft.FinalNumber,  s.LastName, "
          "s.FirstName,  c.ClubID, c.ClubName, c.ClubCity,  csl.CompetitionLicense, "
          "ccl.CompetitionLicense AS ClubLicense, COALESCE(pt.SortKey, '') AS SortKey, t.Remarks, "
          "p.RegisterCode, p.ParticipantID FROM Finals f  JOIN FinalTotals ft ON (ft.FinalID = "
          "f.FinalID)  JOIN Participants p ON (p.ParticipantID = ft.ParticipantID) JOIN Shooters s "
          "ON (s.ShooterID = p.ShooterID + 0)  LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = "
          "ft.ParticipantID and pt.TotalNumber = ft.TotalNumber)  LEFT JOIN Totals t ON "
          "(t.ParticipantID = ft.ParticipantID and t.TotalNumber = ft.TotalNumber) ")
          .arg(ftNormal)
          .arg(ftShootOff) +
      ShootOffJoins() + QStringLiteral(" LEFT JOIN Clubs c ON (c.ClubID = p.ClubID) ") + LicenseJoins +
      QStringLiteral(" WHERE f.FinalID = :FinalID ORDER BY 1 DESC, 2 DESC, 3 DESC, 4 DESC, 5 DESC,  "
                     "COALESCE(CASE WHEN f.FinalType = %1 THEN pt.SortKey ELSE NULL END, '') DESC, "
                     "ft.FinalNumber ")
          .arg(ftNormal);
  const auto query = FContext.Query(transaction, sql);
  query->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
  query->Open();
  const int winners = info.Class ? info.Class->GetPersonalWinners() : 0;
  const int multi = info.MultiDiscipline();
  int n = 0;
  for (; !query->Eof(); query->Next())
  {
    ++n;
    TPersonalItem *row = list.Add();
    row->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
    row->Rank = QString::number(n);
    row->Prize = n <= winners;
    FillPersonalShooter(*row, *query);
    row->RegisterCode = query->AsString(QStringLiteral("RegisterCode"));
    row->Remarks = query->AsString(QStringLiteral("Remarks"));
    const QString key = query->AsString(QStringLiteral("SortKey"));
    if (!key.isEmpty())
    {
      FContext.LoadSortkey(key);
      row->InnerTens = QString::number(FContext.Sortkey().InnerTenCount);
      FContext.KeySeriesAndTotal(*row, multi, info.Category);
    }
    FillFinalDetail(transaction, row->Final, *query, true);
  }
  query->Close();
}

void TFinalListBuilder::BuildTeamFinalList(TFwCustomSQLTransaction &transaction, TTeamList &list, int finalID)
{
  if (!FContext.LoadFinal(transaction, finalID))
    return;
  list.Title = FContext.Final().GetDescription();
  const int classID = FContext.Final().GetClassID();
  const TResultListClass info = FContext.FindClass(classID);
  int n = 0;
  BuildTeamFinalRows(transaction, list, false, n, info.Class ? info.Class->GetTeamWinners() : 0, classID);
}

void TFinalListBuilder::BuildDeviceFinalList(TFwCustomSQLTransaction &transaction, TMonitorFinalList &list,
                                             int finalID)
{
  list.Clear();
  list.FinalID = finalID;
  {
    const QString finalPart = QStringLiteral(
        "(SELECT SUM(fs.Shot) FROM FinalShots fs WHERE fs.FinalID = ft.FinalID and   fs.FinalNumber = "
        "ft.FinalNumber and fs.ShotNumber <= f.Shots)");
    const QString sql =
        QStringLiteral("SELECT ft.FinalID,  ft.FinalNumber,  CASE WHEN f.FinalType IN (%1, %2) THEN pt.Total "
                       "ELSE 0 END + ")
            .arg(ftNormal)
            .arg(ftShootOff) +
        finalPart +
        QStringLiteral(
            " AS Total, fss1.Shot AS ShootOff1,  fss2.Shot AS ShootOff2,  fss3.Shot AS ShootOff3,  ") +
        finalPart +
        // A participant has one personal total; a shoot-off final keeps
        // no TotalNumber with its finalists, so the personal total is
        // joined by the participant alone.
        QStringLiteral(
            " AS FinalTotal, ft.ParticipantID FROM Finals f  JOIN FinalTotals ft ON (ft.FinalID = "
            "f.FinalID + 0)  JOIN PersonalTotals pt ON (pt.ParticipantID = ft.ParticipantID + 0) ") +
        ShootOffJoins() +
        QStringLiteral("WHERE f.FinalID = :FinalID ORDER BY 3 DESC, 4 DESC, 5 DESC, 6 DESC, 7 DESC, "
                       "ft.FinalNumber");
    const auto query = FContext.Query(transaction, sql);
    query->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
    query->Open();
    int count = 0;
    int rank = 0;
    qint64 remembered = 0;
    for (; !query->Eof(); query->Next())
    {
      TMonitorFinalItem *item = list.Add();
      const double total =
          query->IsNull(QStringLiteral("Total")) ? 0.0 : query->AsFloat(QStringLiteral("Total"));
      item->Total = Decimal1(total);
      item->FinalNumber = QString::number(query->AsInteger(QStringLiteral("FinalNumber")));
      item->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
      ++count;
      const qint64 tenths = static_cast<qint64>(Trunc(total * 10 + 0.001));
      if (tenths != remembered)
      {
        rank = count;
        remembered = tenths;
      }
      item->Rank = QString::number(rank);
    }
    query->Close();
  }
}
