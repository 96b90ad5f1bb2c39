/*
 * Lets the user pick rows of a search shown in a grid, narrowed by a club name text, a discipline
 * and a class. The discipline and class boxes are filled from the database, each headed by a none
 * item with key 0. Picking a discipline refills the classes, and each filter change or the search
 * button reruns Search, which opens the dataset through the query GetSelectSQL builds. FFilling
 * silences the boxes' change handlers while they are refilled. The first show runs the first
 * search, Confirm accepts only when rows are present, and grid column settings are saved before
 * each requery and on close.
 */
#include "setup/ui/program_chooser_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/query_dataset_provider.h"
#include "app/ui/db_grid.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"

namespace
{
// Items of a box in text order, each with its key.
void FillSorted(QComboBox &box, const QString &noneText, std::vector<std::pair<QString, int>> items)
{
  // The sort is stable, so items whose text compares equal keep their query order; two classes
  // both reading "Senior A" stay in the order the query gave them.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto &a, const auto &b)
                   { return QString::localeAwareCompare(a.first, b.first) < 0; });
  // Clearing and selecting the first item fire currentIndexChanged; callers set FFilling around
  // this call so the handlers do nothing.
  box.clear();
  // The none item sits at index 0 with key 0, which DisciplineID and ClassID read as no filter.
  box.addItem(noneText, 0);
  for (const auto &item : items)
    box.addItem(item.first, item.second);
  box.setCurrentIndex(0);
}
} // namespace

TfrmProgramChooser::TfrmProgramChooser(const QString &formName, const QString &section, QWidget *parent)
    : QDialog(parent), FTexts(std::make_unique<TLanguageLazyValueLookup>(section)),
      FDataSet(std::make_unique<TCvClientDataset>(QStringLiteral("cdsData")))
{
  setObjectName(formName);
  resize(720, 460);
  FNoneText = FTexts->GetText(QStringLiteral("TextNone"), QStringLiteral(">general.None"));

  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *result = new QLabel(
        FTexts->GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    result->setBuddy(buddy);
    return result;
  };
  FEdClubName = new QLineEdit(this);
  FEdClubName->setObjectName(QStringLiteral("edClubName"));
  FEdClubName->setMaxLength(30);
  // Filtered so that eventFilter can give Enter its meaning here.
  FEdClubName->installEventFilter(this);
  FCbDiscipline = new QComboBox(this);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FCbDiscipline->setMinimumWidth(220);
  FCbClass = new QComboBox(this);
  FCbClass->setObjectName(QStringLiteral("cbClass"));
  FCbClass->setMinimumWidth(220);
  FBtnSearch = new QPushButton(
      FTexts->GetText(QStringLiteral("btnSearch.Caption"), QStringLiteral(">general.Search")), this);
  FBtnSearch->setObjectName(QStringLiteral("btnSearch"));
  FBtnSearch->setAutoDefault(false);

  auto *filter = new QGridLayout;
  filter->addWidget(label("lblAssociation", ">general.Association", FEdClubName), 0, 0);
  filter->addWidget(FEdClubName, 0, 1);
  filter->addWidget(FBtnSearch, 0, 2);
  filter->addWidget(label("lblDiscipline", ">general.Discipline", FCbDiscipline), 1, 0);
  filter->addWidget(FCbDiscipline, 1, 1);
  filter->addWidget(label("lblClass", ">general.Class", FCbClass), 2, 0);
  filter->addWidget(FCbClass, 2, 1);
  filter->setColumnStretch(3, 1);

  FGrid = new TCvDBGrid(this);
  FGrid->setObjectName(QStringLiteral("grdData"));
  FGrid->SetDataSet(FDataSet.get());
  // Row height follows the font, with at least 17 pixels: a font 15 pixels high gives 19.
  FGrid->verticalHeader()->setDefaultSectionSize(std::max(17, FGrid->fontMetrics().height() + 4));
  FGrid->installEventFilter(this);
  // Grid settings are stored under a key ending in the form name, so each form name keeps its own.
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + formName);
  connect(FGrid, &TCvDBGrid::DblClick, this, &TfrmProgramChooser::Confirm);

  // No button is default or auto-default, so Enter never presses OK by itself; eventFilter decides
  // what Enter does in the club edit and the grid.
  TOkCancelOptions okCancelOptions;
  okCancelOptions.OkDefault = false;
  okCancelOptions.OkAutoDefault = false;
  okCancelOptions.CancelAutoDefault = false;
  const TOkCancelRow okCancel = NewOkCancelRow(
      *this, *FTexts, [this] { Confirm(); }, okCancelOptions);
  FBtnOk = okCancel.Ok;
  QHBoxLayout *buttons = okCancel.Row;

  FLblHint = new QLabel(this);
  FLblHint->setObjectName(QStringLiteral("lblHint"));
  FLblHint->setWordWrap(true);
  FLblHint->setVisible(false);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(filter);
  layout->addWidget(FLblHint);
  layout->addWidget(FGrid, 1);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);

  // The boxes are filled before the change handlers are connected, so the first fill cannot start
  // a search; the first search runs from showEvent.
  FillDisciplines();
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this, &TfrmProgramChooser::DisciplineChanged);
  connect(FCbClass, &QComboBox::currentIndexChanged, this,
          [this]
          {
            // Ignored while the boxes are being refilled.
            if (FFilling)
              return;
            ClearGrid();
            Search();
          });
  connect(FEdClubName, &QLineEdit::textChanged, this, &TfrmProgramChooser::ClubNameChanged);
  connect(FBtnSearch, &QPushButton::clicked, this, &TfrmProgramChooser::Search);
}

// Member unique_ptrs, the dataset among them, are destroyed before the QDialog base deletes its
// children, hence the explicit delete of the grid.
TfrmProgramChooser::~TfrmProgramChooser()
{
  // The grid shows the dataset: it goes before the dataset does.
  delete FGrid;
  FGrid = nullptr;
}

void TfrmProgramChooser::FillDisciplines()
{
  std::vector<std::pair<QString, int>> items;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(
        QStringLiteral("SELECT d.CompetitionDisciplineID, d.Description, d.DisciplineCode FROM "
                       "CompetitionDisciplines d WHERE d.CompetitionID = :CompetitionID"));
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID"),
                             CompetitionManagement().GetCompetitionID());
    // Each discipline shows as its description, two spaces and its trimmed code in brackets, for
    // example "Rifle  (R10)", keyed by its CompetitionDisciplineID.
    for (query->Open(); !query->Eof(); query->Next())
      items.emplace_back(query->AsString(QStringLiteral("Description")) + QStringLiteral("  (") +
                             query->AsString(QStringLiteral("DisciplineCode")).trimmed() + QLatin1Char(')'),
                         query->AsInteger(QStringLiteral("CompetitionDisciplineID")));
    query->Close();
    scope.Commit();
  }
  // Both boxes are refilled under FFilling, so neither change handler clears the grid or searches.
  FFilling = true;
  FillSorted(*FCbDiscipline, FNoneText, std::move(items));
  FillClasses();
  FFilling = false;
}

void TfrmProgramChooser::FillClasses()
{
  std::vector<std::pair<QString, int>> items;
  // With no discipline chosen, the class box holds only the none item.
  if (const int discipline = DisciplineID(); discipline > 0)
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(QStringLiteral(
        "SELECT cl.ClassID, ca.Description AS CategoryDescription, cl.Description AS ClassDescription FROM "
        "Classes cl JOIN Categories ca ON (ca.CategoryID = cl.CategoryID) WHERE ca.CompetitionDisciplineID = "
        ":CompetitionDisciplineID"));
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionDisciplineID"), discipline);
    for (query->Open(); !query->Eof(); query->Next())
      items.emplace_back(query->AsString(QStringLiteral("CategoryDescription")) + QLatin1Char(' ') +
                             query->AsString(QStringLiteral("ClassDescription")),
                         query->AsInteger(QStringLiteral("ClassID")));
    query->Close();
    scope.Commit();
  }
  // The previous flag is restored, not cleared, so when FillDisciplines makes this call the flag
  // stays set until FillDisciplines ends.
  const bool filling = FFilling;
  FFilling = true;
  FillSorted(*FCbClass, FNoneText, std::move(items));
  FFilling = filling;
}

int TfrmProgramChooser::DisciplineID() const
{
  // Index 0 is the none item; both it and an empty box, at index -1, give 0.
  return FCbDiscipline->currentIndex() > 0 ? FCbDiscipline->currentData().toInt() : 0;
}

int TfrmProgramChooser::ClassID() const
{
  return FCbClass->currentIndex() > 0 ? FCbClass->currentData().toInt() : 0;
}

void TfrmProgramChooser::DisciplineChanged()
{
  if (FFilling)
    return;
  // Classes are refilled first, so the search runs with the class reset to none.
  ClearGrid();
  FillClasses();
  Search();
}

void TfrmProgramChooser::ClubNameChanged()
{
  // Fewer than three characters empties the grid without a search, even with a discipline chosen:
  // "Ab" clears, "Abc" searches.
  if (FEdClubName->text().length() < 3)
    ClearGrid();
  else
    Search();
}

void TfrmProgramChooser::SetHint(const QString &text)
{
  FLblHint->setText(text);
  FLblHint->setVisible(!text.isEmpty());
}

void TfrmProgramChooser::ClearGrid()
{
  FDataSet->Close();
}

void TfrmProgramChooser::Search()
{
  const int discipline = DisciplineID();
  const int classID = ClassID();
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // Column settings are saved only while a dataset is open, so nothing is saved from a closed
  // grid.
  if (FDataSet->Active())
    FGrid->SaveSettings();
  std::unique_ptr<TFwQuery> query = scope->CreateQuery(GetSelectSQL(discipline > 0, classID > 0));
  scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID"),
                           CompetitionManagement().GetCompetitionID());
  // ClubText is always bound, even when empty. Discipline and class are bound only when chosen,
  // matching the two flags passed to GetSelectSQL.
  scope->SetParamAsString(*query, QStringLiteral("ClubText"), FEdClubName->text());
  if (discipline > 0)
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionDisciplineID"), discipline);
  if (classID > 0)
    scope->SetParamAsInteger(*query, QStringLiteral("ClassID"), classID);
  // The provider is set only for the open. It is cleared again both after the open and on failure,
  // where the exception is passed on without a commit.
  FDataSet->SetProvider(QueryDatasetProvider(*query));
  try
  {
    FDataSet->Close();
    FDataSet->Open();
    scope.Commit();
  }
  catch (...)
  {
    FDataSet->SetProvider(TCvDatasetProvider());
    throw;
  }
  FDataSet->SetProvider(TCvDatasetProvider());
  // Columns are set up for the new data, and the saved settings are then laid over them.
  SetupGridColumns();
  FGrid->LoadSettings();
}

QList<int> TfrmProgramChooser::SelectedPositions() const
{
  QList<int> positions;
  if (!FDataSet->Active() || FDataSet->IsEmpty())
    return positions;
  // Selected rows are sorted ascending. With none selected, the current record is used, with RecNo
  // taken as 1-based, so RecNo 3 gives position 2.
  for (const QModelIndex &index : FGrid->selectionModel()->selectedRows())
    positions << index.row();
  std::sort(positions.begin(), positions.end());
  if (positions.isEmpty() && FDataSet->RecNo() > 0)
    positions << FDataSet->RecNo() - 1;
  return positions;
}

void TfrmProgramChooser::Confirm()
{
  // A closed or empty dataset gives nothing to pick, so the dialog stays open.
  if (!FDataSet->Active() || FDataSet->IsEmpty())
    return;
  accept();
}

void TfrmProgramChooser::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  // Only the first show that the application itself causes runs a search; later shows, and shows
  // from the window system, do not.
  if (!event->spontaneous() && !FShown)
  {
    FShown = true;
    Search();
  }
}

bool TfrmProgramChooser::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Enter in the club edit searches, and Enter in the grid confirms; both are consumed, and
    // every other event goes on to QDialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
      if (watched == FEdClubName)
      {
        Search();
        return true;
      }
      if (watched == FGrid)
      {
        Confirm();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmProgramChooser::done(int result)
{
  // Every way of closing passes here, so grid settings are saved on OK, Cancel and Escape alike.
  if (FDataSet->Active())
    FGrid->SaveSettings();
  QDialog::done(result);
}
