#include "scoring/pooled_statement.h"

#include "framework/exceptions.h"
#include "framework/query_pool.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"

TPooledStatement::TPooledStatement(TFwCustomSQLTransaction &transaction, const QString &sql)
{
  TFwCustomSQLConnection *connection = transaction.GetSQLConnection();
  if (!connection)
    throw EFwException(QStringLiteral("SQL support on connection not available"));
  FHandler = transaction.GetStatement(connection->GetPool(), sql);
  FStatement = FHandler->GetStatement();
}

TPooledStatement::~TPooledStatement()
{
  if (FStatement->IsOpen())
    FStatement->Close();
}
