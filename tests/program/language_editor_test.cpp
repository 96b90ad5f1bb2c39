/*
 * Tests the language texts end to end: the plain-text and CSV exports, the language editor form
 * with its key list, filters, new-key marks, compare language and close confirmation, the dialog
 * that edits a language, the program-wide key registration, and the rule that every key part must
 * be an XML element name. The fixture selects nl-NL as start language and registers a test window
 * class whose callback asks the language manager for two keys with default texts. Loading in the
 * editor runs that callback, so those keys appear as new ones. A default that begins with '>'
 * counts as a link, as the cbIgnoreLinks filter shows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/language_collection.h"
#include "app/language_exports.h"
#include "app/language_key_register.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "app/ui/choose_language_form.h"
#include "app/ui/language_edit_form.h"
#include "app/ui/language_editor_form.h"
#include "main_window_fixture.h"
#include "program/program_services.h"
#include "support/test_env.h"
#include "support/user_input.h"

namespace language_editor_test
{

TEST(LanguageExports, TextAndCsvFiles)
{
  const std::vector<TLanguageExportRow> rows = {
      {QStringLiteral("forms.A.Caption"), QStringLiteral("Eerste\r\ntweede"), QStringLiteral("First")},
      {QStringLiteral("forms.B.Caption"), QString(), QStringLiteral("Empty")},
      {QStringLiteral("forms.C.Caption"), QStringLiteral("Zeg \"ja\""), QStringLiteral("Say\nyes\nnow")}};
  EXPECT_EQ(LanguageTextExport(rows), QByteArray("#forms.A.Caption:  Eerste\r\ntweede=\r\n"
                                                 "#forms.B.Caption:  =\r\n"
                                                 "#forms.C.Caption:  Zeg \"ja\"=\r\n"));
  // A two-line text gives lines 1 and 2; an empty text none.
  EXPECT_EQ(LanguageCsvExport(QStringLiteral("nl-NL"), QString(), rows),
            QByteArray("\"Language\";\"nl-NL\"\r\n"
                       "\"forms.A.Caption\";1;\"Eerste\"\r\n"
                       "\"forms.A.Caption\";2;\"tweede\"\r\n"
                       "\"forms.C.Caption\";1;\"Zeg \"\"ja\"\"\"\r\n"));
  // With a compare language the shorter text is padded.
  EXPECT_EQ(LanguageCsvExport(QStringLiteral("nl-NL"), QStringLiteral("en-GB"), rows),
            QByteArray("\"Language\";\"nl-NL\";\"en-GB\"\r\n"
                       "\"forms.A.Caption\";1;\"Eerste\";\"First\"\r\n"
                       "\"forms.A.Caption\";2;\"tweede\";\"\"\r\n"
                       "\"forms.C.Caption\";1;\"Zeg \"\"ja\"\"\";\"Say\"\r\n"
                       "\"forms.C.Caption\";2;\"\";\"yes\"\r\n"
                       "\"forms.C.Caption\";3;\"\";\"now\"\r\n"));
}

class LanguageEditorTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    // Forms.TestWindow.btnOk.Caption gets a link as its default, so it is the key that the
    // cbIgnoreLinks filter removes later.
    RegisterLanguageKeyClass(QStringLiteral("TfrmTestWindow"),
                             []
                             {
                               LanguageManager().GetText(QStringLiteral("forms.TestWindow.Caption"),
                                                         QStringLiteral("Proefvenster"));
                               LanguageManager().GetText(QStringLiteral("forms.TestWindow.btnOk.Caption"),
                                                         QStringLiteral(">general.Ok"));
                             });
  }
  void TearDown() override
  {
    UnregisterLanguageKeyClass(QStringLiteral("TfrmTestWindow"));
    MainWindowTest::TearDown();
  }

  // Reads column 0 of the top-level rows of lvLanguages in the order they are shown.
  static QStringList Keys(const TfrmLanguageEditor &form)
  {
    QStringList keys;
    const auto *list = form.findChild<QTreeWidget *>(QStringLiteral("lvLanguages"));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      keys << list->topLevelItem(i)->text(0);
    return keys;
  }
};

// Load registers every key of the registered windows into the language and
// lists the keys; new ones are marked. The filters narrow the list.
TEST_F(LanguageEditorTest, LoadListsEveryKeyAndFiltersNarrowTheList)
{
  {
    TfrmLanguageEditor form;
    form.FillLanguages();
    auto *languages = form.findChild<QComboBox *>(QStringLiteral("cbLanguages"));
    ASSERT_GE(languages->currentIndex(), 0);
    EXPECT_EQ(languages->currentData().toString(), QStringLiteral("nl-NL"));
    // Runs the registration callbacks, so the two test keys are added to nl-NL with their
    // defaults.
    form.btnLoadClick();
    const QStringList all = Keys(form);
    EXPECT_TRUE(all.contains(QStringLiteral("forms.TestWindow.Caption")));
    auto *list = form.findChild<QTreeWidget *>(QStringLiteral("lvLanguages"));
    QTreeWidgetItem *row =
        list->findItems(QStringLiteral("forms.TestWindow.Caption"), Qt::MatchExactly).value(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("Proefvenster"));
    // This background colour on the key column marks a key that is new in the language.
    EXPECT_EQ(row->background(0).color(), QColor(0xFF, 0xFF, 0xE0));

    // The key filter does not depend on case: "TESTwindow" matches "TestWindow". Together with
    // only-new keys it leaves the two test keys.
    form.findChild<QLineEdit *>(QStringLiteral("edKeyContains"))->setText(QStringLiteral("TESTwindow"));
    form.findChild<QCheckBox *>(QStringLiteral("cbShowOnlyNewKeys"))->setChecked(true);
    EXPECT_EQ(Keys(form), (QStringList{"forms.TestWindow.btnOk.Caption", "forms.TestWindow.Caption"}));
    form.findChild<QCheckBox *>(QStringLiteral("cbIgnoreLinks"))->setChecked(true);
    EXPECT_EQ(Keys(form), (QStringList{"forms.TestWindow.Caption"}));

    // An edited text loses its new mark.
    row = list->topLevelItem(0);
    form.StoreText(row, QStringLiteral("Testvenster"));
    EXPECT_EQ(LanguageManager().GetText(QStringLiteral("forms.TestWindow.Caption"), QString()),
              QStringLiteral("Testvenster"));
    EXPECT_FALSE(
        LanguageManager().GetLanguageList()->FindItem(QStringLiteral("forms.TestWindow.Caption"))->IsNew());
    // Once the text is stored, the key is no longer new, so the only-new filter leaves an empty
    // list.
    form.FillKeyList();
    EXPECT_TRUE(Keys(form).isEmpty());

    // Closing with changes asks first; No keeps the window.
    form.show();
    // The change from StoreText makes reject ask first; the window is still visible afterwards, so
    // closing was refused.
    form.reject();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("Are you sure to close without saving?"));
    EXPECT_TRUE(form.isVisible());
    form.hide();
  }
  // The languages are set back when the editor goes.
  EXPECT_EQ(LanguageManager().GetLanguageCode(), QStringLiteral("nl-NL"));
}

// Loading registers the keys of every window into the language, which is
// no change of the user's: Close then closes without a question. A text the
// user changed makes Close ask; after Save it closes at once again.
TEST_F(LanguageEditorTest, CloseAsksOnlyAfterTheUsersOwnChanges)
{
  TfrmLanguageEditor form;
  form.FillLanguages();
  form.show();
  QApplication::processEvents();
  EXPECT_TRUE(UserClick(form, "btnLoad"));
  ASSERT_FALSE(Keys(form).isEmpty());
  // Loading sets the list's modified flag, yet the Close below asks nothing: the editor asks only
  // after edits made by the user.
  ASSERT_TRUE(LanguageManager().GetLanguageList()->GetModified());
  EXPECT_TRUE(UserClick(form, "btnClose"));
  EXPECT_TRUE(Boxes.empty());
  EXPECT_FALSE(form.isVisible());

  form.show();
  QApplication::processEvents();
  auto *list = form.findChild<QTreeWidget *>(QStringLiteral("lvLanguages"));
  QTreeWidgetItem *row =
      list->findItems(QStringLiteral("forms.TestWindow.Caption"), Qt::MatchExactly).value(0);
  ASSERT_NE(row, nullptr);
  // An edit through StoreText counts as a change by the user, so this time Close asks.
  form.StoreText(row, QStringLiteral("Venster van de proef"));
  EXPECT_TRUE(UserClick(form, "btnClose"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, QStringLiteral("Are you sure to close without saving?"));
  EXPECT_TRUE(form.isVisible());
  form.hide();
}

// A compare language shows its texts beside the keys, and the keys looked
// at are added to it.
TEST_F(LanguageEditorTest, CompareLanguageIsShownBeside)
{
  // A second language whose file is not on disk, so it starts with no texts.
  TLanguageList *other = LanguageManager().Collection().AddList();
  other->SetCode(QStringLiteral("xx-CM"));
  other->SetName(QStringLiteral("Vergelijk"));
  other->SetFileName(QDir(VinterTestProcessDir()).filePath(QStringLiteral("lang-xx-CM-absent.xml")));
  TfrmLanguageEditor form;
  form.FillLanguages();
  form.btnLoadClick();
  form.findChild<QLineEdit *>(QStringLiteral("edKeyContains"))->setText(QStringLiteral("TestWindow.Caption"));
  form.FillKeyList();
  // Picks the compare language by the code stored as item data, then confirms.
  TModalAnswers<TfrmChooseLanguage> choose(
      {[](TfrmChooseLanguage &dialog)
       {
         auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cbLanguage"));
         box->setCurrentIndex(box->findData(QStringLiteral("xx-CM")));
         dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
       }});
  // Choosing it adds the listed keys to xx-CM as new items, which is why FindItem finds the
  // Caption key.
  form.btnCompareLanguageClick();
  EXPECT_EQ(form.CompareLanguageCode(), QStringLiteral("xx-CM"));
  TLanguageList *compare = LanguageManager().Collection().FindByCode(QStringLiteral("xx-CM"));
  ASSERT_NE(compare, nullptr);
  ASSERT_NE(compare->FindItem(QStringLiteral("forms.TestWindow.Caption")), nullptr);
  EXPECT_TRUE(compare->FindItem(QStringLiteral("forms.TestWindow.Caption"))->IsNew());
  compare->FindItem(QStringLiteral("forms.TestWindow.Caption"))->SetText(QStringLiteral("Test window"));

  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("nl.csv"));
  form.SaveAsCsvFile(csv);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(),
            QByteArray("\"Language\";\"nl-NL\";\"xx-CM\"\r\n"
                       "\"forms.TestWindow.Caption\";1;\"Proefvenster\";\"Test window\"\r\n"));
}

// A language needs a code.
TEST_F(LanguageEditorTest, LanguageCodeIsMandatory)
{
  TLanguageList language;
  TfrmLanguageEdit form(language);
  // With an empty code, OK shows the box and leaves the result at 0, so the dialog is not
  // accepted.
  form.btnOkClick();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, QStringLiteral("Code is mandatory!"));
  EXPECT_EQ(form.result(), 0);
  form.findChild<QLineEdit *>(QStringLiteral("edLanguageCode"))->setText(QStringLiteral("de-DE"));
  form.findChild<QLineEdit *>(QStringLiteral("edLanguageDescription"))->setText(QStringLiteral("Deutsch"));
  form.btnOkClick();
  EXPECT_EQ(language.Code(), QStringLiteral("de-DE"));
  // The display name is built as "description (code)".
  EXPECT_EQ(language.GetDisplayName(), QStringLiteral("Deutsch (de-DE)"));
}

// The program registers its windows: creating each once puts their keys
// into the language.
TEST_F(LanguageEditorTest, ProgramWindowsRegisterTheirKeys)
{
  UseTemplateDatabase();
  InsertCompetition(1, 0, QStringLiteral("Open"));
  OpenCompetition(1);
  // The program services are registered only while every window's keys are collected.
  RegisterProgramServices();
  RegisterAllLanguageKeys(LanguageManager());
  UnregisterProgramServices();
  TLanguageList *language = LanguageManager().GetLanguageList();
  for (const char *key :
       {"forms.Info.Caption", "forms.DatabaseSettings.btnOpenPort.Caption",
        "forms.Statistics.tsClubMatrix.Caption", "forms.ResultViews.grdData.Columns.RVTypes",
        "forms.ResultViews.DeleteText", "forms.ResultView.cbDisplayTeamParticipants.Caption",
        "forms.ChooseLanguage.Caption", "forms.LanguageKeyEditor.lblValue.Caption",
        "forms.RecalculateTotals.Caption", "forms.RecalculateTotals.btnStart.Caption"})
    EXPECT_NE(language->FindItem(QLatin1String(key)), nullptr) << key;
  // Collecting every key shows no message box.
  EXPECT_TRUE(Boxes.empty());

  // Every key becomes element names in the file: a language holding all of
  // them is written and reads back whole.
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("lang-xx-KY.xml"));
  // Copies every key and text of the current language into a new list, so saving it checks that
  // all keys are valid element names; an equal count on reading back shows none was lost.
  TLanguageList all(dir.path());
  all.SetCode(QStringLiteral("xx-KY"));
  all.SetFileName(fileName);
  for (int i = 0; i < language->GetCount(); ++i)
    all.AddItem(language->GetKey(i), language->GetItemText(i));
  all.SaveToFile();
  TLanguageList read(dir.path());
  read.SetFileName(fileName);
  read.LoadFromFile();
  EXPECT_TRUE(read.Loaded());
  EXPECT_EQ(read.GetCount(), language->GetCount());
}

// A key part that is no element name is refused before anything is written:
// the file already there keeps every text.
TEST(LanguageFile, KeyThatIsNoElementNameIsRefused)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("lang-xx-BD.xml"));
  TLanguageList list(dir.path());
  list.SetCode(QStringLiteral("xx-BD"));
  list.SetFileName(fileName);
  list.AddItem(QStringLiteral("forms.Good.Caption"), QStringLiteral("Goed"));
  list.SaveToFile();
  // Each key breaks the element-name rule in a different way: "::" in a part, a part that starts
  // with a digit, an empty part, and a space.
  for (const char *key : {"forms.Bad::Caption", "forms.1st.Caption", "forms..Caption", "forms.Bad Name"})
  {
    // Each round loads the file afresh, so a failed save that had touched the file would show up
    // as a count other than 1.
    TLanguageList changed(dir.path());
    changed.SetFileName(fileName);
    changed.LoadFromFile();
    changed.AddItem(QLatin1String(key), QStringLiteral("Fout"));
    EXPECT_THROW(changed.SaveToFile(), std::exception) << key;
    TLanguageList read(dir.path());
    read.SetFileName(fileName);
    read.LoadFromFile();
    EXPECT_TRUE(read.Loaded()) << key;
    EXPECT_EQ(read.GetCount(), 1) << key;
  }
}

} // namespace language_editor_test
