/*
 * Tests the main window TfrmVinter as the user meets it: the menus and their order, which actions
 * are offered depending on the service layers registered, the kind of the open competition and
 * admin mode, and how the actions hand over to the windows of other layers. Further tests cover
 * the restore dialogs, reconnecting after new database settings, re-captioning after a language
 * choice, and opening help. The fixture's ServiceAnswers steer what the test services answer and
 * ServiceCalls records what they were asked. Boxes collects the message boxes shown. The helpers
 * flatten menus to object names, filter the visible actions, and catch the file addresses the
 * program asks the desktop to open.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include <tuple>

#include "app/backup_restore_ui.h"
#include "app/database.h"
#include "app/folders.h"
#include "app/ini_file.h"
#include "app/language_collection.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/backup_restore_dialogs.h"
#include "app/ui/database_settings_form.h"
#include "framework/number_format.h"
#include "main_window_fixture.h"
#include "support/input_events.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "program/vinter_main_form.h"
#include "support/event_handlers.h"
#include "support/program_ini.h"

namespace main_window_actions_test
{

namespace
{
// The program name alone, so the window starts without command-line options.
QStringList Args()
{
  return {QStringLiteral("vinter")};
}

// Separators become "-" and every other entry its action's object name, so a whole menu compares
// as one string list.
QStringList MenuItems(const QMenu &menu)
{
  QStringList items;
  for (const QAction *action : menu.actions())
    items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
  return items;
}

// Keeps the order of the names given, and skips a name that has no action instead of dereferencing
// null.
QStringList VisibleOf(const TfrmVinter &window, const QStringList &names)
{
  QStringList visible;
  for (const QString &name : names)
    if (window.Action(name) && window.Action(name)->isVisible())
      visible << name;
  return visible;
}

// The actions that the kind of the open competition decides on.
const QStringList KCompetitionActions = {QStringLiteral("actEquipmentControlLayouts"),
                                         QStringLiteral("actExportToScorvexWeb"),
                                         QStringLiteral("actCompetitionSettings"),
                                         QStringLiteral("actCompetitionRounds"),
                                         QStringLiteral("actDisplaySettings"),
                                         QStringLiteral("actResultViews"),
                                         QStringLiteral("actTeams"),
                                         QStringLiteral("actPrograms"),
                                         QStringLiteral("actFinalDisplays"),
                                         QStringLiteral("actFinals"),
                                         QStringLiteral("actResultViewer"),
                                         QStringLiteral("actResultMonitor"),
                                         QStringLiteral("actFinalMonitor"),
                                         QStringLiteral("actLigaMonitor"),
                                         QStringLiteral("actLaneMonitor"),
                                         QStringLiteral("actExportResultsLiveAsWeb"),
                                         QStringLiteral("actImportQueue"),
                                         QStringLiteral("actImportFromFile"),
                                         QStringLiteral("actPrintTeamsFKPA")};

// Records the addresses the program asks the desktop to open.
class TUrlRecorder : public QObject
{
  Q_OBJECT

public:
  // Registers this object for the file scheme, so QDesktopServices::openUrl on a file address
  // calls Open here instead of starting a viewer. The destructor removes the handler for that
  // scheme, so only one recorder may be alive at a time.
  TUrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~TUrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  // The addresses in the order they were asked for.
  QList<QUrl> Urls;

public slots:
  void Open(const QUrl &url) { Urls << url; }
};
} // namespace

TEST_F(MainWindowTest, MenusHoldEveryActionInOrder)
{
  UseTemplateDatabase();
  TfrmVinter window(Args());
  const QList<QStringList> expected = {
      {"actChooseTargetReader", "actChoosePrinter", "-", "actChangePassword", "-", "actDatabaseBackup",
       "actDatabaseRestore", "actDatabaseSettings", "-", "actClose"},
      {"actChooseCompetition", "-", "actCompetitionSettings", "actCompetitionRounds", "actDisplaySettings",
       "actResultViews", "actReportFooterClasses", "actEquipmentControlLayouts", "-", "actContactGroups",
       "actContacts", "-", "actTeams", "actPrograms", "actFinalDisplays", "actFinals"},
      {"actMasterDataShooters", "actMasterDataClubs", "actShooterLicenseClasses", "actCountries", "-",
       "actLicenseTypes", "actTargets", "actDisciplines"},
      {"actPrintResults", "actAutoPrintResults", "actPrintTeamsFKPA"},
      {"actResultViewer", "actResultMonitor", "actLaneMonitor", "actFinalMonitor", "actLigaMonitor"},
      {"actExportResultsAsWeb", "actExportResultsLiveAsWeb", "actExportToScorvexWeb"},
      {"actImportFromFile", "actImportQueue"},
      {"actHaeringControl", "actIntarsoControl", "-", "actPhotoStudio", "actStatistics", "actChooseLanguage",
       "actAdminMode", "actTargetReaderTest", "actLanguageEditor", "actRecalculate", "actAdminAdvanced"},
      {"actHelpMenu", "actInfo"}};
  // Expected must hold one entry per top-level menu; the streamed index names the menu that
  // failed.
  for (int i = 0; i < TfrmVinter::TopLevelMenuCount; ++i)
    EXPECT_EQ(MenuItems(*window.TopLevelMenu(i)), expected[i]) << i;
  EXPECT_EQ(window.Action(QStringLiteral("actStatistics"))->text(), QStringLiteral("Statistieken..."));
  EXPECT_EQ(window.Action(QStringLiteral("actHelpMenu"))->text(), QStringLiteral("Vinter Help"));
  // With every layer there, all is offered but the admin tools (and, without
  // a competition, what needs one).
  EXPECT_TRUE(window.UnavailableActions().isEmpty());
  EXPECT_EQ(VisibleOf(window, {QStringLiteral("actTargetReaderTest"), QStringLiteral("actLanguageEditor"),
                               QStringLiteral("actRecalculate"), QStringLiteral("actAdminAdvanced"),
                               QStringLiteral("actMasterDataShooters"), QStringLiteral("actStatistics")}),
            (QStringList{QStringLiteral("actMasterDataShooters"), QStringLiteral("actStatistics")}));
}

// A window of a layer that is not there is never offered, whatever the
// situation.
TEST_F(MainWindowTest, ActionsOfMissingLayersStayHidden)
{
  UseTemplateDatabase();
  InsertCompetition(1, 0, QStringLiteral("Open"));
  // With no layer registered, even an open competition and admin mode leave only the window's own
  // actions.
  ClearServices();
  TfrmVinter window(Args());
  OpenCompetition(1);
  window.ApplyCompetition();
  window.EnableAdminMode();
  window.show();
  const QStringList own = {QStringLiteral("actChoosePrinter"),
                           QStringLiteral("actChangePassword"),
                           QStringLiteral("actDatabaseBackup"),
                           QStringLiteral("actDatabaseRestore"),
                           QStringLiteral("actDatabaseSettings"),
                           QStringLiteral("actClose"),
                           QStringLiteral("actStatistics"),
                           QStringLiteral("actAdminMode"),
                           QStringLiteral("actAdminAdvanced"),
                           QStringLiteral("actHelpMenu"),
                           QStringLiteral("actInfo")};
  QStringList all;
  for (int i = 0; i < TfrmVinter::TopLevelMenuCount; ++i)
    for (const QString &item : MenuItems(*window.TopLevelMenu(i)))
      if (item != QStringLiteral("-"))
        all << item;
  // Missing is every menu action except the window's own, in menu order; removeOne takes out one
  // occurrence for each name.
  QStringList missing = all;
  for (const QString &name : own)
    missing.removeOne(name);
  // Both lists follow menu order, so the order must match as well as the contents.
  EXPECT_EQ(window.UnavailableActions(), missing);
  EXPECT_EQ(VisibleOf(window, all), own);
  window.close();
}

TEST_F(MainWindowTest, CompetitionKindDecidesTheActions)
{
  UseTemplateDatabase();
  struct TCase
  {
    int Type;
    QStringList Visible;
  };
  const QStringList common = {"actCompetitionSettings",
                              "actDisplaySettings",
                              "actResultViews",
                              "actTeams",
                              "actPrograms",
                              "actFinalDisplays",
                              "actFinals",
                              "actResultViewer",
                              "actResultMonitor",
                              "actFinalMonitor",
                              "actLaneMonitor",
                              "actImportQueue",
                              "actImportFromFile"};
  // Takes a copy of the list and removes one occurrence of each name from it.
  const auto without = [](QStringList list, const QStringList &names)
  {
    for (const QString &name : names)
      list.removeOne(name);
    return list;
  };
  // Each case gives a competition type and the actions it must leave visible out of
  // KCompetitionActions; the types are used only as these numbers.
  const TCase cases[] = {
      {0, common + QStringList{"actExportToScorvexWeb", "actExportResultsLiveAsWeb"}},
      {2, common + QStringList{"actExportToScorvexWeb", "actExportResultsLiveAsWeb"}},
      {1, without(common, {"actTeams", "actPrograms", "actFinalDisplays", "actFinals", "actResultMonitor",
                           "actFinalMonitor"}) +
              QStringList{"actCompetitionRounds"}},
      {3, without(common, {"actTeams", "actPrograms", "actFinalDisplays", "actFinals", "actResultViewer",
                           "actFinalMonitor", "actLaneMonitor"}) +
              QStringList{"actLigaMonitor"}},
      {5, without(common, {"actTeams", "actPrograms", "actFinalDisplays", "actFinals", "actResultViewer",
                           "actFinalMonitor", "actLaneMonitor"})},
      {7, common},
  };
  for (const TCase &c : cases)
    InsertCompetition(10 + c.Type, c.Type, QStringLiteral("Soort %1").arg(c.Type));
  TfrmVinter window(Args());
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Type);
    OpenCompetition(10 + c.Type);
    window.ApplyCompetition();
    QStringList visible = VisibleOf(window, KCompetitionActions);
    QStringList expected = c.Visible;
    // Both lists are sorted, so only which actions are visible counts here, not their order.
    visible.sort();
    expected.sort();
    EXPECT_EQ(visible, expected);
  }
  // Without a competition, what needs one goes; the rest keeps its state
  // (the last kind hid the Scorvex export).
  CloseCompetition();
  window.ApplyCompetition();
  EXPECT_EQ(VisibleOf(window, KCompetitionActions), QStringList{QStringLiteral("actImportFromFile")});
}

TEST_F(MainWindowTest, ActionsRunTheWindowsOfTheOtherLayers)
{
  UseTemplateDatabase();
  InsertCompetition(1, 1, QStringLiteral("Periode"));
  InsertCompetition(2, 0, QStringLiteral("Open"));
  RegisterTestPanels();
  TfrmVinter window(Args());
  // Clears both logs, triggers the named action and returns the service calls it made, so each
  // check sees that one action alone.
  const auto run = [&](const char *name)
  {
    ServiceCalls.clear();
    TTestPanelForm::Log.clear();
    window.Action(QLatin1String(name))->trigger();
    return ServiceCalls;
  };
  EXPECT_EQ(run("actTeams"), QStringList{QStringLiteral("Teams")});
  EXPECT_EQ(run("actLicenseTypes"), QStringList{QStringLiteral("LicenseTypes")});
  EXPECT_EQ(run("actRecalculate"), QStringList{QStringLiteral("RecalculateTotals")});

  // The competition list opens on the open competition and opens the chosen.
  ServiceAnswers.ChosenID = 1;
  // The number after "Competitions" is the competition open when the list was asked for: 0 before
  // any was open, 1 after the first choice. With Confirm false the second choice changes nothing
  // and competition 1 stays open.
  EXPECT_EQ(run("actChooseCompetition"), QStringList{QStringLiteral("Competitions 0")});
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter - Periode"));
  ServiceAnswers.Confirm = false;
  EXPECT_EQ(run("actChooseCompetition"), QStringList{QStringLiteral("Competitions 1")});
  EXPECT_EQ(CompetitionManagement().GetCompetition().GetCompetitionID(), 1);

  // A period competition has a viewer of its own.
  EXPECT_EQ(run("actResultViewer"), QStringList{QStringLiteral("ResultViewerLongCompetition")});
  // Open competition 2 so the viewer below is the ordinary one.
  ServiceAnswers.Confirm = true;
  ServiceAnswers.ChosenID = 2;
  run("actChooseCompetition");
  EXPECT_EQ(run("actResultViewer"), QStringList{QStringLiteral("ResultViewer")});

  // Settings confirmed: the competition is applied again (its panel anew).
  EXPECT_EQ(run("actCompetitionSettings"), QStringList{QStringLiteral("CompetitionSettings")});
  EXPECT_TRUE(TTestPanelForm::Log.contains(QStringLiteral("create short")));
  ServiceAnswers.Confirm = false;
  run("actCompetitionSettings");
  EXPECT_FALSE(TTestPanelForm::Log.contains(QStringLiteral("create short")));

  ServiceAnswers.Confirm = true;
  // The final display chosen, 44, is passed on to the monitor; with Confirm false the monitor is
  // not opened at all.
  ServiceAnswers.ChosenID = 44;
  EXPECT_EQ(run("actFinalMonitor"),
            (QStringList{QStringLiteral("SelectFinalDisplay"), QStringLiteral("FinalMonitor 44")}));
  ServiceAnswers.Confirm = false;
  EXPECT_EQ(run("actFinalMonitor"), QStringList{QStringLiteral("SelectFinalDisplay")});

  EXPECT_EQ(run("actImportFromFile"), QStringList{QStringLiteral("ImportFromFile")});
  // The file import only refreshes the existing panel and creates no new one.
  EXPECT_EQ(TTestPanelForm::Log, QStringList{QStringLiteral("refresh short")});
  EXPECT_TRUE(Boxes.empty());
}

// The open dialog offers the newest backup (not the empty database of the
// first start); the overwrite question then names the chosen file with its
// date and size, and No leaves everything as it was.
TEST_F(MainWindowTest, RestoreOffersTheNewestBackupAndNamesItBeforeAsking)
{
  UseTemplateDatabase();
  InsertCompetition(2, 0, QStringLiteral("Open"));
  RegisterTestPanels();
  TfrmVinter window(Args());
  OpenCompetition(2);
  window.ApplyCompetition();
  window.show();
  TTestPanelForm::Log.clear();

  const QString folder = QDir(GetDocumentsFolder()).filePath(QStringLiteral("Backup"));
  QDir().mkpath(folder);
  // The oldest file keeps the first start's time and the newest is 13 days later, on 14-03-2026
  // 08:00, which the question must name.
  const QDateTime firstStart(QDate(2026, 3, 1), QTime(8, 0));
  const QString oldest = folder + QStringLiteral("/Vn20260301.FBK");
  const QString newest = folder + QStringLiteral("/Vn20260314.FBK");
  // The newest file is 3 * 1024 * 1024 / 2 = 1572864 bytes, shown in the question as 1.5 MB in the
  // user's number format.
  for (const auto &[path, size, time] : {std::tuple{oldest, 1000, firstStart},
                                         std::tuple{newest, 3 * 1024 * 1024 / 2, firstStart.addDays(13)}})
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    // Written out first: a buffered write at close would make it new again.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
  }

  TVnBackupRestoreDialogs dialogs;
  // The real dialogs are put in place for this test only; the scope guard restores the previous UI
  // even when an assertion returns early.
  TVnBackupRestoreUi *previousUi = SetBackupRestoreUi(&dialogs);
  const auto ui = qScopeGuard([previousUi] { SetBackupRestoreUi(previousUi); });
  QStringList offered;
  {
    // Records which file the dialog preselected and then clicks its Open button, as a user would.
    TModalAnswers<QFileDialog> open({[&](QFileDialog &dialog)
                                     {
                                       offered = dialog.selectedFiles();
                                       auto *buttons = dialog.findChild<QDialogButtonBox *>();
                                       ASSERT_NE(buttons, nullptr);
                                       QPushButton *accept = buttons->button(QDialogButtonBox::Open);
                                       ASSERT_NE(accept, nullptr);
                                       MouseClick(accept);
                                     }});
    // Triggered through an event rather than by a direct call, so the action runs the way a menu
    // choice would run it.
    TriggerAsEvent(*window.Action(QStringLiteral("actDatabaseRestore")));
    ASSERT_EQ(open.Answered(), 1);
  }
  EXPECT_EQ(offered, QStringList{newest});
  ASSERT_EQ(Boxes.size(), 1u);
  // The file is named with native separators, its time as dd-MM-yyyy HH:mm, and its size formatted
  // through FormatFloat.
  EXPECT_EQ(Boxes[0].Text, QStringLiteral("Weet u zeker dat de data (alle competities) overschreven mag "
                                          "worden?\r\n\r\nBestand: ") +
                               QDir::toNativeSeparators(newest) +
                               QStringLiteral("\r\nDatum: 14-03-2026 08:00\r\nGrootte: ") +
                               FormatFloat(QStringLiteral("#,##0.0"), 1.5, UserFormatSettings()) +
                               QStringLiteral(" MB"));
  // After No, nothing changed: the panel was not refreshed, the participants panel still exists
  // and the database is still connected.
  EXPECT_TRUE(TTestPanelForm::Log.isEmpty());
  EXPECT_NE(window.ParticipantsPanel(), nullptr);
  EXPECT_TRUE(VnDatabase().IsConnected());
}

// New database settings: the program connects again with them and reopens
// the competition that was open.
TEST_F(MainWindowTest, DatabaseSettingsReconnectAndReopenTheCompetition)
{
  UseTemplateDatabase();
  InsertCompetition(2, 0, QStringLiteral("Open"));
  TfrmVinter window(Args());
  OpenCompetition(2);
  window.ApplyCompetition();
  // Pressing OK unchanged still makes the window connect again and reopen competition 2, as the
  // title shows.
  TModalAnswers<TfrmDatabaseSettings> answers(
      {[](TfrmDatabaseSettings &form) { form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click(); }});
  window.Action(QStringLiteral("actDatabaseSettings"))->trigger();
  EXPECT_EQ(answers.Answered(), 1);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(VnDatabase().IsConnected());
  EXPECT_EQ(CompetitionManagement().GetCompetition().GetCompetitionID(), 2);
  EXPECT_TRUE(CompetitionManagement().GetCompetition().IsExisting());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter - Open"));

  // A database that cannot be opened: the error is shown and the window
  // shows no competition.
  TIniFile ini(VnDatabase().GetIniFileName());
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("DatabaseName"),
                  DatabasePath + QStringLiteral(".none"));
  TModalAnswers<TfrmDatabaseSettings> again(
      {[](TfrmDatabaseSettings &form) { form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click(); }});
  // Chosen from the menu: the error travels to the application's box.
  TriggerAsEvent(*window.Action(QStringLiteral("actDatabaseSettings")));
  EXPECT_EQ(again.Answered(), 1);
  EXPECT_EQ(Boxes.size(), 1u);
  // After the failed connect the title shows no competition and the competition actions are
  // hidden.
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Vinter"));
  EXPECT_FALSE(window.Action(QStringLiteral("actTeams"))->isVisible());
}

TEST_F(MainWindowTest, LanguageChoiceRecaptionsTheMenus)
{
  UseTemplateDatabase();
  TfrmVinter window(Args());
  TLanguageManager &manager = LanguageManager();
  const QString before = manager.GetLanguageCode();
  // Cancelled: the service is asked with the current code, and the language stays as it was.
  ServiceAnswers.Confirm = false;
  window.Action(QStringLiteral("actChooseLanguage"))->trigger();
  EXPECT_EQ(ServiceCalls, QStringList{QStringLiteral("ChooseLanguage ") + before});
  EXPECT_EQ(manager.GetLanguageCode(), before);

  // Another language: chosen, stored for the next start, and the menus
  // follow its texts at once.
  TLanguageList *other = manager.Collection().AddList();
  other->SetCode(QStringLiteral("xx-TS"));
  // Its file is not on disk, so the language starts with no texts of its own.
  other->SetFileName(QDir(QDir::tempPath()).filePath(QStringLiteral("lang-xx-TS-absent.xml")));
  ServiceAnswers.Confirm = true;
  ServiceAnswers.ChosenLanguage = QStringLiteral("xx-TS");
  window.Action(QStringLiteral("actChooseLanguage"))->trigger();
  EXPECT_TRUE(Boxes.empty());
  ASSERT_EQ(manager.GetLanguageCode(), QStringLiteral("xx-TS"));
  // The choice is stored in the local settings and also passed to the output language manager.
  EXPECT_EQ(VinterLocalSettings().LanguageCode, QStringLiteral("xx-TS"));
  EXPECT_EQ(OutputLanguageManager().GetLanguageCode(), QStringLiteral("xx-TS"));
  // The translator's texts (the keys exist already, added with the Dutch
  // defaults when the menus asked for them).
  for (const auto &[key, text] : {std::pair{"forms.vintermain.aciFileMenu.Caption", "File"},
                                  std::pair{"forms.vintermain.actStatistics.Caption", "Statistics..."}})
  {
    TLanguageItem *item = manager.GetLanguageList()->FindItem(QLatin1String(key));
    ASSERT_NE(item, nullptr) << key;
    item->SetText(QLatin1String(text));
  }
  // Telling the listeners makes the window re-caption its menus and actions with the new texts.
  manager.NotifyListeners();
  EXPECT_EQ(window.TopLevelMenu(0)->title(), QStringLiteral("File"));
  EXPECT_EQ(window.Action(QStringLiteral("actStatistics"))->text(), QStringLiteral("Statistics..."));
  // Sets the language back for the tests that follow.
  manager.SetLanguage(before);
}

// F1 opens the help file at the keyword of the focused control, or of its
// window; the help menu opens it at its contents.
TEST_F(MainWindowTest, HelpOpensAtTheKeyword)
{
  UseTemplateDatabase();
  TfrmVinter window(Args());
  TUrlRecorder recorder;
  // The help menu opens the help file itself, with no fragment.
  window.Action(QStringLiteral("actHelpMenu"))->trigger();
  ASSERT_EQ(recorder.Urls.size(), 1);
  EXPECT_EQ(recorder.Urls[0], QUrl::fromLocalFile(window.HelpFile()));
  EXPECT_FALSE(recorder.Urls[0].hasFragment());

  QWidget form;
  form.setProperty("HelpKeyword", QStringLiteral("competitions"));
  auto *panel = new QWidget(&form);
  // A keyword of only blanks counts as none, so the search goes on to the parent form.
  panel->setProperty("HelpKeyword", QStringLiteral("  "));
  auto *edit = new QLineEdit(panel);
  EXPECT_EQ(FindHelpKeyword(edit), QStringLiteral("competitions"));
  panel->setProperty("HelpKeyword", QStringLiteral("panel"));
  EXPECT_EQ(FindHelpKeyword(edit), QStringLiteral("panel"));
  // The main window has a keyword of its own, and a null widget gives an empty one.
  EXPECT_EQ(FindHelpKeyword(&window), QStringLiteral("mainform"));
  EXPECT_EQ(FindHelpKeyword(nullptr), QString());

  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  // F1 on the edit opens the help file with ContextHelpKeyword() as its fragment.
  QApplication::sendEvent(edit, &f1);
  ASSERT_EQ(recorder.Urls.size(), 2);
  EXPECT_EQ(recorder.Urls[1].fragment(), ContextHelpKeyword());
  // HelpUrl turns a local path and a keyword into a file address with the keyword as its fragment.
  EXPECT_EQ(HelpUrl(QStringLiteral("/p/vinter-nl.chm"), QStringLiteral("mainform")).toString(),
            QStringLiteral("file:///p/vinter-nl.chm#mainform"));
}

} // namespace main_window_actions_test

#include "main_window_actions_test.moc"
