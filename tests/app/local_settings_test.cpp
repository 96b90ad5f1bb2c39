/*
 * Tests the local settings object against the persistent settings store. Save writes each settings
 * group under a backslash key path that the store shows as slash-separated groups, and Load reads
 * the groups back. Fields that are missing from the store take fixed defaults. Some tests plant
 * values through QSettings or TRegistry that Load must handle, such as stray port keys or a text
 * where a number is expected. The most-recently-used list is tested on its own for ordering,
 * matching without regard to case, its limit of ten and line splitting.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "app/local_settings.h"
#include "app/registry.h"

namespace local_settings_test
{

TEST(LocalSettings, DefaultsWhenNothingIsStored)
{
  // A key path that nothing else writes, so Load finds no values; the fields are set first to show
  // which ones Load resets.
  TVinterLocalSettings settings(QStringLiteral("Software\\Corvane\\Vinter\\EmptySettings"));
  settings.PrinterName = QStringLiteral("kept");
  settings.LanguageCode = QStringLiteral("en-GB");
  settings.TargetReader.Comport = 9;
  settings.MRULists.WordMailMergeTemplates.Add(QStringLiteral("x.docx"));

  settings.Load();

  // Load resets these to defaults: port 1, printer on, empty reader name, lanes from 1 to 0, poll
  // delay 3000 and shooting time 120.
  EXPECT_EQ(settings.TargetReader.Comport, 1);
  EXPECT_TRUE(settings.TargetReader.PrinterEnabled);
  EXPECT_EQ(settings.TargetReader.TargetReaderName, QString());
  EXPECT_EQ(settings.HaeringControl.CommunicationPath, QString());
  EXPECT_EQ(settings.HaeringControl.LanesTo, 0);
  EXPECT_EQ(settings.HaeringControl.LanesFrom, 1);
  EXPECT_EQ(settings.HaeringControl.ThreadPollDelay, 3000);
  EXPECT_EQ(settings.HaeringControl.DefaultShootingTime, 120);
  // The printer name and language code keep what they hold.
  EXPECT_EQ(settings.PrinterName, QStringLiteral("kept"));
  EXPECT_EQ(settings.LanguageCode, QStringLiteral("en-GB"));
  // The list is emptied when nothing is stored.
  EXPECT_EQ(settings.MRULists.WordMailMergeTemplates.GetCount(), 0);
}

TEST(LocalSettings, SaveWritesTheRegistryLayoutAndLoadReadsItBack)
{
  // The default constructor uses the LocalSettings path, which later tests in this file also read
  // and write.
  TVinterLocalSettings settings;
  settings.TargetReader.Comport = 3;
  settings.TargetReader.PrinterEnabled = false;
  settings.TargetReader.TargetReaderName = QStringLiteral("DISAG RM IV");
  settings.HaeringControl.CommunicationPath = QStringLiteral("/srv/haering");
  settings.HaeringControl.LanesFrom = 2;
  settings.HaeringControl.LanesTo = 12;
  settings.HaeringControl.ThreadPollDelay = 500;
  settings.HaeringControl.DefaultShootingTime = 90;
  settings.PrinterName = QStringLiteral("Kantoor");
  settings.LanguageCode = QStringLiteral("de-DE");
  settings.MRULists.WordMailMergeTemplates.Add(QStringLiteral("b.docx"));
  settings.MRULists.WordMailMergeTemplates.Add(QStringLiteral("a.docx"));
  settings.Save();

  // Reads the raw store to pin the layout: the path becomes slash-separated groups, and booleans
  // are stored as 0 or 1.
  const std::unique_ptr<QSettings> store = CreateCorvaneSettings();
  const QString root = QStringLiteral("Vinter/LocalSettings/");
  EXPECT_EQ(store->value(root + QStringLiteral("TargetReader/Comport")).toInt(), 3);
  EXPECT_EQ(store->value(root + QStringLiteral("TargetReader/PrinterEnabled")).toInt(), 0);
  EXPECT_EQ(store->value(root + QStringLiteral("TargetReader/TargetReaderName")).toString(),
            QStringLiteral("DISAG RM IV"));
  EXPECT_EQ(store->value(root + QStringLiteral("HaeringControl/CommunicationPath")).toString(),
            QStringLiteral("/srv/haering"));
  EXPECT_EQ(store->value(root + QStringLiteral("HaeringControl/LanesFrom")).toInt(), 2);
  EXPECT_EQ(store->value(root + QStringLiteral("HaeringControl/LanesTo")).toInt(), 12);
  EXPECT_EQ(store->value(root + QStringLiteral("HaeringControl/ThreadPollDelay")).toInt(), 500);
  // DefaultShootingTime is not saved, so it is absent from the store and loads back as 120.
  EXPECT_FALSE(store->contains(root + QStringLiteral("HaeringControl/DefaultShootingTime")));
  EXPECT_EQ(store->value(root + QStringLiteral("PrinterName")).toString(), QStringLiteral("Kantoor"));
  EXPECT_EQ(store->value(root + QStringLiteral("LanguageCode")).toString(), QStringLiteral("de-DE"));
  // The list is stored as one string, newest entry first, with each entry ending in CRLF.
  EXPECT_EQ(store->value(root + QStringLiteral("MRULists/WordMailMergeTemplates")).toString(),
            QStringLiteral("a.docx\r\nb.docx\r\n"));

  TVinterLocalSettings loaded;
  loaded.Load();
  EXPECT_EQ(loaded.TargetReader.Comport, 3);
  EXPECT_FALSE(loaded.TargetReader.PrinterEnabled);
  EXPECT_EQ(loaded.TargetReader.TargetReaderName, QStringLiteral("DISAG RM IV"));
  EXPECT_EQ(loaded.HaeringControl.CommunicationPath, QStringLiteral("/srv/haering"));
  EXPECT_EQ(loaded.HaeringControl.LanesFrom, 2);
  EXPECT_EQ(loaded.HaeringControl.LanesTo, 12);
  EXPECT_EQ(loaded.HaeringControl.ThreadPollDelay, 500);
  EXPECT_EQ(loaded.HaeringControl.DefaultShootingTime, 120);
  EXPECT_EQ(loaded.PrinterName, QStringLiteral("Kantoor"));
  EXPECT_EQ(loaded.LanguageCode, QStringLiteral("de-DE"));
  ASSERT_EQ(loaded.MRULists.WordMailMergeTemplates.GetCount(), 2);
  EXPECT_EQ(loaded.MRULists.WordMailMergeTemplates.GetItem(0), QStringLiteral("a.docx"));

  // The process-wide settings are created loaded.
  EXPECT_EQ(VinterLocalSettings().TargetReader.Comport, 3);
  // Each call returns the same instance.
  EXPECT_EQ(&VinterLocalSettings(), &VinterLocalSettings());
}

TEST(LocalSettings, AnyNonZeroPrinterEnabledReadsAsTrueAndBadIntegersRaise)
{
  // The lowercase path reaches the same values that Load reads, so key paths match without regard
  // to case.
  TRegistry key(QStringLiteral("software\\corvane\\vinter\\localsettings\\targetreader"));
  key.WriteInteger(QStringLiteral("PrinterEnabled"), 5);
  // A text where Load expects an integer port.
  key.WriteString(QStringLiteral("Comport"), QStringLiteral("COM3"));
  key.Flush();

  TVinterLocalSettings settings;
  settings.TargetReader.PrinterEnabled = false;
  // The unreadable integer makes Load raise.
  EXPECT_THROW(settings.Load(), ERegistryException);
  // Once a valid port is stored, Load succeeds, and the stored 5 reads as PrinterEnabled true.
  key.WriteInteger(QStringLiteral("Comport"), 4);
  settings.Load();
  EXPECT_TRUE(settings.TargetReader.PrinterEnabled);
  EXPECT_EQ(settings.TargetReader.Comport, 4);
}

TEST(LocalSettings, AssignCopiesAllHaeringFields)
{
  THaeringControlSettings source;
  source.CommunicationPath = QStringLiteral("p");
  source.LanesFrom = 4;
  source.LanesTo = 8;
  source.ThreadPollDelay = 100;
  source.DefaultShootingTime = 60;
  THaeringControlSettings target;
  target.Assign(source);
  EXPECT_EQ(target.CommunicationPath, QStringLiteral("p"));
  EXPECT_EQ(target.LanesFrom, 4);
  EXPECT_EQ(target.LanesTo, 8);
  EXPECT_EQ(target.ThreadPollDelay, 100);
  EXPECT_EQ(target.DefaultShootingTime, 60);
}

TEST(MRUList, AddMovesToTheFrontAndKeepsTen)
{
  TVinterMRUList list;
  for (int i = 1; i <= 3; ++i)
    list.Add(QStringLiteral("t%1.docx").arg(i));
  // t3, t2, t1: the third entry moves to the front, found without regard to case.
  list.Add(QStringLiteral("T1.DOCX"));
  // Duplicates are found without regard to case, and the new spelling replaces the old; entries
  // are joined with CRLF.
  EXPECT_EQ(list.GetText(), QStringLiteral("T1.DOCX\r\nt3.docx\r\nt2.docx\r\n"));
  // Already first: nothing changes, not even the spelling.
  list.Add(QStringLiteral("t1.docx"));
  EXPECT_EQ(list.GetItem(0), QStringLiteral("T1.DOCX"));

  for (int i = 4; i <= 11; ++i)
    list.Add(QStringLiteral("t%1.docx").arg(i));
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_EQ(list.GetItem(0), QStringLiteral("t11.docx"));
  // Eight more adds make eleven entries; only ten are kept, so the oldest, t2, falls off the end.
  EXPECT_EQ(list.GetItem(9), QStringLiteral("t3.docx")); // t2 dropped

  // SetText splits on CRLF or on a lone LF.
  list.SetText(QStringLiteral("a\r\nb\nc"));
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetItem(2), QStringLiteral("c"));
  // An empty text gives no entries, not one empty entry.
  list.SetText(QString());
  EXPECT_EQ(list.GetCount(), 0);
}

// The serial devices of port numbers: saved one value per number, read back
// without what names no port; a save replaces every earlier mapping.
TEST(LocalSettings, PortDevicesMapPortNumbers)
{
  // A key path of its own, so the port map does not mix with the other tests.
  const QString key = QStringLiteral("Software\\Corvane\\Vinter\\PortSettings");
  {
    TVinterLocalSettings settings(key);
    settings.TargetReader.PortDevices = {{1, QStringLiteral("/dev/ttyUSB0")}, {3, QStringLiteral("/dev/ttyS2")}};
    settings.Save();
  }
  const std::unique_ptr<QSettings> store = CreateCorvaneSettings();
  const QString root = QStringLiteral("Vinter/PortSettings/SerialPorts/");
  EXPECT_EQ(store->value(root + QStringLiteral("1")).toString(), QStringLiteral("/dev/ttyUSB0"));
  // Planted by hand: a key that is not a number, port 0, and an empty device; the reloaded map
  // holds none of them.
  store->setValue(root + QStringLiteral("COM5"), QStringLiteral("/dev/ttyS4"));
  store->setValue(root + QStringLiteral("0"), QStringLiteral("/dev/ttyS9"));
  store->setValue(root + QStringLiteral("7"), QString());
  store->sync();

  TVinterLocalSettings loaded(key);
  loaded.Load();
  EXPECT_EQ(loaded.TargetReader.PortDevices,
            (QMap<int, QString>{{1, QStringLiteral("/dev/ttyUSB0")}, {3, QStringLiteral("/dev/ttyS2")}}));
  // After this save and reload, only port 2 remains.
  loaded.TargetReader.PortDevices = {{2, QStringLiteral("/dev/ttyACM0")}};
  loaded.Save();
  TVinterLocalSettings again(key);
  again.Load();
  EXPECT_EQ(again.TargetReader.PortDevices, (QMap<int, QString>{{2, QStringLiteral("/dev/ttyACM0")}}));
}

} // namespace local_settings_test
