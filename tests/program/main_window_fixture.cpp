#include "main_window_fixture.h"

#include "app/ui/printers.h"

#include <QDir>
#include <QFile>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/folders.h"
#include "app/language_manager.h"
#include "app/local_settings.h"
#include "app/registry.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "links/ui/haering_main_form.h"
#include "links/ui/intarso_main_form.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/output_settings.h"
#include "support/program_ini.h"
#include "support/template_database.h"

// Shared by every panel form in order of events, for example "create short", "refresh short",
// "free short"; SetUp clears it so each test sees only its own.
QStringList TTestPanelForm::Log;

TTestPanelForm::TTestPanelForm(QString kind, bool withGrid, bool freesPanel)
    : FKind(std::move(kind)), FForm(std::make_unique<QWidget>()), FFreesPanel(freesPanel)
{
  FForm->setObjectName(QStringLiteral("frmTestPanel"));
  // The panel is a child of the form, and the QPointer turns null if something else deletes the
  // panel first.
  FPanel = new QWidget(FForm.get());
  FPanel->setObjectName(QStringLiteral("pnlParticipants"));
  auto *layout = new QVBoxLayout(FPanel);
  // Only the "liga" kind is built without a grid, so its ParticipantsGrid returns nullptr.
  if (withGrid)
  {
    FGrid = new QWidget(FPanel);
    FGrid->setObjectName(QStringLiteral("grdParticipants"));
    FGrid->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(FGrid);
  }
  Log << QStringLiteral("create ") + FKind;
}

TTestPanelForm::~TTestPanelForm()
{
  Log << QStringLiteral("free ") + FKind;
  // Runs before FForm's unique_ptr frees the form, so a panel still parented there is deleted
  // once; if it was already deleted, data() is null and the delete does nothing. Without
  // freesPanel the panel is left to whatever parent holds it.
  if (FFreesPanel)
    delete FPanel.data();
}

void TTestPanelForm::RefreshList()
{
  Log << QStringLiteral("refresh ") + FKind;
}

void RegisterTestPanels(bool freesPanel)
{
  TVnEntryServices &entry = EntryServices();
  // Each factory copies freesPanel, so later calls with another value do not change factories
  // already registered.
  entry.CreateParticipantsShortCompetition = [freesPanel]
  { return std::make_unique<TTestPanelForm>(QStringLiteral("short"), true, freesPanel); };
  entry.CreateParticipantsLongCompetition = [freesPanel]
  { return std::make_unique<TTestPanelForm>(QStringLiteral("long"), true, freesPanel); };
  entry.CreateLigaParticipants = [freesPanel]
  { return std::make_unique<TTestPanelForm>(QStringLiteral("liga"), false, freesPanel); };
  entry.CreateParticipantsTeamCompetition = [freesPanel]
  { return std::make_unique<TTestPanelForm>(QStringLiteral("team"), true, freesPanel); };
}

void RegisterTestServices(QStringList &log, TTestServiceAnswers &answers)
{
  const auto record = [&log](const char *name) { return [&log, name] { log << QLatin1String(name); }; };
  TVnSetupServices &setup = SetupServices();
  // Logs the id it was given, for example "Competitions 3", and replaces it with ChosenID only
  // when Confirm is set; otherwise the id comes back unchanged with false.
  setup.ExecuteCompetitions = [&log, &answers](int &id)
  {
    log << QStringLiteral("Competitions %1").arg(id);
    if (answers.Confirm)
      id = answers.ChosenID;
    return answers.Confirm;
  };
  setup.ExecuteCompetitionSettings = [&log, &answers]
  {
    log << QStringLiteral("CompetitionSettings");
    return answers.Confirm;
  };
  setup.ExecuteCompetitionRounds = record("CompetitionRounds");
  setup.ExecuteEquipmentControlLayouts = record("EquipmentControlLayouts");
  setup.ExecutePrograms = record("Programs");
  TVnMasterDataServices &masterData = MasterDataServices();
  masterData.ExecuteShooters = record("Shooters");
  masterData.ExecuteClubs = record("Clubs");
  masterData.ExecuteShooterLicenseClasses = record("ShooterLicenseClasses");
  masterData.ExecuteCountries = record("Countries");
  masterData.ExecuteLicenseTypes = record("LicenseTypes");
  masterData.ExecuteTargets = record("Targets");
  masterData.ExecuteDisciplines = record("Disciplines");
  masterData.ExecuteContactGroups = record("ContactGroups");
  masterData.ExecuteContacts = record("Contacts");
  masterData.ExecutePhotoStudio = record("PhotoStudio");
  TVnReportServices &reports = ReportServices();
  reports.ExecutePrintResultList = record("PrintResultList");
  reports.ShowAutoPrintResults = record("AutoPrintResults");
  reports.ExecuteReportFooterClasses = record("ReportFooterClasses");
  TVnFinalsServices &finals = FinalsServices();
  finals.ExecuteFinals = record("Finals");
  finals.ExecuteFinalDisplays = record("FinalDisplays");
  // Unlike the competition chooser, this writes ChosenID into id even when Confirm is false.
  finals.SelectFinalDisplay = [&log, &answers](int &id)
  {
    log << QStringLiteral("SelectFinalDisplay");
    id = answers.ChosenID;
    return answers.Confirm;
  };
  finals.ExecuteFinalMonitor = [&log](int id) { log << QStringLiteral("FinalMonitor %1").arg(id); };
  TVnDisplayServices &displays = DisplayServices();
  displays.ExecuteDisplaySettings = record("DisplaySettings");
  displays.RunResultViewer = record("ResultViewer");
  displays.RunResultViewerLongCompetition = record("ResultViewerLongCompetition");
  displays.RunResultMonitor = record("ResultMonitor");
  displays.RunLaneMonitor = record("LaneMonitor");
  displays.RunLigaMonitor = record("LigaMonitor");
  TVnExchangeServices &exchange = ExchangeServices();
  exchange.ExecuteFKPATeams = record("FKPATeams");
  exchange.ExecuteExportResultsAsWeb = record("ExportResultsAsWeb");
  exchange.ShowExportResultsLiveAsWeb = record("ExportResultsLiveAsWeb");
  exchange.ExecuteExportToScorvexWeb = record("ExportToScorvexWeb");
  exchange.ExecuteImportFromFile = record("ImportFromFile");
  exchange.ShowImportQueue = record("ImportQueue");
  TVnShellServices &shell = ShellServices();
  shell.ExecuteResultViews = record("ResultViews");
  shell.ShowRecalculateTotals = record("RecalculateTotals");
  // Logs the code passed in and, when confirmed, replaces it with ChosenLanguage.
  shell.ChooseLanguage = [&log, &answers](QString &code)
  {
    log << QStringLiteral("ChooseLanguage ") + code;
    if (answers.Confirm)
      code = answers.ChosenLanguage;
    return answers.Confirm;
  };
  shell.ExecuteLanguageEditor = record("LanguageEditor");
  TVnLinkServices &links = LinkServices();
  // Logs the request and returns nullptr, so no lane-control window is ever created.
  links.HaeringMainForm = [&log]() -> QWidget *
  {
    log << QStringLiteral("HaeringMainForm");
    return nullptr;
  };
  links.IntarsoMainForm = [&log]() -> QWidget *
  {
    log << QStringLiteral("IntarsoMainForm");
    return nullptr;
  };
  links.ChooseTargetReader = record("ChooseTargetReader");
  links.TargetReaderTest = record("TargetReaderTest");
  // Set field by field, so a later RegisterTestPanels adds the panel factories without removing
  // this entry.
  EntryServices().ExecuteTeams = record("Teams");
}

void ClearServices()
{
  // Assigning a default-constructed struct drops every routine, including the lambdas that refer
  // to the fixture's log and answers.
  EntryServices() = TVnEntryServices();
  LinkServices() = TVnLinkServices();
  SetupServices() = TVnSetupServices();
  MasterDataServices() = TVnMasterDataServices();
  ReportServices() = TVnReportServices();
  FinalsServices() = TVnFinalsServices();
  DisplayServices() = TVnDisplayServices();
  ExchangeServices() = TVnExchangeServices();
  ShellServices() = TVnShellServices();
}

void MainWindowTest::SetUp()
{
  // Each test starts as on a machine where the program never ran.
  TRegistry vinter(QStringLiteral("Software\\Corvane\\Vinter"));
  vinter.DeleteKey(QStringLiteral("Forms"));
  vinter.DeleteKey(QStringLiteral("LocalSettings"));
  vinter.Flush();
  // The in-memory copy is reset as well, or settings loaded by an earlier test would survive the
  // registry wipe.
  VinterLocalSettings() = TVinterLocalSettings();
  // Backups of earlier tests would count as this test's own.
  QDir(GetDocumentsFolder() + QStringLiteral("Backup")).removeRecursively();
  ResetProcessLanguages();
  FreeCompetitionManagement();
  ClearServices();
  ServiceCalls.clear();
  ServiceAnswers = TTestServiceAnswers();
  RegisterTestServices(ServiceCalls, ServiceAnswers);
  TTestPanelForm::Log.clear();
  FLaneFiles = std::make_unique<QTemporaryDir>();
  // Both lane-control windows log and link into the same fresh temporary folder, which is deleted
  // in TearDown.
  for (TLaneControlFiles *files : {&HaeringMainFormFiles(), &IntarsoMainFormFiles()})
  {
    *files = TLaneControlFiles();
    files->LogFolder = FLaneFiles->path();
    files->LinksFolder = FLaneFiles->path();
  }
  // Every box is recorded in Boxes; a Yes/No box is answered No and any other box OK. The previous
  // handler is kept so TearDown can restore it.
  FPreviousHandler = SetMessageBoxHandler(
      [this](const TMessageBoxRequest &request)
      {
        Boxes.push_back(request);
        return request.Buttons == TMessageBoxButtons::YesNo ? mrNo : mrOk;
      });
}

void MainWindowTest::TearDown()
{
  // The handler is restored before anything is freed, and the competition holder is freed before
  // the database.
  SetMessageBoxHandler(FPreviousHandler);
  FreeCompetitionManagement();
  FreeVnDatabase();
  QFile::remove(ProgramIniFileName());
  ClearServices();
  ResetProcessLanguages();
  HaeringMainFormFiles() = TLaneControlFiles();
  IntarsoMainFormFiles() = TLaneControlFiles();
  // Resets the file settings before deleting the folder they point to.
  FLaneFiles.reset();
  // A test may have put its own printers in the list.
  Printers().Refresh();
}

void MainWindowTest::UseTemplateDatabase(const QString &general)
{
  // The embedded ini always starts with DefaultLanguage=nl-NL, and general follows after CRLF;
  // general "X=1" gives "DefaultLanguage=nl-NL\r\nX=1". An empty result fails the test and returns
  // at once.
  DatabasePath = VinterCopyTemplateDatabase();
  ASSERT_FALSE(
      WriteEmbeddedProgramIni(DatabasePath, QStringLiteral("DefaultLanguage=nl-NL\r\n") + general).isEmpty());
  // Drops any database object left from before so the next use starts from this copy.
  FreeVnDatabase();
}

void MainWindowTest::UseBaseDatabase()
{
  // Same as UseTemplateDatabase, but with no extra lines and no CRLF after the language line.
  DatabasePath = VinterCopyBaseDatabase();
  ASSERT_FALSE(WriteEmbeddedProgramIni(DatabasePath, QStringLiteral("DefaultLanguage=nl-NL")).isEmpty());
  FreeVnDatabase();
}

void MainWindowTest::InsertCompetition(int id, int type, const QString &title, const QString &licenseType)
{
  TVnDatabase &database = VnDatabase();
  if (!database.IsConnected())
  {
    ASSERT_TRUE(database.Connect(false));
  }
  // Both rows go in one transaction; the title and licence type are placed between quotes in the
  // SQL text without escaping.
  auto transaction = database.GetConnection().CreateTransaction();
  transaction->Start();
  transaction->ExecSQL(QStringLiteral("INSERT INTO Competitions (CompetitionID, CompetitionType, Title) "
                                      "VALUES (%1, %2, '%3')")
                           .arg(id)
                           .arg(type)
                           .arg(title));
  // A licence row is written only for a non-empty licenseType.
  if (!licenseType.isEmpty())
    transaction->ExecSQL(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) "
                                        "VALUES (%1, '%2')")
                             .arg(id)
                             .arg(licenseType));
  transaction->Commit();
}

void MainWindowTest::SetPresentationLanguage(int id, const QString &code)
{
  TOutputSettings output;
  output.SetCompetitionID(id);
  output.SetPresentationLanguageCode(code);
  // Unlike InsertCompetition this does not connect the database, so it relies on an earlier
  // connect.
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  transaction->Store(output);
  transaction->Commit();
}

void MainWindowTest::OpenCompetition(int id)
{
  // Fails the test and returns when the holder cannot load that id.
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(id));
}

void MainWindowTest::CloseCompetition()
{
  // Keeps the holder's competition object but marks it new, so it stands for no open competition.
  CompetitionManagement().GetCompetition().MarkNew();
}
