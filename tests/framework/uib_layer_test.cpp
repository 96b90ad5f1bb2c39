/*
 * Exercises the UIB database layer against a test database: nested loads and the statement pool
 * behind them, generators and a key trigger, named parameters and column reads by name on queries
 * made by hand, how queries bind to transactions, blobs, isolation levels, dialect parameters, the
 * SQL manager, and connections through a server that is restarted or stopped. UibLayerTest derives
 * from UibDatabaseTest, whose FConnection and FPath the tests use, and adds StoreTree for the
 * tests that need a tree in FwNodes. The server tests build their own TFirebirdTestServer and copy
 * of the template database. The helpers in the anonymous namespace open such a connection, run one
 * insert-and-count action and check that an action fails as a lost connection.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "framework/fb_attachment.h"
#include "framework/firebird_error.h"
#include "framework/memory_stream.h"
#include "framework/query_pool.h"
#include "framework/sql_manager.h"
#include "sql_test_rows.h"
#include "support/failing_transaction.h"
#include "support/firebird_test_server.h"
#include "uib_test_database.h"

#include <functional>

namespace uib_layer_test
{

// Tests that call StoreTree work on that tree; the others expect FwNodes to start empty, as the
// count of 0 in QueryOnATransactionNotStartedStartsIt shows.
class UibLayerTest : public UibDatabaseTest
{
protected:
  // Nodes 1 (root) > 2, 3; 2 > 4; 4 > 5.
  void StoreTree()
  {
    // Values are NodeID, ParentID, Name in that order. The root has a NULL parent, and node 3 has
    // no children, so a load also meets an empty child container.
    Run(QStringLiteral("INSERT INTO FwNodes VALUES (1, NULL, 'root');\n"
                       "INSERT INTO FwNodes VALUES (2, 1, 'a');\n"
                       "INSERT INTO FwNodes VALUES (3, 1, 'b');\n"
                       "INSERT INTO FwNodes VALUES (4, 2, 'c');\n"
                       "INSERT INTO FwNodes VALUES (5, 4, 'd');\n"));
  }
};

TEST_F(UibLayerTest, ChildrenLoadWhileTheParentStatementIsOpenAndStatementsAreReused)
{
  StoreTree();
  // Only the key is set; Load fills the row and then its Children, the rows whose ParentID is its
  // NodeID, level by level.
  TNodeRow root;
  root.FieldByName(u"NodeID").SetAsInteger(1);
  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  ASSERT_TRUE(transaction->Load(root));

  // Children come back in NodeID order: a is node 2 and b is node 3.
  ASSERT_EQ(root.Children().GetCount(), 2);
  auto *a = root.Children().ItemAs<TNodeRow>(0);
  auto *b = root.Children().ItemAs<TNodeRow>(1);
  EXPECT_EQ(a->GetNodeID(), 2);
  EXPECT_EQ(b->GetNodeID(), 3);
  ASSERT_EQ(a->Children().GetCount(), 1);
  EXPECT_EQ(b->Children().GetCount(), 0);
  auto *c = a->Children().ItemAs<TNodeRow>(0);
  ASSERT_EQ(c->Children().GetCount(), 1);
  EXPECT_EQ(c->Children().ItemAs<TNodeRow>(0)->FieldByName(u"Name").GetAsString(), "d");
  // Loaded children count as existing and unmodified, so a later store has nothing to write for
  // them.
  EXPECT_TRUE(c->Children().GetItem(0)->IsExisting());
  EXPECT_FALSE(c->Children().GetItem(0)->IsModified());

  // Every level ran the same SELECT while the levels above still read
  // theirs: one statement per level, all back in the pool.
  const QString childSelect = transaction->GetContainerSelectSQL(root.Children(), root);
  // The pool belongs to the connection, so statements outlive the transaction that used them.
  TFwQueryPool &pool = FConnection->GetPool();
  EXPECT_EQ(pool.GetCount(childSelect), 4);
  const int pooled = pool.GetCount();

  // A second load of the same tree reuses the pooled statements: neither the total nor the count
  // for the child SELECT grows.
  ASSERT_TRUE(transaction->Load(root));
  EXPECT_EQ(pool.GetCount(), pooled);
  EXPECT_EQ(pool.GetCount(childSelect), 4);
  transaction->Commit();

  // Another transaction finds them too.
  const auto next = FConnection->CreateTransaction();
  next->Start();
  // A container with no parent row loads every row of the table, five here, in a transaction of
  // its own.
  TFwCustomContainer all(FwClassOf<TNodeRow>());
  ASSERT_TRUE(next->Load(all));
  EXPECT_EQ(all.GetCount(), 5);
  // Taken after the first load, so the equality below shows that the second load added no
  // statement.
  const int withAll = pool.GetCount();
  ASSERT_TRUE(next->Load(all));
  EXPECT_EQ(pool.GetCount(), withAll);
  next->Commit();
}

TEST_F(UibLayerTest, ContainerOfTwoRowsUsesOneParentAndOneChildStatement)
{
  for (int number = 1; number <= 2; ++number)
  {
    // Total number is the loop counter. 9.0 + number / 10.0 gives a second shot of 9.1 for the
    // first total and 9.2 for the second, which the check on the second total reads.
    TSqlTotal total;
    total.SetKey(3, number);
    total.AddShot(1, 10.0);
    total.AddShot(2, 9.0 + number / 10.0);
    const auto transaction = FConnection->CreateTransaction();
    transaction->Start();
    ASSERT_TRUE(transaction->Store(total));
    transaction->Commit();
  }
  TFwQueryPool &pool = FConnection->GetPool();
  // Clearing the pool makes the count below reflect only the load of the totals.
  pool.Clear();

  TFwCustomContainer totals(FwClassOf<TSqlTotal>());
  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  ASSERT_TRUE(transaction->Load(totals));
  transaction->Commit();
  ASSERT_EQ(totals.GetCount(), 2);
  auto *second = totals.ItemAs<TSqlTotal>(1);
  ASSERT_EQ(second->Shots().GetCount(), 2);
  EXPECT_EQ(second->Shots().ItemAs<TSqlShot>(1)->GetShot(), 9.2);
  // Two statements: one SELECT on the totals, and one child SELECT that is back in the pool before
  // the second total asks for it.
  EXPECT_EQ(pool.GetCount(), 2);
}

TEST_F(UibLayerTest, GeneratorAdvancesAndIncrementZeroReadsIt64Bit)
{
  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  // Increment 1 advances the generator and returns the new value; increment 0 reads the current
  // value and leaves it.
  const qint64 first = transaction->GetGeneratorValue(QStringLiteral("GEN_PARTICIPANTID"), 1);
  EXPECT_EQ(transaction->GetGeneratorValue(QStringLiteral("GEN_PARTICIPANTID"), 1), first + 1);
  EXPECT_EQ(transaction->GetGeneratorValue(QStringLiteral("GEN_PARTICIPANTID"), 0), first + 1);
  // 5000000000 does not fit in 32 bits, so both reads must come back as 64-bit values; increment 2
  // then gives 5000000002.
  transaction->ExecSQL(QStringLiteral("SET GENERATOR GEN_PARTICIPANTID TO 5000000000"));
  EXPECT_EQ(transaction->GetGeneratorValue(QStringLiteral("GEN_PARTICIPANTID"), 0), Q_INT64_C(5000000000));
  EXPECT_EQ(transaction->GetGeneratorValue(QStringLiteral("GEN_PARTICIPANTID"), 2), Q_INT64_C(5000000002));
  // A generator name that is not a plain identifier raises EFwException rather than a server
  // error.
  EXPECT_THROW(transaction->GetGeneratorValue(QStringLiteral("GEN_X; DROP TABLE Shots"), 1), EFwException);
  transaction->Commit();
}

// The server refuses to drop a table that a prepared statement uses; the
// pool lets go of its statements for DDL of that kind.
TEST_F(UibLayerTest, DroppingATableNeedsThePooledStatementsReleased)
{
  StoreTree();
  TFwCustomContainer nodes(FwClassOf<TNodeRow>());
  const auto transaction = FConnection->CreateTransaction();
  // The load prepares a SELECT on FwNodes and pools it, and it stays prepared after the commit, so
  // the DROP below fails with the server's error.
  ASSERT_TRUE(transaction->Load(nodes));
  transaction->Commit();
  EXPECT_THROW(Run(QStringLiteral("DROP TABLE FwNodes;")), EFirebirdError);
  // ReleaseUnused lets go of the pooled statements; only after it does the DROP succeed.
  FConnection->GetPool().ReleaseUnused();
  Run(QStringLiteral("DROP TABLE FwNodes;"));
  // The catalog holds relation names in upper case, hence 'FWNODES'.
  EXPECT_EQ(Count(QStringLiteral("RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FWNODES'")), 0);
}

TEST_F(UibLayerTest, KeyTriggerTakesTheNextGeneratorValue)
{
  // The generator starts at 40, so the trigger gives the first row 41. A row that already has
  // NodeID 7 keeps it.
  Run(QStringLiteral("CREATE GENERATOR GEN_NODEID;\nSET GENERATOR GEN_NODEID TO 40;\n"));
  TGeneratedNodeRow first;
  TGeneratedNodeRow kept;
  kept.FieldByName(u"NodeID").SetAsInteger(7);
  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  ASSERT_TRUE(transaction->Store(first));
  ASSERT_TRUE(transaction->Store(kept));
  transaction->Commit();
  EXPECT_EQ(first.GetNodeID(), 41);
  EXPECT_EQ(kept.GetNodeID(), 7);
  EXPECT_EQ(Count(QStringLiteral("FwNodes WHERE NodeID IN (7, 41)")), 2);
}

TEST_F(UibLayerTest, QueriesTakeNamedParametersAndReadColumnsByName)
{
  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  transaction->ExecuteScript(QStringLiteral("INSERT INTO FwNodes VALUES (1, NULL, 'one');\n"
                                            "INSERT INTO FwNodes VALUES (2, 1, 'two');\n"
                                            "INSERT INTO FwNodes VALUES (3, 1, 'three');\n"));

  // Parameter names are matched regardless of case: :Parent and :parent are one parameter, set
  // once as PARENT.
  const auto update = transaction->CreateQuery(QStringLiteral(
      "UPDATE FwNodes SET Name = Name || :Suffix WHERE ParentID = :Parent OR NodeID = :parent"));
  transaction->SetParamAsString(*update, QStringLiteral("Suffix"), QStringLiteral("!"));
  transaction->SetParamAsInteger(*update, QStringLiteral("PARENT"), 1);
  // With PARENT = 1 the UPDATE hits node 1 through NodeID, and nodes 2 and 3 through ParentID:
  // three rows.
  EXPECT_EQ(transaction->ExecuteQuery(*update), 3u);

  // The alias Label is read below as label; GetFieldName reports it in upper case.
  const auto select = transaction->CreateQuery(QStringLiteral(
      "SELECT NodeID, ParentID, Name AS Label FROM FwNodes WHERE NodeID >= :First ORDER BY NodeID"));
  select->SetParamAsInteger(QStringLiteral("First"), 1);
  select->Open();
  QStringList rows;
  for (; !select->Eof(); select->Next())
  {
    // The root's NULL ParentID shows as '-'; AsString on the integer column gives its decimal
    // text.
    rows << QStringLiteral("%1/%2/%3")
                .arg(select->AsInteger(QStringLiteral("nodeid")))
                .arg(select->IsNull(QStringLiteral("ParentID"))
                         ? QStringLiteral("-")
                         : select->AsString(QStringLiteral("ParentID")))
                .arg(select->AsString(QStringLiteral("label")));
  }
  select->Close();
  EXPECT_EQ(rows, QStringList({"1/-/one!", "2/1/two!", "3/1/three!"}));
  EXPECT_EQ(select->GetFieldCount(), 3);
  EXPECT_EQ(select->GetFieldName(2), "LABEL");

  // Setting a parameter the statement does not have raises the server's error.
  EXPECT_THROW(select->SetParamAsInteger(QStringLiteral("Missing"), 1), EFirebirdError);
  // ExecSQL returns the number of affected rows: nodes 2 and 3.
  EXPECT_EQ(transaction->ExecSQL(QStringLiteral("DELETE FROM FwNodes WHERE NodeID > 1")), 2u);
  transaction->Commit();
  EXPECT_EQ(Count(QStringLiteral("FwNodes")), 1);
}

TEST_F(UibLayerTest, QueryOnATransactionNotStartedStartsIt)
{
  const auto transaction = FConnection->CreateTransaction();
  EXPECT_FALSE(transaction->InTransaction());
  // The transaction is not started; opening the query starts it, and Commit ends it again.
  const auto query = transaction->CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM FwNodes"));
  query->Open();
  EXPECT_TRUE(transaction->InTransaction());
  EXPECT_EQ(query->AsInteger(QStringLiteral("N")), 0);
  transaction->Commit();
  EXPECT_FALSE(transaction->InTransaction());
}

// A query of CreateQuery opened or run by its caller goes through its
// transaction like the framework's own statements, so a transaction class
// that watches statements (one failing them, in tests) sees every one.
TEST_F(UibLayerTest, AQuerysOwnOpenAndExecuteGoThroughItsTransaction)
{
  {
    // With 0 none of the calls is failed; creating and running the two queries makes four calls
    // through this transaction.
    TStatementFailingTransaction counting(FConnection.get(), 0);
    const auto insert = counting.CreateQuery(QStringLiteral("INSERT INTO FwNodes VALUES (1, NULL, 'root')"));
    EXPECT_EQ(insert->Execute(), 1u);
    const auto select = counting.CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM FwNodes"));
    select->Open();
    EXPECT_EQ(select->AsInteger(QStringLiteral("N")), 1);
    EXPECT_EQ(counting.Calls(), 4);
    counting.Rollback();
  }
  for (const bool open : {true, false})
  {
    SCOPED_TRACE(open ? "Open" : "Execute");
    // With 2, the failing call is reached inside the query's own Open or Execute: the error
    // surfaces there, and the count stops at 2.
    TStatementFailingTransaction failing(FConnection.get(), 2);
    const auto query =
        failing.CreateQuery(open ? QStringLiteral("SELECT COUNT(*) AS N FROM FwNodes")
                                 : QStringLiteral("INSERT INTO FwNodes VALUES (1, NULL, 'root')"));
    try
    {
      if (open)
        query->Open();
      else
        query->Execute();
      ADD_FAILURE() << "no error";
    }
    catch (const EFwException &e)
    {
      EXPECT_EQ(e.Message(), TStatementFailingTransaction::FailureMessage());
    }
    // A query whose Open or Execute failed is not left open.
    EXPECT_FALSE(query->IsOpen());
    EXPECT_EQ(failing.Calls(), 2);
    // The transaction is rolled back only if the failure left it started.
    if (failing.InTransaction())
      failing.Rollback();
  }
  // The counted insert was rolled back and the failed one never ran, so no row remains.
  EXPECT_EQ(Count(QStringLiteral("FwNodes")), 0);
}

TEST_F(UibLayerTest, QueryOutlivingItsTransactionIsUnbound)
{
  std::unique_ptr<TFwQuery> query;
  {
    const auto first = FConnection->CreateTransaction();
    query = first->CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM FwNodes"));
    const auto second = FConnection->CreateTransaction();
    // AttachQuery moves the query to the second transaction: Open starts that one and leaves the
    // first unstarted.
    second->AttachQuery(*query);
    query->Open();
    EXPECT_TRUE(second->InTransaction());
    EXPECT_FALSE(first->InTransaction());
    EXPECT_EQ(query->AsInteger(QStringLiteral("N")), 0);
    second->Commit();
    // Nothing ran in the first: its commit has nothing to do.
    first->Commit();
  }
  try
  {
    // Both transactions are gone, so the query has no transaction, and Open raises EFwException
    // with this text.
    query->Open();
    FAIL() << "no error";
  }
  catch (const EFwException &e)
  {
    EXPECT_EQ(e.Message(), "Query is not attached to a transaction");
  }
}

TEST_F(UibLayerTest, BlobParameterFromAStream)
{
  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  TFwMemoryStream stream;
  stream.SetBytes(QByteArray("photo bytes"));
  const auto insert = transaction->CreateQuery(
      QStringLiteral("INSERT INTO FwRoundTrip (ID, Photo, Stamp) VALUES (1, :P, :S)"));
  // The blob parameter takes its bytes from the stream; the timestamp goes in as a TDateTime.
  transaction->SetParamAsBlob(*insert, QStringLiteral("P"), stream);
  transaction->SetParamAsDateTime(*insert, QStringLiteral("S"), EncodeDateTime(2000, 1, 2, 3, 4, 5, 6));
  EXPECT_EQ(transaction->ExecuteQuery(*insert), 1u);
  const auto select = transaction->CreateQuery(QStringLiteral("SELECT Photo, Stamp FROM FwRoundTrip"));
  select->Open();
  // Columns are read back under names in any case, photo and STAMP.
  EXPECT_EQ(select->AsBytes(QStringLiteral("photo")), "photo bytes");
  EXPECT_EQ(select->AsDateTime(QStringLiteral("STAMP")), EncodeDateTime(2000, 1, 2, 3, 4, 5, 6));
  transaction->Commit();
}

TEST_F(UibLayerTest, TransactionsOnOneConnectionAreIndependent)
{
  const auto writer = FConnection->CreateTransaction();
  const auto snapshot = FConnection->CreateTransaction();
  const auto committed = FConnection->CreateTransaction();
  // All three transactions start before the insert is committed. The default one still counts 0
  // afterwards, while the one set to isolation level 1 sees the committed row.
  committed->SetIsolationLevel(1);
  snapshot->Start();
  committed->Start();
  writer->Start();
  writer->ExecSQL(QStringLiteral("INSERT INTO FwNodes VALUES (1, NULL, 'x')"));
  writer->Commit();

  const auto count = [](TFwCustomSQLTransaction &t)
  {
    const auto query = t.CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM FwNodes"));
    query->Open();
    return query->AsInteger(QStringLiteral("N"));
  };
  EXPECT_EQ(count(*snapshot), 0);
  EXPECT_EQ(count(*committed), 1);
  snapshot->Commit();
  committed->Commit();

  const auto reader = FConnection->CreateTransaction();
  // A read-only transaction refuses the DELETE with the server's error.
  reader->SetReadOnly(true);
  reader->Start();
  EXPECT_THROW(reader->ExecSQL(QStringLiteral("DELETE FROM FwNodes")), EFirebirdError);
  reader->Rollback();
}

TEST_F(UibLayerTest, DialectEntryAndParametersReachTheClient)
{
  struct TCase
  {
    QString Dialect;
    int Expected;
  };
  // An sql_dialect of 1 is used as given; 0, 4, text that is not a number, or an empty value all
  // end as dialect 3.
  const TCase cases[] = {{QStringLiteral("1"), 1},
                         {QStringLiteral("0"), 3},
                         {QStringLiteral("4"), 3},
                         {QStringLiteral("x"), 3},
                         {QString(), 3}};
  // The fixture's connection is closed so that each case attaches to the file on its own.
  FConnection->Close();
  for (const TCase &c : cases)
  {
    TFwUIBConnection connection;
    connection.SetParamsText(QStringLiteral("user_name=SYSDBA;lc_ctype=NONE;sql_dialect=") + c.Dialect);
    connection.SetDatabaseName(FPath);
    ASSERT_TRUE(connection.Open());
    EXPECT_EQ(connection.GetDatabase().Dialect(), c.Expected) << c.Dialect.toStdString();
    // The database reports UTF8, even with lc_ctype=NONE in the parameter text.
    EXPECT_EQ(connection.GetDatabase().CharacterSet(), "UTF8");
    connection.Close();
    EXPECT_FALSE(connection.GetConnected());
  }
}

TEST_F(UibLayerTest, ReconnectPreparesPooledStatementsAgain)
{
  StoreTree();
  TFwCustomContainer nodes(FwClassOf<TNodeRow>());
  {
    const auto transaction = FConnection->CreateTransaction();
    ASSERT_TRUE(transaction->Load(nodes));
    transaction->Commit();
  }
  // After Close and Open, the second load asks the pool for the same SELECT, which has to work on
  // the new attachment and still return all five rows.
  FConnection->Close();
  ASSERT_TRUE(FConnection->Open());
  const auto transaction = FConnection->CreateTransaction();
  ASSERT_TRUE(transaction->Load(nodes));
  transaction->Commit();
  EXPECT_EQ(nodes.GetCount(), 5);
}

TEST_F(UibLayerTest, ManagerConnectsThroughTheRegisteredLayer)
{
  FConnection->Close();
  TFwCustomSQLManager manager;
  // The manager creates its connection through the layer registered as UIB.
  manager.SetLayerName(QStringLiteral("UIB"));
  TFwCustomSQLConnection *connection = manager.GetConnection();
  connection->SetUserName(QStringLiteral("SYSDBA"));
  connection->SetCharacterSet(QStringLiteral("NONE"));
  connection->SetDatabaseName(FPath);
  // An empty server name makes the connection attach to the file at FPath.
  connection->SetServerName(QString());
  ASSERT_TRUE(connection->Open());
  const auto transaction = connection->CreateTransaction();
  transaction->Start();
  EXPECT_EQ(transaction->ExecSQL(QStringLiteral("INSERT INTO FwNodes VALUES (1, NULL, 'x')")), 1u);
  transaction->Commit();
}

TEST(UibServerTest, StoresAndLoadsThroughTheServerAsHostPortPath)
{
  TFirebirdTestServer server;
  server.Start();
  const QString path = VinterCopyTemplateDatabase();

  TFwUIBConnection connection;
  connection.SetServerName(server.ServerName());
  connection.SetDatabaseName(path);
  connection.SetUserName(server.UserName());
  connection.SetPassword(server.Password());
  connection.SetCharacterSet(QStringLiteral("NONE"));
  // ConnectionString must match the host/port/path form the test server builds for the same path.
  EXPECT_EQ(connection.ConnectionString(), server.ConnectionString(path));
  ASSERT_TRUE(connection.Open());
  {
    const auto transaction = connection.CreateTransaction();
    transaction->Start();
    // Dropping the foreign key lets a shot be stored without its total.
    transaction->ExecuteScript(QStringLiteral("ALTER TABLE Shots DROP CONSTRAINT FK_SHOTS_TOTALS;"));
    transaction->Commit();
  }
  TSqlShot shot;
  shot.SetKey(1, 2, 3);
  // Values include a negative fraction and a duration with milliseconds; the checks below expect
  // each back exactly.
  shot.SetValues(10.7, true, -1.2345, 2.5, EncodeTime(0, 1, 2, 345));
  {
    const auto transaction = connection.CreateTransaction();
    transaction->Start();
    ASSERT_TRUE(transaction->Store(shot));
    transaction->Commit();
  }
  TSqlShot loaded;
  loaded.SetKey(1, 2, 3);
  const auto transaction = connection.CreateTransaction();
  ASSERT_TRUE(transaction->Load(loaded));
  transaction->Commit();
  EXPECT_EQ(loaded.GetShot(), 10.7);
  EXPECT_TRUE(loaded.FieldByName(u"InnerTen").GetAsBoolean());
  EXPECT_EQ(loaded.FieldByName(u"Xoffset").GetAsFloat(), -1.2345);
  EXPECT_EQ(loaded.FieldByName(u"Duration").GetAsDateTime(), EncodeTime(0, 1, 2, 345));
  connection.Close();

  // A wrong password is refused with the server's text.
  TFwUIBConnection refused;
  refused.SetServerName(server.ServerName());
  refused.SetDatabaseName(path);
  refused.SetUserName(server.UserName());
  // One extra character makes the password wrong. Open raises EFirebirdError with the server's
  // text and leaves the connection closed.
  refused.SetPassword(server.Password() + QStringLiteral("x"));
  try
  {
    refused.Open();
    FAIL() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Your user name and password are not defined.")));
  }
  EXPECT_FALSE(refused.GetConnected());
}

namespace
{

// Attaches to the server's copy of the database and creates Probe, the table the restart test
// counts.
void OpenOnServer(TFwUIBConnection &connection, const TFirebirdTestServer &server, const QString &path)
{
  connection.SetServerName(server.ServerName());
  connection.SetDatabaseName(path);
  connection.SetUserName(server.UserName());
  connection.SetPassword(server.Password());
  connection.SetCharacterSet(QStringLiteral("NONE"));
  ASSERT_TRUE(connection.Open());
  const auto transaction = connection.CreateTransaction();
  transaction->Start();
  transaction->ExecuteScript(
      QStringLiteral("CREATE TABLE Probe (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(20));"));
  transaction->Commit();
}

// One action: start, insert the id (unless 0), count, commit.
int InsertAndCount(TFwUIBConnection &connection, int id = 0)
{
  const auto transaction = connection.CreateTransaction();
  transaction->Start();
  // Any error rolls the transaction back before it is raised again, so a failed action leaves no
  // started transaction behind.
  try
  {
    if (id > 0)
      transaction->ExecSQL(QStringLiteral("INSERT INTO Probe VALUES (%1, 'x')").arg(id));
    const auto query = transaction->CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM Probe"));
    query->Open();
    const int count = query->AsInteger(QStringLiteral("N"));
    query->Close();
    transaction->Commit();
    return count;
  }
  catch (...)
  {
    transaction->Rollback();
    throw;
  }
}

// Requires the action to raise an EFirebirdError marked as a network error whose text starts with
// the lost-connection text; no error at all is a failure too.
void ExpectConnectionLost(const std::function<void()> &action)
{
  try
  {
    action();
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_TRUE(e.IsNetworkError());
    EXPECT_TRUE(e.Message().startsWith(EFirebirdError::ConnectionLostText())) << e.Message().toStdString();
  }
}

} // namespace

// A server restart breaks the open connection. The error says that the
// connection was lost, the connection counts as closed, nothing of the
// interrupted transaction is committed, and the next action attaches again
// by itself.
TEST(UibServerTest, LostServerConnectionIsNoticedAndTheNextActionAttachesAgain)
{
  TFirebirdTestServer server;
  server.Start();
  TFwUIBConnection connection;
  OpenOnServer(connection, server, VinterCopyTemplateDatabase());

  // Broken in the middle of an action.
  {
    const auto transaction = connection.CreateTransaction();
    transaction->Start();
    EXPECT_EQ(transaction->ExecSQL(QStringLiteral("INSERT INTO Probe VALUES (1, 'lost')")), 1u);
    // The restart breaks the attachment while the insert of id 1 is uncommitted.
    server.Restart();
    ExpectConnectionLost([&]
                         { transaction->ExecSQL(QStringLiteral("INSERT INTO Probe VALUES (2, 'lost')")); });
    EXPECT_FALSE(connection.GetConnected());
    EXPECT_TRUE(connection.ConnectionLost());
    // Rolling back a transaction whose connection was lost must not raise.
    EXPECT_NO_THROW(transaction->Rollback());
  }
  // Count 0: id 1 was lost with the broken transaction, and this action attached again.
  EXPECT_EQ(InsertAndCount(connection), 0);
  EXPECT_TRUE(connection.GetConnected());
  EXPECT_FALSE(connection.ConnectionLost());

  // Broken while idle: the next action finds out when it starts, before it
  // did anything, and runs on a new attachment without an error.
  server.Restart();
  // Count 1: only id 3.
  EXPECT_EQ(InsertAndCount(connection, 3), 1);

  // A transaction that was active when another action attached again has
  // lost its work: it neither commits nothing as if that were success, nor
  // carries on with the rest of its action in a new transaction.
  {
    const auto stale = connection.CreateTransaction();
    stale->Start();
    // The insert of id 4 is uncommitted when the restart breaks the attachment.
    stale->ExecSQL(QStringLiteral("INSERT INTO Probe VALUES (4, 'lost')"));
    server.Restart();
    // Count 1: this action attaches again and finds only id 3.
    EXPECT_EQ(InsertAndCount(connection), 1);
    // The stale transaction must report the lost connection for further work and for Commit alike,
    // instead of running in the new attachment.
    ExpectConnectionLost([&] { stale->ExecSQL(QStringLiteral("INSERT INTO Probe VALUES (5, 'lost')")); });
    ExpectConnectionLost([&] { stale->Commit(); });
    stale->Rollback();
    EXPECT_EQ(InsertAndCount(connection), 1);
  }

  // The server is down: the action fails saying so, the connection stays
  // closed, and once the server is back the next action works again.
  server.Stop();
  // With the server stopped, each attempt fails as a lost connection and leaves the connection
  // closed.
  ExpectConnectionLost([&] { InsertAndCount(connection); });
  EXPECT_FALSE(connection.GetConnected());
  ExpectConnectionLost([&] { InsertAndCount(connection); });
  server.Restart();
  // Count 2: ids 3 and 6.
  EXPECT_EQ(InsertAndCount(connection, 6), 2);
  EXPECT_TRUE(connection.GetConnected());

  // Closing a lost connection on purpose keeps it closed.
  ExpectConnectionLost(
      [&]
      {
        const auto transaction = connection.CreateTransaction();
        transaction->Start();
        server.Restart();
        transaction->ExecSQL(QStringLiteral("INSERT INTO Probe VALUES (7, 'lost')"));
      });
  // An explicit Close clears the lost flag. The next action then raises EFirebirdError instead of
  // attaching again, until Open is called.
  connection.Close();
  EXPECT_FALSE(connection.ConnectionLost());
  EXPECT_FALSE(connection.GetConnected());
  EXPECT_THROW(InsertAndCount(connection), EFirebirdError);
  ASSERT_TRUE(connection.Open());
  // Count 2: the insert of id 7 was lost with its attachment.
  EXPECT_EQ(InsertAndCount(connection), 2);
}

} // namespace uib_layer_test
