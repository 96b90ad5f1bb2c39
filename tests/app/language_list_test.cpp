#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/language_list.h"
#include "framework/exceptions.h"

namespace language_list_test
{

namespace
{
QString ReadText(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteText(const QString &fileName, const QString &text)
{
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}
} // namespace

class LanguageListTest : public ::testing::Test
{
protected:
  QTemporaryDir FDir;
  QString FFolder = FDir.path() + QLatin1Char('/');

  std::unique_ptr<TLanguageList> NewList(const QString &code)
  {
    auto list = std::make_unique<TLanguageList>(FFolder);
    list->SetCode(code);
    list->SetName(QStringLiteral("English"));
    return list;
  }
};

TEST_F(LanguageListTest, MissingKeyYieldsTheDefaultAndIsAddedAsNew)
{
  auto list = NewList(QStringLiteral("en-GB"));

  EXPECT_EQ(list->GetText(QStringLiteral("forms.Clubs.Caption"), QStringLiteral("Verenigingen"), true),
            QStringLiteral("Verenigingen"));

  TLanguageItem *item = list->FindItem(QStringLiteral("forms.clubs.caption"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Text(), QStringLiteral("Verenigingen"));
  EXPECT_TRUE(item->IsNew());
  EXPECT_FALSE(item->IsEdited());
  EXPECT_TRUE(list->GetModified());
  // A key that differs only in case finds the same item; its text wins over the default.
  EXPECT_EQ(list->GetText(QStringLiteral("FORMS.CLUBS.CAPTION"), QStringLiteral("other"), true),
            QStringLiteral("Verenigingen"));
  EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(LanguageListTest, LinksNameAnotherKey)
{
  auto list = NewList(QStringLiteral("en-GB"));
  list->AddItem(QStringLiteral("general.Cancel"), QStringLiteral("Cancel"));

  EXPECT_EQ(
      list->GetText(QStringLiteral("forms.Club.btnCancel.Caption"), QStringLiteral(">general.Cancel"), true),
      QStringLiteral("Cancel"));
  EXPECT_EQ(
      list->GetText(QStringLiteral("forms.Club.btnCancel.Caption"), QStringLiteral(">general.Cancel"), false),
      QStringLiteral(">general.Cancel"));

  // A link to a missing key adds that key with "?".
  EXPECT_EQ(list->GetText(QStringLiteral("forms.Club.btnOk.Caption"), QStringLiteral(">general.Ok"), true),
            QStringLiteral("?"));
  ASSERT_NE(list->FindItem(QStringLiteral("general.Ok")), nullptr);
  EXPECT_EQ(list->FindItem(QStringLiteral("general.Ok"))->Text(), QStringLiteral("?"));

  // ">" alone is no link.
  EXPECT_EQ(list->GetText(QStringLiteral("general.Greater"), QStringLiteral(">"), true), QStringLiteral(">"));
  EXPECT_FALSE(TLanguageItem(QStringLiteral(">")).IsLink());
  EXPECT_TRUE(TLanguageItem(QStringLiteral(">x")).IsLink());
}

TEST_F(LanguageListTest, CyclesAndEndlessChainsOfLinksStayUnresolved)
{
  auto list = NewList(QStringLiteral("en-GB"));
  list->AddItem(QStringLiteral("a"), QStringLiteral(">b"));
  list->AddItem(QStringLiteral("b"), QStringLiteral(">A"));
  list->AddItem(QStringLiteral("self"), QStringLiteral(">self"));
  for (int i = 0; i < 100; ++i)
    list->AddItem(QStringLiteral("chain%1").arg(i), QStringLiteral(">chain%1").arg(i + 1));

  EXPECT_EQ(list->GetText(QStringLiteral("a"), QString(), true), QStringLiteral("?"));
  EXPECT_EQ(list->GetText(QStringLiteral("self"), QString(), true), QStringLiteral("?"));
  EXPECT_EQ(list->GetText(QStringLiteral("chain0"), QString(), true), QStringLiteral("?"));
}

TEST_F(LanguageListTest, AddItemKeepsAnExistingItemAndRefusesAnEmptyKey)
{
  auto list = NewList(QStringLiteral("en-GB"));
  ASSERT_NE(list->AddItem(QStringLiteral("general.Yes"), QStringLiteral("Yes")), nullptr);
  EXPECT_EQ(list->AddItem(QStringLiteral("GENERAL.YES"), QStringLiteral("Ja")), nullptr);
  EXPECT_EQ(list->FindItem(QStringLiteral("general.Yes"))->Text(), QStringLiteral("Yes"));

  try
  {
    list->AddItem(QString(), QStringLiteral("x"));
    FAIL() << "no exception";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("dit kan niet"));
  }
}

TEST_F(LanguageListTest, SetTextMarksEditedAndModified)
{
  auto list = NewList(QStringLiteral("en-GB"));
  TLanguageItem *item = list->AddItem(QStringLiteral("general.Yes"), QStringLiteral("Ja"));
  list->SetModified(false);

  item->SetText(QStringLiteral("Ja"));
  EXPECT_FALSE(item->IsEdited());
  EXPECT_FALSE(list->GetModified());

  item->SetText(QStringLiteral("Yes"));
  EXPECT_TRUE(item->IsEdited());
  EXPECT_TRUE(list->GetModified());

  list->ClearNewOfEdited();
  EXPECT_FALSE(item->IsNew());
}

TEST_F(LanguageListTest, SavesSortedKeysAsNestedElementsAndReadsThemBack)
{
  auto list = NewList(QStringLiteral("en-GB"));
  list->AddItem(QStringLiteral("general.Yes"), QStringLiteral("Yes"))->SetNew(false);
  list->AddItem(QStringLiteral("forms.vintermain.actTeams.Caption"), QStringLiteral("Teams"))->SetNew(false);
  list->AddItem(QStringLiteral("forms.vintermain.actTeams.Hint"), QStringLiteral("Teams & <more>"));
  list->AddItem(QStringLiteral("forms.Clubs.Caption"), QStringLiteral("  Clubs  "))->SetNew(false);
  list->AddItem(QStringLiteral("help.Filename"), QStringLiteral("vinter-en.chm"))->SetNew(false);

  list->SaveToFile();

  const QString fileName = FFolder + QStringLiteral("lang-en-GB.xml");
  EXPECT_EQ(list->GetFileName(), fileName);
  EXPECT_TRUE(list->Loaded());
  EXPECT_FALSE(list->GetModified());
  EXPECT_EQ(ReadText(fileName), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<language>\n"
                                               " <code>en-GB</code>\n"
                                               " <name>English</name>\n"
                                               " <forms>\n"
                                               "  <Clubs>\n"
                                               "   <Caption>  Clubs  </Caption>\n"
                                               "  </Clubs>\n"
                                               "  <vintermain>\n"
                                               "   <actTeams>\n"
                                               "    <Caption>Teams</Caption>\n"
                                               "    <Hint state=\"new\">Teams &amp; &lt;more&gt;</Hint>\n"
                                               "   </actTeams>\n"
                                               "  </vintermain>\n"
                                               " </forms>\n"
                                               " <general>\n"
                                               "  <Yes>Yes</Yes>\n"
                                               " </general>\n"
                                               " <help>\n"
                                               "  <Filename>vinter-en.chm</Filename>\n"
                                               " </help>\n"
                                               "</language>"));

  TLanguageList read(FFolder);
  read.SetFileName(fileName);
  read.LoadFromFile();
  EXPECT_TRUE(read.Loaded());
  EXPECT_FALSE(read.GetModified());
  EXPECT_EQ(read.Code(), QStringLiteral("en-GB"));
  EXPECT_EQ(read.GetDisplayName(), QStringLiteral("English (en-GB)"));
  ASSERT_EQ(read.GetCount(), 5);
  for (int i = 0; i < list->GetCount(); ++i)
  {
    EXPECT_EQ(read.GetKey(i), list->GetKey(i));
    EXPECT_EQ(read.GetItemText(i), list->GetItemText(i));
    EXPECT_EQ(read.GetItem(i)->IsNew(), list->GetItem(i)->IsNew()) << read.GetKey(i).toStdString();
    EXPECT_FALSE(read.GetItem(i)->IsEdited());
  }
}

TEST_F(LanguageListTest, TextOfAKeyThatAlsoHasSubkeysSurvivesRepeatedSaves)
{
  auto list = NewList(QStringLiteral("en-GB"));
  list->AddItem(QStringLiteral("reports.List"), QStringLiteral("List"));
  list->AddItem(QStringLiteral("reports.List.Title"), QStringLiteral("Title"));
  const QString fileName = FFolder + QStringLiteral("lang-en-GB.xml");

  for (int round = 0; round < 2; ++round)
  {
    list->SaveToFile();
    list = std::make_unique<TLanguageList>(FFolder);
    list->SetFileName(fileName);
    list->LoadFromFile();
  }
  EXPECT_EQ(list->GetText(QStringLiteral("reports.List"), QString(), true), QStringLiteral("List"));
  EXPECT_EQ(list->GetText(QStringLiteral("reports.List.Title"), QString(), true), QStringLiteral("Title"));
}

TEST_F(LanguageListTest, KeysDifferingInCaseOfASharedPartGetSiblingElements)
{
  auto list = NewList(QStringLiteral("en-GB"));
  list->AddItem(QStringLiteral("forms.A.x"), QStringLiteral("1"));
  list->AddItem(QStringLiteral("forms.a.y"), QStringLiteral("2"));
  list->SaveToFile();

  const QString text = ReadText(list->GetFileName());
  EXPECT_TRUE(text.contains(QStringLiteral("<A>"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<a>"))) << text.toStdString();

  TLanguageList read(FFolder);
  read.SetFileName(list->GetFileName());
  read.LoadFromFile();
  EXPECT_EQ(read.GetText(QStringLiteral("forms.a.x"), QString(), false), QStringLiteral("1"));
  EXPECT_EQ(read.GetText(QStringLiteral("forms.A.y"), QString(), false), QStringLiteral("2"));
}

TEST_F(LanguageListTest, KeyWithAnEmptyPartRefusesToSaveAndWritesNothing)
{
  auto list = NewList(QStringLiteral("en-GB"));
  list->AddItem(QStringLiteral("general..Bad"), QStringLiteral("x"));
  try
  {
    list->SaveToFile();
    FAIL() << "no exception";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Ohh dit is niet de bedoeling, lPart is leeg"));
  }
  EXPECT_FALSE(QFile::exists(FFolder + QStringLiteral("lang-en-GB.xml")));
  list->SetModified(false); // nothing to write when it goes away
}

TEST_F(LanguageListTest, ReadingSkipsEmptyTextsOtherRootChildrenAndKeepsMemoryTexts)
{
  const QString fileName = FFolder + QStringLiteral("lang-de-DE.xml");
  WriteText(fileName,
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<Language>\n"
                           " <code>de-DE</code><name>Deutsch</name>\n"
                           " <GENERAL><Yes>Ja</Yes><No STATE=\"NEW\">Nein</No><Blank>   </Blank></GENERAL>\n"
                           " <global><MenuItem><ExportGrid><Caption>Export</Caption></ExportGrid>"
                           "</MenuItem></global>\n"
                           " <other><x>y</x></other>\n"
                           "</Language>"));
  TLanguageList list(FFolder);
  list.AddItem(QStringLiteral("general.Yes"), QStringLiteral("Jawohl"));
  list.SetFileName(fileName);
  list.LoadFromFile();

  EXPECT_TRUE(list.Loaded());
  EXPECT_FALSE(list.GetModified());
  EXPECT_EQ(list.Code(), QStringLiteral("de-DE"));
  EXPECT_EQ(list.Name(), QStringLiteral("Deutsch"));
  EXPECT_EQ(list.FindItem(QStringLiteral("general.Yes"))->Text(), QStringLiteral("Jawohl"));
  ASSERT_NE(list.FindItem(QStringLiteral("general.No")), nullptr);
  EXPECT_TRUE(list.FindItem(QStringLiteral("general.No"))->IsNew());
  EXPECT_EQ(list.FindItem(QStringLiteral("general.Blank")), nullptr);
  EXPECT_EQ(list.FindItem(QStringLiteral("global.MenuItem.ExportGrid.Caption")), nullptr);
  EXPECT_EQ(list.FindItem(QStringLiteral("other.x")), nullptr);
  EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(LanguageListTest, UnreadableFilesLeaveTheListNotLoaded)
{
  const QString broken = FFolder + QStringLiteral("lang-xx.xml");
  WriteText(broken, QStringLiteral("<language><code>xx</code>"));
  TLanguageList list(FFolder);
  list.SetFileName(broken);
  list.LoadFromFile();
  EXPECT_FALSE(list.Loaded());

  TLanguageList missing(FFolder);
  missing.SetFileName(FFolder + QStringLiteral("lang-none.xml"));
  missing.LoadFromFile();
  EXPECT_FALSE(missing.Loaded());
  EXPECT_EQ(missing.GetCount(), 0);
}

TEST_F(LanguageListTest, DestroyingALoadedModifiedListWritesItsFile)
{
  const QString fileName = FFolder + QStringLiteral("lang-en-GB.xml");
  NewList(QStringLiteral("en-GB"))->SaveToFile();
  {
    TLanguageList list(FFolder);
    list.SetFileName(fileName);
    list.LoadFromFile();
    list.GetText(QStringLiteral("general.Close"), QStringLiteral("Sluiten"), true);
  }
  EXPECT_TRUE(ReadText(fileName).contains(QStringLiteral("<Close state=\"new\">Sluiten</Close>")));
}

TEST_F(LanguageListTest, PerUserCopyIsReadFirstAndReceivesTheWrites)
{
  const QString program = FFolder + QStringLiteral("program/");
  const QString user = FFolder + QStringLiteral("user/");
  QDir().mkpath(program);
  QDir().mkpath(user);
  WriteText(program + QStringLiteral("lang-en-GB.xml"),
            QStringLiteral("<language><code>en-GB</code><name>English</name><general><Yes>Yes</Yes>"
                           "<No>No</No></general></language>"));
  WriteText(user + QStringLiteral("lang-en-GB.xml"),
            QStringLiteral("<language><code>en-GB</code><name>Mine</name><general><Yes>Yep</Yes>"
                           "</general></language>"));

  TLanguageList list(program, user);
  list.SetFileName(program + QStringLiteral("lang-en-GB.xml"));
  list.LoadFromFile();

  EXPECT_EQ(list.Name(), QStringLiteral("Mine"));
  EXPECT_EQ(list.GetText(QStringLiteral("general.Yes"), QString(), true), QStringLiteral("Yep"));
  EXPECT_EQ(list.GetText(QStringLiteral("general.No"), QString(), true), QStringLiteral("No"));

  list.SaveToFile();
  EXPECT_TRUE(ReadText(user + QStringLiteral("lang-en-GB.xml")).contains(QStringLiteral("<No>No</No>")));
  EXPECT_FALSE(ReadText(program + QStringLiteral("lang-en-GB.xml")).contains(QStringLiteral("Yep")));
}

// A file in any order loads as adding its keys one by one would: sorted,
// the first text of keys that differ only in case wins, and a key the list
// has already keeps its text. A large file in reverse order takes the same
// path (its texts are merged in one go, not inserted one by one).
TEST_F(LanguageListTest, KeysInAnyOrderLoadSortedAndTheFirstTextWins)
{
  const QString fileName = FFolder + QStringLiteral("lang-fr-FR.xml");
  QString body;
  const int count = 20000;
  for (int i = count; i >= 1; --i)
    body += QStringLiteral("<K%1>tekst %1</K%1>").arg(i, 5, 10, QLatin1Char('0'));
  WriteText(fileName, QStringLiteral("<language><code>fr-FR</code><name>Fran\u00e7ais</name>"
                                     "<messages><Zeta>z</Zeta><alpha>eerste</alpha><ALPHA>tweede</ALPHA>"
                                     "<Mid>uit bestand</Mid></messages><forms>") +
                          body + QStringLiteral("</forms></language>"));
  TLanguageList list(FFolder);
  list.AddItem(QStringLiteral("messages.mid"), QStringLiteral("al in het geheugen"));
  list.SetFileName(fileName);
  list.LoadFromFile();

  ASSERT_TRUE(list.Loaded());
  EXPECT_FALSE(list.GetModified());
  EXPECT_EQ(list.GetCount(), count + 3);
  for (int i = 1; i < list.GetCount(); ++i)
    ASSERT_LT(list.GetKey(i - 1).compare(list.GetKey(i), Qt::CaseInsensitive), 0) << i;
  EXPECT_EQ(list.GetKey(0), QStringLiteral("forms.K00001"));
  EXPECT_EQ(list.FindItem(QStringLiteral("FORMS.k12345"))->Text(), QStringLiteral("tekst 12345"));
  EXPECT_EQ(list.FindItem(QStringLiteral("messages.Alpha"))->Text(), QStringLiteral("eerste"));
  EXPECT_EQ(list.FindItem(QStringLiteral("messages.Mid"))->Text(), QStringLiteral("al in het geheugen"));
  EXPECT_FALSE(list.FindItem(QStringLiteral("messages.Zeta"))->IsEdited());
  // Items read from the file report their changes like any other.
  list.FindItem(QStringLiteral("messages.Zeta"))->SetText(QStringLiteral("zz"));
  EXPECT_TRUE(list.GetModified());
}

} // namespace language_list_test
