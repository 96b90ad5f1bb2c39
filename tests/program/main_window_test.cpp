#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include "app/current_competition_link.h"
#include "app/database.h"
#include "app/error_log.h"
#include "app/folders.h"
#include "app/language_manager.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/registry.h"
#include "app/registry_storage.h"
#include "app/sql_metadata_manager.h"
#include "app/ui/form_storage.h"
#include "app/ui/printers.h"
#include "app/ui/switch_admin_mode_form.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "model/competition_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_management.h"
#include "model/license_types.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "scoring/championship_formula_errors.h"
#include "support/input_events.h"
#include "support/program_ini.h"
#include "support/qt_printers.h"

#include <QComboBox>

#include "app/ui/printer_setup_form.h"

namespace main_window_test
{

namespace
{
const QStringList KAdminActions = {QStringLiteral("actEquipmentControlLayouts"),
                                   QStringLiteral("actLicenseTypes"),
                                   QStringLiteral("actTargetReaderTest"),
                                   QStringLiteral("actLanguageEditor"),
                                   QStringLiteral("actRecalculate"),
                                   QStringLiteral("actAdminAdvanced"),
                                   QStringLiteral("actIntarsoControl")};

QStringList VisibleOf(const TfrmVinter &window, const QStringList &names)
{
  QStringList visible;
  for (const QString &name : names)
    if (window.Action(name) && window.Action(name)->isVisible())
      visible << name;
  return visible;
}

QStringList Args(const QStringList &arguments = {})
{
  return QStringList{QStringLiteral("vinter")} + arguments;
}

const QString KMainFormKey = QStringLiteral("Software\\Corvane\\Vinter\\Forms\\frmVinter");
} // namespace

// The program starts against the installed schema: it connects, upgrades and
// shows its window with the Dutch menus.
TEST_F(MainWindowTest, StartsConnectedAndUpgradedWithTheDutchMenus)
{
  UseBaseDatabase();
  TfrmVinter window(Args());
  EXPECT_FALSE(window.Terminated());
  EXPECT_TRUE(Boxes.empty());
  ASSERT_TRUE(VnDatabase().IsConnected());
  ASSERT_NE(VnDatabase().GetMetaDataManager(), nullptr);
  EXPECT_DOUBLE_EQ(VnDatabase().GetMetaDataManager()->GetCurrentVersion(), 5.8);

  EXPECT_EQ(window.objectName(), QStringLiteral("frmVinter"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter"));
  QStringList menus;
  for (int i = 0; i < TfrmVinter::TopLevelMenuCount; ++i)
    menus << window.TopLevelMenu(i)->title();
  EXPECT_EQ(menus, (QStringList{QStringLiteral("Bestand"), QStringLiteral("Competitie"),
                                QStringLiteral("Stamgegevens"), QStringLiteral("Afdrukken"),
                                QStringLiteral("Display"), QStringLiteral("Export"), QStringLiteral("Import"),
                                QStringLiteral("Extra"), QStringLiteral("Help")}));
  EXPECT_EQ(window.menuBar()->actions().size(), TfrmVinter::TopLevelMenuCount);
  EXPECT_EQ(window.Action(QStringLiteral("actClose"))->text(), QStringLiteral("Sluiten"));
  EXPECT_EQ(window.Action(QStringLiteral("actDatabaseBackup"))->text(), QStringLiteral("Backup database..."));
  EXPECT_EQ(LanguageManager().GetLanguageCode(), QStringLiteral("nl-NL"));
  EXPECT_TRUE(window.HelpFile().endsWith(QStringLiteral("/vinter-nl.chm")));
  EXPECT_EQ(window.OverwriteQuestion(),
            QStringLiteral("Weet u zeker dat de data (alle competities) overschreven mag worden?"));

  // At creation every action is visible but the four admin tools; showing
  // the window shows the database settings and the lane windows.
  EXPECT_EQ(VisibleOf(window, KAdminActions),
            (QStringList{QStringLiteral("actEquipmentControlLayouts"), QStringLiteral("actLicenseTypes"),
                         QStringLiteral("actIntarsoControl")}));
  window.Action(QStringLiteral("actIntarsoControl"))->setVisible(false);
  window.show();
  EXPECT_EQ(VisibleOf(window, {QStringLiteral("actDatabaseSettings"), QStringLiteral("actHaeringControl"),
                               QStringLiteral("actIntarsoControl")})
                .size(),
            3);
  EXPECT_FALSE(window.AdminMode());
  window.close();
}

TEST_F(MainWindowTest, ClosingAndStartingAgainKeepsPlacementSettingsAndTheCompetition)
{
  UseTemplateDatabase();
  InsertCompetition(7, 4, QStringLiteral("Clubkampioenschap 2024"), QStringLiteral("KNSA"));
  int licenseTypes = 0;
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    // The built-in licence types are there already; add one of the club's own.
    transaction->ExecSQL(
        QStringLiteral("INSERT INTO LicenseTypes (LicenseType, Description) VALUES ('CLUBLIC', 'Club')"));
    auto count = transaction->CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM LicenseTypes"));
    count->Open();
    licenseTypes = count->AsInteger(QStringLiteral("N"));
    transaction->Commit();
  }
  QRect placed;
  {
    TfrmVinter window(Args());
    // The master data is loaded at start.
    EXPECT_EQ(VnCache().GetLicenseTypes().GetCount(), licenseTypes);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter"));
    window.show();
    window.setGeometry(90, 100, 640, 420);
    placed = window.geometry();
    // The user opens a competition.
    OpenCompetition(7);
    window.ApplyCompetition();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter - Clubkampioenschap 2024"));
    VinterLocalSettings().HaeringControl.LanesTo = 12;
    window.close();
  }
  const TRegistry registry(KMainFormKey);
  EXPECT_EQ(registry.ReadInteger(QStringLiteral("CompetitionID"), 0), 7);
  TVinterLocalSettings stored;
  stored.Load();
  EXPECT_EQ(stored.HaeringControl.LanesTo, 12);

  FreeCompetitionManagement();
  FreeVnDatabase();
  TfrmVinter window(Args());
  EXPECT_EQ(CompetitionManagement().GetCompetitionID(), 7);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter - Clubkampioenschap 2024"));
  // The competition cache holds the reopened competition's data.
  EXPECT_EQ(VnCompetitionCache().GetCompetitionLicenseType().GetLicenseType().trimmed(),
            QStringLiteral("KNSA"));
  window.show();
  EXPECT_EQ(window.geometry(), placed);
}

// The first start, with no placement kept: the window takes most of the
// screen (not a strip of 800 by 330), and the grid of the reopened
// competition's panel has the keyboard, so the arrows work at once.
TEST_F(MainWindowTest, TheFirstStartUsesTheScreenAndTheGridHasTheKeyboard)
{
  UseTemplateDatabase();
  InsertCompetition(7, 4, QStringLiteral("Clubkampioenschap 2024"));
  // Nothing kept of an earlier run but the competition.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"))
      .remove(QStringLiteral("Vinter/Forms/frmVinter"));
  FormRegistryStorage().WriteInteger(QStringLiteral("Forms\\frmVinter\\"), QStringLiteral("CompetitionID"),
                                     7);
  RegisterTestPanels();
  TfrmVinter window(Args());
  ASSERT_NE(window.ParticipantsPanel(), nullptr);
  QWidget *grid = window.ParticipantsPanel()->ParticipantsGrid();
  ASSERT_NE(grid, nullptr);
  window.show();
  QApplication::processEvents();
  const QRect available = window.screen()->availableGeometry();
  // The frame the window system puts around it is on the screen too.
  const QRect frame = window.frameGeometry();
  EXPECT_TRUE(available.contains(frame)) << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
                                         << frame.height();
  EXPECT_GE(window.width(), available.width() * 8 / 10);
  EXPECT_GE(window.height(), available.height() * 8 / 10);
  EXPECT_EQ(window.focusWidget(), grid);
  window.close();
}

// A stored competition that no longer exists leaves none open; a run without
// a competition stores 0.
TEST_F(MainWindowTest, AStoredCompetitionThatIsGoneLeavesNoneOpen)
{
  UseTemplateDatabase();
  FormRegistryStorage().WriteInteger(QStringLiteral("Forms\\frmVinter\\"), QStringLiteral("CompetitionID"),
                                     99);
  RegisterTestPanels();
  {
    TfrmVinter window(Args());
    EXPECT_FALSE(CompetitionManagement().GetCompetition().IsExisting());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter"));
    EXPECT_EQ(window.ParticipantsPanel(), nullptr);
    EXPECT_FALSE(window.Action(QStringLiteral("actPrintTeamsFKPA"))->isVisible());
  }
  EXPECT_EQ(TRegistry(KMainFormKey).ReadInteger(QStringLiteral("CompetitionID"), -1), 0);
  EXPECT_TRUE(TTestPanelForm::Log.isEmpty());
}

TEST_F(MainWindowTest, TheOpenCompetitionDocksThePanelOfItsKind)
{
  UseTemplateDatabase();
  const struct
  {
    int Type;
    const char *Kind;
    bool GridFocused;
  } cases[] = {{0, "short", true}, {1, "long", true},  {2, "short", true},
               {3, "liga", false}, {4, "short", true}, {5, "team", false}};
  for (const auto &c : cases)
    InsertCompetition(10 + c.Type, c.Type, QStringLiteral("Wedstrijd %1").arg(c.Type));
  RegisterTestPanels();
  TfrmVinter window(Args());
  window.show();
  QString previous;
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Type);
    TTestPanelForm::Log.clear();
    OpenCompetition(10 + c.Type);
    window.ApplyCompetition();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter - Wedstrijd %1").arg(c.Type));
    const QString kind = QString::fromUtf8(c.Kind);
    // The panel of the competition before goes first.
    QStringList expected{QStringLiteral("create ") + kind, QStringLiteral("refresh ") + kind};
    if (!previous.isEmpty())
      expected.prepend(QStringLiteral("free ") + previous);
    EXPECT_EQ(TTestPanelForm::Log, expected);
    previous = kind;
    ASSERT_NE(window.ParticipantsPanel(), nullptr);
    QWidget *panel = window.ParticipantsPanel()->ParticipantsPanel();
    EXPECT_TRUE(window.isAncestorOf(panel));
    EXPECT_TRUE(panel->isVisible());
    QWidget *grid = panel->findChild<QWidget *>(QStringLiteral("grdParticipants"));
    EXPECT_EQ(window.focusWidget() == grid && grid, c.GridFocused);

    window.RefreshParticipants();
    RefreshMainWindowParticipants();
    EXPECT_EQ(TTestPanelForm::Log.count(QStringLiteral("refresh ") + kind), 3);
  }
  // None open frees the panel.
  TTestPanelForm::Log.clear();
  QPointer<QWidget> panel = window.ParticipantsPanel()->ParticipantsPanel();
  CloseCompetition();
  window.ApplyCompetition();
  EXPECT_EQ(TTestPanelForm::Log, QStringList{QStringLiteral("free team")});
  EXPECT_EQ(window.ParticipantsPanel(), nullptr);
  EXPECT_TRUE(panel.isNull());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter"));
  window.RefreshParticipants();
  EXPECT_EQ(TTestPanelForm::Log.size(), 1);
  window.close();
}

// A panel form that leaves its panel behind still loses it with the form.
TEST_F(MainWindowTest, ThePanelGoesWithItsFormEvenWhenTheFormLeavesItBehind)
{
  UseTemplateDatabase();
  InsertCompetition(3, 1, QStringLiteral("Competitie"));
  RegisterTestPanels(false);
  FormRegistryStorage().WriteInteger(QStringLiteral("Forms\\frmVinter\\"), QStringLiteral("CompetitionID"),
                                     3);
  QPointer<QWidget> panel;
  {
    TfrmVinter window(Args());
    ASSERT_NE(window.ParticipantsPanel(), nullptr);
    panel = window.ParticipantsPanel()->ParticipantsPanel();
    CloseCompetition();
    window.ApplyCompetition();
    EXPECT_TRUE(panel.isNull());
  }
  EXPECT_EQ(TTestPanelForm::Log, (QStringList{QStringLiteral("create long"), QStringLiteral("refresh long"),
                                              QStringLiteral("free long")}));
}

TEST_F(MainWindowTest, OutputLanguageLicenceTypeAndTheLaneWindowsFollowTheCompetition)
{
  UseTemplateDatabase();
  InsertCompetition(1, 0, QStringLiteral("Bondskampioenschap"), QStringLiteral("fkpa"));
  InsertCompetition(2, 0, QStringLiteral("Clubwedstrijd"), QStringLiteral("KNSA"));
  InsertCompetition(3, 0, QStringLiteral("Nederlands"));
  SetPresentationLanguage(2, QStringLiteral("xx-XX"));
  SetPresentationLanguage(3, QStringLiteral("nl-NL"));
  int haeringApplied = 0;
  bool haeringExists = false;
  LinkServices().HaeringMainFormExists = [&] { return haeringExists; };
  LinkServices().HaeringApplyCompetition = [&] { ++haeringApplied; };
  // The Intarso window stores shots against the open competition too, so it
  // must follow every change, independently of the Häring window.
  int intarsoApplied = 0;
  bool intarsoExists = false;
  LinkServices().IntarsoMainFormExists = [&] { return intarsoExists; };
  LinkServices().IntarsoApplyCompetition = [&] { ++intarsoApplied; };
  TfrmVinter window(Args());

  OpenCompetition(1);
  window.ApplyCompetition();
  EXPECT_TRUE(window.Action(QStringLiteral("actPrintTeamsFKPA"))->isVisible());
  // No presentation language of its own: the output follows the interface.
  EXPECT_EQ(OutputLanguageManager().GetLanguageCode(), QStringLiteral("nl-NL"));
  EXPECT_EQ(haeringApplied, 0);
  EXPECT_EQ(intarsoApplied, 0);

  haeringExists = true;
  OpenCompetition(2);
  window.ApplyCompetition();
  EXPECT_FALSE(window.Action(QStringLiteral("actPrintTeamsFKPA"))->isVisible());
  // An unknown one falls back to the interface's language too.
  EXPECT_EQ(OutputLanguageManager().GetLanguageCode(), QStringLiteral("nl-NL"));
  EXPECT_EQ(haeringApplied, 1);
  EXPECT_EQ(intarsoApplied, 0);

  OutputLanguageManager().SetLanguage(QStringLiteral("xx-XX"));
  haeringExists = false;
  intarsoExists = true;
  OpenCompetition(3);
  window.ApplyCompetition();
  EXPECT_EQ(OutputLanguageManager().GetLanguageCode(), QStringLiteral("nl-NL"));
  EXPECT_EQ(haeringApplied, 1);
  EXPECT_EQ(intarsoApplied, 1);
}

// Switching to admin mode offers the replay in each lane window that is open,
// and never opens a window for it.
TEST_F(MainWindowTest, AdminModeOffersTheReplayInTheOpenLaneWindows)
{
  UseTemplateDatabase(QStringLiteral("AdminAccessCode=quolvask"));
  struct TCase
  {
    bool Haering, Intarso;
  };
  for (const TCase c : {TCase{false, false}, TCase{true, false}, TCase{false, true}, TCase{true, true}})
  {
    SCOPED_TRACE(testing::Message() << "haering " << c.Haering << " intarso " << c.Intarso);
    int haeringReplay = 0, intarsoReplay = 0;
    LinkServices().HaeringMainFormExists = [&] { return c.Haering; };
    LinkServices().HaeringShowLogReplay = [&] { ++haeringReplay; };
    LinkServices().IntarsoMainFormExists = [&] { return c.Intarso; };
    LinkServices().IntarsoShowLogReplay = [&] { ++intarsoReplay; };
    TfrmVinter window(Args());
    ASSERT_FALSE(window.AdminMode());
    TModalAnswers<TfrmSwitchAdminMode> answers({[](TfrmSwitchAdminMode &form)
                                                {
                                                  form.findChild<QLineEdit *>(QStringLiteral("edPassword"))
                                                      ->setText(QStringLiteral("quolvask"));
                                                  form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                                                }});
    window.Action(QStringLiteral("actAdminMode"))->trigger();
    ASSERT_TRUE(window.AdminMode());
    EXPECT_EQ(haeringReplay, c.Haering ? 1 : 0);
    EXPECT_EQ(intarsoReplay, c.Intarso ? 1 : 0);
  }
}


// The switch "admin" asks for the access code; only the right code gives
// admin mode.
TEST_F(MainWindowTest, TheAdminSwitchAsksForTheAccessCode)
{
  UseTemplateDatabase(QStringLiteral("AdminAccessCode=quolvask"));
  InsertCompetition(5, 0, QStringLiteral("Open"));
  const auto type = [](const QString &code)
  {
    // A wrong code is typed as often as the prompt takes it.
    return [code](TfrmSwitchAdminMode &form)
    {
      for (int i = 0; i < TfrmSwitchAdminMode::KMaxTries && form.isVisible(); ++i)
      {
        form.findChild<QLineEdit *>(QStringLiteral("edPassword"))->setText(code);
        form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
      }
    };
  };
  const auto restart = []
  {
    FreeCompetitionManagement();
    FreeVnDatabase();
  };
  {
    TModalAnswers<TfrmSwitchAdminMode> answers({type(QStringLiteral("fout"))});
    TfrmVinter window(Args({QStringLiteral("/admin")}));
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_FALSE(window.AdminMode());
    EXPECT_EQ(VisibleOf(window, {QStringLiteral("actTargetReaderTest"), QStringLiteral("actAdminAdvanced")}),
              QStringList{});
    EXPECT_FALSE(CompetitionManagement().GetAdmin());
  }
  {
    restart();
    TModalAnswers<TfrmSwitchAdminMode> answers({type(QStringLiteral("quolvask"))});
    TfrmVinter window(Args());
    EXPECT_EQ(answers.Answered(), 0);
    EXPECT_FALSE(window.AdminMode());
  }
  {
    restart();
    TModalAnswers<TfrmSwitchAdminMode> answers({type(QStringLiteral("QUOLVASK"))});
    TfrmVinter window(Args({QStringLiteral("-ADMIN")}));
    EXPECT_TRUE(window.AdminMode());
    EXPECT_EQ(VisibleOf(window, KAdminActions), KAdminActions);
    EXPECT_TRUE(CompetitionManagement().GetAdmin());
  }
  // With a competition reopened at start, opening it hides the inspection
  // layouts again.
  FormRegistryStorage().WriteInteger(QStringLiteral("Forms\\frmVinter\\"), QStringLiteral("CompetitionID"),
                                     5);
  {
    restart();
    TModalAnswers<TfrmSwitchAdminMode> answers({type(QStringLiteral("quolvask"))});
    TfrmVinter window(Args({QStringLiteral("-admin")}));
    EXPECT_TRUE(window.AdminMode());
    QStringList expected = KAdminActions;
    expected.removeOne(QStringLiteral("actEquipmentControlLayouts"));
    EXPECT_EQ(VisibleOf(window, KAdminActions), expected);
  }
}

// An ini without an access code never gives admin mode.
TEST_F(MainWindowTest, WithoutAnAccessCodeInTheIniAdminModeIsRefused)
{
  UseTemplateDatabase();
  TModalAnswers<TfrmSwitchAdminMode> answers(
      {[](TfrmSwitchAdminMode &form) { form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click(); }});
  TfrmVinter window(Args({QStringLiteral("-admin")}));
  EXPECT_EQ(answers.Answered(), 1);
  EXPECT_FALSE(window.AdminMode());
  EXPECT_FALSE(window.Action(QStringLiteral("actLanguageEditor"))->isVisible());
}

// A connect that fails for another reason than the login is shown once; the
// program stays open without a database.
TEST_F(MainWindowTest, AFailedConnectIsShownAndTheWindowStaysWithoutDatabase)
{
  ASSERT_FALSE(
      WriteEmbeddedProgramIni(QDir::temp().filePath(QStringLiteral("vinter-missing/none.fdb"))).isEmpty());
  FreeVnDatabase();
  TModalAnswers<TfrmSwitchAdminMode> answers({[](TfrmSwitchAdminMode &form) { form.reject(); }});
  TfrmVinter window(Args({QStringLiteral("-admin")}));
  EXPECT_FALSE(window.Terminated());
  EXPECT_FALSE(VnDatabase().IsConnected());
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, QStringLiteral("Error"));
  EXPECT_EQ(Boxes[0].Icon, TMessageBoxIcon::Error);
  EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("Error while trying to connect to the database:\n\n")))
      << Boxes[0].Text.toStdString();
  EXPECT_GT(Boxes[0].Text.size(), 52);
  // No cache, no competition, but the access-code prompt all the same.
  EXPECT_FALSE(CompetitionManagement().GetCompetition().IsExisting());
  EXPECT_EQ(answers.Answered(), 1);
  EXPECT_EQ(window.FormStorage()->AppStorage(), &FormRegistryStorage());
}

// The log keeps what the user was shown of a failed connect, the reason
// included.
TEST_F(MainWindowTest, AFailedConnectIsWrittenToTheErrorLogAsShown)
{
  ASSERT_FALSE(
      WriteEmbeddedProgramIni(QDir::temp().filePath(QStringLiteral("vinter-missing/none.fdb"))).isEmpty());
  FreeVnDatabase();
  QStringList log;
  SetErrorLogWriter([&log](const QString &line) { log.append(line); });
  const auto noLog = qScopeGuard([] { SetErrorLogWriter({}); });
  TModalAnswers<TfrmSwitchAdminMode> answers(
      {[](TfrmSwitchAdminMode &form) { Click(form.findChild<QPushButton *>(QStringLiteral("btnCancel"))); }});
  TfrmVinter window(Args({QStringLiteral("-admin")}));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(log.contains(Boxes[0].Text)) << log.join(u'|').toStdString();
}

// Backups of the command line run without anybody at the screen, then the
// program ends; the exit code tells whether all of them were made.
TEST_F(MainWindowTest, UnattendedBackupsRunAndEndTheProgram)
{
  UseTemplateDatabase(QStringLiteral("AdminAccessCode=quolvask"));
  const QString backupFolder = GetDocumentsFolder() + QStringLiteral("Backup");
  // What earlier tests (an upgrade's safety backup) left there.
  QDir(backupFolder).removeRecursively();
  const QTemporaryDir own;
  const QString ownFolder = own.filePath(QStringLiteral("nightly")) + QLatin1Char('/');
  const QString dated = QStringLiteral("Vn") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
  const auto backups = [](const QString &folder)
  {
    return QDir(folder).entryList({QStringLiteral("*.FBK"), QStringLiteral("*.fbk")}, QDir::Files,
                                  QDir::Name);
  };
  TModalAnswers<TfrmSwitchAdminMode> adminPrompt({[](TfrmSwitchAdminMode &form) { form.reject(); }});
  {
    TfrmVinter window(Args({QStringLiteral("-backup")}));
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(window.ExitCode(), 0);
    EXPECT_FALSE(window.isVisible());
    const QStringList made = backups(backupFolder);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].startsWith(dated)) << made[0].toStdString();
  }
  {
    FreeVnDatabase();
    TfrmVinter window(Args({QStringLiteral("/backup"), QStringLiteral("nacht.fbk"), QStringLiteral("-admin"),
                            QStringLiteral("-backup"), ownFolder}));
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(window.ExitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(backupFolder + QStringLiteral("/nacht.fbk")));
    EXPECT_EQ(backups(ownFolder).size(), 1);
    // Nobody is there to answer the access-code prompt.
    EXPECT_EQ(adminPrompt.Answered(), 0);
    EXPECT_FALSE(window.AdminMode());
  }
  {
    FreeVnDatabase();
    TfrmVinter window(Args({QStringLiteral("-backup"), QStringLiteral("/proc/vinter/eerste.fbk"),
                            QStringLiteral("-backup"), QStringLiteral("tweede.fbk")}));
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(window.ExitCode(), 1);
    // The failure did not stop the next backup, and no box waited for a user.
    EXPECT_TRUE(QFileInfo::exists(backupFolder + QStringLiteral("/tweede.fbk")));
    EXPECT_TRUE(Boxes.empty());
  }
  {
    // An existing folder named without the closing separator.
    FreeVnDatabase();
    const QString folder = own.filePath(QStringLiteral("weekly"));
    ASSERT_TRUE(QDir().mkpath(folder));
    TfrmVinter window(Args({QStringLiteral("-backup"), folder}));
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(window.ExitCode(), 0);
    const QStringList made = backups(folder);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].startsWith(dated)) << made[0].toStdString();
  }
}

// A scheduled job learns of a failure only by the exit code: a connect that
// fails ends the run with an error, although nobody saw a box and the backup
// of the file itself was made.
TEST_F(MainWindowTest, AnUnattendedRunWhoseConnectFailsEndsWithAnError)
{
  UseTemplateDatabase();
  {
    // A schema version the program cannot read fails every connect.
    ASSERT_TRUE(VnDatabase().Connect(false));
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->ExecSQL(
        QStringLiteral("UPDATE Configuration SET ConfigValue = 'vijf' WHERE ConfigID = 'MetadataVersion'"));
    transaction->Commit();
  }
  FreeVnDatabase();
  const QTemporaryDir own;
  TfrmVinter window(Args({QStringLiteral("-backup"), own.path()}));
  EXPECT_FALSE(VnDatabase().IsConnected() && VnDatabase().GetMetaDataManager());
  EXPECT_TRUE(window.Terminated());
  EXPECT_EQ(window.ExitCode(), 1);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(QDir(own.path()).entryList({QStringLiteral("Vn*.FBK")}, QDir::Files).size(), 1);
}

// A language code of the user's own wins over the ini; an unknown one leaves
// the interface in the built-in Dutch.
TEST_F(MainWindowTest, TheUsersLanguageChoiceWinsAndAnUnknownOneGivesDutch)
{
  UseTemplateDatabase();
  VinterLocalSettings().LanguageCode = QStringLiteral("xx-XX");
  VinterLocalSettings().Save();
  TfrmVinter window(Args());
  EXPECT_EQ(LanguageManager().GetLanguageCode(), QStringLiteral("nl-NL"));
  EXPECT_EQ(window.TopLevelMenu(0)->title(), QStringLiteral("Bestand"));
  // The choice itself is kept.
  EXPECT_EQ(VinterLocalSettings().LanguageCode, QStringLiteral("xx-XX"));
}

// The printer chosen last time is chosen again when it is still there; the
// choice is stored at the end, empty for the default printer.
TEST_F(MainWindowTest, TheSavedPrinterIsChosenAgain)
{
  UseTemplateDatabase();
  Printers().SetPrinters({QStringLiteral("Kantoor"), QStringLiteral("Wedstrijdbureau")});
  VinterLocalSettings().PrinterName = QStringLiteral("wedstrijdbureau");
  VinterLocalSettings().Save();
  {
    TfrmVinter window(Args());
    EXPECT_EQ(Printers().PrinterIndex(), 1);
  }
  TVinterLocalSettings stored;
  stored.Load();
  EXPECT_EQ(stored.PrinterName, QStringLiteral("Wedstrijdbureau"));

  VinterLocalSettings().PrinterName = QStringLiteral("Verdwenen");
  VinterLocalSettings().Save();
  {
    FreeVnDatabase();
    TfrmVinter window(Args());
    EXPECT_EQ(Printers().PrinterIndex(), -1);
  }
  TVinterLocalSettings again;
  again.Load();
  EXPECT_EQ(again.PrinterName, QString());
}

// Bestand, Printer... lists the system's printers and the PDF file printer
// (preselected on a machine without a system printer); the printer chosen
// there is the program's printer at once and kept in the local settings.
TEST_F(MainWindowTest, ThePrinterChosenInTheFileMenuIsKept)
{
  UseTemplateDatabase();
  Printers().SetPrinters({});
  TfrmVinter window(Args());
  window.show();
  QStringList items;
  int preselected = -1;
  WhenModal<TfrmPrinterSetup>(
      [&](TfrmPrinterSetup &dialog)
      {
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbPrinter"));
        ASSERT_TRUE(combo);
        for (int i = 0; i < combo->count(); ++i)
          items << combo->itemText(i);
        preselected = combo->currentIndex();
        Click(dialog.findChild<QPushButton *>(QStringLiteral("btnCancel")));
      });
  ChooseMenuItem(window.menuBar(), window.TopLevelMenu(0), window.Action(QStringLiteral("actChoosePrinter")));
  EXPECT_EQ(items, QStringList({"PDF-bestand (afdrukken naar een bestand)"}));
  EXPECT_EQ(preselected, 0);
  EXPECT_EQ(Printers().PrinterIndex(), -1);
  EXPECT_TRUE(Printers().PrintsToPDFFile());

  // With a system printer: that one by default, the PDF file printer chosen.
  Printers().SetPrinters({QStringLiteral("Kantoor")});
  EXPECT_FALSE(Printers().PrintsToPDFFile());
  WhenModal<TfrmPrinterSetup>(
      [&](TfrmPrinterSetup &dialog)
      {
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbPrinter"));
        ASSERT_EQ(combo->count(), 2);
        ChooseComboItem(combo, 1);
        Click(dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  ChooseMenuItem(window.menuBar(), window.TopLevelMenu(0), window.Action(QStringLiteral("actChoosePrinter")));
  EXPECT_TRUE(Printers().PrintsToPDFFile());
  EXPECT_EQ(Printers().PrinterName(), TVnPrinters::PDFFilePrinterName());
  TVinterLocalSettings stored;
  stored.Load();
  EXPECT_EQ(stored.PrinterName, TVnPrinters::PDFFilePrinterName());
  EXPECT_TRUE(Boxes.empty());
}

// The shell's own windows (the SQL console) reach the open competition
// through the holder once the program registered it.
TEST_F(MainWindowTest, TheHolderIsTheShellsLinkToTheOpenCompetition)
{
  UseTemplateDatabase();
  InsertCompetition(8, 4, QStringLiteral("Avondcompetitie"));
  EXPECT_EQ(VnCurrentCompetitionLink(), nullptr);
  RegisterProgramServices();
  EXPECT_EQ(VnCurrentCompetitionID(), std::nullopt);
  OpenCompetition(8);
  EXPECT_EQ(VnCurrentCompetitionID(), std::optional<int>(8));
  SetVnCurrentCompetitionAdminMode(true);
  EXPECT_TRUE(CompetitionManagement().GetAdmin());
  UnregisterProgramServices();
  EXPECT_EQ(VnCurrentCompetitionLink(), nullptr);
}

// The program opens the recalculate-totals dialog from the shell and shows a
// championship formula that cannot be evaluated; unregistered, neither.
TEST_F(MainWindowTest, TheProgramShowsRecalculationAndItsFormulaErrors)
{
  QStringList shown;
  const TMessageBoxHandler previous = SetMessageBoxHandler(
      [&](const TMessageBoxRequest &request)
      {
        shown.append(request.Text);
        return mrOk;
      });
  RegisterProgramServices();
  EXPECT_TRUE(static_cast<bool>(ShellServices().ShowRecalculateTotals));
  ReportChampionshipFormulaError(5, QStringLiteral("Onbekende variabele X"));
  EXPECT_EQ(shown, QStringList{QStringLiteral("Onbekende variabele X")});
  UnregisterProgramServices();
  EXPECT_FALSE(static_cast<bool>(ShellServices().ShowRecalculateTotals));
  ReportChampionshipFormulaError(5, QStringLiteral("Onbekende variabele X"));
  EXPECT_EQ(shown.size(), 1);
  SetMessageBoxHandler(previous);
}

} // namespace main_window_test
