#include "framework/sql_connection.h"

#include "framework/exceptions.h"
#include "framework/sql_transaction.h"

TFwCustomSQLConnection::TFwCustomSQLConnection() = default;

TFwCustomSQLConnection::~TFwCustomSQLConnection()
{
  FPool.Clear();
}

std::unique_ptr<TFwCustomSQLTransaction> TFwCustomSQLConnection::CreateTransaction()
{
  std::unique_ptr<TFwCustomTransaction> transaction = DoCreateTransaction();
  auto *sql = dynamic_cast<TFwCustomSQLTransaction *>(transaction.get());
  if (!sql)
    throw EFwException(QStringLiteral("SQL support on connection not available"));
  transaction.release();
  return std::unique_ptr<TFwCustomSQLTransaction>(sql);
}
