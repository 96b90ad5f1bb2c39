// The main window's final displays and final monitor actions against a real
// database, with the program's own registrations.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "app/main_window_services.h"
#include "app/start_language.h"
#include "finals/ui/final_displays_form.h"
#include "finals/ui/final_monitor_form.h"
#include "finals/ui/finals_form.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "model/final_display_bo.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"

namespace finals_forms_test
{

namespace
{
// Runs one statement in its own committed transaction.
void Exec(const QString &sql)
{
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  transaction->ExecSQL(sql);
  transaction->Commit();
}

// Monitors are not answered through TModalAnswers, so they are found by scanning the visible
// top-level widgets.
QList<TfrmFinalMonitor *> OpenMonitors()
{
  QList<TfrmFinalMonitor *> monitors;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *monitor = qobject_cast<TfrmFinalMonitor *>(widget); monitor && monitor->isVisible())
      monitors << monitor;
  return monitors;
}
} // namespace

class FinalsFormsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
  }
};

// With one display row the monitor action opens a monitor on it without
// asking; the displays action opens the list. Both are hidden for the
// competition kinds without finals.
TEST_F(FinalsFormsTest, MainWindowOpensTheDisplaysAndAMonitor)
{
  ClearServices();
  RegisterProgramServices();
  InsertCompetition(1, 0, QStringLiteral("Wedstrijd"));
  {
    // Stores exactly one display for competition 1, so the monitor action has only one display to
    // open.
    TFinalDisplayBO display;
    display.SetCompetitionID(1);
    display.SetDescription(QStringLiteral("Scherm 1"));
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->Store(display);
    transaction->Commit();
  }
  OpenCompetition(1);
  VnCompetitionCache().Refresh();
  {
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    QAction *monitor = window.Action(QStringLiteral("actFinalMonitor"));
    QAction *displays = window.Action(QStringLiteral("actFinalDisplays"));
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_TRUE(displays->isVisible());

    // No answer is set up here: with one display row the monitor opens without any question.
    monitor->trigger();
    const QList<TfrmFinalMonitor *> monitors = OpenMonitors();
    ASSERT_EQ(monitors.size(), 1);
    monitors.first()->close();
    // Runs pending deferred deletions, so that a monitor deleted on close no longer counts among
    // the top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenMonitors().isEmpty());

    int rows = -1;
    TModalAnswers<TfrmFinalDisplays> list({[&rows](TfrmFinalDisplays &form)
                                           {
                                             // One record: the display stored above.
                                             rows = form.cdsData().RecordCount();
                                             form.reject();
                                           }});
    displays->trigger();
    EXPECT_EQ(list.Answered(), 1);
    EXPECT_EQ(rows, 1);
  }
  // Competition type 3 hides both final actions once the competition is opened again in a new
  // window.
  Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = 3 WHERE CompetitionID = 1"));
  OpenCompetition(1);
  {
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    EXPECT_FALSE(window.Action(QStringLiteral("actFinalMonitor"))->isVisible());
    EXPECT_FALSE(window.Action(QStringLiteral("actFinalDisplays"))->isVisible());
  }
  UnregisterProgramServices();
  // Unregistering clears the finals services the program registered.
  EXPECT_FALSE(FinalsServices().ExecuteFinalDisplays);
  EXPECT_FALSE(FinalsServices().SelectFinalDisplay);
}

// For an open match the finals action is offered and opens the finals list
// of the competition; kinds without finals do not offer it.
TEST_F(FinalsFormsTest, MainWindowOpensTheFinalsList)
{
  ClearServices();
  RegisterProgramServices();
  InsertCompetition(1, 0, QStringLiteral("Wedstrijd"));
  OpenCompetition(1);
  VnCompetitionCache().Refresh();
  {
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    QAction *finals = window.Action(QStringLiteral("actFinals"));
    ASSERT_TRUE(finals->isVisible());
    bool browsing = false;
    TModalAnswers<TfrmFinals> list({[&browsing](TfrmFinals &form)
                                    {
                                      // The finals list must open in browse mode with its results
                                      // edit action visible.
                                      browsing = form.BrowseMode() && form.actFinalResultsEdit()->isVisible();
                                      form.reject();
                                    }});
    finals->trigger();
    EXPECT_EQ(list.Answered(), 1);
    EXPECT_TRUE(browsing);
  }
  // Each kind is set in the database and opened again in a fresh window, and none of them offers
  // the finals action. The streamed kind names the failing case.
  for (const int kind : {1, 3, 5})
  {
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = %1 WHERE CompetitionID = 1").arg(kind));
    OpenCompetition(1);
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    EXPECT_FALSE(window.Action(QStringLiteral("actFinals"))->isVisible()) << kind;
  }
  UnregisterProgramServices();
  // After unregistering, the finals list service is empty again.
  EXPECT_FALSE(FinalsServices().ExecuteFinals);
}

} // namespace finals_forms_test
