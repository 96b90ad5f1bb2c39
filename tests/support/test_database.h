#pragma once

// A copy of the template database opened through the Firebird layer, with
// the one-action-one-transaction pattern for tests that load and store
// business objects against it. Header only: the test executables that use
// it link the framework themselves.

#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/uib_connection.h"
#include "framework/variants.h"
#include "support/template_database.h"

#include <functional>
#include <memory>

// A connection to a fresh copy of the template (latest schema version), not
// opened yet.
inline std::unique_ptr<TFwUIBConnection> VinterTemplateCopyConnection()
{
  auto connection = std::make_unique<TFwUIBConnection>();
  connection->SetUserName(QStringLiteral("SYSDBA"));
  connection->SetCharacterSet(QStringLiteral("NONE"));
  connection->SetDatabaseName(VinterCopyTemplateDatabase());
  return connection;
}

// The one-action-one-transaction helpers over the connection a test names
// through ActionConnection.
class TTestActions
{
public:
  virtual ~TTestActions() = default;

  // One action: start, work, commit; on any exception roll back and raise
  // again.
  void Action(const std::function<void(TFwCustomSQLTransaction &)> &work)
  {
    const auto transaction = ActionConnection().CreateTransaction();
    transaction->Start();
    try
    {
      work(*transaction);
      transaction->Commit();
    }
    catch (...)
    {
      transaction->Rollback();
      throw;
    }
  }

  bool Store(TFwCustomTransactionObject &object)
  {
    bool result = false;
    Action([&](TFwCustomSQLTransaction &t) { result = t.Store(object); });
    return result;
  }

  bool Load(TFwCustomTransactionObject &object)
  {
    bool result = false;
    Action([&](TFwCustomSQLTransaction &t) { result = t.Load(object); });
    return result;
  }

  void Exec(const QString &sql)
  {
    Action([&](TFwCustomSQLTransaction &t) { t.ExecSQL(sql); });
  }

  // The first column of the first row (a Null variant without a row).
  QVariant Value(const QString &sql)
  {
    QVariant value = VarNull();
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          query->Open();
          if (!query->Eof())
            value = query->AsVariant(query->GetFieldName(0));
          query->Close();
        });
    return value;
  }

  bool IsNull(const QString &sql) { return VarIsNullOrEmpty(Value(sql)); }

  // The first column of every row, in query order.
  QVariantList Column(const QString &sql)
  {
    QVariantList values;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          query->Open();
          for (; !query->Eof(); query->Next())
            values.append(query->AsVariant(query->GetFieldName(0)));
          query->Close();
        });
    return values;
  }

protected:
  virtual TFwCustomSQLConnection &ActionConnection() = 0;
};

class TTestDatabase : public TTestActions
{
public:
  // Opens a fresh copy of the template (latest schema version).
  TTestDatabase() : FConnection(VinterTemplateCopyConnection()) { FOpen = FConnection->Open(); }

  bool IsOpen() const { return FOpen; }
  TFwUIBConnection &Connection() { return *FConnection; }

protected:
  TFwCustomSQLConnection &ActionConnection() override { return *FConnection; }

private:
  std::unique_ptr<TFwUIBConnection> FConnection;
  bool FOpen = false;
};
