/*
 * Checks the language layer against a temporary folder of XML language files. The collection scans
 * that folder, and each manager picks one language from the shared collection. A manager answers
 * key lookups and falls back to the caller's default text. A lazy lookup puts a base key in front
 * of each name and reads through whichever manager it was last given. The fixture writes the same
 * files before every test, and further tests cover listener order, removal during notification,
 * the process-wide managers and the help file name.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/general_texts.h"
#include "app/language_collection.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"

namespace language_manager_test
{

namespace
{
// Builds a small language document. The code element is written only for a non-null code, so a
// null code gives a file with no code at all. The body goes in as raw XML. ASSERT_TRUE in a void
// helper returns from this helper only, not from the calling test.
void WriteLanguage(const QString &fileName, const QString &code, const QString &name, const QString &body)
{
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language>");
  if (!code.isNull())
    text += QStringLiteral("<code>%1</code>").arg(code);
  text += QStringLiteral("<name>%1</name>%2</language>").arg(name, body);
  // Written as UTF-8 to match the encoding the header declares; the file is closed when QFile
  // leaves scope.
  file.write(text.toUtf8());
}
} // namespace

class LanguageManagerTest : public ::testing::Test
{
protected:
  // Each test gets a fresh directory, which is removed with the fixture; FFolder depends on FDir
  // being declared first, since members are initialised in declaration order.
  QTemporaryDir FDir;
  QString FFolder = FDir.path() + QLatin1Char('/');

  void SetUp() override
  {
    // Only the en-GB file has forms entries and a Man key; nl-NL holds just general.Cancel, which
    // later tests rely on to make forms keys fall back to their defaults.
    WriteLanguage(FFolder + QStringLiteral("lang-en-GB.xml"), QStringLiteral("en-GB"),
                  QStringLiteral("English"),
                  QStringLiteral("<general><Cancel>Cancel</Cancel><Man>Male</Man></general>"
                                 "<forms><Clubs><Caption>Clubs</Caption></Clubs></forms>"));
    WriteLanguage(FFolder + QStringLiteral("lang-nl-NL.xml"), QStringLiteral("nl-NL"),
                  QStringLiteral("Nederlands"),
                  QStringLiteral("<general><Cancel>Annuleren</Cancel></general>"));
    // Same code as the first file: the scan finds "lang-en-GB.xml" first.
    WriteLanguage(FFolder + QStringLiteral("lang-zz.xml"), QStringLiteral("EN-gb"),
                  QStringLiteral("Duplicate"), QString());
    // A mixed-case prefix and extension still match the scan; this file appears at index 0 with an
    // empty code.
    WriteLanguage(FFolder + QStringLiteral("Lang-nocode.XML"), QString(), QStringLiteral("No code"),
                  QString());
    // A copy whose name lacks the lang- prefix, which the scan must skip, so the count stays at
    // four.
    QFile::copy(FFolder + QStringLiteral("lang-nl-NL.xml"), FFolder + QStringLiteral("other.xml"));
  }
};

TEST_F(LanguageManagerTest, CollectionFindsTheLanguageFilesOfTheFolder)
{
  TLanguageCollection collection(FFolder);

  // Four files match, the duplicate EN-gb file included, while other.xml is left out.
  ASSERT_EQ(collection.GetCount(), 4);
  EXPECT_EQ(collection.GetList(0)->Code(), QString());
  EXPECT_EQ(collection.GetList(1)->Code(), QStringLiteral("en-GB"));
  EXPECT_EQ(collection.GetList(1)->GetFileName(), FFolder + QStringLiteral("lang-en-GB.xml"));
  // Code matching ignores case, and of the two en-GB files the one named English is returned, so
  // the earlier file in the scan wins.
  EXPECT_EQ(collection.FindByCode(QStringLiteral("en-gb"))->Name(), QStringLiteral("English"));
  // A null code finds the file written without a code element.
  EXPECT_EQ(collection.FindByCode(QString())->Name(), QStringLiteral("No code"));
  EXPECT_EQ(collection.FindByCode(QStringLiteral("fr-FR")), nullptr);
}

TEST_F(LanguageManagerTest, LookupsFollowTheSelectedLanguageAndFallBackToTheDefault)
{
  TLanguageCollection collection(FFolder);
  TLanguageManager manager(&collection);

  // With no language selected, the default comes straight back, and both the code and the display
  // name are empty.
  EXPECT_EQ(manager.GetText(QStringLiteral("general.Cancel"), QStringLiteral("Annuleren")),
            QStringLiteral("Annuleren"));
  EXPECT_EQ(manager.GetLanguageCode(), QString());
  EXPECT_EQ(manager.GetDisplayName(), QString());

  ASSERT_TRUE(manager.SetLanguage(QStringLiteral("en-GB")));
  EXPECT_EQ(manager.GetLanguageCode(), QStringLiteral("en-GB"));
  // The display name is the language name followed by its code in parentheses.
  EXPECT_EQ(manager.GetDisplayName(), QStringLiteral("English (en-GB)"));
  // A default starting with '>' names another key: the missing key resolves through general.Cancel
  // in the selected language, so the result is that key's text and not the link.
  EXPECT_EQ(
      manager.GetText(QStringLiteral("forms.Clubs.btnCancel.Caption"), QStringLiteral(">general.Cancel")),
      QStringLiteral("Cancel"));
  // The missing key was added to the list in memory and flagged as new.
  EXPECT_TRUE(manager.GetLanguageList()->FindItem(QStringLiteral("forms.Clubs.btnCancel.Caption"))->IsNew());

  // An unknown language leaves the manager without one; nothing is added anywhere.
  EXPECT_FALSE(manager.SetLanguage(QStringLiteral("fr-FR")));
  // A failed selection drops the previous list instead of keeping en-GB.
  EXPECT_EQ(manager.GetLanguageList(), nullptr);
  // The en-GB list's size is taken first, to show that a lookup with no language selected adds
  // nothing to it.
  const int before = collection.GetList(1)->GetCount();
  EXPECT_EQ(manager.GetText(QStringLiteral("general.Unknown"), QStringLiteral("Onbekend")),
            QStringLiteral("Onbekend"));
  EXPECT_EQ(collection.GetList(1)->GetCount(), before);
}

TEST_F(LanguageManagerTest, SelectingALanguageAgainKeepsKeysAddedInMemory)
{
  TLanguageCollection collection(FFolder);
  TLanguageManager manager(&collection);
  manager.SetLanguage(QStringLiteral("en-GB"));
  // Adds general.Close to the en-GB list, with its default as its text.
  manager.GetText(QStringLiteral("general.Close"), QStringLiteral("Sluiten"));
  manager.GetLanguageList()->FindItem(QStringLiteral("general.Cancel"))->SetText(QStringLiteral("Abort"));

  // Selecting the same code again keeps the in-memory list, so both the added key and the edit
  // survive.
  manager.SetLanguage(QStringLiteral("en-GB"));

  TLanguageList *list = manager.GetLanguageList();
  EXPECT_EQ(list->FindItem(QStringLiteral("general.Close"))->Text(), QStringLiteral("Sluiten"));
  EXPECT_EQ(list->FindItem(QStringLiteral("general.Cancel"))->Text(), QStringLiteral("Abort"));
  EXPECT_TRUE(list->FindItem(QStringLiteral("general.Cancel"))->IsEdited());
  EXPECT_FALSE(list->GetModified());
  list->SetModified(false);
}

TEST_F(LanguageManagerTest, InterfaceAndOutputManagersChooseTheirLanguagesApart)
{
  TLanguageCollection collection(FFolder);
  TLanguageManager interfaceManager(&collection);
  // Both managers share one collection but hold separate selections.
  TLanguageManager outputManager(&collection);
  interfaceManager.SetLanguage(QStringLiteral("en-GB"));
  outputManager.SetLanguage(QStringLiteral("nl-NL"));

  EXPECT_EQ(interfaceManager.GetText(QStringLiteral("general.Cancel"), QString()), QStringLiteral("Cancel"));
  EXPECT_EQ(outputManager.GetText(QStringLiteral("general.Cancel"), QString()), QStringLiteral("Annuleren"));

  // The lookup puts forms.Clubs. in front of each name; the language it reads depends on the
  // manager set last.
  TLanguageLazyValueLookup lookup(QStringLiteral("forms.Clubs"));
  lookup.SetLanguageManager(interfaceManager);
  EXPECT_EQ(lookup.GetText(QStringLiteral("Caption"), QStringLiteral("Verenigingen")),
            QStringLiteral("Clubs"));
  lookup.SetLanguageManager(outputManager);
  // nl-NL has no forms entries, so the default comes back.
  EXPECT_EQ(lookup.GetText(QStringLiteral("Caption"), QStringLiteral("Verenigingen")),
            QStringLiteral("Verenigingen"));
  // The link is followed in the output manager's language, giving the nl-NL text of
  // general.Cancel.
  EXPECT_EQ(lookup.GetText(QStringLiteral("btnCancel.Caption"), QStringLiteral(">general.Cancel")),
            QStringLiteral("Annuleren"));
}

TEST_F(LanguageManagerTest, LookupTakesKeysAndDefaultsWrittenAsLiterals)
{
  TLanguageCollection collection(FFolder);
  TLanguageManager manager(&collection);
  manager.SetLanguage(QStringLiteral("en-GB"));
  TLanguageLazyValueLookup lookup(QStringLiteral("forms.Clubs"));
  lookup.SetLanguageManager(manager);

  // Keys and defaults are raw char pointers, so the literal overload is exercised beside the
  // QString one.
  struct TCase
  {
    const char *Name;
    const char *Default;
    QString Expected;
  };
  const TCase cases[] = {
      {"Caption", "Verenigingen", QStringLiteral("Clubs")},               // in the language file
      {"btnCancel.Caption", ">general.Cancel", QStringLiteral("Cancel")}, // a link is followed
      {"lblMissing.Caption", "Geen déén", QStringLiteral("Geen déén")},   // an UTF-8 default
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // The accented default only matches if the char pointer overload reads it as UTF-8.
    EXPECT_EQ(lookup.GetText(c.Name, c.Default), c.Expected);
    // The same key and default as texts give the same answer.
    EXPECT_EQ(lookup.GetText(QString::fromLatin1(c.Name), QString::fromUtf8(c.Default)), c.Expected);
  }
}

TEST_F(LanguageManagerTest, ListenersAreToldInOrderOfRegistrationAndCanBeRemoved)
{
  TLanguageCollection collection(FFolder);
  TLanguageManager manager(&collection);
  QStringList calls;
  // AddListener returns an id, which is used later to remove that listener.
  const int first =
      manager.AddListener([&](TLanguageManager &m) { calls << "first " + m.GetLanguageCode(); });
  {
    // The registration removes its listener when it goes out of scope at the closing brace.
    TLanguageListenerRegistration second(manager,
                                         [&](TLanguageManager &) { calls << QStringLiteral("second"); });
    // The id is not kept, so this listener stays registered for the rest of the test.
    manager.AddListener([&](TLanguageManager &) { calls << QStringLiteral("third"); });

    manager.SetLanguage(QStringLiteral("nl-NL"));
    // Listeners run in the order they were added, and each already sees the new code.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("first nl-NL"), QStringLiteral("second"),
                                  QStringLiteral("third")}));
  }
  calls.clear();
  manager.RemoveListener(first);
  manager.SetLanguage(QStringLiteral("fr-FR")); // not found: nobody is told
  manager.SetLanguage(QStringLiteral("en-GB"));
  // Only third remains: first was removed by its id, and second went with its registration.
  EXPECT_EQ(calls, QStringList{QStringLiteral("third")});
}

TEST_F(LanguageManagerTest, ListenerRemovingAnotherDuringNotificationIsSafe)
{
  TLanguageCollection collection(FFolder);
  TLanguageManager manager(&collection);
  QStringList calls;
  // second is captured by reference and gets its id before the notification, so the first listener
  // removes the right entry.
  int second = 0;
  manager.AddListener(
      [&](TLanguageManager &m)
      {
        calls << QStringLiteral("first");
        m.RemoveListener(second);
      });
  second = manager.AddListener([&](TLanguageManager &) { calls << QStringLiteral("second"); });

  // Notifies directly, without a language change; the second listener is removed during the loop
  // and is then skipped, not called.
  manager.NotifyListeners();
  EXPECT_EQ(calls, QStringList{QStringLiteral("first")});
}

// Uses the process-wide managers, which have no language selected here, so lookups return their
// defaults.
TEST(LanguageDefaults, ProcessWideManagersStartWithoutALanguageAndGiveTheDutchDefault)
{
  EXPECT_EQ(LanguageManager().GetLanguageList(), nullptr);
  EXPECT_EQ(OutputLanguageManager().GetLanguageList(), nullptr);
  // The interface and output managers are separate instances.
  EXPECT_NE(&LanguageManager(), &OutputLanguageManager());
  // A lazy lookup with no manager set returns the default while no language is selected.
  EXPECT_EQ(TLanguageLazyValueLookup(QStringLiteral("forms.BaseSearch"))
                .GetText(QStringLiteral("Caption"), QStringLiteral("Zoeken")),
            QStringLiteral("Zoeken"));
  // The code is matched without regard to case; an unknown or null code gives an empty text.
  EXPECT_EQ(GetSexText(QStringLiteral("m")), QStringLiteral("Man"));
  EXPECT_EQ(GetSexText(QStringLiteral("F")), QStringLiteral("Vrouw"));
  EXPECT_EQ(GetSexText(QStringLiteral("X")), QString());
  EXPECT_EQ(GetSexText(QString()), QString());
}

TEST_F(LanguageManagerTest, HelpFileIsABareFileNameInTheProgramFolder)
{
  TLanguageCollection collection(FFolder);
  TLanguageManager manager(&collection);
  // With no language selected, the default file name is joined to the given folder.
  EXPECT_EQ(GetHelpFileName(manager, FFolder), FFolder + QStringLiteral("vinter-nl.chm"));

  manager.SetLanguage(QStringLiteral("en-GB"));
  // The lookup adds the key with its default.
  EXPECT_EQ(GetHelpFileName(manager, FFolder), FFolder + QStringLiteral("vinter-nl.chm"));
  // The key that the lookup just added; changing its text changes the next result.
  TLanguageItem *item = manager.GetLanguageList()->FindItem(QStringLiteral("help.Filename"));
  ASSERT_NE(item, nullptr);
  // Only the last path part of the text is kept, with either slash as separator; a text whose last
  // part is .. falls back to the default name.
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("vinter-en.chm"), QStringLiteral("vinter-en.chm")},
      {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
      {QStringLiteral("C:\\Windows\\evil.chm"), QStringLiteral("evil.chm")},
      {QStringLiteral("sub/.."), QStringLiteral("vinter-nl.chm")},
  };
  for (const auto &[text, expected] : cases)
  {
    item->SetText(text);
    EXPECT_EQ(GetHelpFileName(manager, FFolder), FFolder + expected) << text.toStdString();
  }
  // Clears the list's modified flag after the edits.
  manager.GetLanguageList()->SetModified(false);
}

} // namespace language_manager_test
