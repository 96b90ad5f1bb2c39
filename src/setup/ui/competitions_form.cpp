/*
 * A search list of competitions built on the base search form. The base form loads rows through
 * GetSelectSQL, SetQueryParams and SetObjectKey, and moves the cursor with LocateObject. The
 * from-date filter lives in the form storage: it is restored on the first show the program causes
 * and saved in done. FPreselectedID is set by ExecuteList and read by SetQueryParams, so the
 * preselected competition is listed even when it is older than the filter. New, edit and copy all
 * go through OpenEditor, which runs the settings dialog and then reloads the list and returns to
 * the competition.
 */
#include "setup/ui/competitions_form.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "app/ui/nullable_date_edit.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "setup/ui/competition_settings_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Competitions"));
const QString KFromDate = QStringLiteral("FromDate");
const QString KCompetitionID = QStringLiteral("CompetitionID");

} // namespace

TfrmCompetitions::TfrmCompetitions(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmCompetitions"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("competitions"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Competities")));
  resize(800, 461);

  // Each action gets the same looked-up text as both caption and tooltip, with the key and its
  // default taken from this table.
  const struct
  {
    QAction *Action;
    const char *Key;
    const char *Default;
  } captions[] = {
      {actRefresh(), "actRefresh.Caption", ">general.Refresh"},
      {actNew(), "actNew.Caption", ">general.New"},
      {actCopy(), "actCopy.Caption", ">general.Copy"},
      {actEdit(), "actEdit.Caption", ">general.Edit"},
      {actDelete(), "actDelete.Caption", ">general.Delete"},
  };
  for (const auto &caption : captions)
  {
    const QString text = KTexts.GetText(QLatin1String(caption.Key), QLatin1String(caption.Default));
    caption.Action->setText(text);
    caption.Action->setToolTip(text);
  }

  // Export and import go into the data menu here, but whether they are shown is decided each time
  // in PrepareShow.
  FActExport = new QAction(QStringLiteral("actExport"), this);
  FActExport->setObjectName(QStringLiteral("actExport"));
  FActImport = new QAction(QStringLiteral("actImport"), this);
  FActImport->setObjectName(QStringLiteral("actImport"));
  connect(FActExport, &QAction::triggered, this, [this] { ExportCompetition(); });
  connect(FActImport, &QAction::triggered, this, [this] { ImportCompetition(); });
  pmData()->addSeparator();
  pmData()->addAction(FActExport);
  pmData()->addAction(FActImport);

  FLblFromDate = new QLabel(
      KTexts.GetText(QStringLiteral("lblFromDate.Caption"), QStringLiteral("Vanaf datum")), pnlFilter());
  FLblFromDate->setObjectName(QStringLiteral("lblFromDate"));
  FFromDate = new TVnNullableDateEdit(pnlFilter());
  FFromDate->setObjectName(QStringLiteral("dtpFromDate"));
  FLblFromDate->setBuddy(FFromDate);
  auto *filter = new QHBoxLayout(pnlFilter());
  filter->addWidget(FLblFromDate);
  filter->addWidget(FFromDate);
  filter->addStretch();
  pnlFilter()->setMinimumHeight(40);
  // Enter in the date refreshes the list (and does not close the window).
  FFromDate->installEventFilter(this);
  connect(FFromDate, &TVnNullableDateEdit::CalendarDateChosen, this, [this] { RefreshList(); });

  grdData()->SetRegSection(QStringLiteral("Competitions"));
  // Registers the stored from-date with a default of 365 days before today, matching the value
  // used by ExecuteList and done.
  FormStorage()->AddStoredValue(KFromDate, Today() - 365);
}

bool TfrmCompetitions::Execute(TCompetitionBO *competition)
{
  TfrmCompetitions form(QApplication::activeWindow());
  return form.ExecuteList(competition);
}

bool TfrmCompetitions::ExecuteList(TCompetitionBO *competition)
{
  // This value is only the starting point: on the first show, showEvent replaces it with the
  // stored from-date, because ExecuteBrowse shows the form after this line.
  FFromDate->SetDateValue(Today() - 365);
  // Only a positive key is preselected; 0 stands for no preselection in the query's CompetitionID
  // condition.
  FPreselectedID = competition && competition->GetCompetitionID() > 0 ? competition->GetCompetitionID() : 0;
  return ExecuteBrowse(competition);
}

void TfrmCompetitions::showEvent(QShowEvent *event)
{
  // The from-date of the last closing comes back before the list loads.
  if (!event->spontaneous() && !FValuesRestored)
  {
    // The flag limits the restore to once per form, so a later show cannot overwrite a date the
    // user has changed.
    FValuesRestored = true;
    FormStorage()->RestoreStoredValues();
    FFromDate->SetDateValue(FormStorage()->StoredValue(KFromDate).toDouble());
  }
  TfrmBaseSearch::showEvent(event);
}

bool TfrmCompetitions::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FFromDate && event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
      RefreshList();
      return true;
    }
  }
  return TfrmBaseSearch::eventFilter(watched, event);
}

void TfrmCompetitions::done(int result)
{
  // A cleared date is stored as a year back, so the next opening always starts with a date.
  FormStorage()->SetStoredValue(KFromDate, FFromDate->IsNull() ? Today() - 365 : FFromDate->DateValue());
  FormStorage()->SaveStoredValues();
  TfrmBaseSearch::done(result);
}

void TfrmCompetitions::PrepareShow()
{
  TfrmBaseSearch::PrepareShow();
  // Copying needs the copy of a competition's other data.
  actCopy()->setVisible(static_cast<bool>(CompetitionCopyRoutine()));
  // Export and import are offered only to an admin, and only when the exchange service provides
  // that routine.
  const bool admin = CompetitionManagement().GetAdmin();
  FActExport->setVisible(admin && static_cast<bool>(ExchangeServices().ExportCompetition));
  FActImport->setVisible(admin && static_cast<bool>(ExchangeServices().ImportCompetition));
}

bool TfrmCompetitions::HasFilterPanel()
{
  return true;
}

const TFwObjectClass *TfrmCompetitions::GetObjectClass()
{
  return FwClassOf<TCompetitionBO>();
}

QString TfrmCompetitions::GetSelectSQL()
{
  // The three OR terms list, in order: the competitions beginning on or after the filter date,
  // those without a begin date, and the preselected one whatever its date.
  return QStringLiteral("SELECT c.CompetitionID, c.Title, c.Organisation,  c.BeginDate, c.EndDate FROM "
                        "Competitions c WHERE (c.BeginDate >= :BeginDate) OR  (c.BeginDate IS NULL) OR  "
                        "(c.CompetitionID = :CompetitionID)");
}

void TfrmCompetitions::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  // A cleared filter date is passed as 0.0 instead of a null parameter.
  const double fromDate = FFromDate->IsNull() ? 0.0 : DateOf(FFromDate->DateValue());
  transaction.SetParamAsDateTime(query, QStringLiteral("BeginDate"), fromDate);
  transaction.SetParamAsInteger(query, KCompetitionID, FPreselectedID);
}

void TfrmCompetitions::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // Copies the row's key into the object, so the base form can work on the chosen competition.
  static_cast<TCompetitionBO &>(object).SetCompetitionID(dataSet.FieldByName(KCompetitionID).AsInteger());
}

void TfrmCompetitions::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  // The key column stays in the dataset for lookups but is hidden in the grid.
  const int id = grid.FindColumn(KCompetitionID);
  if (id >= 0)
  {
    grid.SetColumnTitle(id, QStringLiteral("ID"));
    grid.SetColumnVisible(id, false);
  }
  const struct
  {
    const char *Field;
    const char *Title;
    int Width;
  } columns[] = {
      {"Title", "Omschrijving", 290},
      {"Organisation", "Organisatie", 270},
      {"BeginDate", "Begin datum", 90},
      {"EndDate", "Eind datum", 90},
  };
  // A field the query does not return is skipped. Each title is looked up as "grdData.Columns."
  // followed by the field name, with the default from the table.
  for (const auto &c : columns)
  {
    const int column = grid.FindColumn(QLatin1String(c.Field));
    if (column < 0)
      continue;
    grid.SetColumnTitle(column, KTexts.GetText(QStringLiteral("grdData.Columns.") + QLatin1String(c.Field),
                                               QString::fromUtf8(c.Title)));
    grid.SetColumnWidth(column, c.Width);
  }
}

void TfrmCompetitions::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  const int id = static_cast<TCompetitionBO &>(object).GetCompetitionID();
  // A competition without a key, such as a cancelled new one, leaves the cursor where it is.
  if (id > 0)
    dataSet.Locate(KCompetitionID, {id});
}

QString TfrmCompetitions::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("AreYouSureToDeleteThisCompetition"),
                        QStringLiteral("Weet u zeker dat deze competitie verwijderd moet worden?"));
}

int TfrmCompetitions::CurrentCompetitionID() const
{
  // Returns 0 for a closed or empty dataset. Every caller treats a value of 0 or below as "no
  // row".
  if (!cdsData().Active() || cdsData().IsEmpty())
    return 0;
  return cdsData().FieldByName(KCompetitionID).AsInteger();
}

void TfrmCompetitions::DefaultAction()
{
  // Enter and a double click choose the competition.
  if (CurrentCompetitionID() > 0)
    accept();
}

void TfrmCompetitions::EditCurrent(bool isNew)
{
  OpenEditor(isNew ? cemNew : cemEdit);
}

void TfrmCompetitions::CopyRecord()
{
  OpenEditor(cemCopy);
}

void TfrmCompetitions::OpenEditor(TCompetitionEditMode mode)
{
  TCompetitionBO competition;
  // Edit and copy start from the current row's competition, loaded in a transaction of its own.
  // New starts from an empty object.
  if (mode != cemNew)
  {
    const int id = CurrentCompetitionID();
    if (id <= 0)
      return;
    // This has to happen before the load and the editor, so that the editor can offer the licence
    // type the competition uses.
    RestoreHiddenLicenseType(id);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    competition.SetCompetitionID(id);
    scope->Load(competition);
    scope.Commit();
  }
  // A cancel leaves the list untouched. After OK the list is reloaded and the cursor moves to the
  // competition, which holds the new key in new and copy modes.
  if (!TfrmCompetitionSettings::Execute(competition, mode))
    return;
  RefreshList();
  LocateObject(competition, cdsData());
}

void TfrmCompetitions::RestoreHiddenLicenseType(int competitionID)
{
  ::RestoreHiddenLicenseType(VnDatabase().GetConnection(), competitionID);
}

void TfrmCompetitions::DeleteCurrent()
{
  const int id = CurrentCompetitionID();
  if (id <= 0)
    return;
  // The main window would go on with a competition that no longer exists.
  if (id == CompetitionManagement().GetCompetitionID())
  {
    ShowErrorMessage(
        KTexts.GetText(QStringLiteral("OpenCompetitionCannotBeDeleted"),
                       QStringLiteral("Deze competitie is geopend en kan niet verwijderd worden. "
                                      "Open eerst een andere competitie.")));
    return;
  }
  TfrmBaseSearch::DeleteCurrent();
}

QString TfrmCompetitions::DefaultTransportFileName()
{
  // The proposed file lies in the documents folder and always has the same name.
  return QDir(GetDocumentsFolder()).filePath(QStringLiteral("vintercompetitie.xml"));
}

void TfrmCompetitions::ExportCompetition()
{
  const int id = CurrentCompetitionID();
  if (id <= 0 || !ExchangeServices().ExportCompetition)
    return;
  const QString proposed = DefaultTransportFileName();
  // Creates the folder of the proposed file first, so the save dialog can open in it.
  QDir().mkpath(QFileInfo(proposed).absolutePath());
  const QString fileName =
      QFileDialog::getSaveFileName(this, FActExport->text(), proposed, QStringLiteral("XML (*.xml)"));
  if (fileName.isEmpty())
    return;
  // An empty name means the dialog was cancelled.
  ExchangeServices().ExportCompetition(fileName, id);
}

void TfrmCompetitions::ImportCompetition()
{
  if (!ExchangeServices().ImportCompetition)
    return;
  const QString fileName = QFileDialog::getOpenFileName(this, FActImport->text(), DefaultTransportFileName(),
                                                        QStringLiteral("XML (*.xml)"));
  if (fileName.isEmpty())
    return;
  ExchangeServices().ImportCompetition(fileName);
  // The list is reloaded after an import; the imported competition appears only if it passes the
  // date filter.
  RefreshList();
}
