/*
 * Tests the logger, which appends lines ending in CRLF to a file, with a clock passed in so that
 * time stamps and fallback names are fixed. A logger keeps its file in use while it lives. A
 * second logger on the same path therefore writes to a name built from the clock, and a number is
 * added when that name is also taken. The tests close loggers by scope before reading a file back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/logger.h"

namespace logger_test
{

namespace
{
QByteArray ReadFile(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns a clock that gives the same time on every call.
TCvLogger::TClock FixedClock(const QDateTime &time)
{
  return [time] { return time; };
}
} // namespace

TEST(Logger, WritesStampedAndPlainLinesWithCrLf)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("HaeringData.log"));
  {
    TCvLogger logger(fileName, FixedClock(QDateTime(QDate(2024, 2, 1), QTime(9, 5, 59))));
    EXPECT_EQ(logger.FileName(), fileName);
    logger.WriteLine(QStringLiteral("Baan 3 gestart"), true);
    logger.WriteLine(QStringLiteral("-----"), false);
  }
  // The stamp is day-month-two-digit-year and hours:minutes, without seconds; a plain line has no
  // stamp.
  EXPECT_EQ(ReadFile(fileName), QByteArray("[01-02-24 09:05] Baan 3 gestart\r\n-----\r\n"));
}

TEST(Logger, AppendsToAnExistingFile)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("Comm.log"));
  {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier\r\n");
  }
  {
    TCvLogger logger(fileName);
    logger.WriteLine(QStringLiteral("later"), false);
  }
  // Existing content is kept, and new lines are appended after it.
  EXPECT_EQ(ReadFile(fileName), QByteArray("earlier\r\nlater\r\n"));
}

TEST(Logger, SecondWriterOnAFileInUseGetsADatedName)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("Comm.log"));
  TCvLogger first(fileName);
  first.WriteLine(QStringLiteral("first"), false);

  TCvLogger second(fileName, FixedClock(QDateTime(QDate(2024, 3, 25), QTime(14, 15, 16))));
  second.WriteLine(QStringLiteral("second"), false);

  // Year, day, month, hour, minutes, seconds.
  EXPECT_EQ(second.FileName(), dir.filePath(QStringLiteral("Comm-20242503141516.log")));
  EXPECT_EQ(ReadFile(second.FileName()), QByteArray("second\r\n"));
  // The first file holds only its own line.
  EXPECT_EQ(ReadFile(fileName), QByteArray("first\r\n"));
}

// A third holder within the same second (two lane windows opened together
// while another copy of the program runs) gets a numbered name.
TEST(Logger, MoreWritersInOneSecondGetNumberedNames)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("Comm.log"));
  const auto clock = FixedClock(QDateTime(QDate(2024, 3, 25), QTime(14, 15, 16)));
  TCvLogger first(fileName, clock);
  TCvLogger second(fileName, clock);
  TCvLogger third(fileName, clock);
  TCvLogger fourth(fileName, clock);
  EXPECT_EQ(second.FileName(), dir.filePath(QStringLiteral("Comm-20242503141516.log")));
  // The same second gives the same dated name, so -2 and then -3 are added.
  EXPECT_EQ(third.FileName(), dir.filePath(QStringLiteral("Comm-20242503141516-2.log")));
  EXPECT_EQ(fourth.FileName(), dir.filePath(QStringLiteral("Comm-20242503141516-3.log")));
  third.WriteLine(QStringLiteral("third"), false);
  EXPECT_EQ(ReadFile(third.FileName()), QByteArray("third\r\n"));
}

TEST(Logger, FileThatCannotBeCreatedRaises)
{
  QTemporaryDir dir;
  // The constructor raises when the folder does not exist, instead of failing at the first write.
  EXPECT_ANY_THROW(TCvLogger(dir.filePath(QStringLiteral("missing/folder/x.log"))));
}

} // namespace logger_test
