/*
 * Browse windows for a participant's extra series: TfrmExtraSeriesList holds what both kinds
 * share, and TfrmDivisorExtraSeries and TfrmUnlimitedSeries add the query, grid columns, keys,
 * editor and delete for their series. The base search drives the overrides: GetSelectSQL with
 * SetQueryParams loads the rows, SetObjectKey and LocateObject move between a row and a series
 * object, and EditObject opens the matching edit dialog. A delete runs in one transaction with a
 * recalculation of the participant's totals. Printing goes through one process-wide
 * TExtraSeriesPrints whose callbacks may be empty, which hides the print actions.
 */
#include "entry/ui/extra_series_forms.h"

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
// Each GetText call on these lookups passes the Dutch text to use as the default for its key.
const TLanguageLazyValueLookup KDivisorTexts(QStringLiteral("forms.DivisorExtraSeries"));
const TLanguageLazyValueLookup KUnlimitedTexts(QStringLiteral("forms.UnlimitedSeries"));

// The shot columns S1..Sn: one left join of the shot table per shot number.
QString ShotColumns(int count)
{
  QString columns;
  for (int n = 1; n <= count; ++n)
    columns += QStringLiteral(", s%1.Shot AS S%1").arg(n);
  return columns;
}
// Narrow shot columns, titled by their field names.
void SizeShotColumns(TCvDBGrid &grid, int count)
{
  for (int n = 1; n <= count; ++n)
  {
    const int column = grid.FindColumn(QStringLiteral("S%1").arg(n));
    if (column >= 0)
      grid.SetColumnWidth(column, 40);
  }
}
} // namespace

TExtraSeriesPrints &ExtraSeriesPrints()
{
  // One instance, made on first use; a list reads the callback members when it is built and again
  // each time it prints.
  static TExtraSeriesPrints prints;
  return prints;
}

TfrmExtraSeriesList::TfrmExtraSeriesList(const QString &formName, const TLanguageLazyValueLookup &texts,
                                         int participantID, const char *serieHint, const char *graphicCaption,
                                         const char *textCaption,
                                         std::function<void(int, bool)> TExtraSeriesPrints::*print)
    : TfrmBaseSearch(formName), FTexts(texts), FPrint(print), FParticipantID(participantID)
{
  // Looks the key up in this list's texts, with the given Dutch text as default.
  const auto text = [this](const QString &key, const char *dutch)
  { return FTexts.GetText(key, QString::fromUtf8(dutch)); };
  const struct
  {
    QAction *Action;
    const char *Name;
    const char *Caption;
    const char *Hint;
  } actions[] = {{actNew(), "actNew", ">general.New", "Nieuwe "},
                 {actEdit(), "actEdit", ">general.Edit", "Bewerk "},
                 {actDelete(), "actDelete", ">general.Delete", "Verwijder "}};
  for (const auto &a : actions)
  {
    a.Action->setText(text(QLatin1String(a.Name) + QStringLiteral(".Caption"), a.Caption));
    // The joined bytes live until the end of this statement, long enough for text to copy them.
    a.Action->setToolTip(
        text(QLatin1String(a.Name) + QStringLiteral(".Hint"), (QByteArray(a.Hint) + serieHint).constData()));
  }
  actEdit()->setShortcut(QKeySequence(Qt::Key_F5));
  actDelete()->setShortcut(QKeySequence(Qt::Key_Delete));
  actRefresh()->setVisible(false);

  FActPrintGraphic =
      new QAction(text(QStringLiteral("actPrintParticipantResultGraphic.Caption"), graphicCaption), this);
  FActPrintGraphic->setObjectName(QStringLiteral("actPrintParticipantResultGraphic"));
  FActPrintText =
      new QAction(text(QStringLiteral("actPrintParticipantResultText.Caption"), textCaption), this);
  FActPrintText->setObjectName(QStringLiteral("actPrintParticipantResultText"));
  // The graphic action passes textOnly false, the text action true.
  connect(FActPrintGraphic, &QAction::triggered, this, [this] { PrintSeries(false); });
  connect(FActPrintText, &QAction::triggered, this, [this] { PrintSeries(true); });
  auto *printMenu = new QMenu(this);
  printMenu->setObjectName(QStringLiteral("pmPrint"));
  printMenu->addAction(FActPrintGraphic);
  printMenu->addAction(FActPrintText);
  // The graphic print is the default of the print button's menu.
  printMenu->setDefaultAction(FActPrintGraphic);
  actPrint()->setMenu(printMenu);
  QMenu *subMenu = pmData()->addMenu(text(QStringLiteral("miPrintSubMenu.Caption"), ">general.Print"));
  subMenu->setObjectName(QStringLiteral("miPrintSubMenu"));
  subMenu->addAction(FActPrintGraphic);
  subMenu->addAction(FActPrintText);
  // The cards show once they are there.
  const bool cards = static_cast<bool>(ExtraSeriesPrints().*FPrint);
  actPrint()->setVisible(cards);
  FActPrintGraphic->setVisible(cards);
  FActPrintText->setVisible(cards);
  subMenu->menuAction()->setVisible(cards);
}

void TfrmExtraSeriesList::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsInteger(query, QStringLiteral("ParticipantID"), FParticipantID);
  transaction.SetParamAsInteger(query, QStringLiteral("DerivedSerie"), 0);
}

void TfrmExtraSeriesList::DeleteCurrent()
{
  // Nothing to delete on a closed or empty dataset.
  if (!cdsData().Active() || cdsData().IsEmpty())
    return;
  if (AskQuestion(DeleteQuestion(), true) != mrYes)
    return;
  {
    // The delete and the recalculation of the participant's totals run in the same transaction and
    // are committed together.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    DeleteSerie(*scope);
    TParticipantCalculateTotals calculation;
    calculation.Execute(*scope, FParticipantID, -1);
    scope.Commit();
  }
  // The reload finds the row that followed, or the one before the last.
  cdsData().Next();
  if (cdsData().Eof())
    cdsData().Prior();
  RefreshList();
}

void TfrmExtraSeriesList::PrintList()
{
  // The list's print command prints graphic cards.
  PrintSeries(false);
}

void TfrmExtraSeriesList::PrintSeries(bool textOnly)
{
  // Read afresh each time, so a callback set after the window was built is used.
  const std::function<void(int, bool)> print = ExtraSeriesPrints().*FPrint;
  // Nothing is printed without a callback or without any series row; the callback gets the
  // participant, not the current row.
  if (!print || !cdsData().Active() || cdsData().IsEmpty())
    return;
  print(FParticipantID, textOnly);
}

// ---- divisor series -----------------------------------------------------------------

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
                ShotColumns(10) + QStringLiteral(" FROM DivisorSeries ds");
  // One left join per shot number builds S1..S10, so a series with fewer shots still shows, with
  // empty cells for the missing ones.
  for (int n = 1; n <= 10; ++n)
    sql += QStringLiteral(" LEFT JOIN DivisorSerieShots s%1 ON (s%1.DivisorSerieID = ds.DivisorSerieID AND "
                          "s%1.ShotNumber = %1)")
               .arg(n);
  // SetQueryParams sets DerivedSerie to 0, so only series entered as such are listed, ordered by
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
  // The key fields stay in the dataset for the key methods but are hidden; the shot columns keep
  // their field names as titles.
  SetupColumns(grid, KDivisorTexts,
               {{"ParticipantID", "", "", false, 0},
                {"DivisorSerieID", "", "", false, 0},
                {"BestDivisorScore", "BestDivisorScore", "Beste teiler", true, 80},
                {"SerieTotal", "Total", ">general.Total", true, 60}});
  SizeShotColumns(grid, 10);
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
  // The series is never loaded: MarkExisting then MarkDeleted make Store treat this bare key as an
  // existing row to delete.
  serie.SetDivisorSerieID(cdsData().FieldByName(QStringLiteral("DivisorSerieID")).AsInteger());
  serie.MarkExisting();
  serie.MarkDeleted();
  transaction.Store(serie);
}

// ---- unlimited series ---------------------------------------------------------------

TfrmUnlimitedSeries::TfrmUnlimitedSeries(int participantID)
    : TfrmExtraSeriesList(QStringLiteral("frmUnlimitedSeries"), KUnlimitedTexts, participantID, "vaste baan",
                          "Vaste baan afdrukken (schotbeeld)", "Vaste baan afdrukken (tekst)",
                          &TExtraSeriesPrints::PrintExtraUnlimitedSeries)
{
  setProperty("HelpKeyword", QStringLiteral("unlimitedseries"));
  setWindowTitle(KUnlimitedTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Extra vaste banen")));
  grdData()->SetRegSection(QStringLiteral("UnlimitedSeries"));
}

void TfrmUnlimitedSeries::Execute(int participantID)
{
  TfrmUnlimitedSeries form(participantID);
  // Browses without a preselected object; the browse result is not used.
  form.ExecuteBrowse(nullptr);
}

const TFwObjectClass *TfrmUnlimitedSeries::GetObjectClass()
{
  return FwClassOf<TUnlimitedSerieResult>();
}

QString TfrmUnlimitedSeries::GetSelectSQL()
{
  // Up to fifteen shots per series; the Serie field is shown under the Total title.
  QString sql = QStringLiteral("SELECT us.ParticipantID, us.SerieNumber, us.Serie") + ShotColumns(15) +
                QStringLiteral(" FROM UnlimitedSeries us");
  // The shots are keyed by participant, series number and shot number, so each join matches on all
  // three.
  for (int n = 1; n <= 15; ++n)
    sql += QStringLiteral(" LEFT JOIN UnlimitedSerieShots s%1 ON (s%1.ParticipantID = us.ParticipantID AND "
                          "s%1.SerieNumber = us.SerieNumber AND s%1.ShotNumber = %1)")
               .arg(n);
  // No ORDER BY: the grid's stored sort order applies.
  sql += QStringLiteral(" WHERE us.ParticipantID = :ParticipantID and us.DerivedSerie = :DerivedSerie");
  return sql;
}

void TfrmUnlimitedSeries::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // An unlimited series is keyed by participant and series number together.
  auto &serie = static_cast<TUnlimitedSerieBO &>(object);
  serie.SetParticipantID(dataSet.FieldByName(QStringLiteral("ParticipantID")).AsInteger());
  serie.SetSerieNumber(dataSet.FieldByName(QStringLiteral("SerieNumber")).AsInteger());
}

void TfrmUnlimitedSeries::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  // The key fields stay in the dataset for the key methods but are hidden.
  SetupColumns(grid, KUnlimitedTexts,
               {{"ParticipantID", "", "", false, 0},
                {"SerieNumber", "", "", false, 0},
                {"Serie", "Total", ">general.Total", true, 60}});
  SizeShotColumns(grid, 15);
}

void TfrmUnlimitedSeries::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int number = static_cast<TUnlimitedSerieBO &>(object).GetSerieNumber();
  // SerieNumber alone finds the row, because every row of this list has the same ParticipantID.
  if (number > 0)
    dataSet.Locate(QStringLiteral("SerieNumber"), {number});
}

bool TfrmUnlimitedSeries::EditObject(TFwCustomObject &object)
{
  return TfrmUnlimitedSerieResultEdit::Execute(static_cast<TUnlimitedSerieResult &>(object));
}

void TfrmUnlimitedSeries::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // A new series gets only its participant; its number is left to the edit dialog and store.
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
  // The list's participant equals the row's, since the query filters on it.
  serie.SetParticipantID(ParticipantID());
  serie.SetSerieNumber(cdsData().FieldByName(QStringLiteral("SerieNumber")).AsInteger());
  serie.MarkExisting();
  serie.MarkDeleted();
  transaction.Store(serie);
}
