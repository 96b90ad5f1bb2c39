/*
 * Lets the operator pick one participant of the open competition from a grid filled by a search
 * query, for the link dialogs. Either filter edit re-runs the query on every change, or closes the
 * list when both are empty. Enter in a filter searches, while Enter or a double click in the grid
 * accepts the dialog on the current row. Each search saves the grid's row and column settings,
 * reopens the client dataset through a query provider that is detached again, rebuilds the columns
 * and restores the saved layout and row. Execute runs a first search, shows the dialog modally
 * and, on accept, loads the chosen participant by ID.
 */
#include "links/ui/link_participants_form.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/query_dataset_provider.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"
#include "model/participant_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LinkParticipants"));
// Column titles are looked up here by each column's Key, with the Title of the column table in
// btnSearchClick as the fallback.
const TLanguageLazyValueLookup KColumns(QStringLiteral("forms.LinkParticipants.grdData.Columns"));

// The filter texts are bound as parameters; CONTAINING is the database's
// case-insensitive substring test, and an empty text matches every row.
const QString KSearchSQL = QStringLiteral(
    "SELECT p.ParticipantID, s.ShooterID, p.RegisterID, csl.CompetitionLicense, p.CompetitionDisciplineID, "
    "d.Description || COALESCE(' - ' || ld.Description, '') AS Discipline, COALESCE(ld.DisciplineCode, "
    "d.DisciplineCode) AS DisciplineCode, p.ClassID, ca.Description AS Category, "
    "COALESCE(NULLIF(TRIM(c.Description), ''), c.ClassCode) AS Class, "
    "s.LastName || ', ' || s.FirstName AS FullName, cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || "
    "cl.ClubCity ELSE '' END AS ClubName, l.LaneNumber, pr.ProgramNumber, ld.PositionNumber FROM "
    "Participants "
    "p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN CompetitionDisciplines d ON "
    "(d.CompetitionDisciplineID = p.CompetitionDisciplineID)  JOIN Clubs cl ON (cl.ClubID = p.ClubID)  JOIN "
    "Classes c ON (c.ClassID = p.ClassID)  LEFT JOIN (   SELECT     1, cdr.CompetitionDisciplineID, "
    "d1.CompetitionDisciplineID, d1.DisciplineCode, d1.Description   FROM     CompetitionDisciplines cdr     "
    "JOIN CompetitionDisciplines d1 ON (d1.CompetitionDisciplineID = cdr.LinkDisciplineID1)   UNION ALL   "
    "SELECT     2, cdr.CompetitionDisciplineID, d2.CompetitionDisciplineID, d2.DisciplineCode, "
    "d2.Description  "
    " FROM     CompetitionDisciplines cdr     JOIN CompetitionDisciplines d2 ON (d2.CompetitionDisciplineID "
    "= "
    "cdr.LinkDisciplineID2)   UNION ALL   SELECT     3, cdr.CompetitionDisciplineID, "
    "d3.CompetitionDisciplineID, d3.DisciplineCode, d3.Description   FROM     CompetitionDisciplines cdr     "
    "JOIN CompetitionDisciplines d3 ON (d3.CompetitionDisciplineID = cdr.LinkDisciplineID3)   ) ld "
    "(PositionNumber, CompetitionDisciplineID, LinkCompetitionDisciplineID, DisciplineCode, Description) ON  "
    "  "
    " (ld.CompetitionDisciplineID = d.CompetitionDisciplineID)  LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Categories ca ON "
    "(ca.CategoryID = c.CategoryID)  LEFT JOIN Lanes l ON (l.ParticipantID = p.ParticipantID)  LEFT JOIN "
    "Programs pr ON (pr.ProgramID = l.ProgramID) WHERE p.CompetitionID = :CompetitionID and (cl.ClubName || "
    "' - "
    "' || cl.ClubCity) CONTAINING :ClubNameContaining and  (s.LastName || ', ' || s.FirstName) CONTAINING "
    ":ParticipantNameContaining ");

// The text of each filter goes straight into a CONTAINING parameter of the search query, so it is
// capped at 30 characters.
QLineEdit *FilterEdit(QWidget *parent, const char *name)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(30);
  return edit;
}
} // namespace

bool TfrmLinkParticipants::Execute(TParticipantBO &participant, int &positionNumber)
{
  TfrmLinkParticipants form;
  // The first search runs with both filters empty; an empty CONTAINING text matches every row, so
  // the dialog opens on all participants of the competition.
  form.btnSearchClick();
  if (form.exec() != QDialog::Accepted)
    return false;
  // The dialog is only accepted through grdParticipantsDblClick, which requires an open, non-empty
  // list, so the dataset's current row is the chosen one here.
  TCvClientDataset &rows = form.cdsParticipants();
  const TCvField &position = rows.FieldByName(QStringLiteral("PositionNumber"));
  // A row reached through the discipline's first, second or third linked discipline has position
  // 1, 2 or 3. A discipline without linked disciplines still gets its row through the LEFT JOIN,
  // but with a null position, which becomes 0 here.
  positionNumber = position.IsNull() ? 0 : position.AsInteger();
  // The participant is loaded by ID in a transaction of its own, which is committed only after
  // Load returns.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  participant.SetParticipantID(rows.FieldByName(QStringLiteral("ParticipantID")).AsInteger());
  scope->Load(participant);
  scope.Commit();
  return true;
}

// FDataSet is owned by the form; the grid is only handed its raw pointer.
TfrmLinkParticipants::TfrmLinkParticipants(QWidget *parent)
    : QDialog(parent), FDataSet(std::make_unique<TCvClientDataset>(QStringLiteral("cdsParticipants")))
{
  setObjectName(QStringLiteral("frmLinkParticipants"));
  setWindowTitle(KTexts.GetText("Caption", ">general.Participants"));

  auto *pnlFilter = new QWidget(this);
  pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
  auto *lblParticipantName =
      new QLabel(KTexts.GetText("lblParticipantName.Caption", ">general.Participant"), pnlFilter);
  lblParticipantName->setObjectName(QStringLiteral("lblParticipantName"));
  FEdParticipantName = FilterEdit(pnlFilter, "edParticipantName");
  lblParticipantName->setBuddy(FEdParticipantName);
  auto *lblClubname = new QLabel(KTexts.GetText("lblClubname.Caption", ">general.Association"), pnlFilter);
  lblClubname->setObjectName(QStringLiteral("lblClubname"));
  FEdClubName = FilterEdit(pnlFilter, "edClubName");
  lblClubname->setBuddy(FEdClubName);
  FBtnSearch = new QPushButton(KTexts.GetText("btnSearch.Caption", ">general.Search"), pnlFilter);
  FBtnSearch->setObjectName(QStringLiteral("btnSearch"));
  // The search button is not auto-default: Enter is handled in eventFilter, which searches from
  // the filters and picks from the grid.
  FBtnSearch->setAutoDefault(false);
  connect(FBtnSearch, &QPushButton::clicked, this, &TfrmLinkParticipants::btnSearchClick);
  for (QLineEdit *edit : {FEdParticipantName, FEdClubName})
  {
    // Every keystroke in either filter calls edClubNameChange, so the list follows the typing
    // without pressing Search.
    connect(edit, &QLineEdit::textChanged, this, &TfrmLinkParticipants::edClubNameChange);
    edit->installEventFilter(this);
  }

  FGrid = new TCvDBGrid(this);
  FGrid->setObjectName(QStringLiteral("grdParticipants"));
  FGrid->SetDataSet(FDataSet.get());
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->verticalHeader()->setDefaultSectionSize(17);
  // The saved column settings live under a key that ends in the form's object name, so
  // setObjectName above has to run before this.
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + objectName());
  FGrid->SetRegSection(QStringLiteral("LinkParticipants"));
  // One participant has a row per position and per lane.
  FGrid->SetLocateFields(QStringLiteral("ParticipantID;PositionNumber;LaneNumber"));
  FGrid->installEventFilter(this);
  // A double click picks the row just like Enter in the grid.
  connect(FGrid, &TCvDBGrid::DblClick, this, &TfrmLinkParticipants::grdParticipantsDblClick);

  auto *filter = new QHBoxLayout(pnlFilter);
  filter->addWidget(lblParticipantName);
  filter->addWidget(FEdParticipantName);
  filter->addSpacing(8);
  filter->addWidget(lblClubname);
  filter->addWidget(FEdClubName);
  filter->addWidget(FBtnSearch);
  filter->addStretch();
  // The chooser has no OK button: the way to choose is said on screen.
  auto *lblHint = new QLabel(
      KTexts.GetText("lblChooseHint.Caption", "Dubbelklik op een deelnemer, of kies hem en druk op Enter."),
      this);
  lblHint->setObjectName(QStringLiteral("lblChooseHint"));
  lblHint->setContentsMargins(6, 2, 6, 4);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pnlFilter);
  layout->addWidget(FGrid, 1);
  layout->addWidget(lblHint);
  resize(1100, 520);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

TfrmLinkParticipants::~TfrmLinkParticipants()
{
  // Saves any column changes made since the last search, which btnSearchClick would otherwise have
  // stored.
  FGrid->SaveSettings();
}

// Stores the column layout, empties the grid and detaches the provider. This is the state an empty
// pair of filters leads to.
void TfrmLinkParticipants::CloseList()
{
  FGrid->SaveSettings();
  FDataSet->Close();
  FDataSet->SetProvider(TCvDatasetProvider());
}

void TfrmLinkParticipants::btnSearchClick()
{
  // The transaction is committed only after both the query and the column set-up have succeeded;
  // an exception leaves it uncommitted.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // Row and column settings are saved before the dataset is closed, so that LoadSettings and
  // RestorePosition can bring them back once the new rows are in.
  FGrid->SavePosition();
  FGrid->SaveSettings();
  {
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(KSearchSQL);
    // The query object lives only until the end of this block, so the provider is detached again
    // both after a successful Open and in the catch before rethrowing.
    FDataSet->SetProvider(QueryDatasetProvider(*query));
    try
    {
      FDataSet->Close();
      // The parameters are bound between Close and Open: the competition, then the club text and
      // the name text as typed.
      query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
      query->SetParamAsString(QStringLiteral("ClubNameContaining"), FEdClubName->text());
      query->SetParamAsString(QStringLiteral("ParticipantNameContaining"), FEdParticipantName->text());
      FDataSet->Open();
    }
    catch (...)
    {
      FDataSet->Close();
      FDataSet->SetProvider(TCvDatasetProvider());
      throw;
    }
    FDataSet->SetProvider(TCvDatasetProvider());
  }
  // Field is the dataset field and Key the language key of the title, with Title as its fallback.
  // Hidden columns carry width -1.
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Title;
    bool Visible;
    int Width;
  } columns[] = {{"ParticipantID", "ParticipantID", "ParticipantID", false, -1},
                 {"ShooterID", "ShooterID", "ShooterID", false, -1},
                 {"CompetitionDisciplineID", "CompetitionDisciplineID", "CompetitionDisciplineID", false, -1},
                 {"ClassID", "ClassID", "ClassID", false, -1},
                 {"PositionNumber", "PositionNumber", "PositionNumber", false, -1},
                 {"RegisterID", "RegisterID", "Startnr.", true, 45},
                 {"CompetitionLicense", "License", ">general.License", true, 50},
                 {"Discipline", "Discipline", ">general.Discipline", true, 250},
                 {"DisciplineCode", "DisciplineCode", "Discipline code", true, 55},
                 {"Category", "Category", ">general.Category", true, 80},
                 {"Class", "Class", ">general.Class", true, 80},
                 {"FullName", "Name", ">general.Name", true, 150},
                 {"ClubName", "Association", ">general.Association", true, 150},
                 {"LaneNumber", "LaneNumber", ">general.Lane", true, 45},
                 {"ProgramNumber", "ProgramNumber", ">general.Program", true, 45}};
  const QFontMetrics metrics(FGrid->horizontalHeader()->font());
  int position = 0;
  // The ten visible columns get display positions 0 to 9 in table order. Hidden ones are set up
  // but take no position.
  for (const auto &column : columns)
  {
    FGrid->SetupColumn(QLatin1String(column.Field),
                       KColumns.GetText(QLatin1String(column.Key), QString::fromUtf8(column.Title)),
                       column.Visible, column.Width);
    const int index = FGrid->FindColumn(QLatin1String(column.Field));
    // A field the grid cannot find is skipped along with the hidden ones.
    if (index < 0 || !column.Visible)
      continue;
    FGrid->SetColumnIndex(index, position++);
    // The widths were chosen for a smaller font: a title is never cut off.
    const int needed = metrics.horizontalAdvance(FGrid->ColumnTitle(index)) + 12;
    // Example: a title 60 pixels wide needs 72, so a column of 45 is widened to 72, while one of
    // 150 keeps its width.
    if (FGrid->ColumnWidth(index) < needed)
      FGrid->SetColumnWidth(index, needed);
  }
  // Loading the saved settings after the defaults lets a layout the operator stored override the
  // table's order and widths.
  FGrid->LoadSettings();
  FGrid->RestorePosition();
  scope.Commit();
}

void TfrmLinkParticipants::edClubNameChange()
{
  // Clearing both filters empties the list instead of showing all rows again, unlike the first
  // search that Execute runs.
  if (FEdParticipantName->text().isEmpty() && FEdClubName->text().isEmpty())
    CloseList();
  else
    btnSearchClick();
}

void TfrmLinkParticipants::grdParticipantsDblClick()
{
  if (!FDataSet->Active() || FDataSet->IsEmpty())
    return;
  accept();
}

bool TfrmLinkParticipants::eventFilter(QObject *watched, QEvent *event)
{
  // Enter in the grid picks the current row; Enter in either filter runs the search. Returning
  // true stops the dialog from handling the key any further.
  if (event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
      if (watched == FGrid)
        grdParticipantsDblClick();
      else
        btnSearchClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
