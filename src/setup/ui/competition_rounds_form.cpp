/*
 * Lists the rounds of the competition open in CompetitionManagement through TfrmBaseSearch
 * overrides. The select query is filtered by that competition's ID, and each row maps back to a
 * round by competition ID and total number. Editing a row opens the single-round dialog, while New
 * runs a generation over a range instead of creating one round, then refreshes the list so the new
 * rounds show.
 */
#include "setup/ui/competition_rounds_form.h"

#include <QApplication>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"
#include "model/competition_rounds.h"
#include "setup/prepare_competition_rounds.h"
#include "setup/ui/competition_round_form.h"
#include "setup/ui/prepare_competition_rounds_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.CompetitionRounds"));
const QString KCompetitionID = QStringLiteral("CompetitionID");
const QString KTotalNumber = QStringLiteral("TotalNumber");
const QString KMandatory = QStringLiteral("Mandatory");
} // namespace

void ShowCompetitionRounds()
{
  TfrmCompetitionRounds form(QApplication::activeWindow());
  // nullptr: there is no object to locate when browsing opens.
  form.ExecuteBrowse(nullptr);
}

TfrmCompetitionRounds::TfrmCompetitionRounds(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmCompetitionRounds"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("competitionrounds"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Competitie ronden")));
  resize(360, 420);
  grdData()->SetRegSection(QStringLiteral("Data"));
}

const TFwObjectClass *TfrmCompetitionRounds::GetObjectClass()
{
  return FwClassOf<TCompetitionRoundBO>();
}

QString TfrmCompetitionRounds::GetSelectSQL()
{
  return QStringLiteral("SELECT cr.CompetitionID,  cr.TotalNumber,  cr.Mandatory FROM CompetitionRounds cr "
                        "WHERE cr.CompetitionID = :CompetitionID");
}

void TfrmCompetitionRounds::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  // Bound to whichever competition is open when the query runs; the same value feeds InitNewObject
  // and NewObject.
  transaction.SetParamAsInteger(query, KCompetitionID, CompetitionManagement().GetCompetitionID());
}

// Competition ID and total number together identify the round; only these two key fields are
// copied from the row.
void TfrmCompetitionRounds::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  auto &round = static_cast<TCompetitionRoundBO &>(object);
  round.SetCompetitionID(dataSet.FieldByName(KCompetitionID).AsInteger());
  round.SetTotalNumber(dataSet.FieldByName(KTotalNumber).AsInteger());
}

void TfrmCompetitionRounds::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.CompetitionRounds.grdData.Columns"));
  grid.SetupColumn(KCompetitionID, columns.GetText(KCompetitionID, QStringLiteral("ID")), false, -1);
  grid.SetupColumn(KTotalNumber, columns.GetText(KTotalNumber, QStringLiteral(">general.Round")), true, 80);
  grid.SetupColumn(KMandatory, columns.GetText(KMandatory, QStringLiteral(">general.Mandatory")), true, 90);
  // The Mandatory field gets BooleanTextRoutine only when the grid already has a dataset holding
  // that field; otherwise it keeps its raw text.
  if (TCvClientDataset *dataSet = grid.DataSet())
    if (TCvField *field = dataSet->FindField(KMandatory))
      field->SetOnGetText(BooleanTextRoutine());
}

void TfrmCompetitionRounds::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int number = static_cast<TCompetitionRoundBO &>(object).GetTotalNumber();
  // A round without a positive number keeps the position the base class chose.
  if (number > 0)
    dataSet.Locate(KTotalNumber, {number});
}

bool TfrmCompetitionRounds::EditObject(TFwCustomObject &object)
{
  return TfrmCompetitionRound::Execute(static_cast<TCompetitionRoundBO &>(object));
}

QString TfrmCompetitionRounds::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze ronde verwijderd mag worden?"));
}

void TfrmCompetitionRounds::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // Set after the base initialisation, so the new round carries the open competition's ID.
  static_cast<TCompetitionRoundBO &>(object).SetCompetitionID(CompetitionManagement().GetCompetitionID());
}

void TfrmCompetitionRounds::NewObject()
{
  const int competition = CompetitionManagement().GetCompetitionID();
  TCompetitionRounds rounds;
  // The same rounds object goes to the proposal and to the generation. The proposal's transaction
  // commits before the range dialog opens, so no transaction is held while the user chooses.
  TPrepareCompetitionRounds values;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    values = ProposeCompetitionRounds(*scope, competition, rounds);
    scope.Commit();
  }
  // Cancelling the range dialog ends the run with nothing generated and the list not refreshed.
  if (!TfrmPrepareCompetitionRounds::Execute(values))
    return;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    PrepareCompetitionRounds(*scope, rounds, values);
    scope.Commit();
  }
  RefreshList();
}
