/*
 * Checks TLaneControlLogs against real files in a temporary directory: the event log is always
 * written, the communication log only when the ini's switch for that link kind is on, and each
 * link kind has its own line format. A fixed clock makes every timestamp exact, and each logs
 * object is destroyed in its own scope so its closing line is written before the files are read
 * back.
 */
#include <gtest/gtest.h>

#include "links/lane_control_logs.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace lane_control_logs_test
{

namespace
{
// Returns an empty string when the file cannot be opened, so a log that was never created reads as
// empty.
QString ReadAll(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every entry gets the stamp "[14-03-26 09:30]" from this clock, which lets the expected text be
// compared whole.
const TCvLogger::TClock KClock = [] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); };
} // namespace

// The communication log exists only with the ini's switch; the event log
// always does.
TEST(LaneControlLogs, TheCommunicationLogFollowsTheIniSwitch)
{
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("vinter.ini"));
  // With no ini file present yet, the switch reads as off.
  EXPECT_FALSE(CommunicationLogSwitchedOn(ini, TLaneLinkKind::Intarso));
  {
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the Haering key is written, so the Intarso check below stays false while the Haering
    // one turns true.
    file.write("[Log]\r\nHaeringCommunication=1\r\n");
  }
  EXPECT_FALSE(CommunicationLogSwitchedOn(ini, TLaneLinkKind::Intarso));
  EXPECT_TRUE(CommunicationLogSwitchedOn(ini, TLaneLinkKind::Haering));

  const QString events = dir.filePath(QStringLiteral("HaeringData.log"));
  const QString communication = dir.filePath(QStringLiteral("IntarsoCommunication.log"));
  {
    // An empty communication path means no communication log is opened, so the Received call
    // leaves no file behind.
    TLaneControlLogs logs(TLaneLinkKind::Intarso, events, QString(), KClock);
    EXPECT_FALSE(logs.CommunicationLogOpen());
    logs.Received(3, QStringLiteral("x"), 70);
    logs.CompetitionActivated(QStringLiteral("Clubkampioenschap"));
  }
  EXPECT_FALSE(QFile::exists(communication));
  EXPECT_EQ(ReadAll(events), QString(70, QLatin1Char('-')) +
                                 QStringLiteral("\r\n[14-03-26 09:30] Competition 'Clubkampioenschap' activated\r\n"
                                                "[14-03-26 09:30] Application closed\r\n"));
}

// The Intarso file holds what came in with its command code; the Häring file
// holds both directions as whole messages.
TEST(LaneControlLogs, LinesOfBothLinks)
{
  QTemporaryDir dir;
  const QString intarsoFile = dir.filePath(QStringLiteral("IntarsoCommunication.log"));
  const QString haeringFile = dir.filePath(QStringLiteral("HaeringCommunication.log"));
  {
    TLaneControlLogs intarso(TLaneLinkKind::Intarso, dir.filePath(QStringLiteral("a.log")), intarsoFile, KClock);
    intarso.Received(2, QStringLiteral("9.5"), 41);
    intarso.Sent(2, QStringLiteral("70 Match"));
    TLaneControlLogs haering(TLaneLinkKind::Haering, dir.filePath(QStringLiteral("b.log")), haeringFile, KClock);
    haering.Received(5, QStringLiteral("84 - 900"));
    haering.Sent(5, QStringLiteral("52 - Anhalten"));
  }
  // The Intarso Sent call leaves no line in this file, only the receive and the closing line; the
  // Häring file keeps both directions.
  EXPECT_EQ(ReadAll(intarsoFile), QStringLiteral("[14-03-26 09:30] [Receive]: Lane=2, Command=41, Parameters=9.5\r\n"
                                                 "[14-03-26 09:30] [Application]: Closed\r\n"));
  EXPECT_EQ(ReadAll(haeringFile), QStringLiteral("[14-03-26 09:30] [Receive]: Lane=5, Message=84 - 900\r\n"
                                                 "[14-03-26 09:30] [Send]: Lane=5, Message=52 - Anhalten\r\n"
                                                 "[14-03-26 09:30] [Application]: Closed\r\n"));
  // SentMemoLine builds the send text without a timestamp.
  EXPECT_EQ(TLaneControlLogs::SentMemoLine(2, QStringLiteral("Match"), 70),
            QStringLiteral("[Send]: Lane=2, Command=70, Parameters=Match"));
}

// Lane threads write sent messages at the same time: no line may be torn.
TEST(LaneControlLogs, LinesFromLaneThreadsStayWhole)
{
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("HaeringCommunication.log"));
  {
    TLaneControlLogs logs(TLaneLinkKind::Haering, dir.filePath(QStringLiteral("b.log")), file, KClock);
    std::vector<std::unique_ptr<QThread>> threads;
    // Four threads each write 200 lines, so 800 Sent lines plus one closing line give 801.
    for (int lane = 1; lane <= 4; ++lane)
      threads.emplace_back(QThread::create(
          [&logs, lane]
          {
            for (int i = 0; i < 200; ++i)
              logs.Sent(lane, QStringLiteral("66 - Entsperren"));
          }));
    for (auto &thread : threads)
      thread->start();
    for (auto &thread : threads)
      thread->wait();
  }
  // Splitting on CRLF and skipping empty parts drops the empty piece after the final line break.
  const QStringList lines = ReadAll(file).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 801);
  for (int i = 0; i < 800; ++i)
    ASSERT_TRUE(lines[i].endsWith(QStringLiteral(", Message=66 - Entsperren"))) << lines[i].toStdString();
}

} // namespace lane_control_logs_test
