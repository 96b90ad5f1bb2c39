/*
 * Tests how the start language is chosen and loaded. StartLanguageCode picks a code from an
 * optional local choice, a defaultlanguage entry in the ini's general section, or a fixed default.
 * SelectStartLanguage then makes a TLanguageManager over a TLanguageCollection use that code. Each
 * test builds its collection over a fresh temporary folder, so only the test decides which
 * lang-*.xml files exist. RegisterGeneralWords is checked against a language file that holds just
 * one of the shared words.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/builtin_language.h"
#include "app/general_texts.h"
#include "app/language_collection.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "support/qt_printers.h"

namespace start_language_test
{

namespace
{
// ASSERT_TRUE inside a void helper returns only from this helper, so a file that cannot be opened
// records a failure while the calling test goes on. The content is written byte for byte, which
// lets the ini cases keep their CRLF line ends.
void WriteFile(const QString &fileName, const QByteArray &content)
{
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}
} // namespace

TEST(StartLanguage, IniOverridesTheDefaultAndTheLocalChoiceOverridesTheIni)
{
  QTemporaryDir dir;
  const QString withKey = dir.filePath(QStringLiteral("with.ini"));
  WriteFile(withKey, "[general]\r\ndefaultlanguage=en-GB\r\n");
  const QString withoutKey = dir.filePath(QStringLiteral("without.ini"));
  WriteFile(withoutKey, "[General]\r\nAdminAccessCode=x\r\n");
  const QString missing = dir.filePath(QStringLiteral("missing.ini"));

  // Precedence: a non-empty local choice wins even when the ini is missing. Otherwise the ini key
  // is used, and otherwise nl-NL, both for a missing file and for a file without the key.
  EXPECT_EQ(StartLanguageCode(missing, QString()), QStringLiteral("nl-NL"));
  EXPECT_EQ(StartLanguageCode(withoutKey, QString()), QStringLiteral("nl-NL"));
  EXPECT_EQ(StartLanguageCode(withKey, QString()), QStringLiteral("en-GB"));
  EXPECT_EQ(StartLanguageCode(withKey, QStringLiteral("de-DE")), QStringLiteral("de-DE"));
  EXPECT_EQ(StartLanguageCode(missing, QStringLiteral("de-DE")), QStringLiteral("de-DE"));
}

// Without any language file the built-in Dutch language is there, and the
// links that forms pass as defaults resolve to its words.
TEST(StartLanguage, WithoutLanguageFilesTheBuiltInDutchResolvesLinks)
{
  QTemporaryDir dir;
  TLanguageCollection collection(dir.path());
  TLanguageManager manager(&collection);
  // Counts the manager's listener calls: selecting the start language must notify exactly once.
  int told = 0;
  manager.AddListener([&told](TLanguageManager &) { ++told; });

  SelectStartLanguage(manager, QStringLiteral("nl-NL"));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(manager.GetLanguageCode(), QStringLiteral("nl-NL"));
  EXPECT_EQ(manager.GetDisplayName(), QStringLiteral("Nederlands (nl-NL)"));
  // The second argument is a link of the form >section.Key; the built-in language answers it with
  // its own word for that key.
  EXPECT_EQ(
      manager.GetText(QStringLiteral("forms.AskForPassword.btnOk.Caption"), QStringLiteral(">general.Ok")),
      QStringLiteral("Ok"));
  EXPECT_EQ(manager.GetText(QStringLiteral("forms.X.btnCancel.Caption"), QStringLiteral(">general.Cancel")),
            QStringLiteral("Annuleren"));
  EXPECT_EQ(
      manager.GetText(QStringLiteral("forms.BaseSearch.actCopy.Caption"), QStringLiteral(">general.Copy")),
      QString::fromUtf8("Kopieër"));
  // The words are the language's own, not new ones awaiting translation.
  TLanguageItem *item = manager.GetLanguageList()->FindItem(QStringLiteral("general.Woman"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Text(), QStringLiteral("Vrouw"));
  EXPECT_FALSE(item->IsNew());
  // Nothing is written: the program folder stays without a language file.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lang-nl-NL.xml"))));
}

TEST(StartLanguage, AnUnknownCodeFallsBackToTheBuiltInLanguage)
{
  QTemporaryDir dir;
  TLanguageCollection collection(dir.path());
  TLanguageManager manager(&collection);
  // xx-XX has no file and is not built in, so the manager falls back to the built-in nl-NL instead
  // of ending up with no language.
  SelectStartLanguage(manager, QStringLiteral("xx-XX"));
  EXPECT_EQ(manager.GetLanguageCode(), QStringLiteral("nl-NL"));
  EXPECT_EQ(manager.GetText(QStringLiteral("forms.Y.btnOk.Caption"), QStringLiteral(">general.Ok")),
            QStringLiteral("Ok"));
  // Asked twice, the language is there once.
  SelectStartLanguage(manager, QStringLiteral("nl-NL"));
  // The second selection must reuse the language the first call added, so the collection still
  // counts one.
  EXPECT_EQ(collection.GetCount(), 1);
}

// A language file of the built-in code wins over the built-in words; other
// files are chosen by their code as always.
TEST(StartLanguage, LanguageFilesWinOverTheBuiltInLanguage)
{
  QTemporaryDir dir;
  // This file gives only the Cancel word; its name element becomes the display name, shown before
  // the code in brackets.
  WriteFile(dir.filePath(QStringLiteral("lang-nl-NL.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><language><code>nl-NL</code><name>Eigen</name>"
            "<general><Cancel>Stoppen</Cancel></general></language>");
  WriteFile(dir.filePath(QStringLiteral("lang-en-GB.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><language><code>en-GB</code><name>English</name>"
            "<general><Cancel>Cancel</Cancel></general></language>");
  TLanguageCollection collection(dir.path());
  TLanguageManager manager(&collection);

  SelectStartLanguage(manager, QStringLiteral("nl-NL"));
  EXPECT_EQ(manager.GetDisplayName(), QStringLiteral("Eigen (nl-NL)"));
  EXPECT_EQ(manager.GetText(QStringLiteral("forms.Z.btnCancel.Caption"), QStringLiteral(">general.Cancel")),
            QStringLiteral("Stoppen"));
  // Two, not three: the built-in nl-NL is not added beside the file that has the same code.
  EXPECT_EQ(collection.GetCount(), 2);

  SelectStartLanguage(manager, QStringLiteral("en-GB"));
  EXPECT_EQ(manager.GetText(QStringLiteral("forms.Z.btnCancel.Caption"), QStringLiteral(">general.Cancel")),
            QStringLiteral("Cancel"));
}

TEST(GeneralWords, EveryLanguageGetsTheSharedWordsAsNewOnes)
{
  QTemporaryDir dir;
  WriteFile(dir.filePath(QStringLiteral("lang-en-GB.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><language><code>en-GB</code><name>English</name>"
            "<general><Ok>OK</Ok></general></language>");
  TLanguageCollection collection(dir.path());
  TLanguageManager manager(&collection);
  // SetLanguage is called directly here, so only RegisterGeneralWords adds the shared words. The
  // list then holds exactly one item per entry of GeneralWords(). The file's own Ok keeps its text
  // and is not new, while a word the file lacks, such as InnerTensAbbreviation, gets its default
  // text and is marked new.
  ASSERT_TRUE(manager.SetLanguage(QStringLiteral("en-GB")));
  RegisterGeneralWords(manager);
  TLanguageList *list = manager.GetLanguageList();
  EXPECT_EQ(list->GetCount(), static_cast<int>(GeneralWords().size()));
  EXPECT_EQ(list->FindItem(QStringLiteral("general.Ok"))->Text(), QStringLiteral("OK"));
  EXPECT_FALSE(list->FindItem(QStringLiteral("general.Ok"))->IsNew());
  EXPECT_EQ(list->FindItem(QStringLiteral("general.InnerTensAbbreviation"))->Text(), QStringLiteral("IT"));
  EXPECT_TRUE(list->FindItem(QStringLiteral("general.InnerTensAbbreviation"))->IsNew());
}

} // namespace start_language_test
