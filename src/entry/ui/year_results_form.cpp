/*
 * Browse list of one participant's year-result rows from HistoryTotals. The participant ID given
 * at construction drives every step: it is bound to the :ParticipantID parameter of the select,
 * stamped onto each new row, and so limits both the list and new rows to that participant. Editing
 * a row goes to the single-row dialog through EditYearResult, and LocateObject moves the grid onto
 * a row by its HistoryTotalID.
 */
#include "entry/ui/year_results_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/year_result_form.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/history_total_bo.h"

namespace
{
const TLanguageLazyValueLookup KListTexts(QStringLiteral("forms.YearResults"));
} // namespace

TfrmYearResults::TfrmYearResults(int participantID, QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmYearResults"), parent), FParticipantID(participantID)
{
  setProperty("HelpKeyword", QStringLiteral("yearresults"));
  setWindowTitle(KListTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Jaar resultaten")));
}

void TfrmYearResults::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // The base call runs first and the locate then moves the grid to the row; a row whose ID is
  // still 0 or negative is not looked up.
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<THistoryTotalBO &>(object).GetHistoryTotalID();
  if (id > 0)
    dataSet.Locate(QStringLiteral("HistoryTotalID"), {id});
}

bool TfrmYearResults::EditObject(TFwCustomObject &object)
{
  // The base search form gets true only when the dialog was confirmed and the row was stored.
  return EditYearResult(static_cast<THistoryTotalBO &>(object));
}

QString TfrmYearResults::GetDeleteText()
{
  return KListTexts.GetText(QStringLiteral("DeleteText"),
                            QStringLiteral("Weet u zeker dat dit jaar resultaat verwijderd mag worden?"));
}

const TFwObjectClass *TfrmYearResults::GetObjectClass()
{
  return FwClassOf<THistoryTotalBO>();
}

QString TfrmYearResults::GetSelectSQL()
{
  return QStringLiteral("SELECT ht.HistoryTotalID, ht.ParticipantID, ht.HistoryYear, ht.Total, ht.Shots FROM "
                        "HistoryTotals ht WHERE ht.ParticipantID = :ParticipantID ");
}

void TfrmYearResults::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // Set after the base initialisation so that the new row belongs to the participant whose list is
  // shown.
  static_cast<THistoryTotalBO &>(object).SetParticipantID(FParticipantID);
}

void TfrmYearResults::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsInteger(query, QStringLiteral("ParticipantID"), FParticipantID);
}

void TfrmYearResults::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<THistoryTotalBO &>(object).SetHistoryTotalID(
      dataSet.FieldByName(QStringLiteral("HistoryTotalID")).AsInteger());
}

void TfrmYearResults::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  // The two ID columns are listed with no caption and width 0, so that HistoryTotalID stays in the
  // dataset for SetObjectKey and LocateObject.
  SetupColumns(grid, KListTexts,
               {{"HistoryTotalID", "", "", false, 0},
                {"ParticipantID", "", "", false, 0},
                {"HistoryYear", "HistoryYear", "Jaar", true, 60},
                {"Total", "Total", ">general.Total", true, 80},
                {"Shots", "Shots", ">general.Shots", true, 60}});
}

void ShowYearResults(int participantID)
{
  TfrmYearResults form(participantID);
  form.ExecuteBrowse(nullptr);
}
