/*
 * Checks that the snapshot reader returns what the ini file reader returns for each section and
 * key pair below, using one hand-written file full of awkward spellings. It also checks two
 * lookups by value and that a snapshot of a file that does not exist gives back the default.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/ini_file.h"
#include "links/link_ini_snapshot.h"
#include "support/qt_printers.h"

namespace link_ini_snapshot_test
{

TEST(LinkIniSnapshot, ReadsEveryValueAsTheIniFileDoes)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("Haering.ini"));
  {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content covers cases the two readers must agree on: a key before any section, a
    // commented-out line, a padded and lower-case section name, hex values in 0x and $ form, a
    // quoted value, a key repeated in one section, a key with no name, and a section repeated
    // later in other case.
    file.write("stray=1\r\n"
               "[Items]\r\n"
               "Count = 3\r\n"
               "; Count=9\r\n"
               "[ item0 ]\r\n"
               "LANE=0x1F\r\n"
               "Name=\"  Jansen, Piet  \"\r\n"
               "License='L1\"\r\n"
               "Tenth=True\r\n"
               "Shots=$3C\r\n"
               "Lane=5\r\n"
               "Positions=drie\r\n"
               "=leeg\r\n"
               "[Item1]\r\n"
               "Tenth=0\r\n"
               "Name=M\xfcller\r\n"
               "[ITEM0]\r\n"
               "Lane=7\r\n"
               "Extra=1\r\n");
  }
  const TIniFile ini(fileName);
  const TLinkIniSnapshot snapshot(fileName);
  const char *const sections[] = {"Items", "Item0", "item1", "Item2", "none"};
  const char *const keys[] = {"Count", "Lane",      "Name",  "License", "Tenth",
                              "Shots", "Positions", "Extra", "stray"};
  // Absent sections such as Item2 and none are included, and each pair is read as string, integer
  // and bool with both bool defaults, so a difference in default handling also shows up.
  for (const char *section : sections)
    for (const char *key : keys)
    {
      SCOPED_TRACE(std::string(section) + "/" + key);
      const QString s = QString::fromLatin1(section);
      const QString k = QString::fromLatin1(key);
      EXPECT_EQ(snapshot.ReadString(s, k, QStringLiteral("-")), ini.ReadString(s, k, QStringLiteral("-")));
      EXPECT_EQ(snapshot.ReadInteger(s, k, -7), ini.ReadInteger(s, k, -7));
      EXPECT_EQ(snapshot.ReadBool(s, k, true), ini.ReadBool(s, k, true));
      EXPECT_EQ(snapshot.ReadBool(s, k, false), ini.ReadBool(s, k, false));
    }
  // Lower-case section and key still find LANE=0x1F, read as 31, so the earlier of the two lane
  // keys wins.
  EXPECT_EQ(snapshot.ReadInteger(QStringLiteral("item0"), QStringLiteral("lane"), 0), 31);
  EXPECT_EQ(snapshot.ReadString(QStringLiteral("Item1"), QStringLiteral("Name"), {}),
            QStringLiteral("Müller"));

  const TLinkIniSnapshot missing(dir.filePath(QStringLiteral("none.ini")));
  EXPECT_EQ(missing.ReadInteger(QStringLiteral("Items"), QStringLiteral("Count"), 0), 0);
}

} // namespace link_ini_snapshot_test
