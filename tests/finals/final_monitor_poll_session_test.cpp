// The final monitor's read session on a database of its own: what a poll
// sees while its read runs, when the read is committed, and a lost
// connection in the middle of a read.

#include <gtest/gtest.h>

#include "finals/final_monitor_poll_session.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "support/test_database.h"

namespace final_monitor_poll_session_test
{

namespace
{

class PollSession : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Database.IsOpen());
    Database.Exec(QStringLiteral("CREATE TABLE Polled (N INTEGER)"));
    Database.Exec(QStringLiteral("INSERT INTO Polled (N) VALUES (1)"));
  }

  // The first column of the first row, read in the session's running read.
  static QVariant Read(TFinalMonitorPollSession &session, const QString &sql)
  {
    const auto query = session.Read().CreateQuery(sql);
    query->Open();
    const QVariant value = query->AsVariant(query->GetFieldName(0));
    query->Close();
    return value;
  }

  static QVariant ReadTransactionID(TFinalMonitorPollSession &session)
  {
    return Read(session, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
  }

  TTestDatabase Database;
};

} // namespace

// The control panel stores while the monitor reads: the next poll sees the
// new value in the same read, and the read itself never writes.
TEST_F(PollSession, SeesWhatOthersCommitAndRefusesWrites)
{
  TFinalMonitorPollSession session(Database.Connection());
  EXPECT_EQ(Read(session, QStringLiteral("SELECT N FROM Polled")).toInt(), 1);
  Database.Exec(QStringLiteral("UPDATE Polled SET N = 2"));
  EXPECT_EQ(Read(session, QStringLiteral("SELECT N FROM Polled")).toInt(), 2);
  EXPECT_ANY_THROW(session.Read().ExecSQL(QStringLiteral("UPDATE Polled SET N = 3")));
  EXPECT_EQ(Database.Value(QStringLiteral("SELECT N FROM Polled")).toInt(), 2);
}

// One read spans the polls up to the due tick; the poll after it reads in a
// new one. Nothing is committed on a due tick without a running read.
TEST_F(PollSession, CommitsTheRunningReadOnDueTicksOnly)
{
  TFinalMonitorPollSession session(Database.Connection());
  EXPECT_FALSE(session.CommitIfDue(TFinalMonitorPollSession::CommitTicks));
  const QVariant first = ReadTransactionID(session);
  QList<int> committed;
  for (int tick = 1; tick <= 2 * TFinalMonitorPollSession::CommitTicks + 1; ++tick)
  {
    session.Read();
    if (session.CommitIfDue(tick))
      committed << tick;
    if (tick == TFinalMonitorPollSession::CommitTicks - 1)
    {
      EXPECT_EQ(ReadTransactionID(session), first);
    }
  }
  EXPECT_EQ(committed, (QList<int>{60, 120}));
  EXPECT_TRUE(session.IsReading());
  EXPECT_NE(ReadTransactionID(session), first);
  session.Commit();
  EXPECT_FALSE(session.IsReading());
}

// A lost connection takes the read with it: giving the read up raises
// nothing, no read starts while the connection is gone, and once it is back
// the next poll reads again.
TEST_F(PollSession, LostConnectionEndsTheReadAndTheNextOneStartsAfresh)
{
  TFinalMonitorPollSession session(Database.Connection());
  EXPECT_EQ(Read(session, QStringLiteral("SELECT N FROM Polled")).toInt(), 1);
  Database.Connection().Close();
  EXPECT_NO_THROW(session.Abandon());
  EXPECT_FALSE(session.IsReading());
  EXPECT_ANY_THROW(session.Read());
  EXPECT_FALSE(session.IsReading());
  ASSERT_TRUE(Database.Connection().Open());
  Database.Exec(QStringLiteral("UPDATE Polled SET N = 2"));
  EXPECT_EQ(Read(session, QStringLiteral("SELECT N FROM Polled")).toInt(), 2);
  EXPECT_NO_THROW(session.Commit());
  EXPECT_FALSE(session.IsReading());
}

} // namespace final_monitor_poll_session_test
