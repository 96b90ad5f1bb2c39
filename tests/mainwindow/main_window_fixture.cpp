#include "main_window_fixture.h"

#include <QFile>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/local_settings.h"
#include "app/registry.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/output_settings.h"
#include "support/program_ini.h"
#include "support/template_database.h"

QStringList TTestPanelForm::Log;

TTestPanelForm::TTestPanelForm(QString kind, bool withGrid, bool freesPanel)
    : FKind(std::move(kind)), FForm(std::make_unique<QWidget>()), FFreesPanel(freesPanel)
{
  FForm->setObjectName(QStringLiteral("frmTestPanel"));
  FPanel = new QWidget(FForm.get());
  FPanel->setObjectName(QStringLiteral("pnlParticipants"));
  auto *layout = new QVBoxLayout(FPanel);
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
  entry.CreateParticipantsShortCompetition = [freesPanel]
  { return std::make_unique<TTestPanelForm>(QStringLiteral("short"), true, freesPanel); };
  entry.CreateParticipantsLongCompetition = [freesPanel]
  { return std::make_unique<TTestPanelForm>(QStringLiteral("long"), true, freesPanel); };
  entry.CreateLigaParticipants = [freesPanel]
  { return std::make_unique<TTestPanelForm>(QStringLiteral("liga"), false, freesPanel); };
  entry.CreateParticipantsTeamCompetition = [freesPanel]
  { return std::make_unique<TTestPanelForm>(QStringLiteral("team"), true, freesPanel); };
}

void MainWindowTest::SetUp()
{
  // Each test starts as on a machine where the program never ran.
  TRegistry vinter(QStringLiteral("Software\\Corvane\\Vinter"));
  vinter.DeleteKey(QStringLiteral("Forms"));
  vinter.DeleteKey(QStringLiteral("LocalSettings"));
  vinter.Flush();
  VinterLocalSettings() = TVinterLocalSettings();
  FreeCompetitionManagement();
  EntryServices() = TVnEntryServices();
  LinkServices() = TVnLinkServices();
  TTestPanelForm::Log.clear();
  FPreviousHandler = SetMessageBoxHandler(
      [this](const TMessageBoxRequest &request)
      {
        Boxes.push_back(request);
        return request.Buttons == TMessageBoxButtons::YesNo ? mrNo : mrOk;
      });
}

void MainWindowTest::TearDown()
{
  SetMessageBoxHandler(FPreviousHandler);
  FreeCompetitionManagement();
  FreeVnDatabase();
  QFile::remove(ProgramIniFileName());
  EntryServices() = TVnEntryServices();
  LinkServices() = TVnLinkServices();
}

void MainWindowTest::UseTemplateDatabase(const QString &general)
{
  DatabasePath = VinterCopyTemplateDatabase();
  ASSERT_FALSE(
      WriteEmbeddedProgramIni(DatabasePath, QStringLiteral("DefaultLanguage=nl-NL\r\n") + general).isEmpty());
  FreeVnDatabase();
}

void MainWindowTest::UseBaseDatabase()
{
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
  auto transaction = database.GetConnection().CreateTransaction();
  transaction->Start();
  transaction->ExecSQL(QStringLiteral("INSERT INTO Competitions (CompetitionID, CompetitionType, Title) "
                                      "VALUES (%1, %2, '%3')")
                           .arg(id)
                           .arg(type)
                           .arg(title));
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
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  transaction->Store(output);
  transaction->Commit();
}

void MainWindowTest::OpenCompetition(int id)
{
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(id));
}

void MainWindowTest::CloseCompetition()
{
  CompetitionManagement().GetCompetition().MarkNew();
}
