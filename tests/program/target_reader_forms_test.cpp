// The main window opens the reader choice and, in admin mode, the reader
// test window that the links layer registers.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "links/ui/target_reader_forms.h"
#include "main_window_fixture.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"

TEST_F(MainWindowTest, TheTargetReaderWindowsOpenFromTheMenus)
{
  UseTemplateDatabase();
  ClearServices();
  RegisterProgramServices();
  {
    TfrmVinter window({QStringLiteral("vinter")});
    QAction *choose = window.Action(QStringLiteral("actChooseTargetReader"));
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(choose->isVisible());
    TModalAnswers<TfrmChooseTargetReader> choice(
        {[](TfrmChooseTargetReader &form)
         {
           EXPECT_EQ(form.cbTargetReader()->itemText(0), QStringLiteral("< GEEN >"));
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
    EXPECT_FALSE(test->isVisible());
    window.EnableAdminMode();
    EXPECT_TRUE(test->isVisible());
    TModalAnswers<TfrmTargetReaderTest> tester({[](TfrmTargetReaderTest &form)
                                                {
                                                  EXPECT_EQ(form.cbDiscipline()->count(), 13);
                                                  form.reject();
                                                }});
    test->trigger();
    EXPECT_EQ(tester.Answered(), 1);
  }
  UnregisterProgramServices();
  EXPECT_FALSE(LinkServices().ChooseTargetReader);
  EXPECT_FALSE(LinkServices().TargetReaderTest);
}
