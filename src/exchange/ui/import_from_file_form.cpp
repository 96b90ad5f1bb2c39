/*
 * Imports a start-list file into the competition database. The user picks a file, an import type
 * (SDF Open XML or CSV/Excel) and optionally a default club, then runs the import and reads a
 * report. RunImport builds a TImportManager inside one transaction scope and lets the chosen
 * reader feed it, for CSV only after the mapping dialog. It then stores, commits and writes counts
 * of updated and inserted clubs, shooters and participants above any lines the reader could not
 * import. ChooseClub and ExecuteMapping are callable members set to the real dialogs, so they can
 * be replaced. The file name and import type are saved through form storage whenever the dialog
 * closes.
 */
#include "exchange/ui/import_from_file_form.h"

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "exchange/import_manager.h"
#include "exchange/import_startlist.h"
#include "exchange/ui/import_csv_startlist_form.h"
#include "framework/transaction_scope.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/ui/clubs_form.h"
#include "model/vn_competition_cache.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ImportFromFile"));
const QString KFileName = QStringLiteral("feImportFile.FileName");
const QString KCsvChecked = QStringLiteral("rbImportCSV_XLS.Checked");
const QString KXmlChecked = QStringLiteral("rbImportSDFOpenXMLStartlist.Checked");

QString Caption(const char *name, const char *dutch)
{
  return KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), dutch);
}
} // namespace

TfrmImportFromFile::TfrmImportFromFile(QWidget *parent, TFwCustomSQLConnection *connection,
                                       TVnCompetitionCache *cache)
    : QDialog(parent), FConnection(connection ? *connection : VnDatabase().GetConnection()),
      FCache(cache ? *cache : VnCompetitionCache())
{
  setObjectName(QStringLiteral("frmImportFromFile"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), "Importeer bestand"));
  // The report texts are looked up once. RunImport replaces the "%s" in them with a count by plain
  // text replacement.
  for (const auto &[key, dutch] : {std::pair{"ReportNotImported", "Niet geïmporteerd:"},
                                   std::pair{"ReportParticipantsUpdated", "%s deelnemers bijgewerkt"},
                                   std::pair{"ReportParticipantsInserted", "%s deelnemers ingevoegd"},
                                   std::pair{"ReportNoParticipantsImported", "Geen deelnemers geïmporteerd"},
                                   std::pair{"ReportShootersUpdated", "%s schutters bijgewerkt"},
                                   std::pair{"ReportShootersInserted", "%s schutters ingevoegd"},
                                   std::pair{"ReportNoShootersImported", "Geen schutters geïmporteerd"},
                                   std::pair{"ReportClubsUpdated", "%s verenigingen bijgewerkt"},
                                   std::pair{"ReportClubsInserted", "%s verenigingen ingevoegd"},
                                   std::pair{"ReportNoClubsImported", "Geen verenigingen geïmporteerd"}})
    FReportTexts.insert(QLatin1String(key), KTexts.GetText(QLatin1String(key), dutch));
  // Default to the real dialogs. Both can be replaced by other callables, and their callers skip
  // empty ones.
  ChooseClub = [](TClubBO &club) { return ::ChooseClub(club); };
  ExecuteMapping = [](TImportCSVStartlist &reader) { return TfrmImportCSVStartlist::ExecuteMapping(reader); };

  FFeImportFile = new QLineEdit(this);
  FFeImportFile->setObjectName(QStringLiteral("feImportFile"));
  FFeImportFile->setMinimumWidth(360);
  FFeImportFileButton = new QToolButton(this);
  FFeImportFileButton->setObjectName(QStringLiteral("feImportFileButton"));
  FFeImportFileButton->setText(QStringLiteral("..."));
  FLblImportFile = new QLabel(Caption("lblImportFile", "Import bestand"), this);
  FLblImportFile->setObjectName(QStringLiteral("lblImportFile"));
  FLblImportFile->setBuddy(FFeImportFile);

  FGbImportType = new QGroupBox(Caption("gbImportType", "Import soort"), this);
  FGbImportType->setObjectName(QStringLiteral("gbImportType"));
  FRbImportSDFOpenXMLStartlist =
      new QRadioButton(Caption("rbImportSDFOpenXMLStartlist", "SDF Open XML start lijst"), FGbImportType);
  FRbImportSDFOpenXMLStartlist->setObjectName(QStringLiteral("rbImportSDFOpenXMLStartlist"));
  FRbImportSDFOpenXMLStartlist->setChecked(true);
  FRbImportCSV_XLS = new QRadioButton(Caption("rbImportCSV_XLS", "CSV / XLS formaat"), FGbImportType);
  FRbImportCSV_XLS->setObjectName(QStringLiteral("rbImportCSV_XLS"));
  auto *typeLayout = new QVBoxLayout(FGbImportType);
  typeLayout->addWidget(FRbImportSDFOpenXMLStartlist);
  typeLayout->addWidget(FRbImportCSV_XLS);

  FGbDefaults = new QGroupBox(Caption("gbDefaults", "Standaarden"), this);
  FGbDefaults->setObjectName(QStringLiteral("gbDefaults"));
  FEdClub = new QLineEdit(FGbDefaults);
  FEdClub->setObjectName(QStringLiteral("edClub"));
  FEdClub->setReadOnly(true);
  FEdClub->setMinimumWidth(260);
  FLblClub = new QLabel(Caption("lblClub", ">general.Association"), FGbDefaults);
  FLblClub->setObjectName(QStringLiteral("lblClub"));
  FLblClub->setBuddy(FEdClub);
  FBtnChooseClub = new QPushButton(QStringLiteral("..."), FGbDefaults);
  FBtnChooseClub->setObjectName(QStringLiteral("btnChooseClub"));
  auto *defaultsLayout = new QHBoxLayout(FGbDefaults);
  defaultsLayout->addWidget(FLblClub);
  defaultsLayout->addWidget(FEdClub, 1);
  defaultsLayout->addWidget(FBtnChooseClub);

  FMemoReport = new QPlainTextEdit(this);
  FMemoReport->setObjectName(QStringLiteral("memoReport"));
  FMemoReport->setReadOnly(true);
  FMemoReport->setLineWrapMode(QPlainTextEdit::NoWrap);
  FMemoReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemoReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemoReport->setMinimumHeight(200);
  FLblReport = new QLabel(Caption("lblReport", "Rapport"), this);
  FLblReport->setObjectName(QStringLiteral("lblReport"));
  FLblReport->setBuddy(FMemoReport);
  FProgress = new QProgressBar(this);
  FProgress->setObjectName(QStringLiteral("pbProgress"));
  FProgress->setTextVisible(false);
  FProgress->setVisible(false);

  FBtnRun = new QPushButton(Caption("btnRun", ">general.Start"), this);
  FBtnRun->setObjectName(QStringLiteral("btnRun"));
  // Enabled once a file name is entered, or when a type button is clicked while a name is present.
  FBtnRun->setEnabled(false);
  FBtnClose = new QPushButton(Caption("btnClose", ">general.Close"), this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));

  auto *file = new QHBoxLayout;
  file->addWidget(FLblImportFile);
  file->addWidget(FFeImportFile, 1);
  file->addWidget(FFeImportFileButton);
  auto *groups = new QHBoxLayout;
  groups->addWidget(FGbImportType);
  groups->addWidget(FGbDefaults, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FProgress, 1);
  buttons->addStretch();
  buttons->addWidget(FBtnRun);
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(file);
  layout->addLayout(groups);
  layout->addWidget(FLblReport);
  layout->addWidget(FMemoReport, 1);
  layout->addLayout(buttons);

  connect(FFeImportFile, &QLineEdit::textChanged, this, &TfrmImportFromFile::feImportFileChange);
  connect(FFeImportFileButton, &QToolButton::clicked, this,
          [this]
          {
            const QString name = QFileDialog::getOpenFileName(
                this, FLblImportFile->text(), FFeImportFile->text(),
                QStringLiteral("XML, CSV, Excel (*.xml *.csv *.xls *.xlsx);;* (*)"));
            if (!name.isEmpty())
              FFeImportFile->setText(QDir::toNativeSeparators(name));
          });
  // Clicking a type enables Run again when a name is present, for example after a CSV import has
  // disabled it.
  for (QRadioButton *button : {FRbImportSDFOpenXMLStartlist, FRbImportCSV_XLS})
    connect(button, &QRadioButton::clicked, this,
            [this] { FBtnRun->setEnabled(!FFeImportFile->text().isEmpty()); });
  connect(FBtnChooseClub, &QPushButton::clicked, this, &TfrmImportFromFile::btnChooseClubClick);
  connect(FBtnRun, &QPushButton::clicked, this, &TfrmImportFromFile::btnRunClick);
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Defaults: no file, with XML selected.
  FFormStorage->AddStoredValue(KFileName, QString());
  FFormStorage->AddStoredValue(KCsvChecked, false);
  FFormStorage->AddStoredValue(KXmlChecked, true);
  FFormStorage->RestoreStoredValues();
  // Setting the text runs feImportFileChange, which picks the type from the suffix; the stored
  // choice applied next overrides that pick.
  FFeImportFile->setText(FFormStorage->StoredValue(KFileName).toString());
  // The type chosen last time wins over the one the name suggests.
  if (FFormStorage->StoredValue(KCsvChecked).toBool())
    FRbImportCSV_XLS->setChecked(true);
  else if (FFormStorage->StoredValue(KXmlChecked).toBool())
    FRbImportSDFOpenXMLStartlist->setChecked(true);
  FMemoReport->clear();
}

TfrmImportFromFile::~TfrmImportFromFile() = default;

void TfrmImportFromFile::Execute()
{
  TfrmImportFromFile form(QApplication::activeWindow());
  form.exec();
}

// Clears only the shown club name; FDefaultClubID keeps its value.
void TfrmImportFromFile::showEvent(QShowEvent *event)
{
  FEdClub->clear();
  QDialog::showEvent(event);
}

// Closing by any route passes through done, so the file name and type are saved on Close, Escape
// and accept alike.
void TfrmImportFromFile::done(int result)
{
  FFormStorage->SetStoredValue(KFileName, FFeImportFile->text());
  FFormStorage->SetStoredValue(KCsvChecked, FRbImportCSV_XLS->isChecked());
  FFormStorage->SetStoredValue(KXmlChecked, FRbImportSDFOpenXMLStartlist->isChecked());
  FFormStorage->SaveStoredValues();
  QDialog::done(result);
}

QString TfrmImportFromFile::Report() const
{
  return FMemoReport->toPlainText();
}

void TfrmImportFromFile::feImportFileChange()
{
  const QString name = FFeImportFile->text();
  // The suffix is the text after the last dot. "list.XML" selects XML, any other suffix selects
  // CSV/XLS, and no suffix leaves the choice alone.
  const QString suffix = QFileInfo(name).suffix();
  if (!suffix.isEmpty())
  {
    if (suffix.compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0)
      FRbImportSDFOpenXMLStartlist->setChecked(true);
    else
      FRbImportCSV_XLS->setChecked(true);
  }
  // A non-empty name enables Run; emptying the name leaves Run as it was.
  if (!name.isEmpty())
    FBtnRun->setEnabled(true);
}

void TfrmImportFromFile::btnChooseClubClick()
{
  TClubEditBO club;
  // A cancelled or empty choice leaves the previous default club in place.
  if (!ChooseClub || !ChooseClub(club))
    return;
  FEdClub->setText(club.GetClubName() + QStringLiteral(" - ") + club.GetClubCity());
  FDefaultClubID = club.GetClubID();
}

void TfrmImportFromFile::btnRunClick()
{
  RunImport();
}

void TfrmImportFromFile::ShowProgress(int done, int total)
{
  // A maximum of at least 1 keeps a zero total from giving a busy-indicator bar (minimum and
  // maximum both 0). done is clamped to it: total 0 with done 5 shows 1 of 1.
  FProgress->setMaximum(std::max(total, 1));
  FProgress->setValue(std::min(done, FProgress->maximum()));
  // Only paint, without running the event loop: nothing else may start
  // while the import works.
  FProgress->repaint();
}

void TfrmImportFromFile::RunImport()
{
  // The report is kept as lines, as the user reads it, and shown at the
  // end, also when a step fails.
  QStringList lines;
  FMemoReport->clear();
  // Updates stay off while the import runs; the guard below turns them back on.
  FMemoReport->setUpdatesEnabled(false);
  FProgress->setValue(0);
  FProgress->setVisible(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Runs on every exit, including an exception: restores the cursor, hides the bar and shows the
  // lines collected so far.
  const auto restore = qScopeGuard(
      [&]
      {
        QApplication::restoreOverrideCursor();
        FProgress->setVisible(false);
        FMemoReport->setPlainText(lines.join(u'\n'));
        FMemoReport->moveCursor(QTextCursor::Start);
        FMemoReport->setUpdatesEnabled(true);
      });

  // One import, one unit of work: the finds read and the store writes in
  // it, and an error anywhere rolls it all back.
  TFwTransactionScope scope(FConnection);
  // The manager works through the scope's connection, so everything it finds and stores belongs to
  // this one unit of work.
  TImportManager manager(*scope, FCache);
  manager.SetDefaultClubID(FDefaultClubID);
  // The manager and the CSV reader both report progress to the same bar.
  manager.Progress = [this](int done, int total) { ShowProgress(done, total); };
  const QString fileName = FFeImportFile->text();
  if (FRbImportSDFOpenXMLStartlist->isChecked())
  {
    TImportOpenXMLStartlist reader;
    reader.SetFileName(fileName);
    reader.Read(manager);
  }
  else
  {
    TImportCSVStartlist reader;
    reader.SetFileName(fileName);
    // When the mapping dialog is cancelled nothing is read, but Store and Commit still run and the
    // report shows the "none" texts.
    if (ExecuteMapping && ExecuteMapping(reader))
    {
      reader.Progress = [this](int done, int total) { ShowProgress(done, total); };
      reader.Read(manager);
      // Two blank lines, the not-imported heading and one more blank line come before the reader's
      // rejected lines. The counts are later prepended above all of these.
      lines << QString() << QString() << FReportTexts.value(QStringLiteral("ReportNotImported")) << QString();
      lines << reader.NotImported();
      // Without a start number no line makes a participant: say so rather
      // than report "no participants" without a reason.
      if (reader.Mappings().StartNumber < 0)
        lines << QString()
              << KTexts.GetText(
                     QStringLiteral("ReportNoStartNumberColumn"),
                     "Er is geen kolom voor het startnummer gekozen: zonder startnummer worden alleen "
                     "schutters "
                     "en verenigingen ingelezen, geen deelnemers.");
      // Run stays disabled after a CSV import until a name change or a type click enables it.
      FBtnRun->setEnabled(false);
    }
  }
  // An exception from Store or Commit skips the count lines below; the guard still shows whatever
  // lines were collected.
  manager.Store();
  scope.Commit();

  // Each line goes above the ones before, so the report reads clubs,
  // shooters, participants from the top.
  const auto add =
      [&](int updated, int inserted, const char *updatedKey, const char *insertedKey, const char *noneKey)
  {
    // Replaces "%s" in the looked-up text with the number: "%s schutters ingevoegd" with 4 gives
    // "4 schutters ingevoegd".
    const auto count = [&](const char *key, int value)
    { return FReportTexts.value(QLatin1String(key)).replace(QStringLiteral("%s"), QString::number(value)); };
    // Within one call the inserted line ends up above the updated line; with both counts zero only
    // the "none" text is added.
    if (updated > 0)
      lines.prepend(count(updatedKey, updated));
    if (inserted > 0)
      lines.prepend(count(insertedKey, inserted));
    if (updated == 0 && inserted == 0)
      lines.prepend(FReportTexts.value(QLatin1String(noneKey)));
  };
  const TImportStatistics &s = manager.Statistics();
  // Called for participants first and clubs last. Each prepend puts later calls higher, so clubs
  // come out on top, then shooters, then participants, then the not-imported section.
  add(s.ParticipantsUpdated, s.ParticipantsInserted, "ReportParticipantsUpdated",
      "ReportParticipantsInserted", "ReportNoParticipantsImported");
  add(s.ShootersUpdated, s.ShootersInserted, "ReportShootersUpdated", "ReportShootersInserted",
      "ReportNoShootersImported");
  add(s.ClubsUpdated, s.ClubsInserted, "ReportClubsUpdated", "ReportClubsInserted", "ReportNoClubsImported");
}
