#include "fb_test_database.h"

#include "framework/firebird_error.h"

namespace fb_transaction_test
{

namespace
{

class FbTransactionTest : public FbDatabaseTest
{
protected:
  void SetUp() override
  {
    FbDatabaseTest::SetUp();
    RunScript(QStringLiteral("CREATE TABLE Items (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(20));"
                             "CREATE SEQUENCE GEN_ITEMID;"
                             "COMMIT;"
                             "INSERT INTO Items VALUES (1, 'one');"));
  }

  int CountIn(TFbTransaction &transaction)
  {
    TFbStatement count(FAttachment);
    count.Prepare(transaction, QStringLiteral("SELECT COUNT(*) FROM Items"));
    count.Open(transaction);
    return count.AsInteger(0);
  }
};

TEST_F(FbTransactionTest, SeveralTransactionsAreOpenAtOnceOnOneAttachment)
{
  TFbTransaction writer(FAttachment);
  TFbTransaction snapshot(FAttachment);
  TFbTransaction committedReader(FAttachment);
  committedReader.SetIsolation(TFbIsolation::ReadCommittedRecordVersion);
  writer.Start();
  snapshot.Start();
  committedReader.Start();
  EXPECT_TRUE(writer.InTransaction() && snapshot.InTransaction() && committedReader.InTransaction());

  // One prepared statement runs in whichever transaction it is given.
  TFbStatement insert(FAttachment);
  insert.Prepare(snapshot, QStringLiteral("INSERT INTO Items (ID, Name) VALUES (:ID, :Name)"));
  insert.SetInteger(QStringLiteral("ID"), 2);
  insert.SetString(QStringLiteral("Name"), QStringLiteral("two"));
  EXPECT_EQ(insert.Execute(writer), 1u);

  EXPECT_EQ(CountIn(writer), 2);
  EXPECT_EQ(CountIn(snapshot), 1);
  EXPECT_EQ(CountIn(committedReader), 1);
  writer.Commit();
  EXPECT_FALSE(writer.InTransaction());
  EXPECT_EQ(CountIn(snapshot), 1);
  EXPECT_EQ(CountIn(committedReader), 2);
  snapshot.Commit();
  committedReader.Commit();
}

TEST_F(FbTransactionTest, ConcurrentUpdateWithoutWaitIsALockConflict)
{
  TFbTransaction first(FAttachment);
  TFbTransaction second(FAttachment);
  second.SetWait(false);
  first.Start();
  second.Start();
  first.ExecSQL(QStringLiteral("UPDATE Items SET Name = 'first' WHERE ID = 1"));
  try
  {
    second.ExecSQL(QStringLiteral("UPDATE Items SET Name = 'second' WHERE ID = 1"));
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("deadlock\n-update conflicts with concurrent update")))
        << e.what();
    EXPECT_TRUE(e.HasCode(EFirebirdError::KUpdateConflict));
  }
  second.Rollback();
  first.Rollback();
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT Name FROM Items WHERE ID = 1")).toString(),
            QStringLiteral("one"));
}

TEST_F(FbTransactionTest, ReadOnlyTransactionRefusesWrites)
{
  TFbTransaction reader(FAttachment);
  reader.SetReadOnly(true);
  reader.Start();
  EXPECT_EQ(CountIn(reader), 1);
  EXPECT_THROW(reader.ExecSQL(QStringLiteral("DELETE FROM Items")), EFirebirdError);
  reader.Rollback();
}

TEST_F(FbTransactionTest, StartCommitAndRollbackStates)
{
  TFbTransaction transaction(FAttachment);
  EXPECT_THROW(transaction.Commit(), EFirebirdError);
  EXPECT_NO_THROW(transaction.Rollback());
  transaction.Start();
  EXPECT_THROW(transaction.Start(), EFirebirdError);
  transaction.ExecSQL(QStringLiteral("DELETE FROM Items"));
  transaction.Rollback();
  transaction.Start();
  EXPECT_EQ(CountIn(transaction), 1);
  transaction.CommitRetaining();
  EXPECT_TRUE(transaction.InTransaction());
  transaction.Commit();
}

TEST_F(FbTransactionTest, OpenCursorEndsWithItsTransaction)
{
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement select(FAttachment);
  select.Prepare(transaction, QStringLiteral("SELECT ID FROM Items"));
  select.Open(transaction);
  EXPECT_TRUE(select.Active());
  transaction.Commit();
  EXPECT_FALSE(select.Active());
  EXPECT_TRUE(select.Eof());
  // The statement stays prepared for the next transaction.
  transaction.Start();
  select.Open(transaction);
  EXPECT_EQ(select.AsInteger(0), 1);
  transaction.Commit();
}

TEST_F(FbTransactionTest, GeneratorAdvancesAndIncrementZeroReadsIt)
{
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  EXPECT_EQ(transaction.GeneratorValue(QStringLiteral("GEN_ITEMID"), 1), 1);
  EXPECT_EQ(transaction.GeneratorValue(QStringLiteral("gen_itemid"), 1), 2);
  EXPECT_EQ(transaction.GeneratorValue(QStringLiteral("GEN_ITEMID"), 0), 2);
  EXPECT_EQ(transaction.GeneratorValue(QStringLiteral("GEN_ITEMID"), 10), 12);
  // Beyond 32 bits the value stays whole.
  transaction.ExecSQL(QStringLiteral("SET GENERATOR GEN_ITEMID TO 6000000000"));
  EXPECT_EQ(transaction.GeneratorValue(QStringLiteral("GEN_ITEMID"), 0), 6000000000LL);
  EXPECT_EQ(transaction.GeneratorValue(QStringLiteral("GEN_ITEMID"), 1), 6000000001LL);
  EXPECT_THROW(transaction.GeneratorValue(QStringLiteral("GEN_ITEMID, 1) FROM RDB$DATABASE --"), 1),
               EFirebirdError);
  EXPECT_THROW(transaction.GeneratorValue(QStringLiteral("GEN_MISSING"), 1), EFirebirdError);
  transaction.Commit();
}

TEST_F(FbTransactionTest, DetachRollsBackAndReleasesWhatIsOpen)
{
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement select(FAttachment);
  select.Prepare(transaction, QStringLiteral("SELECT ID FROM Items"));
  select.Open(transaction);
  transaction.ExecSQL(QStringLiteral("DELETE FROM Items"));
  FAttachment.Detach();
  EXPECT_FALSE(transaction.InTransaction());
  EXPECT_FALSE(select.Prepared());
  EXPECT_THROW(transaction.Start(), EFirebirdError);

  FAttachment.Attach(FPath);
  transaction.Start();
  EXPECT_EQ(CountIn(transaction), 1);
  transaction.Commit();
}

} // namespace

} // namespace fb_transaction_test
