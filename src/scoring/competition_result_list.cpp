#include "scoring/competition_result_list.h"

#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_discipline_type_bo.h"
#include "model/competition_discipline_types.h"
#include "model/competition_disciplines_bo.h"
#include "model/divisor_settings.h"
#include "model/interval_settings.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/result_view.h"
#include "model/unlimited_series_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/championship_interval_list_builder.h"
#include "scoring/extra_series_list_builder.h"
#include "scoring/final_list_builder.h"
#include "scoring/match_result_builder.h"
#include "scoring/monitor_list_builder.h"
#include "scoring/personal_team_list_builder.h"
#include "scoring/result_list_context.h"
#include "scoring/result_texts.h"

#include <vector>

namespace
{

// What an entry point does for a competition kind.
enum TKindAction : int
{
  kaRaise,
  kaBuild,
  kaBuildPeriod, // the period variant of the entry
  kaLeaveEmpty,
};

} // namespace

// How one entry point serves the competition kinds, and the text it raises
// for a kind it does not serve.
struct TCompetitionKindRule
{
  TKindAction Period;       // kind 1
  TKindAction OpenMatch;    // kind 0
  TKindAction OtherMatch;   // kinds 2 and 4: international and simple matches
  TKindAction TwoTeamMatch; // kinds 3 and 5: league and team matches
  const char *Unknown;
};

namespace
{

constexpr TCompetitionKindRule ResultViewRule = {
    kaBuildPeriod, kaBuild, kaBuild, kaBuild, "Unknown competitiontype in calculate results for resultview"};
constexpr TCompetitionKindRule PersonalListRule = {kaBuildPeriod, kaBuild, kaBuild, kaBuild,
                                                   "Unknown competitiontype in calculate personal list"};
constexpr TCompetitionKindRule TeamListRule = {kaRaise, kaBuild, kaBuild, kaBuild,
                                               "Unknown competitiontype in calculate team list"};
constexpr TCompetitionKindRule UnlimitedSerieListRule = {
    kaRaise, kaBuild, kaLeaveEmpty, kaRaise, "Unknown competitiontype in calculate unlimited serie list"};
constexpr TCompetitionKindRule ChampionshipListRule = {kaRaise, kaBuild, kaLeaveEmpty, kaRaise,
                                                       "Unknown competitiontype in championship list"};
constexpr TCompetitionKindRule DivisorListRule = {kaRaise, kaBuild, kaLeaveEmpty, kaRaise,
                                                  "Unknown competitiontype in calculate divisor list"};
constexpr TCompetitionKindRule IntervalListRule = {kaRaise, kaBuild, kaLeaveEmpty, kaRaise,
                                                   "Unknown competitiontype in calculate interval list"};
constexpr TCompetitionKindRule FinalResultListRule = {kaRaise, kaBuild, kaBuild, kaRaise,
                                                      "Unknown competitiontype in calculate personal list"};
constexpr TCompetitionKindRule TeamFinalListRule = {kaRaise, kaBuild, kaBuild, kaRaise,
                                                    "Unknown competitiontype in calculate team list"};

// A list kind of a result view: how one class row of the view builds its
// list, whether the list's values carry tenths, and whether it is gathered
// per class, per category or per competition discipline.
struct TViewListKind
{
  int Kind;
  std::function<std::unique_ptr<TBaseDisciplineTypeList>(TFwCustomSQLTransaction &transaction, int classID)>
      Build;
  std::function<bool(const TCompetitionCategory &)> Decimal;
  std::function<int()> Grouping;
};

template <class TList, class TBuild> std::unique_ptr<TBaseDisciplineTypeList> NewList(TBuild &&build)
{
  auto list = std::make_unique<TList>();
  build(*list);
  return list;
}

// The discipline item of the class in the type's tree, found or added.
TDisciplineItem *DisciplineItem(TDisciplineTypeItem &type, const TResultListClass &info)
{
  TDisciplineItem *discipline = type.Disciplines.FindOrAdd(
      info.Discipline->GetDescription(), info.Discipline->GetDisciplineCode().trimmed(),
      info.Discipline->GetDisciplineID(), info.Discipline->GetCompetitionDisciplineID(),
      info.MultiDiscipline() > 0);
  discipline->SpecialTieBreak = info.SpecialTieBreak();
  return discipline;
}

// The category description, and the class description when there is one.
QString GroupTitle(const TResultListClass &info)
{
  QString title = info.Category->GetDescription();
  if (!info.Class->GetDescription().isEmpty())
    title += u' ' + info.Class->GetDescription();
  return title;
}

TCategoryClassItem *AddGroup(TDisciplineItem &discipline, const TResultListClass &info, const QString &title,
                             std::unique_ptr<TBaseDisciplineTypeList> list, bool decimal)
{
  TCategoryClassItem *group = discipline.CategoryClasses.Add();
  group->Title = title;
  group->List = std::move(list);
  group->CategoryCode = info.Category->GetCategoryCode().trimmed();
  group->ClassCode = info.Class->GetClassCode().trimmed();
  group->Decimal = decimal;
  return group;
}

} // namespace

TCompetitionResultList::TCompetitionResultList(TFwCustomSQLConnection &connection,
                                               const TCompetitionBO &competition)
    : TCompetitionResultList(std::make_unique<TResultListContext>(connection, competition))
{
}

TCompetitionResultList::TCompetitionResultList(TFwCustomSQLTransaction &transaction,
                                               const TCompetitionBO &competition)
    : TCompetitionResultList(std::make_unique<TResultListContext>(transaction, competition))
{
}

TCompetitionResultList::TCompetitionResultList(std::unique_ptr<TResultListContext> context)
    : FContext(std::move(context)), FFinals(std::make_unique<TFinalListBuilder>(*FContext)),
      FPersonalTeam(std::make_unique<TPersonalTeamListBuilder>(*FContext, *FFinals)),
      FExtraSeries(std::make_unique<TExtraSeriesListBuilder>(*FContext)),
      FChampionshipInterval(std::make_unique<TChampionshipIntervalListBuilder>(*FContext)),
      FMatches(std::make_unique<TMatchResultBuilder>(*FContext)),
      FMonitor(std::make_unique<TMonitorListBuilder>(*FContext))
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
  FContext->Disciplines().Assign(disciplines);
  FContext->Settings().Assign(settings);
  FContext->LongSettings().Assign(longSettings);
}

void TCompetitionResultList::ResetDoneLists()
{
  FContext->ResetDoneLists();
}

void TCompetitionResultList::SetSQLObserver(std::function<void(const QString &)> observer)
{
  FContext->SetSQLObserver(std::move(observer));
}

void TCompetitionResultList::SetQueryWrapper(
    std::function<std::unique_ptr<TFwQuery>(std::unique_ptr<TFwQuery>)> wrapper)
{
  FContext->SetQueryWrapper(std::move(wrapper));
}

TCompetitionDisciplinesBO &TCompetitionResultList::GetDisciplines() const
{
  return FContext->Disciplines();
}

TOpenMatchCompetitionSettings &TCompetitionResultList::GetSettings() const
{
  return FContext->Settings();
}

TLongCompetitionSettings &TCompetitionResultList::GetLongSettings() const
{
  return FContext->LongSettings();
}

// ---- entry points -------------------------------------------------------------

int TCompetitionResultList::Dispatch(const TCompetitionKindRule &rule) const
{
  TKindAction action = kaRaise;
  switch (FContext->CompetitionKind())
  {
  case ctPeriodCompetition:
    action = rule.Period;
    break;
  case ctOpenMatch:
    action = rule.OpenMatch;
    break;
  case ctInternationalMatch:
  case ctSimpleMatch:
    action = rule.OtherMatch;
    break;
  case ctLeagueMatch:
  case ctTeamMatch:
    action = rule.TwoTeamMatch;
    break;
  default:
    break;
  }
  if (action == kaRaise)
    throw Exception(QString::fromLatin1(rule.Unknown));
  return action;
}

void TCompetitionResultList::CalculateResultView(TDisciplineTypeList &tree, const TResultView &view)
{
  tree.Clear();
  if (Dispatch(ResultViewRule) == kaBuildPeriod)
    BuildPeriodResultView(tree, view);
  else
    BuildResultViewLists(tree, view);
}

void TCompetitionResultList::CalculatePersonalList(TPersonalList &list, int classID)
{
  list.Clear();
  const bool period = Dispatch(PersonalListRule) == kaBuildPeriod;
  FContext->InTransaction(
      [&](TFwCustomSQLTransaction &transaction)
      {
        if (period)
          FPersonalTeam->BuildPeriodList(transaction, list, classID);
        else
          FPersonalTeam->BuildPersonalList(transaction, list, classID);
      });
}

void TCompetitionResultList::CalculateTeamList(TTeamList &list, int classID)
{
  list.Clear();
  Dispatch(TeamListRule);
  FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                          { FPersonalTeam->BuildTeamList(transaction, list, classID); });
}

bool TCompetitionResultList::CalculateUnlimitedSerieList(TUnlimitedSerieList &list, int classID)
{
  list.Clear();
  bool built = false;
  if (Dispatch(UnlimitedSerieListRule) == kaBuild)
    FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                            { built = FExtraSeries->BuildUnlimitedSerieList(transaction, list, classID); });
  return built;
}

void TCompetitionResultList::CalculateChampionshipList(TChampionshipList &list, int classID)
{
  list.Clear();
  if (Dispatch(ChampionshipListRule) == kaBuild)
    FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                            { FChampionshipInterval->BuildChampionshipList(transaction, list, classID); });
}

bool TCompetitionResultList::CalculateDivisorList(TDivisorList &list, int classID)
{
  list.Clear();
  bool built = false;
  if (Dispatch(DivisorListRule) == kaBuild)
    FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                            { built = FExtraSeries->BuildDivisorList(transaction, list, classID); });
  return built;
}

bool TCompetitionResultList::CalculateIntervalList(TIntervalList &list, int classID)
{
  list.Clear();
  bool built = false;
  if (Dispatch(IntervalListRule) == kaBuild)
    FContext->InTransaction(
        [&](TFwCustomSQLTransaction &transaction)
        { built = FChampionshipInterval->BuildIntervalList(transaction, list, classID); });
  return built;
}

void TCompetitionResultList::CalculateFinalResultList(TPersonalList &list, int finalID)
{
  list.Clear();
  Dispatch(FinalResultListRule);
  FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                          { FFinals->BuildFinalResultList(transaction, list, finalID); });
}

void TCompetitionResultList::CalculateTeamFinalList(TTeamList &list, int finalID)
{
  list.Clear();
  Dispatch(TeamFinalListRule);
  FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                          { FFinals->BuildTeamFinalList(transaction, list, finalID); });
}

void TCompetitionResultList::BuildDeviceFinalList(TMonitorFinalList &list, int finalID)
{
  FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                          { FFinals->BuildDeviceFinalList(transaction, list, finalID); });
}

void TCompetitionResultList::CalculateLigaResults(TLigaResults &results)
{
  FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                          { FMatches->CalculateLigaResults(transaction, results); });
}

void TCompetitionResultList::CalculateTeamMatchResults(TTeamCompetitionResults &results)
{
  FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                          { FMatches->CalculateTeamMatchResults(transaction, results); });
}

void TCompetitionResultList::BestTeamTotal(TTeamCompetitionTeamResult &team, int count)
{
  TMatchResultBuilder::BestTeamTotal(team, count);
}

void TCompetitionResultList::BuildMonitorPersonalList(TMonitorResultList &list, int classID,
                                                      int programNumber)
{
  FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                          { FMonitor->BuildPersonalList(transaction, list, classID, programNumber); });
}

void TCompetitionResultList::BuildMonitorTeamList(TMonitorResultTeamList &list, int classID)
{
  FContext->InTransaction([&](TFwCustomSQLTransaction &transaction)
                          { FMonitor->BuildTeamList(transaction, list, classID); });
}

// ---- result views --------------------------------------------------------------

void TCompetitionResultList::BuildPeriodResultView(TDisciplineTypeList &tree, const TResultView &view)
{
  FContext->InTransaction(
      [&](TFwCustomSQLTransaction &transaction)
      {
        FContext->ResetDoneLists();
        TDisciplineTypeItem *type = tree.Add();
        type->Kind = lkPersonal;
        for (int i = 0; i < view.GetResultViewClassCount(); ++i)
        {
          const int classID = view.GetResultViewClass(i)->GetClassID();
          const TResultListClass info = FContext->FindClass(classID);
          if (!info.IsComplete())
            continue;
          TDisciplineItem *discipline = DisciplineItem(*type, info);
          auto list = std::make_unique<TPersonalList>();
          FPersonalTeam->BuildPeriodList(transaction, *list, classID);
          if (list->GetCount() == 0)
            continue;
          AddGroup(*discipline, info, GroupTitle(info), std::move(list), info.Category->GetPersonalTenth());
        }
        RemoveEmptyLists(tree);
      });
}

void TCompetitionResultList::BuildResultViewLists(TDisciplineTypeList &tree, const TResultView &view)
{
  const TOpenMatchCompetitionSettings &settings = FContext->Settings();
  const auto perClass = [] { return int(grClass); };
  const std::vector<TViewListKind> kinds = {
      {lkPersonal,
       [this](TFwCustomSQLTransaction &transaction, int classID)
       {
         return NewList<TPersonalList>([&](TPersonalList &l)
                                       { FPersonalTeam->BuildPersonalList(transaction, l, classID); });
       },
       [](const TCompetitionCategory &c) { return c.GetPersonalTenth(); }, perClass},
      {lkTeam,
       [this](TFwCustomSQLTransaction &transaction, int classID) {
         return NewList<TTeamList>([&](TTeamList &l)
                                   { FPersonalTeam->BuildTeamList(transaction, l, classID); });
       },
       [](const TCompetitionCategory &c) { return c.GetTeamTenth(); }, perClass},
      {lkUnlimitedSerie,
       [this](TFwCustomSQLTransaction &transaction, int classID)
       {
         return NewList<TUnlimitedSerieList>(
             [&](TUnlimitedSerieList &l) { FExtraSeries->BuildUnlimitedSerieList(transaction, l, classID); });
       },
       [](const TCompetitionCategory &c) { return c.GetUnlimitedSerieTenth(); },
       [&settings] { return settings.GetUnlimitedSeriesSettings().GetCalculationType(); }},
      {lkChampionship,
       [this](TFwCustomSQLTransaction &transaction, int classID)
       {
         return NewList<TChampionshipList>(
             [&](TChampionshipList &l)
             { FChampionshipInterval->BuildChampionshipList(transaction, l, classID); });
       },
       [](const TCompetitionCategory &c) { return c.GetChampionshipTenth(); }, perClass},
      {lkInterval,
       [this](TFwCustomSQLTransaction &transaction, int classID)
       {
         return NewList<TIntervalList>(
             [&](TIntervalList &l) { FChampionshipInterval->BuildIntervalList(transaction, l, classID); });
       },
       [](const TCompetitionCategory &c) { return c.GetPersonalTenth(); },
       [&settings] { return settings.GetIntervalSettings().GetIntervalPriceType(); }},
      {lkDivisor,
       [this](TFwCustomSQLTransaction &transaction, int classID)
       {
         return NewList<TDivisorList>([&](TDivisorList &l)
                                      { FExtraSeries->BuildDivisorList(transaction, l, classID); });
       },
       [](const TCompetitionCategory &) { return false; },
       [&settings] { return settings.GetDivisorSettings().GetCalculationType(); }},
  };

  FContext->InTransaction(
      [&](TFwCustomSQLTransaction &transaction)
      {
        for (int t = 0; t < view.GetResultViewTypeCount(); ++t)
        {
          const int kind = view.GetResultViewType(t)->GetDisciplineTypeID();
          const TCompetitionDisciplineTypeBO *competitionType =
              settings.GetCompetitionDisciplineTypes().FindByDisciplineTypeID(kind);
          if (!competitionType)
            continue;
          FContext->ResetDoneLists();
          TDisciplineTypeItem *type = tree.Add();
          type->Description = competitionType->GetDescription();
          type->Kind = kind;
          const TViewListKind *listKind = nullptr;
          for (const TViewListKind &candidate : kinds)
            if (candidate.Kind == kind)
              listKind = &candidate;
          for (int i = 0; i < view.GetResultViewClassCount(); ++i)
          {
            const int classID = view.GetResultViewClass(i)->GetClassID();
            const TResultListClass info = FContext->FindClass(classID);
            if (!info.IsComplete())
              continue;
            TDisciplineItem *discipline = DisciplineItem(*type, info);
            if (!listKind)
              continue;
            std::unique_ptr<TBaseDisciplineTypeList> list = listKind->Build(transaction, classID);
            if (list->GetCount() == 0)
              continue;
            const int grouping = listKind->Grouping();
            if (grouping == grDiscipline)
              discipline->SetOwnedDisciplineList(std::move(list));
            else
              AddGroup(*discipline, info,
                       grouping == grCategory ? info.Category->GetDescription() : GroupTitle(info),
                       std::move(list), listKind->Decimal(*info.Category));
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

// ---- club overview ------------------------------------------------------------

void TCompetitionResultList::BuildClubGroups(TClubGroupList &list)
{
  list.Clear();
  FContext->InTransaction(
      [&](TFwCustomSQLTransaction &transaction)
      {
        const auto query = FContext->Query(
            transaction,
            QStringLiteral(
                "SELECT c.ClubID, c.ClubName, c.ClubCity, ccl.CompetitionLicense AS ClubLicense, Count(*) AS "
                "ClubParticipantCount FROM Participants p JOIN PersonalTotals pt ON (pt.ParticipantID = "
                "p.ParticipantID + "
                "0)  JOIN Totals t ON (t.ParticipantID = pt.ParticipantID + 0 and t.TotalNumber = "
                "pt.TotalNumber)  JOIN "
                "Shooters s ON (s.ShooterID = p.ShooterID + 0)  LEFT JOIN Clubs c ON (c.ClubID = p.ClubID)  "
                "LEFT "
                "JOIN "
                "SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1) WHERE p.CompetitionID "
                "= "
                ":CompetitionID GROUP BY c.ClubID, c.ClubName, c.ClubCity, ccl.CompetitionLicense ORDER BY 5 "
                "DESC"));
        query->SetParamAsInteger(QStringLiteral("CompetitionID"), FContext->CompetitionID());
        query->Open();
        for (; !query->Eof(); query->Next())
        {
          TClubGroupItem *item = list.Add();
          item->ClubID =
              query->IsNull(QStringLiteral("ClubID")) ? 0 : query->AsInteger(QStringLiteral("ClubID"));
          item->ClubName = ResultClubText(query->AsString(QStringLiteral("ClubName")),
                                          query->AsString(QStringLiteral("ClubCity")));
          item->ClubLicense = query->AsString(QStringLiteral("ClubLicense"));
          item->ParticipantCount = query->AsInteger(QStringLiteral("ClubParticipantCount"));
        }
        query->Close();
      });
}
