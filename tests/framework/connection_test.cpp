/*
 * Tests connection parameters, transaction notices, the process-wide registry of connection
 * layers, and the managers that pick a layer by name. TPlainConnection connects to nothing and
 * hands out TNoTransaction objects that count notices, so the base connection's bookkeeping can be
 * checked without a database. Registry and manager errors are compared as exception messages
 * through RegisterError and ErrorOf. Each test that registers a layer in TFwConnectionLayers
 * unregisters it again, so later tests find only the layers present at startup.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/connection_layers.h"
#include "framework/exceptions.h"
#include "framework/sql_manager.h"
#include "framework/transaction.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"

namespace connection_test
{

namespace
{

// Loads and stores nothing. Active stands in for an open transaction so the manager's refusal to
// change layers can be reached, and the two counters record how often the connection sent each
// notice.
class TNoTransaction : public TFwCustomTransaction
{
public:
  using TFwCustomTransaction::TFwCustomTransaction;

  bool LoadContainer(TFwCustomContainer &) override { return false; }
  bool LoadObject(TFwCustomObject &) override { return false; }
  bool StoreObject(TFwCustomObject &) override { return false; }
  bool InTransaction() override { return Active; }
  void Start() override { Active = true; }
  void Rollback() override { Active = false; }
  void Commit() override { Active = false; }
  qint64 GetGeneratorValue(const QString &, int) override { return 0; }
  void NotifyConnected() override { ++Connected; }
  void NotifyDisconnected() override { ++Disconnected; }

  bool Active = false;
  int Connected = 0;
  int Disconnected = 0;
};

// A connection that is not an SQL connection, opening and closing nothing.
class TPlainConnection : public TFwCustomConnection
{
public:
  bool DoConnect() override { return true; }
  bool DoDisconnect() override { return true; }
  // Each transaction is given this connection, which is how the connection's transaction list
  // learns of it.
  std::unique_ptr<TFwCustomTransaction> DoCreateTransaction() override
  {
    return std::make_unique<TNoTransaction>(this);
  }
};

// Returns an empty string when registration succeeds, so a test can compare the result with ""
// either way.
QString RegisterError(const QString &name)
{
  try
  {
    TFwConnectionLayers::Instance().RegisterLayer(name, FwConnectionClassOf<TPlainConnection>());
  }
  catch (const EFwException &e)
  {
    return e.Message();
  }
  return QString();
}

// Turns any action into the message of the EFwException it throws, or an empty string when it
// throws nothing.
QString ErrorOf(const std::function<void()> &action)
{
  try
  {
    action();
  }
  catch (const EFwException &e)
  {
    return e.Message();
  }
  return QString();
}

} // namespace

TEST(ConnectionParamsTest, ParamsTextSplitsAtSemicolonsOutsideQuotes)
{
  struct TCase
  {
    QString Text;
    QStringList Entries;
  };
  // Quotes of either kind protect semicolons and are dropped from the entry, and a doubled single
  // quote yields one quote. An empty middle entry is kept, a trailing semicolon adds no entry, and
  // empty text gives an empty list.
  const TCase cases[] = {
      {QStringLiteral("a=1;b='x;y'"), {QStringLiteral("a=1"), QStringLiteral("b=x;y")}},
      {QStringLiteral("x=1;;y=2"), {QStringLiteral("x=1"), QString(), QStringLiteral("y=2")}},
      {QStringLiteral("p=\"it's\";q='say \"hi\"'"),
       {QStringLiteral("p=it's"), QStringLiteral("q=say \"hi\"")}},
      {QStringLiteral("p='it''s'"), {QStringLiteral("p=it's")}},
      {QStringLiteral("a=1;"), {QStringLiteral("a=1")}},
      {QString(), {}},
  };
  for (const TCase &c : cases)
  {
    TPlainConnection connection;
    connection.SetParamsText(c.Text);
    EXPECT_EQ(connection.GetParams(), c.Entries) << c.Text.toStdString();
  }
  // The round trip keeps the empty middle entry, so "x=1;;y=2" comes back unchanged.
  TPlainConnection connection;
  connection.SetParamsText(QStringLiteral("x=1;;y=2"));
  EXPECT_EQ(connection.GetParamsText(), "x=1;;y=2");
}

TEST(ConnectionParamsTest, ParamsByNameWithoutRegardToCase)
{
  TPlainConnection connection;
  connection.SetParamsText(QStringLiteral("DatabaseName=/data/v.fdb;CharacterSet=UTF8"));
  // The lookup ignores case, so "databasename" finds "DatabaseName".
  EXPECT_EQ(connection.GetParam(QStringLiteral("databasename")), "/data/v.fdb");
  EXPECT_EQ(connection.GetDatabaseName(), "/data/v.fdb");
  // An existing entry keeps its position but takes the spelling of the name given here; the server
  // name set next is appended at the end.
  connection.SetParam(QStringLiteral("DATABASENAME"), QStringLiteral("/other.fdb"));
  EXPECT_EQ(connection.GetParamsText(), "DATABASENAME=/other.fdb;CharacterSet=UTF8");
  connection.SetServerName(QStringLiteral("localhost/3051"));
  EXPECT_EQ(connection.GetParams().last(), "ServerName=localhost/3051");

  // An empty value removes the entry.
  connection.SetParam(QStringLiteral("CharacterSet"), QString());
  // Clearing CharacterSet leaves DATABASENAME and ServerName, which gives the count of 2 below.
  EXPECT_EQ(connection.GetCharacterSet(), "");
  EXPECT_EQ(connection.GetParams().size(), 2);
  // Removal ignores case as well: "servername" drops "ServerName=localhost/3051".
  connection.RemoveParam(QStringLiteral("servername"));
  EXPECT_EQ(connection.GetParamsText(), "DATABASENAME=/other.fdb");
  EXPECT_EQ(connection.GetParam(QStringLiteral("missing")), "");
}

TEST(ConnectionParamsTest, AssignKeepsValuesThatHoldQuotesAndSemicolons)
{
  TPlainConnection source;
  // The value holds both a semicolon and a quote, the two characters the params text splits on and
  // strips, and Assign must carry it through unchanged.
  source.SetParam(QStringLiteral("password"), QStringLiteral("a;b'c"));
  TPlainConnection copy;
  copy.Assign(source);
  EXPECT_EQ(copy.GetParam(QStringLiteral("password")), "a;b'c");
}

TEST(ConnectionParamsTest, FirebirdLayerKeepsLoginUnderClientNames)
{
  // This layer stores login values under the client names user_name, lc_ctype and sql_role_name,
  // in the order they are set.
  TFwUIBConnection connection;
  connection.SetUserName(QStringLiteral("SYSDBA"));
  connection.SetPassword(QStringLiteral("secret"));
  connection.SetCharacterSet(QStringLiteral("NONE"));
  connection.SetRoleName(QStringLiteral("ADMIN"));
  connection.SetDatabaseName(QStringLiteral("/data/vinter.fdb"));
  EXPECT_EQ(connection.GetParamsText(), "user_name=SYSDBA;password=secret;lc_ctype=NONE;sql_role_name=ADMIN;"
                                        "DatabaseName=/data/vinter.fdb");
  EXPECT_EQ(connection.GetUserName(), "SYSDBA");
  EXPECT_EQ(connection.GetPassword(), "secret");
  // With no server name the connection string is the database name alone; with one, it is the
  // server name, a colon, then the database name.
  EXPECT_EQ(connection.ConnectionString(), "/data/vinter.fdb");
  connection.SetServerName(QStringLiteral("127.0.0.1/3051"));
  EXPECT_EQ(connection.ConnectionString(), "127.0.0.1/3051:/data/vinter.fdb");
}

TEST(ConnectionTest, OpenAndCloseTellEveryTransaction)
{
  TPlainConnection connection;
  auto first = connection.CreateTransaction();
  auto second = connection.CreateTransaction();
  EXPECT_EQ(connection.GetTransactions().size(), 2u);
  // The second Open and the second Close must send no further notice, so each transaction counts
  // exactly one of each.
  EXPECT_TRUE(connection.Open());
  EXPECT_TRUE(connection.Open());
  connection.Close();
  connection.Close();
  for (auto *t : {first.get(), second.get()})
  {
    EXPECT_EQ(static_cast<TNoTransaction *>(t)->Connected, 1);
    EXPECT_EQ(static_cast<TNoTransaction *>(t)->Disconnected, 1);
  }
  // Destroying a transaction takes it off the connection's list, from 2 entries to 1.
  second.reset();
  EXPECT_EQ(connection.GetTransactions().size(), 1u);
}

TEST(ConnectionLayersTest, FirebirdLayerIsRegisteredAtStartUp)
{
  // The lookup trims spaces and ignores case; the stored name keeps its registered spelling "UIB".
  const TFwConnectionLayerItem *layer = TFwConnectionLayers::Instance().FindLayer(QStringLiteral(" uib "));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Name, "UIB");
  EXPECT_EQ(*layer->ConnectionClass->Type, typeid(TFwUIBConnection));
}

TEST(ConnectionLayersTest, RegisterRefusesEmptyAndDuplicateNames)
{
  // A name that is blank after trimming is refused. So is a name matching an existing one in any
  // case, and the message quotes the trimmed name as it was given.
  EXPECT_EQ(RegisterError(QStringLiteral("  ")), "LayerName may not be empty");
  EXPECT_EQ(RegisterError(QStringLiteral(" UIB ")), "LayerName \"UIB\" already registered");
  EXPECT_EQ(RegisterError(QStringLiteral("uib")), "LayerName \"uib\" already registered");

  TFwConnectionLayers &layers = TFwConnectionLayers::Instance();
  // The layer is stored under the trimmed name "Plain", and unregistering an unknown name throws
  // nothing.
  EXPECT_EQ(RegisterError(QStringLiteral(" Plain ")), "");
  ASSERT_NE(layers.FindLayer(QStringLiteral("PLAIN")), nullptr);
  EXPECT_EQ(layers.FindLayer(QStringLiteral("PLAIN"))->Name, "Plain");
  layers.UnregisterLayer(QStringLiteral("plain "));
  EXPECT_EQ(layers.FindLayer(QStringLiteral("Plain")), nullptr);
  layers.UnregisterLayer(QStringLiteral("never registered"));
}

TEST(SqlManagerTest, SelectsTheLayerByNameAndKeepsItForTheSameText)
{
  TFwCustomSQLManager manager;
  // With no layer name set, the message ends after "layer " with nothing following it.
  EXPECT_EQ(ErrorOf([&] { manager.GetConnection(); }), "No connection available for layer ");

  // The lowercase name finds the UIB layer, which gives both a UIB connection and a UIB default
  // transaction.
  manager.SetLayerName(QStringLiteral("uib"));
  TFwCustomSQLConnection *connection = manager.GetConnection();
  ASSERT_NE(dynamic_cast<TFwUIBConnection *>(connection), nullptr);
  ASSERT_NE(dynamic_cast<TFwUIBTransaction *>(manager.GetDefaultTransaction()), nullptr);
  EXPECT_EQ(manager.GetLayerName(), "uib");

  // Exactly the same text keeps the connection; another spelling replaces it.
  manager.SetLayerName(QStringLiteral("uib"));
  EXPECT_EQ(manager.GetConnection(), connection);
  manager.SetLayerName(QStringLiteral("UIB"));
  EXPECT_EQ(manager.GetLayerName(), "UIB");
  EXPECT_NE(dynamic_cast<TFwUIBConnection *>(manager.GetConnection()), nullptr);
}

TEST(SqlManagerTest, UnknownLayerLeavesTheManagerWithoutConnection)
{
  TFwCustomSQLManager manager;
  manager.SetLayerName(QStringLiteral("UIB"));
  // The message names no layer here either. The manager also drops the UIB connection it held and
  // clears its layer name.
  EXPECT_EQ(ErrorOf([&] { manager.SetLayerName(QStringLiteral("Nothing")); }),
            "No connection available for layer ");
  EXPECT_FALSE(manager.HasConnection());
  EXPECT_EQ(manager.GetLayerName(), "");
}

TEST(SqlManagerTest, LayerWithoutSqlSupportIsRefused)
{
  // TPlainConnection is no TFwCustomSQLConnection, so the SQL manager refuses it even though the
  // registry accepts it.
  TFwConnectionLayers::Instance().RegisterLayer(QStringLiteral("PlainOnly"),
                                                FwConnectionClassOf<TPlainConnection>());
  TFwCustomSQLManager manager;
  EXPECT_EQ(ErrorOf([&] { manager.SetLayerName(QStringLiteral("PlainOnly")); }),
            "SQL support on connection not available for layer PlainOnly");
  EXPECT_FALSE(manager.HasConnection());
  TFwConnectionLayers::Instance().UnregisterLayer(QStringLiteral("PlainOnly"));

  // A plain manager takes it.
  TFwConnectionLayers::Instance().RegisterLayer(QStringLiteral("PlainOnly"),
                                                FwConnectionClassOf<TPlainConnection>());
  // TFwCustomManager needs no SQL support, so the same layer gives it a TPlainConnection.
  TFwCustomManager plain;
  plain.SetLayerName(QStringLiteral("PlainOnly"));
  EXPECT_NE(dynamic_cast<TPlainConnection *>(plain.GetConnection()), nullptr);
  TFwConnectionLayers::Instance().UnregisterLayer(QStringLiteral("PlainOnly"));
}

TEST(SqlManagerTest, ActiveDefaultTransactionKeepsTheLayer)
{
  TFwConnectionLayers::Instance().RegisterLayer(QStringLiteral("PlainBusy"),
                                                FwConnectionClassOf<TPlainConnection>());
  TFwCustomManager manager;
  manager.SetLayerName(QStringLiteral("PlainBusy"));
  TFwCustomConnection *connection = manager.GetConnection();
  // Start makes InTransaction report true, and while it does, SetLayerName throws and keeps both
  // the connection and the layer name.
  manager.GetDefaultTransaction()->Start();
  EXPECT_EQ(ErrorOf([&] { manager.SetLayerName(QStringLiteral("UIB")); }),
            "Cannot assign new layer when transaction is active");
  EXPECT_EQ(manager.GetConnection(), connection);
  EXPECT_EQ(manager.GetLayerName(), "PlainBusy");
  // The transaction must be committed first, since the manager refuses a layer change while it is
  // active; CloseLayer then leaves no connection.
  manager.GetDefaultTransaction()->Commit();
  manager.CloseLayer();
  EXPECT_FALSE(manager.HasConnection());
  TFwConnectionLayers::Instance().UnregisterLayer(QStringLiteral("PlainBusy"));
}

} // namespace connection_test
