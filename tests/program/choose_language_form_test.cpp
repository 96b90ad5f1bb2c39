/*
 * Tests the dialog that picks a language from a language collection. The first test fills a
 * collection in a temporary folder, builds the form directly and checks its combo box and
 * preselected code. The second goes through the static Execute, with TModalAnswers acting for the
 * user in each modal run: first it picks a list and presses OK, then it presses Cancel.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/language_collection.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "app/ui/choose_language_form.h"
#include "main_window_fixture.h"

namespace choose_language_form_test
{

TEST(ChooseLanguageForm, ListsTheLanguagesAndPreselectsTheCode)
{
  QTemporaryDir folder;
  TLanguageCollection collection(folder.path());
  for (const auto &[code, name] : {std::pair{"nl-NL", "Nederlands"}, std::pair{"en-GB", "English"}})
  {
    TLanguageList *list = collection.AddList();
    list->SetCode(QLatin1String(code));
    list->SetName(QLatin1String(name));
  }
  // The preset "EN-gb" differs in case from the list's "en-GB", yet the form selects it and
  // SelectedCode returns the list's own spelling, so the match ignores case.
  TfrmChooseLanguage form(collection, QStringLiteral("EN-gb"));
  auto *box = form.findChild<QComboBox *>(QStringLiteral("cbLanguage"));
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(0), QStringLiteral("Nederlands (nl-NL)"));
  EXPECT_EQ(form.SelectedCode(), QStringLiteral("en-GB"));

  // A code that no list carries leaves the box without a selection, and SelectedCode is empty.
  TfrmChooseLanguage none(collection, QStringLiteral("fr-FR"));
  EXPECT_EQ(none.SelectedCode(), QString());
}

// The program's dialog: OK gives the chosen code, Cancel keeps the code.
TEST_F(MainWindowTest, ChooseLanguageGivesTheChosenCode)
{
  SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
  QString code = QStringLiteral("xx-XX");
  TModalAnswers<TfrmChooseLanguage> answers(
      {[](TfrmChooseLanguage &form)
       {
         auto *box = form.findChild<QComboBox *>(QStringLiteral("cbLanguage"));
         // The passed "xx-XX" matches no list, so the dialog opens with nothing selected.
         EXPECT_EQ(box->currentIndex(), -1);
         box->setCurrentIndex(box->findData(QStringLiteral("nl-NL")));
         form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
       },
       [](TfrmChooseLanguage &form)
       { form.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); }});
  ASSERT_TRUE(TfrmChooseLanguage::Execute(code));
  EXPECT_EQ(code, QStringLiteral("nl-NL"));
  code = QStringLiteral("en-GB");
  EXPECT_FALSE(TfrmChooseLanguage::Execute(code));
  EXPECT_EQ(code, QStringLiteral("en-GB"));
}

} // namespace choose_language_form_test
