#include "scoring/championship_interval_list_builder.h"

#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_class.h"
#include "model/interval_settings.h"
#include "model/open_match_competition_settings.h"
#include "scoring/rank_order.h"
#include "scoring/result_list_context.h"
#include "scoring/result_list_rows.h"

void TChampionshipIntervalListBuilder::BuildChampionshipList(TFwCustomSQLTransaction &transaction,
                                                             TChampionshipList &list, int classID)
{
  const TResultListClass info = FContext.FindClass(classID);
  list.Title = FContext.GetListTitle(classID, grClass);
  const auto query = FContext.Query(
      transaction, ExtraListSelect() + QStringLiteral("ct.Total, ct.Sortkey") +
                       ExtraListFrom(QStringLiteral("ChampionshipTotals"), QStringLiteral("ct"), QString()) +
                       QStringLiteral("p.ClassID = :ClassID ORDER BY ") +
                       RankOrderBy(QStringLiteral("ct.SortKey"), QStringLiteral("p.ParticipantID")));
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->Open();
  const int winners = info.Class ? info.Class->GetChampionshipWinners() : 0;
  int n = 0;
  for (; !query->Eof(); query->Next())
  {
    TChampionshipItem *row = list.Add();
    FillExtraListRow(*row, *query, ++n);
    row->Prize = n <= winners;
    FContext.LoadSortkey(query->AsString(QStringLiteral("SortKey")));
    row->Serie1 = FContext.SerieText(0);
    row->Total = FContext.TotalText();
  }
  query->Close();
  if (n > 0)
    FContext.LoadFooterClasses(transaction, list, classID, lkChampionship);
}

bool TChampionshipIntervalListBuilder::BuildIntervalList(TFwCustomSQLTransaction &transaction,
                                                         TIntervalList &list, int classID)
{
  const TIntervalSettings &interval = FContext.Settings().GetIntervalSettings();
  const int grouping = interval.GetIntervalPriceType();
  QString condition;
  QString joins;
  if (!FContext.SelectGroup(classID, grouping, condition, joins))
    return false;
  {
    list.Title = FContext.GetListTitle(classID, grouping);
    const auto query = FContext.Query(
        transaction, ExtraListSelect() + QStringLiteral("pt.Total, pt.SortKey") +
                         ExtraListFrom(QStringLiteral("PersonalTotals"), QStringLiteral("pt"), joins) +
                         QStringLiteral("p.UseInterval = :UseInterval and  ") + condition +
                         QStringLiteral(" ORDER BY ") +
                         RankOrderBy(QStringLiteral("pt.SortKey"), QStringLiteral("p.ParticipantID")));
    FContext.SetGroupParams(*query, classID, grouping);
    query->SetParamAsInteger(QStringLiteral("UseInterval"), 1);
    query->Open();
    const bool markFirst = interval.GetMarkAlwaysFirst();
    const int start = interval.GetStartNumber();
    const int step = interval.GetIntervalNumber();
    int n = 0;
    for (; !query->Eof(); query->Next())
    {
      TIntervalItem *row = list.Add();
      FillExtraListRow(*row, *query, ++n);
      FContext.LoadSortkey(query->AsString(QStringLiteral("SortKey")));
      FContext.KeySeriesTexts(row->Series, 10);
      row->Total = FContext.TotalText();
      if (n == 1 && markFirst)
        row->IntervalPrize = true;
      else
        // A step below 1 has no interval: no row wins by it.
        row->IntervalPrize = step >= 1 && n - start >= 0 && (n - start) % step == 0;
    }
    query->Close();
    if (n > 0)
      FContext.LoadFooterClasses(transaction, list, classID, lkInterval);
  }
  return true;
}
