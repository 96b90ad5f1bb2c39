#include "scoring/extra_series_list_builder.h"

#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_class.h"
#include "model/divisor_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/unlimited_series_settings.h"
#include "scoring/rank_order.h"
#include "scoring/result_list_context.h"
#include "scoring/result_list_rows.h"

bool TExtraSeriesListBuilder::BuildUnlimitedSerieList(TFwCustomSQLTransaction &transaction,
                                                      TUnlimitedSerieList &list, int classID)
{
  const int grouping = FContext.Settings().GetUnlimitedSeriesSettings().GetCalculationType();
  QString condition;
  QString joins;
  if (!FContext.SelectGroup(classID, grouping, condition, joins))
    return false;
  {
    const TResultListClass info = FContext.FindClass(classID);
    list.Title = FContext.GetListTitle(classID, grouping);
    const auto query = FContext.Query(
        transaction, ExtraListSelect() + QStringLiteral("ust.Total, ust.SortKey") +
                         ExtraListFrom(QStringLiteral("UnlimitedSerieTotals"), QStringLiteral("ust"), joins) +
                         condition + QStringLiteral(" ORDER BY ") +
                         RankOrderBy(QStringLiteral("ust.SortKey"), QStringLiteral("p.ParticipantID")));
    FContext.SetGroupParams(*query, classID, grouping);
    query->Open();
    const int winners = info.Class ? info.Class->GetUnlimitedSerieWinners() : 0;
    int n = 0;
    for (; !query->Eof(); query->Next())
    {
      TUnlimitedSerieItem *row = list.Add();
      FillExtraListRow(*row, *query, ++n);
      row->Prize = n <= winners;
      FContext.LoadSortkey(query->AsString(QStringLiteral("SortKey")));
      for (int i = 0; i < 6; ++i)
        row->Series.at(static_cast<size_t>(i + 1)) = FContext.SerieText(i);
      row->Total = FContext.TotalText();
    }
    query->Close();
    if (n > 0)
      FContext.LoadFooterClasses(transaction, list, classID, lkUnlimitedSerie);
  }
  return true;
}

bool TExtraSeriesListBuilder::BuildDivisorList(TFwCustomSQLTransaction &transaction, TDivisorList &list,
                                               int classID)
{
  const int grouping = FContext.Settings().GetDivisorSettings().GetCalculationType();
  QString condition;
  QString joins;
  const bool build = FContext.SelectGroup(classID, grouping, condition, joins);
  if (build)
  {
    const TResultListClass info = FContext.FindClass(classID);
    list.Title = FContext.GetListTitle(classID, grouping);
    const auto query = FContext.Query(
        transaction,
        ExtraListSelect() +
            QStringLiteral("dt.DivisorScore, dt.DivisorScore2, dt.DivisorScore3, dt.DivisorScore4, "
                           "dt.DivisorScore5") +
            ExtraListFrom(QStringLiteral("DivisorTotals"), QStringLiteral("dt"), joins) + condition +
            QStringLiteral(" ORDER BY ") +
            RankOrderBy(QStringLiteral("dt.SortKey"), QStringLiteral("p.ParticipantID"), true));
    FContext.SetGroupParams(*query, classID, grouping);
    query->Open();
    const int winners = info.Class ? info.Class->GetDivisorWinners() : 0;
    const auto score = [&](const QString &column)
    { return query->IsNull(column) ? QString() : ResultNumberText("##0.0", query->AsFloat(column)); };
    int n = 0;
    for (; !query->Eof(); query->Next())
    {
      TDivisorItem *row = list.Add();
      FillExtraListRow(*row, *query, ++n);
      row->Prize = n <= winners;
      row->DivisorScore = ResultNumberText("##0.0", query->AsFloat(QStringLiteral("DivisorScore")));
      row->DivisorScore2 = score(QStringLiteral("DivisorScore2"));
      row->DivisorScore3 = score(QStringLiteral("DivisorScore3"));
      row->DivisorScore4 = score(QStringLiteral("DivisorScore4"));
      row->DivisorScore5 = score(QStringLiteral("DivisorScore5"));
    }
    query->Close();
    if (n > 0)
      FContext.LoadFooterClasses(transaction, list, classID, lkDivisor);
  }
  list.ClearNeedlessDivisorScores();
  return build;
}
