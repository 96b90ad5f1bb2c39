/*
 * Lists a participant's extra unlimited series in a browse grid by filling in the hooks of the
 * shared extra-series list. The query gives one row per series with its total and up to fifteen
 * shots joined in as columns. The key and locate hooks map a grid row to a series object by
 * participant and serie number. Editing opens the unlimited series dialog, a new object gets the
 * list's participant, and deleting stores a series object marked deleted in the caller's
 * transaction.
 */
#include "entry/ui/unlimited_series_form.h"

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
#include "entry/ui/entry_lists.h"
#include "entry/ui/extra_serie_result_edit_form.h"
#include "entry/ui/extra_series_form_parts.h"
#include "entry/ui/unlimited_serie_result_edit_form.h"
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
const TLanguageLazyValueLookup KUnlimitedTexts(QStringLiteral("forms.UnlimitedSeries"));
} // namespace

TfrmUnlimitedSeries::TfrmUnlimitedSeries(int participantID)
    : TfrmExtraSeriesList(QStringLiteral("frmUnlimitedSeries"), KUnlimitedTexts, participantID, "vaste baan",
                          "Vaste baan afdrukken (schotbeeld)", "Vaste baan afdrukken (tekst)",
                          &TExtraSeriesPrints::PrintExtraUnlimitedSeries)
{
  setProperty("HelpKeyword", QStringLiteral("unlimitedseries"));
  setWindowTitle(KUnlimitedTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Extra vaste banen")));
  // The grid keeps its layout under this section, including the stored sort order that the query
  // leaves to it.
  grdData()->SetRegSection(QStringLiteral("UnlimitedSeries"));
}

void TfrmUnlimitedSeries::Execute(int participantID)
{
  // The form lives on the stack, so it ends when ExecuteBrowse returns.
  TfrmUnlimitedSeries form(participantID);
  form.ExecuteBrowse(nullptr);
}

const TFwObjectClass *TfrmUnlimitedSeries::GetObjectClass()
{
  return FwClassOf<TUnlimitedSerieResult>();
}

QString TfrmUnlimitedSeries::GetSelectSQL()
{
  // ShotColumns, the joins below and SizeShotColumns in the grid setup must all use the same
  // count, fifteen.
  QString sql = QStringLiteral("SELECT us.ParticipantID, us.SerieNumber, us.Serie") +
                ExtraSeriesFormParts::ShotColumns(15) + QStringLiteral(" FROM UnlimitedSeries us");
  // Each shot has its own LEFT JOIN alias, so a series with fewer shots still gives one row, with
  // nulls in the missing columns. For example, n = 3 joins s3 on ShotNumber = 3.
  for (int n = 1; n <= 15; ++n)
    sql += QStringLiteral(" LEFT JOIN UnlimitedSerieShots s%1 ON (s%1.ParticipantID = us.ParticipantID AND "
                          "s%1.SerieNumber = us.SerieNumber AND s%1.ShotNumber = %1)")
               .arg(n);
  // No ORDER BY: the grid's stored sort order applies.
  sql += QStringLiteral(" WHERE us.ParticipantID = :ParticipantID and us.DerivedSerie = :DerivedSerie");
  // ParticipantID and DerivedSerie stay named parameters for the caller to bind.
  return sql;
}

void TfrmUnlimitedSeries::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // The cast relies on the object being of the class that GetObjectClass gives. The key is the
  // participant plus the serie number, the two columns the grid hides.
  auto &serie = static_cast<TUnlimitedSerieBO &>(object);
  serie.SetParticipantID(dataSet.FieldByName(QStringLiteral("ParticipantID")).AsInteger());
  serie.SetSerieNumber(dataSet.FieldByName(QStringLiteral("SerieNumber")).AsInteger());
}

void TfrmUnlimitedSeries::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  // The two key columns are set up with false and width 0, and the total with true and width 60,
  // ahead of the shot columns.
  SetupColumns(grid, KUnlimitedTexts,
               {{"ParticipantID", "", "", false, 0},
                {"SerieNumber", "", "", false, 0},
                {"Serie", "Total", ">general.Total", true, 60}});
  ExtraSeriesFormParts::SizeShotColumns(grid, 15);
}

void TfrmUnlimitedSeries::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int number = static_cast<TUnlimitedSerieBO &>(object).GetSerieNumber();
  // With a number of 0 or less, the row stays where the base locate put it.
  if (number > 0)
    dataSet.Locate(QStringLiteral("SerieNumber"), {number});
}

bool TfrmUnlimitedSeries::EditObject(TFwCustomObject &object)
{
  // True only when the dialog was accepted.
  return TfrmUnlimitedSerieResultEdit::Execute(static_cast<TUnlimitedSerieResult &>(object));
}

void TfrmUnlimitedSeries::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // This runs after the base init, so the base cannot overwrite the participant set here.
  static_cast<TUnlimitedSerieBO &>(object).SetParticipantID(ParticipantID());
}

QString TfrmUnlimitedSeries::DeleteQuestion()
{
  return KUnlimitedTexts.GetText(
      QStringLiteral("MessageSureToDeleteUnlimitedSerie"),
      QStringLiteral("Weet u zeker dat dit vaste baan resultaat verwijderd moet worden?"));
}

void TfrmUnlimitedSeries::DeleteSerie(TFwCustomSQLTransaction &transaction)
{
  // Only the series row: its shots go with it through the cascade, so a
  // number given again never finds shots of the old series.
  TUnlimitedSerieBO serie;
  serie.SetParticipantID(ParticipantID());
  // The number comes from the grid's current row and the participant from the list, so the current
  // row must be the series to delete.
  serie.SetSerieNumber(cdsData().FieldByName(QStringLiteral("SerieNumber")).AsInteger());
  // The object is built from its key alone and marked as an existing record before being marked
  // deleted, without being loaded first.
  serie.MarkExisting();
  serie.MarkDeleted();
  transaction.Store(serie);
}
