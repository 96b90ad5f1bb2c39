#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/test_paths.h"

#include "sql_test_rows.h"
#include "uib_test_database.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>

namespace uib_kill_test
{

// A workstation that dies in the middle of a store (killed, power cut) must
// leave a database that opens, holds every committed row and none of the
// uncommitted ones.
class UibKillTest : public UibDatabaseTest
{
protected:
  static constexpr int KBatchSize = 500;

  void SetUp() override
  {
    UibDatabaseTest::SetUp();
    // One process at a time may open the file: the child gets it alone.
    FConnection->Close();
  }

  void TearDown() override
  {
    if (FChild.state() != QProcess::NotRunning)
    {
      FChild.kill();
      FChild.waitForFinished(10000);
    }
    UibDatabaseTest::TearDown();
  }

  void StartChild(const QStringList &mode)
  {
    FChild.setProgram(VinterStoreLoopChildPath());
    FChild.setArguments(QStringList{FPath, QString::number(KBatchSize)} + mode);
    FChild.setProcessChannelMode(QProcess::SeparateChannels);
    FChild.start();
    ASSERT_TRUE(FChild.waitForStarted(10000));
  }

  // Reads the child's lines until one starts with prefix and its number
  // reaches at least `number`; returns the last number read of that kind.
  int WaitForLine(const QString &prefix, int number)
  {
    QDeadlineTimer deadline(120000);
    int last = 0;
    while (!deadline.hasExpired())
    {
      while (FChild.canReadLine())
      {
        const QString line = QString::fromLocal8Bit(FChild.readLine()).trimmed();
        if (line.startsWith(prefix))
          last = line.mid(prefix.size()).toInt();
      }
      if (last >= number)
        return last;
      if (FChild.state() == QProcess::NotRunning)
        break;
      FChild.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
    }
    ADD_FAILURE() << "child said no \"" << prefix.toStdString() << number
                  << "\"; stderr: " << FChild.readAllStandardError().toStdString();
    return last;
  }

  void KillChild()
  {
    ::kill(static_cast<pid_t>(FChild.processId()), SIGKILL);
    ASSERT_TRUE(FChild.waitForFinished(30000));
    EXPECT_EQ(FChild.exitStatus(), QProcess::CrashExit);
  }

  // The file passes the engine's full validation.
  void ExpectValidDatabase()
  {
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"),
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA"), FPath});
    ASSERT_TRUE(gfix.waitForFinished(120000));
    EXPECT_EQ(gfix.exitCode(), 0);
    // A process killed while it allocates a page can leave that page
    // orphaned: the validation counts it as a warning, and the space is only
    // lost, never read. Any error count is damage.
    const QString report = QString::fromLocal8Bit(gfix.readAllStandardOutput() + gfix.readAllStandardError());
    QStringList damage;
    for (const QString &line : report.split(u'\n', Qt::SkipEmptyParts))
    {
      const QString text = line.trimmed();
      if (text == QStringLiteral("Summary of validation errors") ||
          (text.startsWith(QStringLiteral("Number of ")) && text.contains(QStringLiteral(" warnings"))))
        continue;
      damage << text;
    }
    // As text, so that a failure shows what the validation found.
    EXPECT_EQ(damage.join(u'\n'), QString()) << report.toStdString();
  }

  // Participant -> shots stored, as "participant:count" in order.
  QStringList Batches()
  {
    const auto transaction = FConnection->CreateTransaction();
    const auto query = transaction->CreateQuery(QStringLiteral(
        "SELECT ParticipantID, COUNT(*) AS N FROM Shots GROUP BY ParticipantID ORDER BY ParticipantID"));
    QStringList batches;
    for (query->Open(); !query->Eof(); query->Next())
      batches << QStringLiteral("%1:%2")
                     .arg(query->AsInteger(QStringLiteral("ParticipantID")))
                     .arg(query->AsInteger(QStringLiteral("N")));
    transaction->Commit();
    return batches;
  }

  static QStringList WholeBatches(int count)
  {
    QStringList batches;
    for (int i = 1; i <= count; ++i)
      batches << QStringLiteral("%1:%2").arg(i).arg(KBatchSize);
    return batches;
  }

  QProcess FChild;
};

TEST_F(UibKillTest, KilledWhileHoldingAnUncommittedStore)
{
  StartChild({QStringLiteral("hold"), QStringLiteral("3")});
  ASSERT_EQ(WaitForLine(QStringLiteral("inflight "), 4), 4);
  KillChild();

  ExpectValidDatabase();
  ASSERT_TRUE(FConnection->Open());
  EXPECT_EQ(Batches(), WholeBatches(3));
}

TEST_F(UibKillTest, KilledAtAnyMomentOfTheStoreLoop)
{
  StartChild({QStringLiteral("run")});
  const int reported = WaitForLine(QStringLiteral("committed "), 3);
  KillChild();
  // Whatever the child got to say after the last line read was committed
  // too; a batch is there whole or not at all.
  ExpectValidDatabase();
  ASSERT_TRUE(FConnection->Open());
  const QStringList batches = Batches();
  ASSERT_GE(batches.size(), reported);
  EXPECT_EQ(batches, WholeBatches(int(batches.size())));
}

} // namespace uib_kill_test
