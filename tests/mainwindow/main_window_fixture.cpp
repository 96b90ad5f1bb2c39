#include "main_window_fixture.h"

#include <QFile>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/local_settings.h"
#include "app/registry.h"
#include "support/program_ini.h"
#include "support/template_database.h"

QStringList TTestPanelForm::Log;

void TTestCompetitionHolder::Register()
{
  TVnCompetitionServices &services = CompetitionServices();
  services.RefreshMasterDataCache = [this] { ++MasterDataRefreshes; };
  services.LoadCompetition = [this](int id)
  {
    Loaded << id;
    const auto it = Competitions.find(id);
    Open = it != Competitions.end();
    ID = Open ? id : 0;
    Title = Open ? it->second.first : QString();
    Type = Open ? it->second.second : 0;
    return Open;
  };
  services.HasOpenCompetition = [this] { return Open; };
  services.GetCompetitionID = [this] { return ID; };
  services.GetCompetitionTitle = [this] { return Title; };
  services.GetCompetitionType = [this] { return Type; };
  services.RefreshCompetitionCache = [this] { ++CompetitionCacheRefreshes; };
  services.SetAdminMode = [this](bool adminMode) { AdminModes << adminMode; };
  services.LoadOutputInfo = [this] { return Output; };
}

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
  CompetitionServices() = TVnCompetitionServices();
  EntryServices() = TVnEntryServices();
  LinkServices() = TVnLinkServices();
  DatabaseToolServices() = TVnDatabaseToolServices();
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
  FreeVnDatabase();
  QFile::remove(ProgramIniFileName());
  CompetitionServices() = TVnCompetitionServices();
  EntryServices() = TVnEntryServices();
  LinkServices() = TVnLinkServices();
  DatabaseToolServices() = TVnDatabaseToolServices();
}

void MainWindowTest::UseTemplateDatabase()
{
  DatabasePath = VinterCopyTemplateDatabase();
  ASSERT_FALSE(WriteEmbeddedProgramIni(DatabasePath, QStringLiteral("DefaultLanguage=nl-NL")).isEmpty());
  FreeVnDatabase();
}

void MainWindowTest::UseBaseDatabase()
{
  DatabasePath = VinterCopyBaseDatabase();
  ASSERT_FALSE(WriteEmbeddedProgramIni(DatabasePath, QStringLiteral("DefaultLanguage=nl-NL")).isEmpty());
  FreeVnDatabase();
}
