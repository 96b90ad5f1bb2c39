/*
 * Tests the lane settings store and its link list against ini files in a temporary folder that
 * each fixture instance creates for itself. Helpers write raw ini text, add lanes with a number,
 * department and address, and list lane numbers in the order the store keeps them. The tests cover
 * loading and sorting lanes, saving with the default port left out, stepping to the next lane,
 * matching links to lanes, merging an edited copy, and where both files live by default.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/folders.h"
#include "app/ini_file.h"
#include "links/intarso_settings.h"
#include "support/qt_printers.h"

namespace intarso_settings_test
{

namespace
{
void WriteText(const QString &fileName, const QByteArray &text)
{
  QFile file(fileName);
  // A gtest assertion in a void helper returns only from the helper, so on failure the calling
  // test goes on without the file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// The returned lane is the object held by settings, so tests can keep the pointer and compare it
// after Assign, as the Assign test does.
TIntarsoLaneSettings *AddLane(TIntarsoControlSettings &settings, int number, int department,
                              const QString &address = QString())
{
  TIntarsoLaneSettings *lane = settings.Add();
  lane->Number = number;
  lane->DepartmentNumber = department;
  lane->IPAddress = address;
  return lane;
}

// Reads the numbers through Items in index order, which is the sorted order that the tests check.
QList<int> Numbers(const TIntarsoControlSettings &settings)
{
  QList<int> numbers;
  for (int i = 0; i < settings.Count(); ++i)
    numbers << settings.Items(i)->Number;
  return numbers;
}

class IntarsoSettings : public ::testing::Test
{
protected:
  QString File() const { return FDir.filePath(QStringLiteral("Intarso.ini")); }

  QTemporaryDir FDir;
};
} // namespace

TEST_F(IntarsoSettings, LoadOrdersByDepartmentThenLaneAndIgnoresASecondSectionOfALane)
{
  // Lane1 has department 2, Lane2 no department and its own port, and Lane3 department 1. Lane4
  // repeats Lane2's number with department 0, and Lane5 has a number that cannot be read.
  WriteText(File(), "[Lanes]\nCount=5\nDefaultPort=4200\n"
                    "[Lane1]\nNumber=1\nIPAddress=10.0.0.1\nDepartmentNumber=2\n"
                    "[Lane2]\nNumber=5\nIPAddress=10.0.0.5\nPort=5000\n"
                    "[Lane3]\nNumber=3\nIPAddress=10.0.0.3\nDepartmentNumber=1\n"
                    "[Lane4]\nNumber=5\nIPAddress=10.0.0.99\nDepartmentNumber=0\n"
                    "[Lane5]\nNumber=x\n");
  TIntarsoControlSettings settings(File());
  // Constructing the store only names the file; the sections are read here.
  settings.Load();

  EXPECT_EQ(settings.DefaultPort(), 4200);
  // Lane 5 has no department and so comes first; the fourth section repeats
  // its key (0 means none) and is dropped; the fifth is a lane -1.
  EXPECT_EQ(Numbers(settings), QList<int>({-1, 5, 3, 1}));
  // A lane without a DepartmentNumber is looked up with department -1.
  const TIntarsoLaneSettings *five = settings.FindLane(5, -1);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->IPAddress, QStringLiteral("10.0.0.5"));
  EXPECT_EQ(five->Port, 5000);
  // Lane1 has no Port key, so it takes DefaultPort, 4200.
  EXPECT_EQ(settings.FindLane(1, 2)->Port, 4200);
  EXPECT_EQ(settings.FindLane(1, 2)->Key(), QStringLiteral("0000002:0000001"));
  // Lane 1 exists only under department 2, so the lookup needs both the number and the department
  // to match.
  EXPECT_EQ(settings.FindLane(1, 1), nullptr);
  // The key pads the department and then the lane number to seven digits each, department first,
  // so sorting by key sorts by department and then by lane.
  EXPECT_EQ(TIntarsoLaneSettings::Key(12, 3), QStringLiteral("0000003:0000012"));
}

TEST_F(IntarsoSettings, MissingFileGivesNoLanesAndTheDefaultPort)
{
  TIntarsoControlSettings settings(File());
  settings.Load();
  EXPECT_EQ(settings.Count(), 0);
  // Without a file, and so without a DefaultPort key, the default is 4110.
  EXPECT_EQ(settings.DefaultPort(), 4110);
}

TEST_F(IntarsoSettings, PortOfTheDefaultIsNotSavedAndFollowsALaterDefault)
{
  // Foreign sections and a section beyond the count stay.
  WriteText(File(), "[Other]\nKey=Value\n[Lanes]\nCount=3\n[Lane1]\nPort=1\nDepartmentNumber=7\n"
                    "[Lane3]\nNumber=9\n");
  {
    TIntarsoControlSettings settings(File());
    // Port 4110 equals the default, so Lane1 gets no Port key. Its department of 0 is not written
    // either, and the stale Port and DepartmentNumber from the old file go.
    AddLane(settings, 1, 0, QStringLiteral("192.168.0.1"))->Port = 4110;
    AddLane(settings, 2, 3, QStringLiteral("192.168.0.2"))->Port = 4111;
    settings.Save();
  }
  TIniFile ini(File());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("Key"), QString()),
            QStringLiteral("Value"));
  // Count is rewritten to the two lanes, but the Lane3 section beyond the old count is left as it
  // was.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Lanes"), QStringLiteral("Count"), 0), 2);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Lanes"), QStringLiteral("DefaultPort"), 0), 4110);
  EXPECT_EQ(ini.ReadSection(QStringLiteral("Lane1")),
            QStringList({QStringLiteral("Number"), QStringLiteral("IPAddress")}));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Lane2"), QStringLiteral("Port"), 0), 4111);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Lane2"), QStringLiteral("DepartmentNumber"), 0), 3);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Lane3"), QStringLiteral("Number"), 0), 9);

  // Only the default changes: lane 1 has no stored port and follows it to 4300, while lane 2 keeps
  // its own 4111.
  ini.WriteInteger(QStringLiteral("Lanes"), QStringLiteral("DefaultPort"), 4300);
  TIntarsoControlSettings settings(File());
  settings.Load();
  ASSERT_EQ(settings.Count(), 2);
  EXPECT_EQ(settings.FindLane(1, 0)->Port, 4300);
  EXPECT_EQ(settings.FindLane(2, 3)->Port, 4111);
}

TEST(IntarsoLaneSettings, NextGivesTheNextLaneAndAddress)
{
  struct TCase
  {
    QString Address;
    int Number;
    QString NextAddress;
    int NextNumber;
  };
  // The last dotted part is a number below 255 and goes up by one, as does an address made only of
  // digits. Other addresses stay unchanged, and the lane number always goes up by one, from -1 to
  // 0 as well.
  const TCase cases[] = {
      {QStringLiteral("192.168.0.17"), 7, QStringLiteral("192.168.0.18"), 8},
      {QStringLiteral("10.0.0.19"), 4, QStringLiteral("10.0.0.20"), 5},
      {QStringLiteral("10.0.1.9"), 1, QStringLiteral("10.0.1.10"), 2},
      // An address group ends at 255.
      {QStringLiteral("10.0.0.255"), 3, QStringLiteral("10.0.0.255"), 4},
      {QStringLiteral("lane7a"), 7, QStringLiteral("lane7a"), 8},
      {QStringLiteral("host-7"), 7, QStringLiteral("host-7"), 8},
      {QStringLiteral("41"), 2, QStringLiteral("42"), 3},
      {QString(), -1, QString(), 0},
  };
  for (const TCase &c : cases)
  {
    TIntarsoLaneSettings lane;
    lane.IPAddress = c.Address;
    lane.Number = c.Number;
    lane.Next();
    EXPECT_EQ(lane.IPAddress, c.NextAddress) << c.Address.toStdString();
    EXPECT_EQ(lane.Number, c.NextNumber) << c.Address.toStdString();
  }
}

TEST_F(IntarsoSettings, AssignLinksPutsTheFirstLinkOfEachLane)
{
  TIntarsoControlSettings settings(File());
  AddLane(settings, 0, 0);
  AddLane(settings, 2, 0);
  TIntarsoLaneSettings *three = AddLane(settings, 3, 0);
  three->LinkItem.Name = QStringLiteral("stale");
  // The list is given the temporary folder, so its file is written there rather than in the
  // application data folder.
  TIntarsoLinkList list(FDir.path());
  // The first item links to lane 0, which the test expects to stay unlinked. Two items link to
  // lane 2, and no item links to lane 3, whose stale link must be cleared.
  for (const auto &[lane, name] : {std::pair{0, "zero"}, {2, "first"}, {2, "second"}})
  {
    TIntarsoLinkItem *item = list.Add();
    item->Lane = lane;
    item->Name = QString::fromLatin1(name);
    item->SetParticipantID(lane + 10);
  }
  settings.AssignLinks(list);
  EXPECT_EQ(settings.FindLane(0, 0)->LinkItem.Name, QString());
  // Lane 0's link is compared with a default-constructed item, so it is reset rather than left
  // with participant 10.
  EXPECT_EQ(settings.FindLane(0, 0)->LinkItem.GetParticipantID(), TIntarsoLinkItem().GetParticipantID());
  EXPECT_EQ(settings.FindLane(2, 0)->LinkItem.Name, QStringLiteral("first"));
  EXPECT_EQ(three->LinkItem.Name, QString());

  settings.SelectLinked();
  EXPECT_FALSE(settings.FindLane(0, 0)->Selected);
  EXPECT_TRUE(settings.FindLane(2, 0)->Selected);
  // A dummy link with no name counts as linked for SelectLinked.
  three->LinkItem.SetDummy(true);
  settings.SelectLinked();
  EXPECT_TRUE(three->Selected);
  settings.DeselectAll();
  EXPECT_FALSE(settings.FindLane(2, 0)->Selected);
  settings.SelectAll();
  EXPECT_TRUE(settings.FindLane(0, 0)->Selected);
}

TEST_F(IntarsoSettings, AssignKeepsTheStateOfLanesThatStay)
{
  TIntarsoControlSettings settings(File());
  TIntarsoLaneSettings *two = AddLane(settings, 2, 1, QStringLiteral("10.0.0.2"));
  two->LinkItem.Name = QStringLiteral("Jansen");
  two->Connected = true;
  two->Selected = true;
  two->Status = 2;
  AddLane(settings, 4, 1, QStringLiteral("10.0.0.4"));

  // The edited copy uses a separate file, so nothing is read from or written to the store under
  // test.
  TIntarsoControlSettings edited(FDir.filePath(QStringLiteral("edited.ini")));
  edited.SetDefaultPort(4500);
  AddLane(edited, 3, 1, QStringLiteral("10.0.0.3"));
  // Lane 2 in department 1 matches an existing lane, so it takes the new address and port but
  // keeps its link, connection, selection and status.
  AddLane(edited, 2, 1, QStringLiteral("10.0.0.22"))->Port = 4600;
  settings.Assign(edited);

  EXPECT_EQ(settings.DefaultPort(), 4500);
  // Edited lists lane 3 before lane 2, yet the result is in key order. Lane 4, absent from the
  // edited copy, is removed.
  EXPECT_EQ(Numbers(settings), QList<int>({2, 3}));
  ASSERT_EQ(settings.Items(0), two);
  EXPECT_EQ(two->IPAddress, QStringLiteral("10.0.0.22"));
  EXPECT_EQ(two->Port, 4600);
  EXPECT_EQ(two->LinkItem.Name, QStringLiteral("Jansen"));
  EXPECT_TRUE(two->Connected);
  EXPECT_TRUE(two->Selected);
  EXPECT_EQ(two->Status, 2);
  // The lane new to the store comes in unselected.
  EXPECT_FALSE(settings.Items(1)->Selected);
  EXPECT_EQ(settings.FindLane(4, 1), nullptr);
}

TEST(IntarsoFiles, BothFilesLiveInTheApplicationDataFolder)
{
  EXPECT_EQ(TIntarsoControlSettings().FileName(),
            QDir(GetAppDataFolder()).filePath(QStringLiteral("Intarso.ini")));
  EXPECT_EQ(TIntarsoLinkList().WriteFileName(),
            QDir(GetAppDataFolder()).filePath(QStringLiteral("IntarsoLinks.ini")));
  // IntarsoControlSettings returns the same object on each call.
  EXPECT_EQ(&IntarsoControlSettings(), &IntarsoControlSettings());
}

TEST_F(IntarsoSettings, LinkListRoundTripsInItsOwnFile)
{
  TIntarsoLinkList list(FDir.path());
  TIntarsoLinkItem *item = list.Add();
  item->Lane = 4;
  item->Name = QStringLiteral("De Vries");
  list.Add()->Lane = 2;
  list.Save();
  EXPECT_TRUE(QFile::exists(FDir.filePath(QStringLiteral("IntarsoLinks.ini"))));
  // Loading puts lane 2 before lane 4, though lane 4 was added first.
  TIntarsoLinkList loaded(FDir.path());
  loaded.Load();
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Items(0)->Lane, 2);
  EXPECT_EQ(loaded.Items(1)->Name, QStringLiteral("De Vries"));
}

} // namespace intarso_settings_test
