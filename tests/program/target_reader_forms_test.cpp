// The main window opens the reader choice and, in admin mode, the reader
// test window that the links layer registers, and the display settings of
// the open competition that the displays layer registers.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "displays/ui/display_settings_form.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "links/ui/choose_target_reader_form.h"
#include "links/ui/target_reader_test_form.h"
#include "main_window_fixture.h"
#include "model/display_setting.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"

namespace target_reader_forms_test
{

// The test drives the reader choice window and the admin-only test window with scripted modal
// answers, then checks that unregistering clears both link hooks that registration filled.
TEST_F(MainWindowTest, TheTargetReaderWindowsOpenFromTheMenus)
{
  UseTemplateDatabase();
  // Services are cleared before registering, so the hooks checked at the end can only have come
  // from RegisterProgramServices.
  ClearServices();
  RegisterProgramServices();
  {
    TfrmVinter window({QStringLiteral("vinter")});
    QAction *choose = window.Action(QStringLiteral("actChooseTargetReader"));
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(choose->isVisible());
    // The answer picks the reader list's first entry, "< GEEN >", and the port combo's index 1;
    // the stored Comport then reads 2, so index 1 stands for port 2.
    TModalAnswers<TfrmChooseTargetReader> choice({[](TfrmChooseTargetReader &form)
                                                  {
                                                    EXPECT_EQ(form.cbTargetReader()->itemText(0),
                                                              QStringLiteral("< GEEN >"));
                                                    form.cbTargetReader()->setCurrentIndex(0);
                                                    form.cbComport()->setCurrentIndex(1);
                                                    form.accept();
                                                  }});
    choose->trigger();
    EXPECT_EQ(choice.Answered(), 1);
    EXPECT_EQ(VinterLocalSettings().TargetReader.TargetReaderName, QStringLiteral("< GEEN >"));
    EXPECT_EQ(VinterLocalSettings().TargetReader.Comport, 2);

    QAction *test = window.Action(QStringLiteral("actTargetReaderTest"));
    ASSERT_NE(test, nullptr);
    // The test action stays hidden until admin mode is switched on, so visibility is checked on
    // both sides of EnableAdminMode.
    EXPECT_FALSE(test->isVisible());
    window.EnableAdminMode();
    EXPECT_TRUE(test->isVisible());
    TModalAnswers<TfrmTargetReaderTest> tester({[](TfrmTargetReaderTest &form)
                                                {
                                                  // The test window is only checked for the size of
                                                  // its discipline list, then dismissed without
                                                  // changes.
                                                  EXPECT_EQ(form.cbDiscipline()->count(), 13);
                                                  form.reject();
                                                }});
    test->trigger();
    EXPECT_EQ(tester.Answered(), 1);
  }
  // This runs after the window's scope has ended, so the window is destroyed before the hooks are
  // cleared.
  UnregisterProgramServices();
  EXPECT_FALSE(LinkServices().ChooseTargetReader);
  EXPECT_FALSE(LinkServices().TargetReaderTest);
}

// The settings action needs an open competition; a display setting is stored first so the list
// window has a record whose fields the answer can read.
TEST_F(MainWindowTest, TheDisplaySettingsOpenFromTheMenu)
{
  UseTemplateDatabase();
  ClearServices();
  RegisterProgramServices();
  InsertCompetition(1, 0, QStringLiteral("Wedstrijd"));
  {
    TDisplaySetting setting;
    setting.SetCompetitionID(1);
    setting.SetDefaults();
    setting.SetDescription(QStringLiteral("Zaal"));
    // The setting is stored in its own committed transaction, so the window's dataset can read it.
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->Store(setting);
    transaction->Commit();
  }
  OpenCompetition(1);
  // The cache is refreshed after opening, so the window built next and ApplyCompetition see
  // competition 1.
  VnCompetitionCache().Refresh();
  {
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    QAction *settings = window.Action(QStringLiteral("actDisplaySettings"));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    QString description;
    // Starting at -1 shows, on failure, that the answer never ran.
    int views = -1;
    TModalAnswers<TfrmDisplaySettings> list(
        {[&](TfrmDisplaySettings &form)
         {
           description = form.cdsData().FieldByName(QStringLiteral("Description")).AsString();
           views = form.cdsData().FieldByName(QStringLiteral("Views")).AsInteger();
           form.reject();
         }});
    settings->trigger();
    EXPECT_EQ(list.Answered(), 1);
    EXPECT_EQ(description, QStringLiteral("Zaal"));
    EXPECT_EQ(views, 1);
  }
  UnregisterProgramServices();
  // Only the display hook is checked here, since that is the service this test exercises.
  EXPECT_FALSE(DisplayServices().ExecuteDisplaySettings);
}

} // namespace target_reader_forms_test
