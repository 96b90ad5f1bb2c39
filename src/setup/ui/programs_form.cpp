/*
 * A search form that lists the programs of the current competition. It plugs into TfrmBaseSearch
 * through hooks for the query and its parameter, the object key, the grid columns, locating,
 * editing, the delete prompt and new-object defaults. ShowPrograms opens it for browsing and
 * ChooseProgram for picking a program. It also adds three toolbar actions. Prepare programs
 * proposes settings, lets the user adjust them, runs the preparation in one transaction with
 * progress in the status bar, and then refreshes the grid. The two print actions, grouped in a
 * drop-down button, print for the current grid row and do nothing when the grid has no row.
 */
#include "setup/ui/programs_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "app/ui/global_resources.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"
#include "setup/prepare_programs.h"
#include "setup/print_program_list.h"
#include "setup/program_edit_bo.h"
#include "setup/ui/prepare_programs_form.h"
#include "setup/ui/program_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Programs"));
// This is the key column name shared by the query, SetObjectKey, LocateObject, the hidden grid
// column and CurrentProgramID.
const QString KProgramID = QStringLiteral("ProgramID");
} // namespace

void ShowPrograms()
{
  TfrmPrograms form(QApplication::activeWindow());
  form.ExecuteBrowse(nullptr);
}

bool ChooseProgram(TProgramBO &program)
{
  TfrmPrograms form(QApplication::activeWindow());
  return form.ExecuteSelect(&program, false);
}

TfrmPrograms::TfrmPrograms(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmPrograms"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("programs"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Program")));
  resize(760, 461);

  // Each action's caption also serves as its tooltip.
  const auto action = [this](const char *name, const char *dutch)
  {
    const QString text =
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch));
    auto *result = new QAction(text, this);
    result->setObjectName(QLatin1String(name));
    result->setToolTip(text);
    return result;
  };
  FActPreparePrograms = action("actPreparePrograms", "Voorbereiden");
  FActPrintProgramList = action("actPrintProgramList", "Afdrukken baan lijst programma");
  FActPrintClubProgramList = action("actPrintClubProgramList", "Afdrukken vereniging-programma lijst");
  connect(FActPreparePrograms, &QAction::triggered, this, [this] { PreparePrograms(); });
  tbMain()->addAction(FActPreparePrograms);
  // The toolbar's button for this action gets its own object name.
  tbMain()->widgetForAction(FActPreparePrograms)->setObjectName(QStringLiteral("btnPreparePrograms"));

  connect(FActPrintProgramList, &QAction::triggered, this, [this] { PrintList(); });
  connect(FActPrintClubProgramList, &QAction::triggered, this, [this] { PrintClubProgramList(); });
  // The lane list is the drop-down's default item.
  auto *printMenu = new QMenu(this);
  printMenu->setObjectName(QStringLiteral("pmPrintLists"));
  printMenu->addAction(FActPrintProgramList);
  printMenu->addAction(FActPrintClubProgramList);
  FBtnPrintLists = new QToolButton(this);
  FBtnPrintLists->setObjectName(QStringLiteral("btnPrintLists"));
  FBtnPrintLists->setMenu(printMenu);
  FBtnPrintLists->setPopupMode(QToolButton::MenuButtonPopup);
  // In MenuButtonPopup mode, clicking the main part of the button triggers this default action,
  // and the arrow opens the menu.
  FBtnPrintLists->setDefaultAction(FActPrintProgramList);
  FBtnPrintLists->setIcon(GlobalResources().Icon(4));
  FBtnPrintLists->setToolButtonStyle(Qt::ToolButtonIconOnly);
  tbMain()->addWidget(FBtnPrintLists);

  grdData()->SetRegSection(QStringLiteral("Data"));
  // Read now, so that the language files list it.
  FPrepareProgressText =
      KTexts.GetText(QStringLiteral("PrepareProgress"), QStringLiteral("Programma %d van %d voorbereid"));
}

const TFwObjectClass *TfrmPrograms::GetObjectClass()
{
  // The hooks below cast the object they receive to TProgramBO or TProgramEditBO, so it must be of
  // this class.
  return FwClassOf<TProgramEditBO>();
}

QString TfrmPrograms::GetSelectSQL()
{
  // Begin and end combine ProgramDate with the times into timestamps. A lane counts as free when
  // it has no club, no participant and an empty comment, and as used when it is not in that state.
  return QStringLiteral(
      "SELECT p.ProgramID, p.Description, p.ProgramNumber, p.ProgramCode,  CAST(p.ProgramDate + p.BeginTime "
      "AS TIMESTAMP) AS BeginTime,  CAST(p.ProgramDate + p.EndTime AS TIMESTAMP) AS EndTime,  (SELECT "
      "Count(*) FROM Lanes l WHERE l.ProgramID = p.ProgramID   and l.ClubID IS NULL and l.ParticipantID IS "
      "NULL   and l.Comment = '') AS FreeLanes,  (SELECT Count(*) FROM Lanes l WHERE l.ProgramID = "
      "p.ProgramID   and NOT(l.ClubID IS NULL and l.ParticipantID IS NULL   and l.Comment = '')) AS "
      "UsedLanes FROM Programs p WHERE p.CompetitionID = :CompetitionID");
}

void TfrmPrograms::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  // The list is limited to the competition that is current when the query runs.
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"),
                                CompetitionManagement().GetCompetitionID());
}

void TfrmPrograms::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // The key is taken from the ProgramID of the dataset's current row.
  static_cast<TProgramBO &>(object).SetProgramID(dataSet.FieldByName(KProgramID).AsInteger());
}

void TfrmPrograms::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.Programs.grdData.Columns"));
  // ProgramID is set up as a hidden column, after the base class's columns.
  grid.SetupColumn(KProgramID, columns.GetText(KProgramID, QStringLiteral("ID")), false, -1);
  const struct
  {
    const char *Field;
    const char *Dutch;
    int Width;
  } list[] = {
      {"Description", ">general.Description", 220},
      {"ProgramNumber", "Nummer", 60},
      {"ProgramCode", ">general.Code", 70},
      {"BeginTime", "Start", 120},
      {"EndTime", "Einde", 120},
      {"FreeLanes", "Vrij", 50},
      {"UsedLanes", "Bezet", 50},
  };
  for (const auto &column : list)
    grid.SetupColumn(QLatin1String(column.Field),
                     columns.GetText(QLatin1String(column.Field), QString::fromUtf8(column.Dutch)), true,
                     column.Width);
}

void TfrmPrograms::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TProgramBO &>(object).GetProgramID();
  // Only a program with an ID above 0 is located, so a new, unsaved program moves nothing.
  if (id > 0)
    dataSet.Locate(KProgramID, {id});
}

bool TfrmPrograms::EditObject(TFwCustomObject &object)
{
  return TfrmProgram::Execute(static_cast<TProgramEditBO &>(object));
}

QString TfrmPrograms::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat dit programma verwijderd mag worden?"));
}

void TfrmPrograms::InitNewObject(TFwCustomObject &object)
{
  // Base defaults come first. Modified is then set to exactly Created, so both hold the same
  // moment.
  TfrmBaseSearch::InitNewObject(object);
  auto &program = static_cast<TProgramBO &>(object);
  program.SetCompetitionID(CompetitionManagement().GetCompetitionID());
  program.SetCreated(Now());
  program.SetModified(program.GetCreated());
}

int TfrmPrograms::CurrentProgramID() const
{
  // Returns 0 when the dataset is inactive or empty, which both print handlers treat as nothing to
  // print.
  if (!cdsData().Active() || cdsData().IsEmpty())
    return 0;
  return cdsData().FieldByName(KProgramID).AsInteger();
}

void TfrmPrograms::PrintList()
{
  // The base class's print runs first, and the lane list for the current program follows in a
  // read-only transaction.
  TfrmBaseSearch::PrintList();
  const int programID = CurrentProgramID();
  if (programID <= 0)
    return;
  TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
  TPrintProgramList list;
  list.Print(*scope, programID);
  scope.Commit();
}

void TfrmPrograms::PrintClubProgramList()
{
  // The current program only gates this print: the list covers all clubs, and no program ID is
  // passed.
  if (CurrentProgramID() <= 0)
    return;
  TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
  TPrintClubProgramList list;
  list.Print(*scope, TPrintClubProgramList::AllClubs);
  scope.Commit();
}

void TfrmPrograms::PreparePrograms()
{
  // The settings are proposed in a transaction that is committed before the dialog opens, so no
  // transaction stays open while the user edits them.
  const int competition = CompetitionManagement().GetCompetitionID();
  TPrepareProgramsSettings settings;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    settings = ProposePreparePrograms(*scope, competition);
    scope.Commit();
  }
  // On cancel nothing is prepared and the list is not refreshed.
  if (!TfrmPreparePrograms::Execute(settings))
    return;
  try
  {
    // The whole run shares one transaction and is committed only after PreparePrograms returns.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    ::PreparePrograms(*scope, competition, settings,
                      [this](int done, int total)
                      {
                        // The two %d placeholders are filled in order with done and total; for
                        // example, done 3 and total 10 puts 3 in the first and 10 in the second.
                        // repaint draws the panel at once, since the run does not return to the
                        // event loop until it ends.
                        StatusPanel(1)->setText(Format(FPrepareProgressText, {done, total}));
                        StatusPanel(1)->repaint();
                      });
    scope.Commit();
  }
  catch (...)
  {
    // Nothing of the run was kept: no progress stays on show.
    StatusPanel(1)->clear();
    // Rethrown after clearing, so the caller still gets the error.
    throw;
  }
  // The refresh runs only after a successful commit, so the Free and Used counts include the newly
  // prepared lanes.
  RefreshList();
}
