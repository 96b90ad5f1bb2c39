/*
 * Lists one participant's extra divisor series in a search grid, one row per series with its best
 * divisor score, total and ten shot columns. The base list drives the overrides here: GetSelectSQL
 * supplies the query whose ParticipantID and DerivedSerie parameters the base list fills,
 * SetObjectKey and LocateObject map between a grid row and a series object through DivisorSerieID,
 * and EditObject opens the divisor edit dialog. DeleteSerie marks the current row's series deleted
 * inside the transaction the base list opens for the delete and recalculation.
 */
#include "entry/ui/divisor_extra_series_form.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "entry/ui/divisor_serie_result_edit_form.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/extra_serie_result_edit_form.h"
#include "entry/ui/extra_series_form_parts.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/divisor_serie_bo.h"
#include "model/unlimited_serie_bo.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/unlimited_serie_result.h"

namespace
{
// Each GetText call on this lookup passes the Dutch text to use as the default for its key.
const TLanguageLazyValueLookup KDivisorTexts(QStringLiteral("forms.DivisorExtraSeries"));
} // namespace

TfrmDivisorExtraSeries::TfrmDivisorExtraSeries(int participantID)
    : TfrmExtraSeriesList(QStringLiteral("frmDivisorExtraSeries"), KDivisorTexts, participantID,
                          "Teiler serie", "Extra Teiler series afdrukken (schotbeeld)",
                          "Extra Teiler series afdrukken (tekst)",
                          &TExtraSeriesPrints::PrintExtraDivisorSeries)
{
  setProperty("HelpKeyword", QStringLiteral("divisorseries"));
  setWindowTitle(KDivisorTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Extra Teiler series")));
  grdData()->SetRegSection(QStringLiteral("DivisorExtraSeries"));
}

void TfrmDivisorExtraSeries::Execute(int participantID)
{
  TfrmDivisorExtraSeries form(participantID);
  // Browses without a preselected object; the browse result is not used.
  form.ExecuteBrowse(nullptr);
}

const TFwObjectClass *TfrmDivisorExtraSeries::GetObjectClass()
{
  return FwClassOf<TDivisorSerieResult>();
}

QString TfrmDivisorExtraSeries::GetSelectSQL()
{
  QString sql = QStringLiteral("SELECT ds.ParticipantID, ds.DivisorSerieID, ds.BestDivisorScore, ds.Total AS "
                               "SerieTotal") +
                ExtraSeriesFormParts::ShotColumns(10) + QStringLiteral(" FROM DivisorSeries ds");
  // One left join per shot number builds S1..S10, so a series with fewer than ten shots still
  // shows, with empty cells for the missing shots.
  for (int n = 1; n <= 10; ++n)
    sql += QStringLiteral(" LEFT JOIN DivisorSerieShots s%1 ON (s%1.DivisorSerieID = ds.DivisorSerieID AND "
                          "s%1.ShotNumber = %1)")
               .arg(n);
  // The base list sets DerivedSerie to 0, so only series entered as such are listed, ordered by
  // DivisorSerieID.
  sql += QStringLiteral(" WHERE ds.ParticipantID = :ParticipantID AND ds.DerivedSerie = :DerivedSerie "
                        "ORDER BY ds.DivisorSerieID");
  return sql;
}

void TfrmDivisorExtraSeries::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // The object is of the class GetObjectClass names, so the cast is unchecked; only the key is
  // taken from the row.
  static_cast<TDivisorSerieBO &>(object).SetDivisorSerieID(
      dataSet.FieldByName(QStringLiteral("DivisorSerieID")).AsInteger());
}

void TfrmDivisorExtraSeries::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  // The key fields stay in the dataset for SetObjectKey and LocateObject but are hidden; the shot
  // columns are not listed here and keep their field names as titles.
  SetupColumns(grid, KDivisorTexts,
               {{"ParticipantID", "", "", false, 0},
                {"DivisorSerieID", "", "", false, 0},
                {"BestDivisorScore", "BestDivisorScore", "Beste teiler", true, 80},
                {"SerieTotal", "Total", ">general.Total", true, 60}});
  ExtraSeriesFormParts::SizeShotColumns(grid, 10);
}

void TfrmDivisorExtraSeries::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TDivisorSerieBO &>(object).GetDivisorSerieID();
  // A new series has no ID yet (0), so the cursor stays where the base search left it.
  if (id > 0)
    dataSet.Locate(QStringLiteral("DivisorSerieID"), {id});
}

bool TfrmDivisorExtraSeries::EditObject(TFwCustomObject &object)
{
  return TfrmDivisorSerieResultEdit::Execute(static_cast<TDivisorSerieResult &>(object));
}

void TfrmDivisorExtraSeries::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // A new series gets only its participant, which the edit dialog needs to load that participant's
  // parameters.
  static_cast<TDivisorSerieBO &>(object).SetParticipantID(ParticipantID());
}

QString TfrmDivisorExtraSeries::DeleteQuestion()
{
  return KDivisorTexts.GetText(QStringLiteral("MessageSureToDeleteDivisorSerie"),
                               QStringLiteral("Weet u zeker dat deze Teiler serie verwijderd moet worden?"));
}

void TfrmDivisorExtraSeries::DeleteSerie(TFwCustomSQLTransaction &transaction)
{
  // The shots go with the series through the cascade.
  TDivisorSerieBO serie;
  // The series is never loaded: MarkExisting followed by MarkDeleted makes Store treat this bare
  // key as an existing row to delete.
  serie.SetDivisorSerieID(cdsData().FieldByName(QStringLiteral("DivisorSerieID")).AsInteger());
  serie.MarkExisting();
  serie.MarkDeleted();
  transaction.Store(serie);
}
