#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/ini_file.h"

namespace ini_file_test
{

class IniFileTest : public ::testing::Test
{
protected:
  QTemporaryDir FDir;
  QString FFileName = FDir.filePath(QStringLiteral("vinter.ini"));

  void Write(const QByteArray &content)
  {
    QFile file(FFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  QByteArray Content()
  {
    QFile file(FFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(IniFileTest, ReadsSectionsAndKeysWithoutRegardToCase)
{
  Write("; settings\r\n"
        "[Database]\r\n"
        "  ServerName = 127.0.0.1/3051  \r\n"
        "DatabaseName=\"<programfiles>\\Corvane\\Vinter.fdb\"\r\n"
        "Password=a=b;c\r\n"
        "[database]\r\n"
        "ServerName=second section is not used\r\n"
        "[Log]\r\n"
        "IntarsoCommunication=1\r\n"
        "HaeringCommunication=true\r\n"
        "Delay=0x10\r\n"
        "Bad=12abc\r\n");
  const TIniFile ini(FFileName);

  EXPECT_EQ(ini.ReadString(QStringLiteral("DATABASE"), QStringLiteral("servername"), QString()),
            QStringLiteral("127.0.0.1/3051"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Database"), QStringLiteral("DatabaseName"), QString()),
            QStringLiteral("<programfiles>\\Corvane\\Vinter.fdb"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Database"), QStringLiteral("Password"), QString()),
            QStringLiteral("a=b;c"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Database"), QStringLiteral("UserName"), QStringLiteral("sysdba")),
            QStringLiteral("sysdba"));
  EXPECT_EQ(
      ini.ReadString(QStringLiteral("General"), QStringLiteral("DefaultLanguage"), QStringLiteral("nl-NL")),
      QStringLiteral("nl-NL"));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("log"), QStringLiteral("IntarsoCommunication"), false));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("log"), QStringLiteral("HaeringCommunication"), false));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Log"), QStringLiteral("Delay"), 0), 16);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Log"), QStringLiteral("Bad"), 5), 5);
  EXPECT_EQ(ini.ReadSections(),
            (QStringList{QStringLiteral("Database"), QStringLiteral("database"), QStringLiteral("Log")}));
  EXPECT_EQ(ini.ReadSection(QStringLiteral("LOG")),
            (QStringList{QStringLiteral("IntarsoCommunication"), QStringLiteral("HaeringCommunication"),
                         QStringLiteral("Delay"), QStringLiteral("Bad")}));
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("log"), QStringLiteral("delay")));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("General")));
}

TEST_F(IniFileTest, MissingFileReadsAsEmpty)
{
  const TIniFile ini(FDir.filePath(QStringLiteral("none.ini")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Database"), QStringLiteral("LayerName"), QStringLiteral("UIB")),
            QStringLiteral("UIB"));
  EXPECT_TRUE(ini.ReadSections().isEmpty());
}

TEST_F(IniFileTest, WritingAKeyKeepsEverythingElse)
{
  Write("; keep me\r\n"
        "[Database]\r\n"
        "ServerName=old\r\n"
        "DatabaseName=x.fdb\r\n"
        "\r\n"
        "[Log]\r\n"
        "IntarsoCommunication=0\r\n");
  TIniFile ini(FFileName);

  ini.WriteString(QStringLiteral("DATABASE"), QStringLiteral("servername"), QStringLiteral("srv/3050"));
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("Characterset"), QStringLiteral("NONE"));
  ini.WriteBool(QStringLiteral("General"), QStringLiteral("Flag"), true);

  EXPECT_EQ(Content(), QByteArray("; keep me\r\n"
                                  "[Database]\r\n"
                                  "ServerName=srv/3050\r\n"
                                  "DatabaseName=x.fdb\r\n"
                                  "Characterset=NONE\r\n"
                                  "\r\n"
                                  "[Log]\r\n"
                                  "IntarsoCommunication=0\r\n"
                                  "\r\n"
                                  "[General]\r\n"
                                  "Flag=1\r\n"));
}

TEST_F(IniFileTest, WritesANewFileDeletesKeysAndErasesSections)
{
  TIniFile ini(FFileName);
  ini.WriteInteger(QStringLiteral("Items"), QStringLiteral("Count"), 2);
  ini.WriteString(QStringLiteral("Item0"), QStringLiteral("Lane"), QStringLiteral("1"));
  ini.WriteString(QStringLiteral("Item1"), QStringLiteral("Lane"), QStringLiteral("2"));
  EXPECT_EQ(Content(), QByteArray("[Items]\nCount=2\n\n[Item0]\nLane=1\n\n[Item1]\nLane=2\n"));

  ini.EraseSection(QStringLiteral("item0"));
  ini.DeleteKey(QStringLiteral("Items"), QStringLiteral("COUNT"));
  EXPECT_EQ(Content(), QByteArray("[Items]\n\n[Item1]\nLane=2\n"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Items"), QStringLiteral("Count"), 0), 0);

  EXPECT_THROW(ini.WriteString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("two\nlines")),
               EIniFileException);
}

TEST_F(IniFileTest, ReadsAnsiFilesAndWritesUtf8)
{
  Write("[General]\nName=Caf\xe9\n");
  TIniFile ini(FFileName);
  EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("Name"), QString()),
            QStringLiteral("Café"));

  ini.WriteString(QStringLiteral("General"), QStringLiteral("Other"), QStringLiteral("ë"));
  EXPECT_EQ(Content(), QByteArray("[General]\nName=Caf\xc3\xa9\nOther=\xc3\xab\n"));
}

} // namespace ini_file_test
