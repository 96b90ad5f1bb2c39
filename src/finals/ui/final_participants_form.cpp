/*
 * Lets the user choose one participant total for a finalist position. The constructor builds the
 * filter bar, the grid and the status bar, copies the competition's disciplines and fills the two
 * combo boxes from that copy. Execute runs a first search, shows the dialog modally and, once it
 * is accepted, loads the current row's participant and total number into the caller's personal
 * total. btnSearchClick builds the SELECT from the current filters, opens the client dataset
 * through a query provider that lives only for the open, and then lays out the columns. FFilling
 * is set while a combo box is refilled, so the change handlers neither close the list nor start
 * another refill.
 */
#include "finals/ui/final_participants_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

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
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/final_bo.h"
#include "model/final_edit.h"
#include "model/personal_total_bo.h"
#include "scoring/competition_cache_copies.h"

namespace
{
// Language lookups: one for the form's own texts and one for the grid's column titles, each with a
// fallback text or a ">general." key per entry.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.FinalParticipants"));
const TLanguageLazyValueLookup KColumns(QStringLiteral("forms.FinalParticipants.grdData.Columns"));
// A fixed text, in every language.
const QString KNone = QStringLiteral("Geen");

// Sorts by text, case-insensitively. The sort is stable, so equal texts keep their input order.
// "Geen" with data -1 is always inserted first, at index 0, so any real ID that findData finds
// sits at index 1 or higher.
void FillSorted(QComboBox *combo, std::vector<std::pair<QString, int>> entries)
{
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto &a, const auto &b)
                   { return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0; });
  combo->clear();
  combo->addItem(KNone, -1);
  for (const auto &[text, id] : entries)
    combo->addItem(text, id);
}

// -1 when the box has no current item (for instance while it is empty); otherwise the item's data,
// which is also -1 for the "Geen" entry.
int SelectedID(const QComboBox *combo)
{
  return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}
} // namespace

// The form lives on the stack. The search runs before exec, so the list is already filled when the
// dialog appears.
bool TfrmFinalParticipants::Execute(TPersonalTotalBO *personalTotal, const TFinalEdit &final)
{
  // In front of the results window it chooses for.
  TfrmFinalParticipants form(final, QApplication::activeWindow());
  form.btnSearchClick();
  // On cancel, personalTotal is not touched.
  if (form.exec() != QDialog::Accepted)
    return false;
  // With a null personalTotal the call only reports that a row was chosen.
  if (personalTotal)
  {
    // The dataset's current row is the chosen one: the double click accepts only while the dataset
    // is open and not empty.
    TCvClientDataset &rows = form.cdsParticipants();
    // An open final lists participants without a total: their row has none.
    const TCvField &totalNumber = rows.FieldByName(QStringLiteral("TotalNumber"));
    // The load runs in a transaction of its own, which is committed only after Load returns; an
    // exception skips the Commit.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    personalTotal->SetParticipantID(rows.FieldByName(QStringLiteral("ParticipantID")).AsInteger());
    // A NULL total number (an open final's participant without a total) is passed on as 0.
    personalTotal->SetTotalNumber(totalNumber.IsNull() ? 0 : totalNumber.AsInteger());
    scope->Load(*personalTotal);
    scope.Commit();
  }
  return true;
}

// Type and class are copied into const members when the dialog is built. Changing the final
// afterwards does not change this dialog's SQL or its preselection.
TfrmFinalParticipants::TfrmFinalParticipants(const TFinalEdit &final, QWidget *parent)
    : QDialog(parent), FFinalType(final.TFinalWrapper::GetFinalType()), FFinalClassID(final.GetClassID()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()),
      FDataSet(std::make_unique<TCvClientDataset>(QStringLiteral("cdsParticipants")))
{
  setObjectName(QStringLiteral("frmFinalParticipants"));
  setWindowTitle(KTexts.GetText("Caption", ">general.Participants"));

  auto *pnlParticipants = new QWidget(this);
  pnlParticipants->setObjectName(QStringLiteral("pnlParticipants"));
  auto *pnlFilter = new QWidget(pnlParticipants);
  pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
  auto *lblDiscipline = new QLabel(KTexts.GetText("lblDiscipline.Caption", ">general.Discipline"), pnlFilter);
  lblDiscipline->setObjectName(QStringLiteral("lblDiscipline"));
  FCbDiscipline = new QComboBox(pnlFilter);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FCbDiscipline->setMaxVisibleItems(20);
  FCbDiscipline->setMinimumWidth(220);
  lblDiscipline->setBuddy(FCbDiscipline);
  auto *lblCategoryClass =
      new QLabel(KTexts.GetText("lblCategoryClass.Caption", ">general.CategoryClass"), pnlFilter);
  lblCategoryClass->setObjectName(QStringLiteral("lblCategoryClass"));
  FCbCategoryClass = new QComboBox(pnlFilter);
  FCbCategoryClass->setObjectName(QStringLiteral("cbCategoryClass"));
  FCbCategoryClass->setMaxVisibleItems(20);
  FCbCategoryClass->setMinimumWidth(180);
  lblCategoryClass->setBuddy(FCbCategoryClass);
  FBtnSearch = new QPushButton(KTexts.GetText("btnSearch.Caption", ">general.Search"), pnlFilter);
  FBtnSearch->setObjectName(QStringLiteral("btnSearch"));
  FBtnSearch->setAutoDefault(false);
  connect(FBtnSearch, &QPushButton::clicked, this, &TfrmFinalParticipants::btnSearchClick);

  FGrid = new TCvDBGrid(pnlParticipants);
  FGrid->setObjectName(QStringLiteral("grdParticipants"));
  FGrid->SetDataSet(FDataSet.get());
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->verticalHeader()->setDefaultSectionSize(17);
  // The grid's stored settings are keyed by the object name, so setObjectName above must run
  // before this.
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + objectName());
  FGrid->SetRegSection(QStringLiteral("FinalParticipants"));
  // The same row is the same participant's same total after a reload.
  FGrid->SetLocateFields(QStringLiteral("ParticipantID;TotalNumber"));
  // A double click goes through grdParticipantsDblClick, which accepts the dialog only when there
  // is a row to choose.
  connect(FGrid, &TCvDBGrid::DblClick, this, &TfrmFinalParticipants::grdParticipantsDblClick);

  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName(QStringLiteral("sbFinalParticipants"));
  FStatusBar->setSizeGripEnabled(false);

  // The list's actions have nothing to do here; they exist so that the keys
  // a list window knows do nothing rather than something unexpected.
  for (const char *name : {"actNew", "actEdit", "actDelete"})
  {
    auto *action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    addAction(action);
  }

  auto *filter = new QHBoxLayout(pnlFilter);
  filter->addWidget(lblDiscipline);
  filter->addWidget(FCbDiscipline);
  filter->addSpacing(8);
  filter->addWidget(lblCategoryClass);
  filter->addWidget(FCbCategoryClass);
  filter->addWidget(FBtnSearch);
  filter->addStretch();
  auto *participants = new QVBoxLayout(pnlParticipants);
  participants->setContentsMargins(0, 0, 0, 0);
  participants->addWidget(pnlFilter);
  participants->addWidget(FGrid, 1);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pnlParticipants, 1);
  layout->addWidget(FStatusBar);
  resize(900, 520);

  // Parented to the dialog, so Qt deletes it together with the dialog.
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // A copy of the open competition's tree, so that a refresh of the cache
  // while the list is open changes nothing here.
  CopyCachedDisciplines(nullptr, *FDisciplines);
  // The disciplines are filled first, because the class list is built from whichever discipline
  // this selects.
  FillDisciplines();
  FillCategoryClasses();

  // Connected only after both boxes are filled, so the initial fills do not fire these handlers. A
  // discipline change saves the grid layout, closes the now stale list and rebuilds the class list
  // for the new discipline.
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this,
          [this]
          {
            if (FFilling)
              return;
            FGrid->SaveSettings();
            CloseList();
            FillCategoryClasses();
          });
  // A class change only closes the list; the rows come back on the next search.
  connect(FCbCategoryClass, &QComboBox::currentIndexChanged, this,
          [this]
          {
            if (!FFilling)
              CloseList();
          });
}

// Keeps the user's column layout for the next time the dialog opens.
TfrmFinalParticipants::~TfrmFinalParticipants()
{
  FGrid->SaveSettings();
}

// Each entry reads "description  (code)" and carries the competition discipline ID. The discipline
// that contains the final's class is preselected. When findData returns -1, index 0 ("Geen") is
// selected.
void TfrmFinalParticipants::FillDisciplines()
{
  FFilling = true;
  std::vector<std::pair<QString, int>> entries;
  for (int d = 0; d < FDisciplines->GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = FDisciplines->GetDiscipline(d);
    entries.emplace_back(discipline->GetDescription() + QStringLiteral("  (") +
                             discipline->GetDisciplineCode().trimmed() + QLatin1Char(')'),
                         discipline->GetCompetitionDisciplineID());
  }
  FillSorted(FCbDiscipline, std::move(entries));
  const int selected =
      FCbDiscipline->findData(FDisciplines->GetCompetitionDisciplineIDByClassID(FFinalClassID));
  FCbDiscipline->setCurrentIndex(selected > 0 ? selected : 0);
  FFilling = false;
}

// Lists every class of every category of the selected discipline as "category class". With "Geen",
// or an ID the copy does not know, only "Geen" remains. The final's class is preselected when it
// is present; otherwise index 0 is selected.
void TfrmFinalParticipants::FillCategoryClasses()
{
  FFilling = true;
  std::vector<std::pair<QString, int>> entries;
  if (const TCompetitionDiscipline *discipline =
          FDisciplines->FindByCompetitionDisciplineID(GetCompetitionDisciplineID()))
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = discipline->GetCategory(c);
      for (int k = 0; k < category->GetClassCount(); ++k)
      {
        const TCompetitionClass *cls = category->GetClass(k);
        entries.emplace_back(category->GetDescription() + QLatin1Char(' ') + cls->GetDescription(),
                             cls->GetClassID());
      }
    }
  FillSorted(FCbCategoryClass, std::move(entries));
  const int selected = FCbCategoryClass->findData(FFinalClassID);
  FCbCategoryClass->setCurrentIndex(selected > 0 ? selected : 0);
  FFilling = false;
}

int TfrmFinalParticipants::GetCompetitionDisciplineID() const
{
  return SelectedID(FCbDiscipline);
}

int TfrmFinalParticipants::GetClassID() const
{
  return SelectedID(FCbCategoryClass);
}

// Only fixed fragments are concatenated; the filter values are bound as parameters by
// btnSearchClick. A filter set to "Geen" (-1) adds no clause, so the list covers the whole
// competition.
QString TfrmFinalParticipants::BuildSQL() const
{
  // A name or club part that is NULL would empty the whole cell in Firebird.
  QString sql = QStringLiteral(
      "SELECT p.ParticipantID, pt.TotalNumber, s.ShooterID, p.RegisterID, COALESCE(s.LastName, '') || ', ' "
      "|| COALESCE(s.FirstName, '') AS FullName, COALESCE(cl.ClubName, '') || ' - ' || "
      "COALESCE(cl.ClubCity, '') AS ClubName, pt.Total AS Personal, csl.CompetitionLicense, "
      "p.CompetitionDisciplineID, d.DisciplineCode, p.ClassID, ca.Description AS Category, c.Description AS "
      "Class FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN "
      "CompetitionDisciplines d ON (d.CompetitionDisciplineID = p.CompetitionDisciplineID)  JOIN Clubs cl ON "
      "(cl.ClubID = p.ClubID)  JOIN Classes c ON (c.ClassID = p.ClassID)  JOIN Categories ca ON "
      "(ca.CategoryID = c.CategoryID) ");
  // Open final: the LEFT JOIN keeps participants that have no personal total, and their pt columns
  // are NULL. Other types: the inner join gives one row per personal total, so a participant with
  // no total is left out.
  if (FFinalType == ftOpen)
    sql += QStringLiteral(" LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID) ");
  else
    sql += QStringLiteral(" JOIN PersonalTotals pt ON (pt.ParticipantID + 0 = p.ParticipantID) ");
  // The LEFT JOIN on the licence procedure keeps participants for whom it returns no row; their
  // CompetitionLicense is NULL.
  sql += QStringLiteral(
      " LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1) ");
  sql += QStringLiteral("WHERE");
  sql += QStringLiteral(" p.CompetitionID = :CompetitionID ");
  // These conditions must match those in btnSearchClick, which sets each parameter only when its
  // clause is present.
  if (GetCompetitionDisciplineID() > 0)
    sql += QStringLiteral(" and d.CompetitionDisciplineID = :CompetitionDisciplineID ");
  if (GetClassID() > 0)
    sql += QStringLiteral(" and (p.ClassID = :ClassID) ");
  return sql;
}

// Closing alone is not enough: the empty provider also detaches the dataset from any query it was
// bound to.
void TfrmFinalParticipants::CloseList()
{
  FDataSet->Close();
  FDataSet->SetProvider(TCvDatasetProvider());
}

// The filter IDs are read once, so the SQL and its parameters come from the same selection. The
// position and the grid settings are saved before the reopen and restored afterwards, so the same
// participant's total stays current.
void TfrmFinalParticipants::btnSearchClick()
{
  const QString sql = BuildSQL();
  const int disciplineID = GetCompetitionDisciplineID();
  const int classID = GetClassID();
  TFwTransactionScope scope(VnDatabase().GetConnection());
  FGrid->SavePosition();
  FGrid->SaveSettings();
  {
    // The query lives only in this block. The provider is reset to an empty one at the end of the
    // block, before the query is destroyed, so the dataset never points at a freed query.
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
    FDataSet->SetProvider(QueryDatasetProvider(*query));
    try
    {
      FDataSet->Close();
      query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
      if (disciplineID > 0)
        query->SetParamAsInteger(QStringLiteral("CompetitionDisciplineID"), disciplineID);
      if (classID > 0)
        query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
      FDataSet->Open();
    }
    catch (...)
    {
      // On failure the list is closed and detached from the query, and the exception is passed on
      // without a Commit.
      CloseList();
      throw;
    }
    FDataSet->SetProvider(TCvDatasetProvider());
  }
  // Per column: dataset field, language key, fallback title, visibility and width (-1 for the
  // hidden key columns).
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Title;
    bool Visible;
    int Width;
  } columns[] = {{"ParticipantID", "ParticipantID", "ParticipantID", false, -1},
                 {"TotalNumber", "TotalNumber", "TotalNumber", false, -1},
                 {"ShooterID", "ShooterID", "ShooterID", false, -1},
                 {"CompetitionDisciplineID", "CompetitionDisciplineID", "CompetitionDisciplineID", false, -1},
                 {"ClassID", "ClassID", "ClassID", false, -1},
                 {"RegisterID", "Startnumber", ">general.StartnumberAbbreviation", true, 45},
                 {"CompetitionLicense", "License", ">general.License", true, 50},
                 {"DisciplineCode", "DisciplineCode", ">general.Discipline", true, 55},
                 {"Category", "Category", ">general.Category", true, 80},
                 {"Class", "Class", ">general.Class", true, 80},
                 {"FullName", "Name", ">general.Name", true, 150},
                 {"ClubName", "Association", ">general.Association", true, 150},
                 {"Personal", "Individual", ">general.Individual", true, 50}};
  // The visible columns in this order; the widths were chosen for a smaller
  // font, so a title is never cut off. The user's stored layout comes last.
  const QFontMetrics metrics(FGrid->horizontalHeader()->font());
  // Visible columns take positions 0, 1, 2 … in table order. Each is widened to its title plus 12
  // pixels; for example, a 45-pixel start number column with a 70-pixel title becomes 82 pixels
  // wide.
  int position = 0;
  for (const auto &column : columns)
  {
    FGrid->SetupColumn(QLatin1String(column.Field),
                       KColumns.GetText(column.Key, column.Title),
                       column.Visible, column.Width);
    const int index = FGrid->FindColumn(QLatin1String(column.Field));
    if (index < 0 || !column.Visible)
      continue;
    FGrid->SetColumnIndex(index, position++);
    const int needed = metrics.horizontalAdvance(FGrid->ColumnTitle(index)) + 12;
    if (FGrid->ColumnWidth(index) < needed)
      FGrid->SetColumnWidth(index, needed);
  }
  // Applied after the defaults, so a layout the user stored replaces them.
  FGrid->LoadSettings();
  FGrid->RestorePosition();
  // Committed only after the dataset was filled and laid out.
  scope.Commit();
}

// Keeps Execute from being accepted while there is no row to read.
void TfrmFinalParticipants::grdParticipantsDblClick()
{
  if (!FDataSet->Active() || FDataSet->IsEmpty())
    return;
  accept();
}
