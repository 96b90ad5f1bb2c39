#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "framework/sql_store_exception.h"
#include "framework/transaction_scope.h"
#include "sql_test_rows.h"
#include "uib_test_database.h"

namespace transaction_scope_test
{

namespace
{

// A Firebird transaction whose commit or rollback fails on request, as they
// do when the server goes away in the middle of an action.
class TFailingTransaction : public TFwUIBTransaction
{
public:
  using TFwUIBTransaction::TFwUIBTransaction;

  bool FailCommit = false;
  bool FailRollback = false;
  int Rollbacks = 0;

protected:
  void DoCommit() override
  {
    if (FailCommit)
      throw EFwException(QStringLiteral("commit failed"));
    TFwUIBTransaction::DoCommit();
  }
  void DoRollback() override
  {
    ++Rollbacks;
    TFwUIBTransaction::DoRollback();
    if (FailRollback)
      throw EFwException(QStringLiteral("rollback failed"));
  }
};

QString MessageOf(const std::function<void()> &action)
{
  try
  {
    action();
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QString();
}

} // namespace

class TransactionScopeTest : public UibDatabaseTest
{
protected:
  // A total with one shot, not yet stored.
  static void NewTotal(TSqlTotal &total, int participant)
  {
    total.SetKey(participant, 1);
    total.AddShot(1, 10.0);
  }
};

TEST_F(TransactionScopeTest, CommitKeepsTheActionAndLeavingWithoutCommitUndoesIt)
{
  TSqlTotal kept;
  NewTotal(kept, 1);
  {
    TFwTransactionScope scope(*FConnection);
    EXPECT_TRUE(scope.IsActive());
    scope->Store(kept);
    scope.Commit();
    EXPECT_FALSE(scope.IsActive());
  }
  EXPECT_TRUE(kept.IsExisting());
  EXPECT_EQ(Count(QStringLiteral("Totals")), 1);

  // An error on the way out and a plain early return both roll back, and the
  // rows stored on the way get their state back, so that the next try
  // stores them again.
  for (const bool fails : {true, false})
  {
    SCOPED_TRACE(fails ? "error" : "early return");
    TSqlTotal total;
    NewTotal(total, 2);
    // A transaction object that outlives the scope: the scope itself ends it.
    const auto transaction = FConnection->CreateTransaction();
    const QString message = MessageOf(
        [&]
        {
          TFwTransactionScope scope(*transaction);
          scope->Store(total);
          if (fails)
            throw Exception(QStringLiteral("Schijf vol"));
        });
    EXPECT_EQ(message, fails ? QStringLiteral("Schijf vol") : QString());
    EXPECT_FALSE(transaction->InTransaction());
    EXPECT_TRUE(total.IsNew());
    EXPECT_TRUE(total.Shots().GetItem(0)->IsNew());
    EXPECT_EQ(Count(QStringLiteral("Totals")), 1);
    EXPECT_EQ(Count(QStringLiteral("Shots")), 1);
  }
}

TEST_F(TransactionScopeTest, TheFirstErrorIsReportedAndAFailingRollbackNeverHidesIt)
{
  TFailingTransaction transaction(FConnection.get());
  transaction.FailRollback = true;
  TSqlTotal total;
  NewTotal(total, 1);
  EXPECT_EQ(MessageOf(
                [&]
                {
                  TFwTransactionScope scope(transaction);
                  scope->Store(total);
                  throw Exception(QStringLiteral("Schijf vol"));
                }),
            QStringLiteral("Schijf vol"));
  EXPECT_EQ(transaction.Rollbacks, 1);
  // The rows are back as they were all the same, and nothing was stored.
  EXPECT_TRUE(total.IsNew());
  EXPECT_FALSE(transaction.InTransaction());
  EXPECT_EQ(Count(QStringLiteral("Totals")), 0);

  // A rollback asked for, with no earlier error, reports its own failure.
  EXPECT_EQ(MessageOf(
                [&]
                {
                  TFwTransactionScope scope(transaction);
                  scope.Rollback();
                }),
            QStringLiteral("rollback failed"));
  EXPECT_EQ(transaction.Rollbacks, 2);
}

TEST_F(TransactionScopeTest, AFailingCommitRollsBackAndReportsTheCommitsError)
{
  TFailingTransaction transaction(FConnection.get());
  transaction.FailCommit = true;
  TSqlTotal total;
  NewTotal(total, 1);
  EXPECT_EQ(MessageOf(
                [&]
                {
                  TFwTransactionScope scope(transaction);
                  scope->Store(total);
                  scope.Commit();
                }),
            QStringLiteral("commit failed"));
  EXPECT_EQ(transaction.Rollbacks, 1);
  EXPECT_FALSE(transaction.InTransaction());
  EXPECT_TRUE(total.IsNew());
  EXPECT_EQ(Count(QStringLiteral("Totals")), 0);

  // The same transaction object takes the next action.
  transaction.FailCommit = false;
  {
    TFwTransactionScope scope(transaction);
    scope->Store(total);
    scope.Commit();
  }
  EXPECT_EQ(transaction.Rollbacks, 1);
  EXPECT_TRUE(total.IsExisting());
  EXPECT_EQ(Count(QStringLiteral("Totals")), 1);
}

TEST_F(TransactionScopeTest, AStoreErrorReachesTheCallerAfterTheRollback)
{
  TSqlTotal first;
  NewTotal(first, 1);
  {
    TFwTransactionScope scope(*FConnection);
    scope->Store(first);
    scope.Commit();
  }
  // The second total stores before the clash with the first one's key.
  TSqlTotal second;
  NewTotal(second, 2);
  TSqlTotal clash;
  NewTotal(clash, 1);
  EXPECT_THROW(
      {
        TFwTransactionScope scope(*FConnection);
        scope->Store(second);
        scope->Store(clash);
        scope.Commit();
      },
      EFwSQLStoreException);
  EXPECT_TRUE(second.IsNew());
  EXPECT_EQ(Value(QStringLiteral("SELECT LIST(ParticipantID) FROM Totals")).toString(), QStringLiteral("1"));
}

TEST_F(TransactionScopeTest, AReadOnlyScopeReadsAndRefusesAnyWrite)
{
  TSqlTotal stored;
  NewTotal(stored, 3);
  {
    TFwTransactionScope scope(*FConnection);
    scope->Store(stored);
    scope.Commit();
  }

  TSqlTotal written;
  NewTotal(written, 4);
  const QString message = MessageOf(
      [&]
      {
        TFwTransactionScope scope(*FConnection, TFwTransactionScope::ReadOnly);
        TSqlTotal read;
        read.SetKey(3, 1);
        EXPECT_TRUE(scope->Load(read));
        scope->Store(written);
        scope.Commit();
      });
  // A print or a poll that by mistake writes is stopped by the database.
  EXPECT_FALSE(message.isEmpty());
  EXPECT_TRUE(written.IsNew());
  EXPECT_EQ(Count(QStringLiteral("Totals")), 1);
}

} // namespace transaction_scope_test
