/*
 * Tests the link list and the channel list, which both keep their data in ini files found through
 * a program file location. The tests cover item defaults and the in-memory dummy mark, a save and
 * load round trip, how saving rewrites item sections, sorting on load, and lane lookups. They also
 * cover falling back to a per-user folder, and how channels are numbered, store their status and
 * pick up link items by lane. Each test uses its own temporary folder, so no file is shared
 * between tests.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/ini_file.h"
#include "links/haering_channels.h"
#include "links/haering_link_list.h"
#include "support/qt_printers.h"

namespace link_list_test
{

namespace
{
// A program folder of its own, with no per-user copy.
TProgramFileLocation Folder(const QTemporaryDir &dir)
{
  // Two lists built from the same folder read and write the same files, which the round-trip tests
  // rely on.
  return TProgramFileLocation(dir.path(), QString());
}

// Sets only lane and name and leaves every other field at its default, so Save and Load are tested
// against default values.
THaeringLinkItem *AddLane(THaeringLinkList &list, int lane, const QString &name = QString())
{
  THaeringLinkItem *item = list.Add();
  item->Lane = lane;
  item->Name = name;
  return item;
}
} // namespace

// Assign copies the dummy mark, and setting a participant ID or a final ID clears it. Reset brings
// fields back to their defaults, for example Shots 40 back to 60 and final ID 3 back to 0.
TEST(HaeringLinkItem, DefaultsAndResetClearTheDummyMark)
{
  THaeringLinkItem item;
  EXPECT_EQ(item.Lane, -1);
  EXPECT_EQ(item.StartShotNr, 1);
  EXPECT_EQ(item.Shots, 60);
  EXPECT_EQ(item.SubSerieShots, 10);
  EXPECT_EQ(item.Positions, 1);
  EXPECT_EQ(item.ShootingTime, 0);
  EXPECT_EQ(item.DepartmentNumber, 1);
  EXPECT_FALSE(item.Tenth);

  item.SetDummy(true);
  THaeringLinkItem copy;
  copy.Assign(item);
  EXPECT_TRUE(copy.GetDummy());
  copy.SetParticipantID(-1);
  EXPECT_FALSE(copy.GetDummy());
  item.SetFinalID(3);
  EXPECT_FALSE(item.GetDummy());
  item.Shots = 40;
  item.Reset();
  EXPECT_EQ(item.Shots, 60);
  EXPECT_EQ(item.GetFinalID(), 0);
}

// Every field is set away from its default, so a field that Save or Load skips would show up as a
// default in the second list loaded from the same folder.
TEST(HaeringLinkList, EveryFieldSurvivesSaveAndLoad)
{
  QTemporaryDir dir;
  THaeringLinkList list(Folder(dir));
  THaeringLinkItem *item = AddLane(list, 7, QStringLiteral("Jansen, Piet"));
  item->License = QStringLiteral("L-123");
  item->StartShotNr = 41;
  item->EventType = 2;
  item->SetParticipantID(123);
  item->TotalNumber = 2;
  item->SetFinalID(9);
  item->Shots = 40;
  item->DisciplineCode = QStringLiteral("AR_10m");
  item->RegisterID = 55;
  item->DisciplineName = QStringLiteral("Luchtgeweer 10m");
  item->Positions = 3;
  item->ShootingTime = 75;
  item->SubSerieShots = 5;
  item->DepartmentNumber = 2;
  item->PositionNumber = 2;
  item->PositionsMainDiscipline = 3;
  item->Tenth = true;
  item->SetDummy(true);
  list.Save();

  THaeringLinkList loaded(Folder(dir));
  loaded.Load();
  ASSERT_EQ(loaded.Count(), 1);
  const THaeringLinkItem &back = *loaded.Items(0);
  EXPECT_EQ(back.Lane, 7);
  EXPECT_EQ(back.Name, QStringLiteral("Jansen, Piet"));
  EXPECT_EQ(back.License, QStringLiteral("L-123"));
  EXPECT_EQ(back.StartShotNr, 41);
  EXPECT_EQ(back.EventType, 2);
  EXPECT_EQ(back.GetParticipantID(), 123);
  EXPECT_EQ(back.TotalNumber, 2);
  EXPECT_EQ(back.GetFinalID(), 9);
  EXPECT_EQ(back.Shots, 40);
  EXPECT_EQ(back.DisciplineCode, QStringLiteral("AR_10m"));
  EXPECT_EQ(back.RegisterID, 55);
  EXPECT_EQ(back.DisciplineName, QStringLiteral("Luchtgeweer 10m"));
  EXPECT_EQ(back.Positions, 3);
  EXPECT_EQ(back.ShootingTime, 75);
  EXPECT_EQ(back.SubSerieShots, 5);
  EXPECT_EQ(back.DepartmentNumber, 2);
  EXPECT_EQ(back.PositionNumber, 2);
  EXPECT_EQ(back.PositionsMainDiscipline, 3);
  EXPECT_TRUE(back.Tenth);
  // The dummy mark lives in memory only.
  EXPECT_FALSE(back.GetDummy());
  // The raw file, read through the ini reader, holds a true Tenth as 1.
  EXPECT_EQ(TIniFile(list.WriteFileName()).ReadString(QStringLiteral("Item0"), QStringLiteral("Tenth"), {}),
            QStringLiteral("1"));
}

// Five items make sections Item0 to Item4; after three deletes the second Save must set Count to 2
// and remove Item2 to Item4, leaving exactly three sections.
TEST(HaeringLinkList, SavingFewerItemsErasesTheStaleSections)
{
  QTemporaryDir dir;
  THaeringLinkList list(Folder(dir));
  for (int lane = 1; lane <= 5; ++lane)
    AddLane(list, lane);
  list.Save();
  // Deleting from the highest index down keeps each remaining index pointing at the intended item.
  list.Delete(4);
  list.Delete(3);
  list.Delete(2);
  list.Save();

  const TIniFile ini(dir.filePath(QStringLiteral("Haering.ini")));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Items"), QStringLiteral("Count"), -1), 2);
  EXPECT_EQ(ini.ReadSections(), (QStringList{"Items", "Item0", "Item1"}));
}

// Prepares a foreign section and an Item0 section spelled in lower case with a key the list never
// writes. Save must keep the foreign section but drop the old key, which shows that item sections
// are replaced whatever their case.
TEST(HaeringLinkList, SaveKeepsTheSectionsOfOthers)
{
  QTemporaryDir dir;
  TIniFile ini(dir.filePath(QStringLiteral("Haering.ini")));
  ini.WriteString(QStringLiteral("Extra"), QStringLiteral("Key"), QStringLiteral("Waarde"));
  ini.WriteInteger(QStringLiteral("Items"), QStringLiteral("Count"), 1);
  ini.WriteString(QStringLiteral("item0"), QStringLiteral("Old"), QStringLiteral("weg"));

  THaeringLinkList list(Folder(dir));
  AddLane(list, 3, QStringLiteral("Jansen, Piet"));
  list.Save();
  EXPECT_EQ(ini.ReadString(QStringLiteral("Extra"), QStringLiteral("Key"), {}), QStringLiteral("Waarde"));
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("Item0"), QStringLiteral("Old")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Item0"), QStringLiteral("Name"), {}),
            QStringLiteral("Jansen, Piet"));
  // A value the format cannot hold is refused, and the file stays as it was.
  list.Items(0)->Name = QStringLiteral("twee\nregels");
  EXPECT_THROW(list.Save(), EIniFileException);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Item0"), QStringLiteral("Name"), {}),
            QStringLiteral("Jansen, Piet"));
}

// The file holds lanes 9, 2 and 5 and a Shots value that is no number. Load replaces the lane 1
// item added before it, orders the items 2, 5, 9, and the bad Shots falls back to 60. A folder
// that does not exist loads as an empty list.
TEST(HaeringLinkList, LoadSortsByLaneAndMissingKeysTakeTheDefaults)
{
  QTemporaryDir dir;
  TIniFile ini(dir.filePath(QStringLiteral("Haering.ini")));
  ini.WriteInteger(QStringLiteral("Items"), QStringLiteral("Count"), 3);
  ini.WriteInteger(QStringLiteral("Item0"), QStringLiteral("Lane"), 9);
  ini.WriteString(QStringLiteral("Item0"), QStringLiteral("Shots"), QStringLiteral("veel"));
  ini.WriteInteger(QStringLiteral("Item1"), QStringLiteral("Lane"), 2);
  ini.WriteInteger(QStringLiteral("Item2"), QStringLiteral("Lane"), 5);

  THaeringLinkList list(Folder(dir));
  AddLane(list, 1);
  list.Load();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Items(0)->Lane, 2);
  EXPECT_EQ(list.Items(1)->Lane, 5);
  EXPECT_EQ(list.Items(2)->Lane, 9);
  EXPECT_EQ(list.Items(2)->Shots, 60);

  THaeringLinkList missing(TProgramFileLocation(dir.filePath(QStringLiteral("none")), QString()));
  missing.Load();
  EXPECT_EQ(missing.Count(), 0);
}

// Two items share lane 4: IndexOfLane returns the first one, index 0, and -1 for a lane not
// present, while DeleteLane removes both. Assign drops the target's own lane 8 item and gives the
// copy its own item objects. After Remove empties the list, indexing throws.
TEST(HaeringLinkList, LaneOperationsAndAssign)
{
  QTemporaryDir dir;
  THaeringLinkList list(Folder(dir));
  AddLane(list, 4, QStringLiteral("a"));
  AddLane(list, 2, QStringLiteral("b"));
  AddLane(list, 4, QStringLiteral("c"));
  EXPECT_EQ(list.IndexOfLane(4), 0);
  EXPECT_EQ(list.IndexOfLane(3), -1);

  THaeringLinkList copy(Folder(dir));
  AddLane(copy, 8);
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Items(2)->Name, QStringLiteral("c"));
  EXPECT_NE(copy.Items(0), list.Items(0));

  list.DeleteLane(4);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0)->Name, QStringLiteral("b"));
  list.Remove(list.Items(0));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_THROW(list.Items(0), EListError);
}

// The third argument reports the program folder as not writable, so Save goes to the user folder,
// and Load after Clear must find the file there.
TEST(HaeringLinkList, WritesToTheUserCopyWhenTheProgramFolderIsReadOnly)
{
  QTemporaryDir program;
  QTemporaryDir user;
  THaeringLinkList list(
      TProgramFileLocation(program.path(), user.path(), [](const QString &) { return false; }));
  AddLane(list, 3);
  list.Save();
  EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("Haering.ini"))));
  EXPECT_TRUE(QFile::exists(user.filePath(QStringLiteral("Haering.ini"))));
  list.Clear();
  list.Load();
  EXPECT_EQ(list.Count(), 1);
}

// New channels are numbered from 1, so index 4 has Number 5. Shrinking from 5 to 3 keeps the
// remaining channel objects at the same addresses.
TEST(HaeringChannels, SetCountNumbersAndFindChannel)
{
  QTemporaryDir dir;
  THaeringChannels channels(Folder(dir));
  EXPECT_EQ(channels.FindChannel(1), nullptr);
  channels.SetCount(5);
  ASSERT_EQ(channels.Count(), 5);
  EXPECT_EQ(channels.Items(4)->Number, 5);
  THaeringChannel *third = channels.Items(2);
  channels.SetCount(3);
  EXPECT_EQ(channels.Count(), 3);
  EXPECT_EQ(channels.Items(2), third);
  EXPECT_FALSE(channels.IsValidIndex(3));

  // The window numbers its channels from its first lane on.
  channels.SetCount(4);
  for (int i = 0; i < 4; ++i)
    channels.Items(i)->Number = 5 + i;
  // With numbers 5 to 8, number 7 is found at index 2 and 9 is not found.
  EXPECT_EQ(channels.FindChannel(7), channels.Items(2));
  EXPECT_EQ(channels.FindChannel(9), nullptr);
  // Outside the direct index the list is searched.
  channels.Items(0)->Number = 20;
  channels.Items(3)->Number = 2;
  // The numbers are now 20, 6, 7, 2, so number 2 is at index 3 and is still found.
  EXPECT_EQ(channels.FindChannel(2), channels.Items(3));
}

// Status is written under a section named after the channel number, so index 1 writes Channel2.
// LoadStatus changes only channels whose key is present in the file.
TEST(HaeringChannels, StatusRoundTripThroughTheIniFile)
{
  QTemporaryDir dir;
  THaeringChannels channels(Folder(dir));
  channels.SetCount(3);
  channels.Items(1)->Status = 2;
  channels.SaveStatus(*channels.Items(1));
  EXPECT_EQ(TIniFile(dir.filePath(QStringLiteral("HaeringChannels.ini")))
                .ReadInteger(QStringLiteral("Channel2"), QStringLiteral("Status"), -1),
            2);

  THaeringChannels loaded(Folder(dir));
  loaded.SetCount(3);
  loaded.Items(2)->Status = 3;
  loaded.LoadStatus();
  EXPECT_EQ(loaded.Items(0)->Status, 0);
  EXPECT_EQ(loaded.Items(1)->Status, 2);
  // No key: the current value stays.
  EXPECT_EQ(loaded.Items(2)->Status, 3);
}

// Lane 4 appears twice; after Save and Load sort by lane, the channel numbered 4 gets whichever
// item IndexOfLane(4) finds first. Channel 3 has no matching lane, so its old name is cleared and
// its lane set to -1. Index 0 is renumbered -1, so only the channels at indexes 1 to 3 are
// matched.
TEST(HaeringChannels, AssignLinksTakesTheFirstItemOfALane)
{
  QTemporaryDir dir;
  THaeringLinkList list(Folder(dir));
  AddLane(list, 4, QStringLiteral("second"));
  AddLane(list, 2, QStringLiteral("two"));
  AddLane(list, 4, QStringLiteral("first"));
  list.Save();
  list.Load();

  THaeringChannels channels(Folder(dir));
  channels.SetCount(4);
  channels.Items(2)->LinkItem.Name = QStringLiteral("old");
  channels.Items(0)->Number = -1;
  channels.AssignLinks(list);
  EXPECT_EQ(channels.Items(1)->LinkItem.Name, QStringLiteral("two"));
  EXPECT_EQ(channels.Items(2)->LinkItem.Lane, -1);
  EXPECT_TRUE(channels.Items(2)->LinkItem.Name.isEmpty());
  EXPECT_EQ(channels.Items(3)->LinkItem.Lane, 4);
  EXPECT_EQ(channels.Items(3)->LinkItem.Name, list.Items(list.IndexOfLane(4))->Name);
}

} // namespace link_list_test
