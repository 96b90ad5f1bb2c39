#include "scoring/competition_result_list.h"

#include "app/database.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_discipline_type_bo.h"
#include "model/competition_discipline_types.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/divisor_settings.h"
#include "model/final_bo.h"
#include "model/final_total.h"
#include "model/interval_settings.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "model/result_view.h"
#include "model/unlimited_series_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/result_texts.h"
#include "scoring/sortkey_manager.h"

namespace
{

enum TListKind : int
{
  lkPersonal = 1,
  lkTeam = 2,
  lkUnlimitedSerie = 3,
  lkChampionship = 4,
  lkInterval = 5,
  lkDivisor = 6,
};

enum TGrouping : int
{
  grClass = 0,
  grCategory = 1,
  grDiscipline = 2,
};

QString Number(const char *mask, double value)
{
  return FormatFloat(QString::fromLatin1(mask), value, UserFormatSettings());
}

QString Decimal1(double value)
{
  return Number("##0.0", value);
}

QString NameText(const QString &lastName, const QString &firstName)
{
  return ResultNameText(lastName, firstName);
}

QString ClubText(const QString &clubName, const QString &city)
{
  return ResultClubText(clubName, city);
}

// A column that may hold anything; 0 when it is not an integer.
int IntegerOrZero(const TFwQuery &query, const QString &name)
{
  if (query.IsNull(name))
    return 0;
  bool ok = false;
  const int value = query.AsString(name).trimmed().toInt(&ok);
  return ok ? value : 0;
}

bool IsEliminationFinal(int finalType)
{
  return finalType == ftElimination || finalType == ftElimination3P || finalType == ftElimination2017;
}

QString Letter(int position)
{
  return QString(QChar(u'A' + position - 1));
}

bool SpecialTieBreak(const TCompetitionDiscipline &discipline)
{
  const int method = discipline.TCompetitionDisciplineWrapper::GetTieBreakingMethod();
  return method == 1 || method == 2 || method == 4;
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

TCompetitionResultList::TCompetitionResultList()
    : TCompetitionResultList(VnDatabase().GetConnection(), CompetitionManagement().GetCompetition())
{
}

TCompetitionResultList::TCompetitionResultList(TFwCustomSQLConnection &connection,
                                               const TCompetitionBO &competition)
    : FConnection(&connection), FCompetition(&competition),
      FSortkeyManager(std::make_unique<TSortkeyManager>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>()),
      FLongSettings(std::make_unique<TLongCompetitionSettings>()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()), FFinal(std::make_unique<TFinalBO>())
{
}

TCompetitionResultList::~TCompetitionResultList() = default;

void TCompetitionResultList::LoadCompetitionSettings()
{
  TVnCompetitionCache &cache = VnCompetitionCache();
  const TVnCacheLocker<TVnCompetitionCache> locker(cache);
  LoadCompetitionSettings(cache.GetCompetitionDisciplines(), cache.GetSettings(),
                          cache.GetLongCompetitionSettings());
}

void TCompetitionResultList::LoadCompetitionSettings(const TCompetitionDisciplinesBO &disciplines,
                                                     const TOpenMatchCompetitionSettings &settings,
                                                     const TLongCompetitionSettings &longSettings)
{
  FDisciplines->Assign(disciplines);
  FSettings->Assign(settings);
  FLongSettings->Assign(longSettings);
}

int TCompetitionResultList::CompetitionKind() const
{
  return FCompetition->GetCompetitionType();
}

int TCompetitionResultList::CompetitionID() const
{
  return FCompetition->GetCompetitionID();
}

TCompetitionResultList::TClassInfo TCompetitionResultList::FindClassInfo(int classID) const
{
  TClassInfo info;
  info.Discipline = FDisciplines->FindDisciplineByClassID(classID);
  info.Category = FDisciplines->FindCategoryByClassID(classID);
  info.Class = FDisciplines->FindClass(classID);
  return info;
}

QString TCompetitionResultList::GetListTitle(int classID, int grouping) const
{
  const TClassInfo info = FindClassInfo(classID);
  QString title = info.Discipline ? info.Discipline->GetDescription() : QString();
  if ((grouping == grClass || grouping == grCategory) && info.Category &&
      !info.Category->GetDescription().isEmpty())
    title += u' ' + info.Category->GetDescription();
  if (grouping == grClass && info.Class && !info.Class->GetDescription().isEmpty())
    title += u' ' + info.Class->GetDescription();
  return title;
}

std::unique_ptr<TFwQuery> TCompetitionResultList::Query(const QString &sql)
{
  if (FSQLObserver)
    FSQLObserver(sql);
  return FTransaction->CreateQuery(sql);
}

void TCompetitionResultList::InTransaction(const std::function<void()> &work)
{
  // A build inside a build (a result view filling its lists) shares the
  // outer transaction.
  if (FTransaction)
  {
    work();
    return;
  }
  const std::unique_ptr<TFwCustomSQLTransaction> transaction = FConnection->CreateTransaction();
  transaction->Start();
  FTransaction = transaction.get();
  // A final loaded by an earlier build may have been edited since; every
  // build reads its finals afresh.
  FFinal = std::make_unique<TFinalBO>();
  try
  {
    work();
    FTransaction = nullptr;
    transaction->Commit();
  }
  catch (...)
  {
    FTransaction = nullptr;
    transaction->Rollback();
    throw;
  }
}

void TCompetitionResultList::ResetDoneLists()
{
  FDoneCategories.clear();
  FDoneDisciplines.clear();
}

// ---- sort-key texts ---------------------------------------------------------

QString TCompetitionResultList::SerieText(int index) const
{
  if (index >= FSortkeyManager->GetSerieCount())
    return QString();
  const TSortkeySerie &serie = FSortkeyManager->GetSerieAt(index);
  if (serie.IsEmpty())
    return QString();
  return Number(FSortkeyManager->Decimal ? "##0.0" : "##0", serie.GetValue());
}

QString TCompetitionResultList::TotalText() const
{
  return Number(FSortkeyManager->Decimal ? "##0.0" : "##0", FSortkeyManager->Total);
}

void TCompetitionResultList::KeySeriesTexts(std::array<QString, 11> &series, int count) const
{
  for (int i = 0; i < count; ++i)
    series.at(static_cast<size_t>(i + 1)) = SerieText(i);
}

// ---- entry points -------------------------------------------------------------

void TCompetitionResultList::CalculateResultView(TDisciplineTypeList &tree, const TResultView &view)
{
  tree.Clear();
  switch (CompetitionKind())
  {
  case ctPeriodCompetition:
    BuildPeriodResultView(tree, view);
    break;
  case ctOpenMatch:
  case ctInternationalMatch:
  case ctLeagueMatch:
  case ctSimpleMatch:
  case ctTeamMatch:
    BuildResultViewLists(tree, view);
    break;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in calculate results for resultview"));
  }
}

void TCompetitionResultList::CalculatePersonalList(TPersonalList &list, int classID)
{
  list.Clear();
  switch (CompetitionKind())
  {
  case ctPeriodCompetition:
    BuildPeriodList(list, classID);
    break;
  case ctOpenMatch:
  case ctInternationalMatch:
  case ctLeagueMatch:
  case ctSimpleMatch:
  case ctTeamMatch:
    BuildPersonalList(list, classID);
    break;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in calculate personal list"));
  }
}

void TCompetitionResultList::CalculateTeamList(TTeamList &list, int classID)
{
  list.Clear();
  switch (CompetitionKind())
  {
  case ctOpenMatch:
  case ctInternationalMatch:
  case ctLeagueMatch:
  case ctSimpleMatch:
  case ctTeamMatch:
    BuildTeamList(list, classID);
    break;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in calculate team list"));
  }
}

bool TCompetitionResultList::CalculateUnlimitedSerieList(TUnlimitedSerieList &list, int classID)
{
  list.Clear();
  switch (CompetitionKind())
  {
  case ctOpenMatch:
    return BuildUnlimitedSerieList(list, classID);
  case ctInternationalMatch:
  case ctSimpleMatch:
    return false;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in calculate unlimited serie list"));
  }
}

void TCompetitionResultList::CalculateChampionshipList(TChampionshipList &list, int classID)
{
  list.Clear();
  switch (CompetitionKind())
  {
  case ctOpenMatch:
    BuildChampionshipList(list, classID);
    break;
  case ctInternationalMatch:
  case ctSimpleMatch:
    break;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in championship list"));
  }
}

bool TCompetitionResultList::CalculateDivisorList(TDivisorList &list, int classID)
{
  list.Clear();
  switch (CompetitionKind())
  {
  case ctOpenMatch:
    return BuildDivisorList(list, classID);
  case ctInternationalMatch:
  case ctSimpleMatch:
    return false;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in calculate divisor list"));
  }
}

bool TCompetitionResultList::CalculateIntervalList(TIntervalList &list, int classID)
{
  list.Clear();
  switch (CompetitionKind())
  {
  case ctOpenMatch:
    return BuildIntervalList(list, classID);
  case ctInternationalMatch:
  case ctSimpleMatch:
    return false;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in calculate interval list"));
  }
}

void TCompetitionResultList::CalculateFinalResultList(TPersonalList &list, int finalID)
{
  list.Clear();
  switch (CompetitionKind())
  {
  case ctOpenMatch:
  case ctInternationalMatch:
  case ctSimpleMatch:
    BuildFinalResultList(list, finalID);
    break;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in calculate personal list"));
  }
}

void TCompetitionResultList::CalculateTeamFinalList(TTeamList &list, int finalID)
{
  list.Clear();
  switch (CompetitionKind())
  {
  case ctOpenMatch:
  case ctInternationalMatch:
  case ctSimpleMatch:
    BuildTeamFinalList(list, finalID);
    break;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in calculate team list"));
  }
}

// ---- result views --------------------------------------------------------------

void TCompetitionResultList::BuildPeriodResultView(TDisciplineTypeList &tree, const TResultView &view)
{
  InTransaction(
      [&]
      {
        ResetDoneLists();
        TDisciplineTypeItem *type = tree.Add();
        type->Kind = lkPersonal;
        for (int i = 0; i < view.GetResultViewClassCount(); ++i)
        {
          const int classID = view.GetResultViewClass(i)->GetClassID();
          const TClassInfo info = FindClassInfo(classID);
          if (!info.Discipline || !info.Category || !info.Class)
            continue;
          TDisciplineItem *discipline = type->Disciplines.FindOrAdd(
              info.Discipline->GetDescription(), info.Discipline->GetDisciplineCode().trimmed(),
              info.Discipline->GetDisciplineID(), info.Discipline->GetCompetitionDisciplineID(),
              info.Discipline->GetMultiDiscipline() > 0);
          discipline->SpecialTieBreak = SpecialTieBreak(*info.Discipline);
          auto list = std::make_unique<TPersonalList>();
          BuildPeriodList(*list, classID);
          if (list->GetCount() == 0)
            continue;
          TCategoryClassItem *group = discipline->CategoryClasses.Add();
          group->Title = info.Category->GetDescription();
          if (!info.Class->GetDescription().isEmpty())
            group->Title += u' ' + info.Class->GetDescription();
          group->List = std::move(list);
          group->CategoryCode = info.Category->GetCategoryCode().trimmed();
          group->ClassCode = info.Class->GetClassCode().trimmed();
          group->Decimal = info.Category->GetPersonalTenth();
        }
        RemoveEmptyLists(tree);
      });
}

void TCompetitionResultList::BuildResultViewLists(TDisciplineTypeList &tree, const TResultView &view)
{
  InTransaction(
      [&]
      {
        for (int t = 0; t < view.GetResultViewTypeCount(); ++t)
        {
          const int kind = view.GetResultViewType(t)->GetDisciplineTypeID();
          const TCompetitionDisciplineTypeBO *competitionType =
              FSettings->GetCompetitionDisciplineTypes().FindByDisciplineTypeID(kind);
          if (!competitionType)
            continue;
          ResetDoneLists();
          TDisciplineTypeItem *type = tree.Add();
          type->Description = competitionType->GetDescription();
          type->Kind = kind;
          for (int i = 0; i < view.GetResultViewClassCount(); ++i)
          {
            const int classID = view.GetResultViewClass(i)->GetClassID();
            const TClassInfo info = FindClassInfo(classID);
            if (!info.Discipline || !info.Category || !info.Class)
              continue;
            TDisciplineItem *discipline = type->Disciplines.FindOrAdd(
                info.Discipline->GetDescription(), info.Discipline->GetDisciplineCode().trimmed(),
                info.Discipline->GetDisciplineID(), info.Discipline->GetCompetitionDisciplineID(),
                info.Discipline->GetMultiDiscipline() > 0);
            discipline->SpecialTieBreak = SpecialTieBreak(*info.Discipline);
            QString title = info.Category->GetDescription();
            if (!info.Class->GetDescription().isEmpty())
              title += u' ' + info.Class->GetDescription();

            std::unique_ptr<TBaseDisciplineTypeList> list;
            bool decimal = false;
            int grouping = grClass;
            switch (kind)
            {
            case lkPersonal:
            {
              auto personal = std::make_unique<TPersonalList>();
              BuildPersonalList(*personal, classID);
              list = std::move(personal);
              decimal = info.Category->GetPersonalTenth();
              break;
            }
            case lkTeam:
            {
              auto team = std::make_unique<TTeamList>();
              BuildTeamList(*team, classID);
              list = std::move(team);
              decimal = info.Category->GetTeamTenth();
              break;
            }
            case lkUnlimitedSerie:
            {
              auto unlimited = std::make_unique<TUnlimitedSerieList>();
              BuildUnlimitedSerieList(*unlimited, classID);
              list = std::move(unlimited);
              decimal = info.Category->GetUnlimitedSerieTenth();
              grouping = FSettings->GetUnlimitedSeriesSettings().GetCalculationType();
              break;
            }
            case lkChampionship:
            {
              auto championship = std::make_unique<TChampionshipList>();
              BuildChampionshipList(*championship, classID);
              list = std::move(championship);
              decimal = info.Category->GetChampionshipTenth();
              break;
            }
            case lkInterval:
            {
              auto interval = std::make_unique<TIntervalList>();
              BuildIntervalList(*interval, classID);
              list = std::move(interval);
              decimal = info.Category->GetPersonalTenth();
              grouping = FSettings->GetIntervalSettings().GetIntervalPriceType();
              break;
            }
            case lkDivisor:
            {
              auto divisor = std::make_unique<TDivisorList>();
              BuildDivisorList(*divisor, classID);
              list = std::move(divisor);
              grouping = FSettings->GetDivisorSettings().GetCalculationType();
              break;
            }
            default:
              break;
            }
            if (!list || list->GetCount() == 0)
              continue;
            if (grouping == grDiscipline)
            {
              discipline->SetOwnedDisciplineList(std::move(list));
              continue;
            }
            TCategoryClassItem *group = discipline->CategoryClasses.Add();
            group->Title = grouping == grCategory ? info.Category->GetDescription() : title;
            group->List = std::move(list);
            group->CategoryCode = info.Category->GetCategoryCode().trimmed();
            group->ClassCode = info.Class->GetClassCode().trimmed();
            group->Decimal = decimal;
          }
        }
        RemoveEmptyLists(tree);
      });
}

void TCompetitionResultList::RemoveEmptyLists(TDisciplineTypeList &tree)
{
  const auto filled = [](const TBaseDisciplineTypeList *list) { return list && list->GetCount() > 0; };
  for (int t = tree.GetCount() - 1; t >= 0; --t)
  {
    TDisciplineTypeItem *type = tree.GetItem(t);
    for (int d = type->Disciplines.GetCount() - 1; d >= 0; --d)
    {
      TDisciplineItem *discipline = type->Disciplines.GetItem(d);
      if (discipline->HasDisciplineList() && filled(discipline->DisciplineList.get()))
        continue;
      for (int c = discipline->CategoryClasses.GetCount() - 1; c >= 0; --c)
      {
        TCategoryClassItem *group = discipline->CategoryClasses.GetItem(c);
        if (!filled(group->List.get()))
          discipline->CategoryClasses.Remove(group);
      }
      if (discipline->CategoryClasses.GetCount() == 0)
        type->Disciplines.Remove(discipline);
    }
    if (type->Disciplines.GetCount() == 0)
      tree.Remove(type);
  }
}

// ---- shared parts ------------------------------------------------------------------

void TCompetitionResultList::LoadFooterClasses(TBaseDisciplineTypeList &list, int classID, int kind)
{
  const auto query = Query(QStringLiteral(
      "SELECT rfc.ReportFooterClassID,  rfc.Description,  rfc.SortKeyID FROM ReportFooterClasses rfc WHERE "
      "rfc.ClassID = :ClassID and rfc.DisciplineTypeID = :DisciplineTypeID ORDER BY rfc.SortKeyID, "
      "rfc.ReportFooterClassID "));
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->SetParamAsInteger(QStringLiteral("DisciplineTypeID"), kind);
  query->Open();
  for (; !query->Eof(); query->Next())
    list.Footer << query->AsString(QStringLiteral("Description"));
  query->Close();
}

void TCompetitionResultList::SplitStageSeries(TPersonalItem &row, int stageCount,
                                              const TCompetitionCategory &category)
{
  int index = 0;
  const int shots = category.GetPersonalShots();
  const int serieSize = category.GetSerieSize();
  for (int stage = 0; stage < stageCount; ++stage)
  {
    TStageItem *item = row.Stages.Add();
    double sum = 0.0;
    for (int k = 1; k <= 10 && shots >= serieSize * k; ++k)
    {
      item->Series.at(static_cast<size_t>(k)) = SerieText(index);
      if (index < FSortkeyManager->GetSerieCount() && !FSortkeyManager->GetSerieAt(index).IsEmpty())
        sum += FSortkeyManager->GetSerieAt(index).GetValue();
      ++index;
    }
    item->StageTotal = Number(FSortkeyManager->Decimal ? "##0.0" : "##0", sum);
  }
}

bool TCompetitionResultList::LoadFinal(int finalID)
{
  if (FFinal->GetFinalID() == finalID && finalID > 0)
    return true;
  FFinal = std::make_unique<TFinalBO>();
  FFinal->SetFinalID(finalID);
  return FTransaction->Load(*FFinal);
}

void TCompetitionResultList::FillFinalDetail(TFinalItem &item, TFwQuery &query, bool finalList)
{
  const int finalID = query.AsInteger(QStringLiteral("FinalID"));
  const int finalNumber = query.AsInteger(QStringLiteral("FinalNumber"));
  LoadFinal(finalID);
  const int finalType = FFinal->TFinalWrapper::GetFinalType();
  const int shots = FFinal->GetShots();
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
  if (!FTransaction->Load(total))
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

// ---- personal list ---------------------------------------------------------------------

void TCompetitionResultList::BuildPersonalList(TPersonalList &list, int classID)
{
  InTransaction(
      [&]
      {
        const TClassInfo info = FindClassInfo(classID);
        list.Title = GetListTitle(classID, grClass);
        list.RestartAfterFinal = false;
        const bool includingFinal = FSettings->GetOutputSettings().GetIncludingFinal();
        if (includingFinal)
        {
          const auto finals =
              Query(QStringLiteral("SELECT f.FinalType FROM Finals f WHERE f.ClassID = :ClassID "));
          finals->SetParamAsInteger(QStringLiteral("ClassID"), classID);
          finals->Open();
          if (!finals->Eof())
            list.RestartAfterFinal = IsEliminationFinal(finals->AsInteger(QStringLiteral("FinalType")));
          finals->Close();
        }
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
          sql +=
              QStringLiteral(" and NOT EXISTS(SELECT 1 FROM FinalShots fs WHERE fs.FinalID = f.FinalID and "
                             "fs.FinalNumber = ft.FinalNumber) ");
        sql += QStringLiteral("ORDER BY pt.SortKey DESC");

        const int winners = info.Class ? info.Class->GetPersonalWinners() : 0;
        int n = 0;
        if (includingFinal)
        {
          const int before = list.GetCount();
          BuildFinalistRows(list, true, n, winners, classID);
          if (list.RestartAfterFinal)
          {
            if (list.GetCount() > before)
            {
              list.Add();
              list.Add();
            }
            n = 0;
          }
        }

        const auto query = Query(sql);
        query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
        query->SetParamAsInteger(QStringLiteral("UsePersonal"), 1);
        query->Open();
        const int method =
            info.Discipline ? info.Discipline->TCompetitionDisciplineWrapper::GetTieBreakingMethod() : 0;
        const int multi = info.Discipline ? info.Discipline->GetMultiDiscipline() : 0;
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
          row->License = query->AsString(QStringLiteral("CompetitionLicense"));
          row->Name = NameText(query->AsString(QStringLiteral("LastName")),
                               query->AsString(QStringLiteral("FirstName")));
          row->ClubLicense = query->AsString(QStringLiteral("ClubLicense"));
          row->ClubName = ClubText(query->AsString(QStringLiteral("ClubName")),
                                   query->AsString(QStringLiteral("ClubCity")));
          row->ClubID =
              query->IsNull(QStringLiteral("ClubID")) ? 0 : query->AsInteger(QStringLiteral("ClubID"));
          const QString remarks = query->AsString(QStringLiteral("Remarks"));
          row->Remarks = row->InFinal ? QStringLiteral("QF ") + remarks : remarks;
          FSortkeyManager->LoadSortkey(query->AsString(QStringLiteral("SortKey")));
          if (FSortkeyManager->InnerTenCount > 0 || method == 2 || method == 4)
            row->InnerTens = QString::number(FSortkeyManager->InnerTenCount);
          if (FSortkeyManager->Disqualified)
            row->Prize = false;
          if (multi > 0 && info.Category)
            SplitStageSeries(*row, multi + 1, *info.Category);
          else
            KeySeriesTexts(row->Series, 10);
          row->Total = TotalText();
        }
        query->Close();
        if (n > 0)
          LoadFooterClasses(list, classID, lkPersonal);
      });
}

void TCompetitionResultList::BuildFinalistRows(TPersonalList &list, bool onlyWithShots, int &n, int winners,
                                               int classID)
{
  const TClassInfo info = FindClassInfo(classID);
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
  const auto query = Query(sql);
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->SetParamAsInteger(QStringLiteral("UsePersonal"), 1);
  query->Open();
  const int multi = info.Discipline ? info.Discipline->GetMultiDiscipline() : 0;
  for (; !query->Eof(); query->Next())
  {
    if (onlyWithShots && query->AsInteger(QStringLiteral("HasFinalShots")) != 1)
      continue;
    ++n;
    TPersonalItem *row = list.Add();
    row->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
    row->Rank = QString::number(n);
    row->Prize = n <= winners;
    row->License = query->AsString(QStringLiteral("CompetitionLicense"));
    row->Name =
        NameText(query->AsString(QStringLiteral("LastName")), query->AsString(QStringLiteral("FirstName")));
    row->ClubLicense = query->AsString(QStringLiteral("ClubLicense"));
    row->ClubName =
        ClubText(query->AsString(QStringLiteral("ClubName")), query->AsString(QStringLiteral("ClubCity")));
    row->ClubID = query->IsNull(QStringLiteral("ClubID")) ? 0 : query->AsInteger(QStringLiteral("ClubID"));
    row->RegisterCode = query->AsString(QStringLiteral("RegisterCode"));
    if (!list.RestartAfterFinal)
    {
      row->Remarks = query->AsString(QStringLiteral("Remarks"));
      FSortkeyManager->LoadSortkey(query->AsString(QStringLiteral("SortKey")));
      row->InnerTens = QString::number(FSortkeyManager->InnerTenCount);
      if (FSortkeyManager->Disqualified)
        row->Prize = false;
      if (multi > 0 && info.Category)
        SplitStageSeries(*row, multi + 1, *info.Category);
      else
        KeySeriesTexts(row->Series, 10);
      row->Total = TotalText();
    }
    FillFinalDetail(row->Final, *query, false);
  }
  query->Close();
}

// ---- team list ---------------------------------------------------------------------------

void TCompetitionResultList::BuildTeamList(TTeamList &list, int classID)
{
  InTransaction(
      [&]
      {
        const TClassInfo info = FindClassInfo(classID);
        list.Title = GetListTitle(classID, grClass);
        list.RestartAfterFinal = false;
        const bool includingFinal = FSettings->GetOutputSettings().GetIncludingFinal();
        if (includingFinal)
        {
          const auto finals =
              Query(QStringLiteral("SELECT f.FinalType FROM Finals f WHERE f.ClassID = :ClassID "));
          finals->SetParamAsInteger(QStringLiteral("ClassID"), classID);
          finals->Open();
          if (!finals->Eof())
            list.RestartAfterFinal = finals->AsInteger(QStringLiteral("FinalType")) == ftEliminationMixedTeam;
          finals->Close();
        }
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
          sql +=
              QStringLiteral(
                  " and NOT EXISTS(SELECT 1 FROM Participants p      JOIN PersonalTotals pt ON "
                  "(pt.ParticipantID "
                  "= p.ParticipantID + 0)      JOIN FinalTotals ft ON (ft.ParticipantID = pt.ParticipantID "
                  "and "
                  "ft.TotalNumber = pt.TotalNumber)      JOIN FinalShots fs ON (fs.FinalID = ft.FinalID and "
                  "fs.FinalNumber = ft.FinalNumber)      JOIN Finals f ON (f.FinalID = ft.FinalID and "
                  "f.FinalType "
                  "IN (%1) and f.ClassID = t.ClassID)    WHERE p.TeamID = t.TeamID) ")
                  .arg(ftEliminationMixedTeam);
        sql += QStringLiteral("ORDER BY tt.SortKey DESC");

        const int winners = info.Class ? info.Class->GetTeamWinners() : 0;
        int n = 0;
        if (includingFinal)
        {
          const int before = list.GetCount();
          BuildTeamFinalRows(list, true, n, winners, classID);
          if (list.RestartAfterFinal)
          {
            if (list.GetCount() > before)
            {
              list.Add();
              list.Add();
            }
            n = 0;
          }
        }
        const auto query = Query(sql);
        query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
        query->Open();
        const auto members = Query(QStringLiteral(
            "SELECT s.LastName, s.FirstName,  c.ClubName, c.ClubCity,  ttp.ParticipantID, tpt.Total, "
            "tpt.SortKey,  "
            "csl.CompetitionLicense FROM TeamTotalParticipants ttp JOIN TeamParticipantTotals tpt ON "
            "(tpt.TeamID = "
            "ttp.TeamID and tpt.ParticipantID = ttp.ParticipantID) JOIN Participants p ON (p.ParticipantID = "
            "tpt.ParticipantID)  JOIN Shooters s ON (s.ShooterID = p.ShooterID)  LEFT JOIN Clubs c ON "
            "(c.ClubID = "
            "p.ClubID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1) "
            "WHERE "
            "ttp.TeamID = :TeamID ORDER BY tpt.SortKey DESC"));
        for (; !query->Eof(); query->Next())
        {
          ++n;
          TTeamItem *row = list.Add();
          row->Rank = QString::number(n);
          row->InFinal = !query->IsNull(QStringLiteral("FinalNumber"));
          row->Prize = n <= winners && !row->InFinal;
          row->TeamName = query->AsString(QStringLiteral("TeamName"));
          row->ClubName = ClubText(query->AsString(QStringLiteral("ClubName")),
                                   query->AsString(QStringLiteral("ClubCity")));
          row->ClubLicense = query->AsString(QStringLiteral("CompetitionLicense"));
          const QString remarks = query->AsString(QStringLiteral("Remarks"));
          row->Remarks = row->InFinal ? QStringLiteral("QF ") + remarks : remarks;
          FSortkeyManager->LoadSortkey(query->AsString(QStringLiteral("SortKey")));
          row->InnerTens = QString::number(FSortkeyManager->InnerTenCount);
          if (FSortkeyManager->Disqualified)
            row->Prize = false;
          KeySeriesTexts(row->Series, 10);
          row->Total = TotalText();

          members->SetParamAsInteger(QStringLiteral("TeamID"), query->AsInteger(QStringLiteral("TeamID")));
          members->Open();
          for (; !members->Eof(); members->Next())
          {
            TTeamParticipantItem *member = row->Members.Add();
            member->Name = NameText(members->AsString(QStringLiteral("LastName")),
                                    members->AsString(QStringLiteral("FirstName")));
            member->License = members->AsString(QStringLiteral("CompetitionLicense"));
            FSortkeyManager->LoadSortkey(members->AsString(QStringLiteral("SortKey")));
            member->InnerTens = QString::number(FSortkeyManager->InnerTenCount);
            KeySeriesTexts(member->Series, 10);
            member->Total = TotalText();
          }
          members->Close();
        }
        query->Close();
        if (n > 0)
          LoadFooterClasses(list, classID, lkTeam);
      });
}

void TCompetitionResultList::BuildTeamFinalRows(TTeamList &list, bool onlyWithShots, int &n, int winners,
                                                int classID)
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
  const auto query = Query(sql);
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
    { return Number("#0.0", first->GetShotSum(1, k) + second->GetShotSum(1, k)); };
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
      LoadFinal(query->AsInteger(QStringLiteral("FinalID")));
      row->Final.Present = true;
      row->Final.Total = Decimal1(query->AsFloat(QStringLiteral("Total")));
      row->Final.FinalTotal = row->Final.Total;
      const int teamFinalNumber = query->AsInteger(QStringLiteral("TeamFinalNumber"));
      if (query->AsInteger(QStringLiteral("FinalNumber")) > 0)
        row->Final.FinalNumberText = Letter((teamFinalNumber - 1) / 2 + 1);
      row->Final.FinalNumber = teamFinalNumber;
      row->Final.FinalID = query->AsInteger(QStringLiteral("FinalID"));
      row->Final.FinalType = FFinal->TFinalWrapper::GetFinalType();
    }
    if (skipping || !row)
      continue;
    TTeamParticipantItem *member = row->Members.Add();
    member->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
    member->Name =
        NameText(query->AsString(QStringLiteral("LastName")), query->AsString(QStringLiteral("FirstName")));
    member->RegisterCode = query->AsString(QStringLiteral("RegisterCode"));
    if (!first || !second)
    {
      auto total = std::make_unique<TFinalTotal>();
      total->SetFinalID(query->AsInteger(QStringLiteral("FinalID")));
      total->SetFinalNumber(query->AsInteger(QStringLiteral("FinalNumber")));
      if (FTransaction->Load(*total))
        (!first ? first : second) = std::move(total);
    }
  }
  teamSums();
  query->Close();
}

// ---- unlimited-serie, championship, divisor and interval lists ----------------------------

bool TCompetitionResultList::SelectGroup(int classID, int grouping, QString &condition, QString &joins)
{
  switch (grouping)
  {
  case grClass:
    condition = QStringLiteral("p.ClassID = :ClassID");
    return true;
  case grCategory:
  {
    const int category = FDisciplines->GetCategoryIDByClassID(classID);
    if (FDoneCategories.contains(category))
      return false;
    FDoneCategories << category;
    joins = QStringLiteral(" JOIN Classes cl ON (cl.ClassID = p.ClassID) ");
    condition = QStringLiteral("p.CompetitionID = :CompetitionID and  cl.CategoryID = :CategoryID");
    return true;
  }
  case grDiscipline:
  {
    const int discipline = FDisciplines->GetCompetitionDisciplineIDByClassID(classID);
    if (FDoneDisciplines.contains(discipline))
      return false;
    FDoneDisciplines << discipline;
    joins =
        QStringLiteral(" JOIN Classes cl ON (cl.ClassID = p.ClassID)  JOIN Categories ca ON (ca.CategoryID = "
                       "cl.CategoryID) ");
    condition = QStringLiteral("p.CompetitionID = :CompetitionID and  ca.CompetitionDisciplineID = "
                               ":CompetitionDisciplineID");
    return true;
  }
  default:
    return false;
  }
}

void TCompetitionResultList::SetGroupParams(TFwQuery &query, int classID, int grouping)
{
  if (grouping == grClass)
  {
    query.SetParamAsInteger(QStringLiteral("ClassID"), classID);
    return;
  }
  query.SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionID());
  if (grouping == grCategory)
    query.SetParamAsInteger(QStringLiteral("CategoryID"), FDisciplines->GetCategoryIDByClassID(classID));
  else
    query.SetParamAsInteger(QStringLiteral("CompetitionDisciplineID"),
                            FDisciplines->GetCompetitionDisciplineIDByClassID(classID));
}

namespace
{

const QString ExtraSelect = QStringLiteral(
    "SELECT p.ParticipantID,  p.RegisterCode,  s.LastName, s.FirstName,  c.ClubName, c.ClubCity,  "
    "csl.CompetitionLicense, ccl.CompetitionLicense AS ClubLicense, ");

// FROM ... JOIN Shooters, the grouping joins, the rest of the joins.
QString ExtraFrom(const QString &table, const QString &alias, const QString &groupJoins)
{
  return QStringLiteral(
             " FROM %1 %2 JOIN Participants p ON (p.ParticipantID = %2.ParticipantID)  JOIN Shooters s "
             "ON (s.ShooterID = p.ShooterID) ")
             .arg(table, alias) +
         groupJoins +
         QStringLiteral(
             " LEFT JOIN Clubs c ON (c.ClubID = p.ClubID)  LEFT JOIN "
             "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN "
             "SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1) WHERE ");
}

template <class T> void FillCommon(T &row, const TFwQuery &query, int rank)
{
  row.ParticipantID = query.AsInteger(QStringLiteral("ParticipantID"));
  row.Rank = QString::number(rank);
  row.RegisterCode = query.AsString(QStringLiteral("RegisterCode"));
  row.License = query.AsString(QStringLiteral("CompetitionLicense"));
  row.Name =
      NameText(query.AsString(QStringLiteral("LastName")), query.AsString(QStringLiteral("FirstName")));
  row.ClubLicense = query.AsString(QStringLiteral("ClubLicense"));
  row.ClubName =
      ClubText(query.AsString(QStringLiteral("ClubName")), query.AsString(QStringLiteral("ClubCity")));
}

} // namespace

bool TCompetitionResultList::BuildUnlimitedSerieList(TUnlimitedSerieList &list, int classID)
{
  const int grouping = FSettings->GetUnlimitedSeriesSettings().GetCalculationType();
  QString condition;
  QString joins;
  if (!SelectGroup(classID, grouping, condition, joins))
    return false;
  InTransaction(
      [&]
      {
        const TClassInfo info = FindClassInfo(classID);
        list.Title = GetListTitle(classID, grouping);
        const auto query =
            Query(ExtraSelect + QStringLiteral("ust.Total, ust.SortKey") +
                  ExtraFrom(QStringLiteral("UnlimitedSerieTotals"), QStringLiteral("ust"), joins) +
                  condition + QStringLiteral(" ORDER BY ust.SortKey DESC"));
        SetGroupParams(*query, classID, grouping);
        query->Open();
        const int winners = info.Class ? info.Class->GetUnlimitedSerieWinners() : 0;
        int n = 0;
        for (; !query->Eof(); query->Next())
        {
          TUnlimitedSerieItem *row = list.Add();
          FillCommon(*row, *query, ++n);
          row->Prize = n <= winners;
          FSortkeyManager->LoadSortkey(query->AsString(QStringLiteral("SortKey")));
          for (int i = 0; i < 6; ++i)
            row->Series.at(static_cast<size_t>(i + 1)) = SerieText(i);
          row->Total = TotalText();
        }
        query->Close();
        if (n > 0)
          LoadFooterClasses(list, classID, lkUnlimitedSerie);
      });
  return true;
}

void TCompetitionResultList::BuildChampionshipList(TChampionshipList &list, int classID)
{
  InTransaction(
      [&]
      {
        const TClassInfo info = FindClassInfo(classID);
        list.Title = GetListTitle(classID, grClass);
        const auto query =
            Query(ExtraSelect + QStringLiteral("ct.Total, ct.Sortkey") +
                  ExtraFrom(QStringLiteral("ChampionshipTotals"), QStringLiteral("ct"), QString()) +
                  QStringLiteral("p.ClassID = :ClassID ORDER BY ct.SortKey DESC"));
        query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
        query->Open();
        const int winners = info.Class ? info.Class->GetChampionshipWinners() : 0;
        int n = 0;
        for (; !query->Eof(); query->Next())
        {
          TChampionshipItem *row = list.Add();
          FillCommon(*row, *query, ++n);
          row->Prize = n <= winners;
          FSortkeyManager->LoadSortkey(query->AsString(QStringLiteral("SortKey")));
          row->Serie1 = SerieText(0);
          row->Total = TotalText();
        }
        query->Close();
        if (n > 0)
          LoadFooterClasses(list, classID, lkChampionship);
      });
}

bool TCompetitionResultList::BuildDivisorList(TDivisorList &list, int classID)
{
  const int grouping = FSettings->GetDivisorSettings().GetCalculationType();
  QString condition;
  QString joins;
  const bool build = SelectGroup(classID, grouping, condition, joins);
  if (build)
    InTransaction(
        [&]
        {
          const TClassInfo info = FindClassInfo(classID);
          list.Title = GetListTitle(classID, grouping);
          const auto query =
              Query(ExtraSelect +
                    QStringLiteral("dt.DivisorScore, dt.DivisorScore2, dt.DivisorScore3, dt.DivisorScore4, "
                                   "dt.DivisorScore5") +
                    ExtraFrom(QStringLiteral("DivisorTotals"), QStringLiteral("dt"), joins) + condition +
                    QStringLiteral(" ORDER BY dt.SortKey "));
          SetGroupParams(*query, classID, grouping);
          query->Open();
          const int winners = info.Class ? info.Class->GetDivisorWinners() : 0;
          const auto score = [&](const QString &column)
          { return query->IsNull(column) ? QString() : Decimal1(query->AsFloat(column)); };
          int n = 0;
          for (; !query->Eof(); query->Next())
          {
            TDivisorItem *row = list.Add();
            FillCommon(*row, *query, ++n);
            row->Prize = n <= winners;
            row->DivisorScore = Decimal1(query->AsFloat(QStringLiteral("DivisorScore")));
            row->DivisorScore2 = score(QStringLiteral("DivisorScore2"));
            row->DivisorScore3 = score(QStringLiteral("DivisorScore3"));
            row->DivisorScore4 = score(QStringLiteral("DivisorScore4"));
            row->DivisorScore5 = score(QStringLiteral("DivisorScore5"));
          }
          query->Close();
          if (n > 0)
            LoadFooterClasses(list, classID, lkDivisor);
        });
  list.ClearNeedlessDivisorScores();
  return build;
}

bool TCompetitionResultList::BuildIntervalList(TIntervalList &list, int classID)
{
  const TIntervalSettings &interval = FSettings->GetIntervalSettings();
  const int grouping = interval.GetIntervalPriceType();
  QString condition;
  QString joins;
  if (!SelectGroup(classID, grouping, condition, joins))
    return false;
  InTransaction(
      [&]
      {
        list.Title = GetListTitle(classID, grouping);
        const auto query = Query(ExtraSelect + QStringLiteral("pt.Total, pt.SortKey") +
                                 ExtraFrom(QStringLiteral("PersonalTotals"), QStringLiteral("pt"), joins) +
                                 QStringLiteral("p.UseInterval = :UseInterval and  ") + condition +
                                 QStringLiteral(" ORDER BY pt.SortKey DESC"));
        SetGroupParams(*query, classID, grouping);
        query->SetParamAsInteger(QStringLiteral("UseInterval"), 1);
        query->Open();
        const bool markFirst = interval.GetMarkAlwaysFirst();
        const int start = interval.GetStartNumber();
        const int step = interval.GetIntervalNumber();
        int n = 0;
        for (; !query->Eof(); query->Next())
        {
          TIntervalItem *row = list.Add();
          FillCommon(*row, *query, ++n);
          FSortkeyManager->LoadSortkey(query->AsString(QStringLiteral("SortKey")));
          KeySeriesTexts(row->Series, 10);
          row->Total = TotalText();
          if (n == 1 && markFirst)
            row->IntervalPrize = true;
          else
            // A step below 1 has no interval: no row wins by it.
            row->IntervalPrize = step >= 1 && n - start >= 0 && (n - start) % step == 0;
        }
        query->Close();
        if (n > 0)
          LoadFooterClasses(list, classID, lkInterval);
      });
  return true;
}

// ---- period list --------------------------------------------------------------------------

void TCompetitionResultList::BuildPeriodList(TPersonalList &list, int classID)
{
  InTransaction(
      [&]
      {
        const TClassInfo info = FindClassInfo(classID);
        list.Title = GetListTitle(classID, grClass);
        const auto query =
            Query(QStringLiteral("SELECT p.RegisterCode,  p.ParticipantID,  s.LastName, s.FirstName,  "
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
                                 "1) WHERE p.ClassID = :ClassID ORDER BY pt.SortKey DESC"));
        const QString roundSql = QStringLiteral(
            "SELECT ct.TotalNumber,  rt.Total FROM CompetitionRounds ct LEFT JOIN RoundTotals rt ON "
            "(rt.ParticipantID = "
            ":ParticipantID and rt.TotalNumber = ct.TotalNumber) WHERE ct.CompetitionID = :CompetitionID and "
            "ct.TotalNumber %1 :StartNumber ORDER BY ct.TotalNumber ");
        const std::array<std::unique_ptr<TFwQuery>, 2> rounds = {Query(roundSql.arg(QStringLiteral(">="))),
                                                                 Query(roundSql.arg(QStringLiteral("<")))};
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
          row->License = query->AsString(QStringLiteral("CompetitionLicense"));
          row->Name = NameText(query->AsString(QStringLiteral("LastName")),
                               query->AsString(QStringLiteral("FirstName")));
          row->ClubLicense = query->AsString(QStringLiteral("ClubLicense"));
          row->ClubName = ClubText(query->AsString(QStringLiteral("ClubName")),
                                   query->AsString(QStringLiteral("ClubCity")));
          row->ClubID =
              query->IsNull(QStringLiteral("ClubID")) ? 0 : query->AsInteger(QStringLiteral("ClubID"));
          const char *mask = query->AsInteger(QStringLiteral("PersonalTenth")) != 0 ? "##0.0" : "##0";
          row->Total = Number(mask, query->AsFloat(QStringLiteral("PeriodTotal")));
          row->PeriodAverage = Decimal1(query->AsFloat(QStringLiteral("PeriodAverage")));
          for (const auto &round : rounds)
          {
            round->SetParamAsInteger(QStringLiteral("ParticipantID"), row->ParticipantID);
            round->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionID());
            round->SetParamAsInteger(QStringLiteral("StartNumber"), FLongSettings->GetStartRound());
            round->Open();
            for (; !round->Eof(); round->Next())
            {
              TRoundItem *item = row->Rounds.Add();
              item->Round = QString::number(round->AsInteger(QStringLiteral("TotalNumber")));
              if (!round->IsNull(QStringLiteral("Total")))
                item->Total = Number(mask, round->AsFloat(QStringLiteral("Total")));
            }
            round->Close();
          }
        }
        query->Close();
      });
}

// ---- final lists --------------------------------------------------------------------------

void TCompetitionResultList::BuildFinalResultList(TPersonalList &list, int finalID)
{
  InTransaction(
      [&]
      {
        if (!LoadFinal(finalID))
          return;
        list.Title = FFinal->GetDescription();
        const int classID = FFinal->GetClassID();
        const TClassInfo info = FindClassInfo(classID);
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
        const auto query = Query(sql);
        query->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
        query->Open();
        const int winners = info.Class ? info.Class->GetPersonalWinners() : 0;
        const int multi = info.Discipline ? info.Discipline->GetMultiDiscipline() : 0;
        int n = 0;
        for (; !query->Eof(); query->Next())
        {
          ++n;
          TPersonalItem *row = list.Add();
          row->ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
          row->Rank = QString::number(n);
          row->Prize = n <= winners;
          row->License = query->AsString(QStringLiteral("CompetitionLicense"));
          row->Name = NameText(query->AsString(QStringLiteral("LastName")),
                               query->AsString(QStringLiteral("FirstName")));
          row->ClubLicense = query->AsString(QStringLiteral("ClubLicense"));
          row->ClubName = ClubText(query->AsString(QStringLiteral("ClubName")),
                                   query->AsString(QStringLiteral("ClubCity")));
          row->ClubID =
              query->IsNull(QStringLiteral("ClubID")) ? 0 : query->AsInteger(QStringLiteral("ClubID"));
          row->RegisterCode = query->AsString(QStringLiteral("RegisterCode"));
          row->Remarks = query->AsString(QStringLiteral("Remarks"));
          const QString key = query->AsString(QStringLiteral("SortKey"));
          if (!key.isEmpty())
          {
            FSortkeyManager->LoadSortkey(key);
            row->InnerTens = QString::number(FSortkeyManager->InnerTenCount);
            if (multi > 0 && info.Category)
              SplitStageSeries(*row, multi + 1, *info.Category);
            else
              KeySeriesTexts(row->Series, 10);
            row->Total = TotalText();
          }
          FillFinalDetail(row->Final, *query, true);
        }
        query->Close();
      });
}

void TCompetitionResultList::BuildTeamFinalList(TTeamList &list, int finalID)
{
  InTransaction(
      [&]
      {
        if (!LoadFinal(finalID))
          return;
        list.Title = FFinal->GetDescription();
        const int classID = FFinal->GetClassID();
        const TClassInfo info = FindClassInfo(classID);
        int n = 0;
        BuildTeamFinalRows(list, false, n, info.Class ? info.Class->GetTeamWinners() : 0, classID);
      });
}

void TCompetitionResultList::BuildDeviceFinalList(TMonitorFinalList &list, int finalID)
{
  list.Clear();
  list.FinalID = finalID;
  InTransaction(
      [&]
      {
        const QString finalPart = QStringLiteral(
            "(SELECT SUM(fs.Shot) FROM FinalShots fs WHERE fs.FinalID = ft.FinalID and   fs.FinalNumber = "
            "ft.FinalNumber and fs.ShotNumber <= f.Shots)");
        const QString sql =
            QStringLiteral(
                "SELECT ft.FinalID,  ft.FinalNumber,  CASE WHEN f.FinalType IN (%1, %2) THEN pt.Total "
                "ELSE 0 END + ")
                .arg(ftNormal)
                .arg(ftShootOff) +
            finalPart +
            QStringLiteral(
                " AS Total, fss1.Shot AS ShootOff1,  fss2.Shot AS ShootOff2,  fss3.Shot AS ShootOff3,  ") +
            finalPart +
            QStringLiteral(
                " AS FinalTotal, ft.ParticipantID FROM Finals f  JOIN FinalTotals ft ON (ft.FinalID = "
                "f.FinalID + 0)  JOIN PersonalTotals pt ON (pt.ParticipantID = ft.ParticipantID + 0) ") +
            ShootOffJoins() +
            QStringLiteral("WHERE f.FinalID = :FinalID ORDER BY 3 DESC, 4 DESC, 5 DESC, 6 DESC, 7 DESC, "
                           "ft.FinalNumber");
        const auto query = Query(sql);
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
      });
}

void TCompetitionResultList::BuildClubGroups(TClubGroupList &list)
{
  list.Clear();
  InTransaction(
      [&]
      {
        const auto query = Query(QStringLiteral(
            "SELECT c.ClubID, c.ClubName, c.ClubCity, ccl.CompetitionLicense AS ClubLicense, Count(*) AS "
            "ClubParticipantCount FROM Participants p JOIN PersonalTotals pt ON (pt.ParticipantID = "
            "p.ParticipantID + "
            "0)  JOIN Totals t ON (t.ParticipantID = pt.ParticipantID + 0 and t.TotalNumber = "
            "pt.TotalNumber)  JOIN "
            "Shooters s ON (s.ShooterID = p.ShooterID + 0)  LEFT JOIN Clubs c ON (c.ClubID = p.ClubID)  LEFT "
            "JOIN "
            "SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1) WHERE p.CompetitionID = "
            ":CompetitionID GROUP BY c.ClubID, c.ClubName, c.ClubCity, ccl.CompetitionLicense ORDER BY 5 "
            "DESC"));
        query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionID());
        query->Open();
        for (; !query->Eof(); query->Next())
        {
          TClubGroupItem *item = list.Add();
          item->ClubID =
              query->IsNull(QStringLiteral("ClubID")) ? 0 : query->AsInteger(QStringLiteral("ClubID"));
          item->ClubName = ClubText(query->AsString(QStringLiteral("ClubName")),
                                    query->AsString(QStringLiteral("ClubCity")));
          item->ClubLicense = query->AsString(QStringLiteral("ClubLicense"));
          item->ParticipantCount = query->AsInteger(QStringLiteral("ClubParticipantCount"));
        }
        query->Close();
      });
}
