// Qt's own texts (standard buttons, file dialogs, calendars) speak the
// interface language: Dutch at start, and whatever language the user
// switches to, as long as Qt has texts for it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/backup_restore_ui.h"
#include "app/language_collection.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "app/ui/application_ui.h"
#include "app/ui/qt_translations.h"
#include "support/test_env.h"

namespace qt_translations_test
{

namespace
{
// What the user reads on a question box: its standard buttons.
struct TQuestionButtons
{
  QString Yes;
  QString No;
};

// Asks a question through the application's box and reads its buttons
// while it is shown; the answer is a click on Yes.
TQuestionButtons AskAndReadButtons()
{
  TQuestionButtons seen;
  int attempts = 0;
  std::function<void()> answer;
  answer = [&]
  {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
    {
      if (++attempts < 1000)
        QTimer::singleShot(0, VinterTestScope(), answer);
      return;
    }
    seen.Yes = box->button(QMessageBox::Yes)->text();
    seen.No = box->button(QMessageBox::No)->text();
    box->button(QMessageBox::Yes)->click();
  };
  QTimer::singleShot(0, VinterTestScope(), answer);
  EXPECT_EQ(AskQuestion(QStringLiteral("Klaar met invoer?")), mrYes);
  return seen;
}

// The texts of the program's kind of file dialog (an open dialog as the
// program shows it), read while it is shown, then cancelled.
struct TFileDialogTexts
{
  QString LookIn;
  QString FileName;
  QString FileType;
  QStringList Buttons;
  QStringList Columns;
};

TFileDialogTexts OpenAndReadFileDialog()
{
  TFileDialogTexts seen;
  int attempts = 0;
  std::function<void()> answer;
  answer = [&]
  {
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog)
    {
      if (++attempts < 1000)
        QTimer::singleShot(0, VinterTestScope(), answer);
      return;
    }
    seen.LookIn = dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text();
    seen.FileName = dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text();
    seen.FileType = dialog->findChild<QLabel *>(QStringLiteral("fileTypeLabel"))->text();
    for (QAbstractButton *button : dialog->findChild<QDialogButtonBox *>()->buttons())
      seen.Buttons << button->text();
    seen.Buttons.sort();
    const QAbstractItemModel *model =
        dialog->findChild<QAbstractItemModel *>(QStringLiteral("qt_filesystem_model"));
    if (model)
      for (int column = 0; column < model->columnCount(); ++column)
        seen.Columns << model->headerData(column, Qt::Horizontal).toString();
    dialog->reject();
  };
  QTimer::singleShot(0, VinterTestScope(), answer);
  QTemporaryDir folder;
  QFileDialog::getOpenFileName(nullptr, QString(), folder.path(), QStringLiteral("XML (*.xml)"));
  return seen;
}

// The month a calendar shows on its navigation bar for December.
QString CalendarDecember()
{
  QCalendarWidget calendar;
  calendar.setCurrentPage(2026, 12);
  calendar.show();
  const auto *month = calendar.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
  return month ? month->text() : QString();
}

// The application's boxes and Qt's translators as the program has them, and
// the process's languages as a new process has them afterwards.
class QtTranslationsTest : public ::testing::Test
{
protected:
  void SetUp() override { InstallApplicationUi(); }
  void TearDown() override
  {
    SetApplicationMessageBoxHandler({});
    SetApplicationBackupRestoreUi(nullptr);
    ResetProcessLanguages();
    LoadQtTranslations(QString());
  }
};
} // namespace

TEST_F(QtTranslationsTest, TheDutchInterfaceHasDutchButtonsFileDialogsAndCalendars)
{
  SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));

  const TQuestionButtons buttons = AskAndReadButtons();
  EXPECT_EQ(buttons.Yes, QStringLiteral("&Ja"));
  EXPECT_EQ(buttons.No, QStringLiteral("&Nee"));

  const TFileDialogTexts dialog = OpenAndReadFileDialog();
  EXPECT_EQ(dialog.LookIn, QStringLiteral("Zoeken in:"));
  EXPECT_EQ(dialog.FileName, QStringLiteral("Bestands&naam:"));
  EXPECT_EQ(dialog.FileType, QStringLiteral("Bestanden van type:"));
  EXPECT_EQ(dialog.Buttons, (QStringList{QStringLiteral("&Openen"), QStringLiteral("Annuleren")}));
  EXPECT_EQ(dialog.Columns, (QStringList{QStringLiteral("Naam"), QStringLiteral("Grootte"),
                                         QStringLiteral("Type"), QStringLiteral("Datum gewijzigd")}));

  EXPECT_EQ(CalendarDecember(), QStringLiteral("december"));
}

// A language file of another language, made here: choosing it switches Qt's
// texts with it, and a language Qt has no texts for leaves Qt's English.
TEST_F(QtTranslationsTest, SwitchingTheLanguageSwitchesQtsTexts)
{
  SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
  QTemporaryDir folder;
  {
    TLanguageCollection own(folder.path() + QLatin1Char('/'));
    TLanguageList *german = own.AddList();
    german->SetCode(QStringLiteral("de-DE"));
    german->SetName(QStringLiteral("Deutsch"));
    german->AddItem(QStringLiteral("general.Ok"), QStringLiteral("OK"));
    german->SaveToFile();
  }
  TLanguageList *german = LanguageManager().Collection().AddList();
  german->SetFileName(folder.filePath(QStringLiteral("lang-de-DE.xml")));
  german->LoadFromFile();
  ASSERT_EQ(german->Code(), QStringLiteral("de-DE"));

  ASSERT_TRUE(LanguageManager().SetLanguage(QStringLiteral("de-DE")));
  EXPECT_EQ(LoadedQtTranslationsLanguage(), QStringLiteral("de-DE"));
  const TQuestionButtons buttons = AskAndReadButtons();
  EXPECT_EQ(buttons.Yes, QStringLiteral("&Ja"));
  EXPECT_EQ(buttons.No, QStringLiteral("&Nein"));
  EXPECT_EQ(OpenAndReadFileDialog().LookIn, QStringLiteral("Suchen in:"));
  EXPECT_EQ(CalendarDecember(), QStringLiteral("Dezember"));

  // Back to Dutch.
  ASSERT_TRUE(LanguageManager().SetLanguage(QStringLiteral("nl-NL")));
  EXPECT_EQ(AskAndReadButtons().No, QStringLiteral("&Nee"));

  // A language without Qt texts of its own.
  TLanguageList *other = LanguageManager().Collection().AddList();
  other->SetCode(QStringLiteral("xx-TS"));
  other->SetFileName(folder.filePath(QStringLiteral("lang-xx-TS-absent.xml")));
  ASSERT_TRUE(LanguageManager().SetLanguage(QStringLiteral("xx-TS")));
  EXPECT_EQ(LoadedQtTranslationsLanguage(), QString());
  EXPECT_EQ(AskAndReadButtons().No, QStringLiteral("&No"));
}

} // namespace qt_translations_test
