/*
 * Lets the operator find a round result of a participant in the open competition, view its shots
 * and copy a chosen range of them into the shot list passed in. Typing a name of three characters
 * or more, a pause, Enter or the search button runs RefreshList, which fills the grid's dataset
 * from one query. A single hit, a double-click or Enter on a row makes ShowCurrentTotal load that
 * result with its shots into FShown, and FillShotGrid lays them out ten per row. Left and right
 * clicks set FromShot and ToShot, which PaintRange tints and OK copies into the target, renumbered
 * from shot 1.
 */
#include "entry/ui/participant_copy_results_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/query_dataset_provider.h"
#include "app/ui/db_grid.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"
#include "model/participant_bo.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantCopyResults"));
const TLanguageLazyValueLookup KColumns(QStringLiteral("forms.LinkParticipants.grdData.Columns"));
// Shots per row of the shot grid, used for the layout and to turn a cell into a shot number.
constexpr int KShotsPerRow = 10;
const QColor KRangeColor(207, 207, 255);
} // namespace

// Fills the list before showing it, so a given participant's results appear at once; true when
// closed with OK.
bool TfrmParticipantCopyResults::Execute(const TParticipantBO *participant, TShotList &shots)
{
  TfrmParticipantCopyResults form(participant, shots);
  form.RefreshList();
  return form.exec() == QDialog::Accepted;
}

TfrmParticipantCopyResults::TfrmParticipantCopyResults(const TParticipantBO *participant, TShotList &shots,
                                                       QWidget *parent)
    : QDialog(parent), FTarget(shots),
      FDataSet(std::make_unique<TCvClientDataset>(QStringLiteral("cdsData"))),
      FShown(std::make_unique<TParticipantResult>())
{
  setObjectName(QStringLiteral("frmParticipantCopyResults"));
  setWindowTitle(KTexts.GetText("Caption", ">general.Participants"));
  // With a stored participant the list is limited to that participant's shooter; typing in the
  // name field lifts the limit.
  if (participant && participant->GetParticipantID() > 0)
    ShooterFilter = participant->GetShooterID();

  auto *lblName = new QLabel(KTexts.GetText("lblParticipantName.Caption", ">general.Participant"), this);
  lblName->setObjectName(QStringLiteral("lblParticipantName"));
  FEdParticipantName = new QLineEdit(this);
  FEdParticipantName->setObjectName(QStringLiteral("edParticipantName"));
  FEdParticipantName->installEventFilter(this);
  lblName->setBuddy(FEdParticipantName);
  auto *btnSearch = new QPushButton(KTexts.GetText("btnSearch.Caption", ">general.Search"), this);
  btnSearch->setObjectName(QStringLiteral("btnSearch"));
  btnSearch->setAutoDefault(false);
  connect(btnSearch, &QPushButton::clicked, this, &TfrmParticipantCopyResults::RefreshList);
  FTmrAutoRefresh = new QTimer(this);
  FTmrAutoRefresh->setObjectName(QStringLiteral("tmrAutoRefresh"));
  // The timer restarts on every edit, so the list refreshes 600 ms after the last keystroke; under
  // three characters the list is closed and the shots cleared instead, so "abc" starts the timer
  // and erasing to "ab" closes the list.
  FTmrAutoRefresh->setSingleShot(true);
  FTmrAutoRefresh->setInterval(600);
  connect(FTmrAutoRefresh, &QTimer::timeout, this, &TfrmParticipantCopyResults::RefreshList);
  connect(FEdParticipantName, &QLineEdit::textEdited, this,
          [this](const QString &text)
          {
            FTmrAutoRefresh->stop();
            if (text.size() >= 3)
              FTmrAutoRefresh->start();
            else
            {
              FDataSet->Close();
              ClearShownTotal();
            }
          });

  FGrid = new TCvDBGrid(this);
  FGrid->setObjectName(QStringLiteral("grdData"));
  FGrid->SetDataSet(FDataSet.get());
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + objectName());
  FGrid->SetRegSection(QStringLiteral("SearchParticipantResults"));
  // Enter on the grid is handled in eventFilter.
  FGrid->installEventFilter(this);
  connect(FGrid, &TCvDBGrid::DblClick, this, &TfrmParticipantCopyResults::ShowCurrentTotal);

  FSgShots = new QTableWidget(this);
  FSgShots->setObjectName(QStringLiteral("sgShots"));
  FSgShots->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FSgShots->setSelectionMode(QAbstractItemView::SingleSelection);
  FSgShots->horizontalHeader()->setDefaultSectionSize(40);
  FSgShots->verticalHeader()->setDefaultSectionSize(20);
  // Range clicks arrive through the viewport filter.
  FSgShots->viewport()->installEventFilter(this);

  FBtnOk = new QPushButton(KTexts.GetText("btnOk.Caption", ">general.Ok"), this);
  FBtnOk->setObjectName(QStringLiteral("btnOk"));
  // No button is auto-default, so Enter in the name field or the grid is left to eventFilter
  // instead of pressing a button.
  FBtnOk->setAutoDefault(false);
  auto *btnCancel = new QPushButton(KTexts.GetText("btnCancel.Caption", ">general.Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmParticipantCopyResults::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *search = new QHBoxLayout;
  search->addWidget(lblName);
  search->addWidget(FEdParticipantName, 1);
  search->addWidget(btnSearch);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(FGrid, 1);
  layout->addWidget(FSgShots);
  layout->addLayout(buttons);
  resize(900, 560);
  // Runs last because FillShotGrid enables or disables FBtnOk, which must exist by then.
  ClearShownTotal();
}

TfrmParticipantCopyResults::~TfrmParticipantCopyResults()
{
  // Grid settings are saved when the form closes, as well as before each refresh.
  FGrid->SaveSettings();
}

void TfrmParticipantCopyResults::RefreshList()
{
  // Stops a pending auto refresh, so a search by Enter or button is not repeated by the timer.
  FTmrAutoRefresh->stop();
  // One row per Totals row, so a participant appears once per round; TotalNumber 0 reads as NULL,
  // and PersonalTotal takes the RoundTotals total when there is one, else the PersonalTotals one.
  QString sql =
      QStringLiteral(
          "SELECT p.ParticipantID, NULLIF(t.TotalNumber, 0) As TotalNumber, s.ShooterID, p.RegisterID, "
          "csl.CompetitionLicense, p.CompetitionDisciplineID, d.Description AS Discipline, "
          "d.DisciplineCode AS DisciplineCode, p.ClassID, ca.Description AS Category, ") +
      QStringLiteral("c.Description AS Class, s.LastName || ', ' || s.FirstName AS FullName, "
                     "cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE '' END "
                     "AS ClubName, COALESCE(rt.Total, pt.Total) AS PersonalTotal, ca.SerieSize AS "
                     "SerieSize") +
      QStringLiteral(" FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN "
                     "CompetitionDisciplines d ON (d.CompetitionDisciplineID = "
                     "p.CompetitionDisciplineID)  JOIN Clubs cl ON (cl.ClubID = p.ClubID)  JOIN Classes c "
                     "ON (c.ClassID = p.ClassID)") +
      QStringLiteral("  JOIN Categories ca ON (ca.CategoryID = c.CategoryID)  JOIN Totals t ON "
                     "(t.ParticipantID = p.ParticipantID)  LEFT JOIN PersonalTotals pt ON "
                     "(pt.ParticipantID = p.ParticipantID and pt.TotalNumber = t.TotalNumber)") +
      QStringLiteral("  LEFT JOIN RoundTotals rt ON (rt.ParticipantID = p.ParticipantID and "
                     "rt.TotalNumber = t.TotalNumber)  LEFT JOIN "
                     "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1) WHERE "
                     "p.CompetitionID = :CompetitionID") +
      QStringLiteral(" and (s.LastName || ', ' || s.FirstName) CONTAINING :ParticipantNameContaining ");
  if (ShooterFilter > 0)
    sql += QStringLiteral(" and s.ShooterID = :ShooterID ");
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // Saved before the columns are set up anew and read back by LoadSettings after them, so the
  // user's layout survives each search.
  FGrid->SaveSettings();
  {
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
    // The provider serves only for Open and is reset to an empty one on success and on failure,
    // before the query goes out of scope at the end of this block.
    FDataSet->SetProvider(QueryDatasetProvider(*query));
    try
    {
      FDataSet->Close();
      query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
      query->SetParamAsString(QStringLiteral("ParticipantNameContaining"), FEdParticipantName->text());
      if (ShooterFilter > 0)
        query->SetParamAsInteger(QStringLiteral("ShooterID"), ShooterFilter);
      FDataSet->Open();
      scope.Commit();
    }
    catch (...)
    {
      FDataSet->SetProvider(TCvDatasetProvider());
      throw;
    }
    FDataSet->SetProvider(TCvDatasetProvider());
  }
  // Field, title key, default title, visibility and width of each grid column; ShowCurrentTotal
  // reads the hidden ParticipantID and the TotalNumber field.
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
                 {"SerieSize", "SerieSize", "SerieSize", false, -1},
                 {"TotalNumber", "TotalNumber", ">general.Round", true, 45},
                 {"RegisterID", "StartNumber", "Startnr.", true, 45},
                 {"CompetitionLicense", "License", ">general.License", true, 50},
                 {"Discipline", "Discipline", ">general.Discipline", true, 250},
                 {"DisciplineCode", "DisciplineCode", "Discipline code", true, 55},
                 {"Category", "Category", ">general.Category", true, 80},
                 {"Class", "Class", ">general.Class", true, 80},
                 {"FullName", "Name", ">general.Name", true, 150},
                 {"ClubName", "Association", ">general.Association", true, 150},
                 {"PersonalTotal", "PersonalTotal", ">general.Individual", true, 45}};
  for (const auto &column : columns)
    FGrid->SetupColumn(QLatin1String(column.Field),
                       KColumns.GetText(QLatin1String(column.Key), QString::fromUtf8(column.Title)),
                       column.Visible, column.Width);
  FGrid->LoadSettings();
  // A single hit shows its shots at once; otherwise the shot grid is cleared until a row is
  // chosen.
  if (FDataSet->RecordCount() == 1)
  {
    FDataSet->First();
    ShowCurrentTotal();
  }
  else
    ClearShownTotal();
}

void TfrmParticipantCopyResults::ShowCurrentTotal()
{
  // With a closed or empty list the shown shots stay as they are.
  if (!FDataSet->Active() || FDataSet->IsEmpty())
    return;
  const int participantID = FDataSet->FieldByName(QStringLiteral("ParticipantID")).AsInteger();
  const int totalNumber = FDataSet->FieldByName(QStringLiteral("TotalNumber")).AsInteger();
  // The result is loaded into a new object and swapped in only after its shots are read, so a
  // failing load leaves the shown result in place.
  auto shown = std::make_unique<TParticipantResult>();
  shown->SetParticipantID(participantID);
  shown->SetTotalNumber(totalNumber);
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Load(*shown);
  scope.Commit();
  shown->LoadShots();
  FShown = std::move(shown);
  FillShotGrid();
}

void TfrmParticipantCopyResults::ClearShownTotal()
{
  FShown = std::make_unique<TParticipantResult>();
  FillShotGrid();
}

void TfrmParticipantCopyResults::FillShotGrid()
{
  const TShotList &shots = FShown->Shots;
  // Shots are numbered from 1 and GetCount() is one more than the last number: GetCount() 26 means
  // 25 shots and three rows headed "1 - 10", "11 - 20" and "21 - 30"; with no shots one empty row
  // remains.
  const int shotCount = std::max(0, shots.GetCount() - 1);
  const int rows = std::max(1, (shotCount + KShotsPerRow - 1) / KShotsPerRow);
  FSgShots->clear();
  FSgShots->setColumnCount(KShotsPerRow);
  FSgShots->setRowCount(rows);
  QStringList columnHeaders;
  for (int c = 1; c <= KShotsPerRow; ++c)
    columnHeaders << IntToStr(c);
  FSgShots->setHorizontalHeaderLabels(columnHeaders);
  QStringList rowHeaders;
  for (int r = 1; r <= rows; ++r)
    rowHeaders << IntToStr((r - 1) * KShotsPerRow + 1) + QStringLiteral(" - ") + IntToStr(r * KShotsPerRow);
  FSgShots->setVerticalHeaderLabels(rowHeaders);
  for (int n = 1; n <= rows * KShotsPerRow; ++n)
  {
    auto *item = new QTableWidgetItem;
    // Cells past the last shot, 26 to 30 in that example, get no flags and cannot be selected.
    if (n <= shotCount)
    {
      const TShotItem &shot = shots.GetShot(n);
      // Empty shots stay blank; otherwise the cell shows the whole part, the user's decimal
      // separator and the tenth, e.g. 9 and 7 as "9.7" with a point separator.
      if (!shot.Empty)
        item->setText(IntToStr(shot.GetIntegerValue()) + UserDecimalSeparator() + IntToStr(shot.GetTenth()));
    }
    else
      item->setFlags(Qt::NoItemFlags);
    // Shot n lands at row (n - 1) / 10 and column (n - 1) % 10: shot 15 at row 1, column 4.
    FSgShots->setItem((n - 1) / KShotsPerRow, (n - 1) % KShotsPerRow, item);
  }
  // Without shots there is nothing to select or copy.
  FSgShots->setEnabled(shotCount > 0);
  FBtnOk->setEnabled(shotCount > 0);
  // The height fits every row exactly, so the shot grid never scrolls vertically and grows with
  // the result.
  const int height = FSgShots->horizontalHeader()->height() +
                     rows * FSgShots->verticalHeader()->defaultSectionSize() + 2 * FSgShots->frameWidth() + 2;
  FSgShots->setFixedHeight(height);
  // FromShot and ToShot outlive the shown result, so the tint is reapplied to the new cells.
  PaintRange();
}

void TfrmParticipantCopyResults::PaintRange()
{
  for (int r = 0; r < FSgShots->rowCount(); ++r)
    for (int c = 0; c < FSgShots->columnCount(); ++c)
    {
      // Only shot numbers from FromShot to ToShot that exist in the shown result are tinted; every
      // other cell's background is reset.
      const int n = r * KShotsPerRow + c + 1;
      if (QTableWidgetItem *item = FSgShots->item(r, c))
        item->setBackground(n >= FromShot && n <= ToShot && n < FShown->Shots.GetCount() ? QBrush(KRangeColor)
                                                                                         : QBrush());
    }
}

void TfrmParticipantCopyResults::btnOkClick()
{
  // A start of zero or below counts as shot 1.
  if (FromShot <= 0)
    FromShot = 1;
  // A range ending before its start copies nothing, but the dialog is still accepted.
  if (ToShot >= FromShot)
  {
    const TShotList &source = FShown->Shots;
    int number = 1;
    // Source shot n becomes target shot n - FromShot + 1, so a range 11 to 15 fills target shots 1
    // to 5; the loop stops at the last source shot.
    for (int n = FromShot; n <= ToShot && n < source.GetCount(); ++n, ++number)
      FTarget.EnsureShot(number).Assign(source.GetShot(n));
  }
  accept();
}

bool TfrmParticipantCopyResults::eventFilter(QObject *watched, QEvent *event)
{
  // In the name field Enter searches at once and is consumed; any printable key drops the shooter
  // limit before the text changes.
  if (watched == FEdParticipantName && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    {
      RefreshList();
      return true;
    }
    if (!key->text().isEmpty() && key->text().at(0).isPrint())
      ShooterFilter = -1;
  }
  else if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    // Enter on the list shows the current row's shots and is consumed.
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    {
      ShowCurrentTotal();
      return true;
    }
  }
  else if (watched == FSgShots->viewport() && event->type() == QEvent::MouseButtonRelease)
  {
    // A left release sets the range start and a right release its end; cells past the last shot
    // are ignored.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QModelIndex index = FSgShots->indexAt(mouse->position().toPoint());
    if (index.isValid())
    {
      const int n = index.row() * KShotsPerRow + index.column() + 1;
      if (n < FShown->Shots.GetCount())
      {
        if (mouse->button() == Qt::LeftButton)
          FromShot = n;
        else if (mouse->button() == Qt::RightButton)
          ToShot = n;
        PaintRange();
      }
    }
  }
  // Events not consumed above still go through the base filter.
  return QDialog::eventFilter(watched, event);
}
