#pragma once

// Reads and writes on the program's own database object (VnDatabase), each
// call one transaction, for tests that arrange rows for a window and check
// what it stored. Header only: the executables that use it link the
// program's layers themselves.

#include <QString>
#include <QStringList>

#include <initializer_list>

#include "app/database.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"

// In a namespace of their own: a test file that keeps helpers of these
// names for other purposes would otherwise meet these through its QString
// arguments. A file takes them with using-declarations.
namespace program_database
{

// Runs the statements in one transaction.
inline void Exec(std::initializer_list<QString> statements)
{
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  for (const QString &sql : statements)
    transaction->ExecSQL(sql);
  transaction->Commit();
}

// The first column of every row, as text, in query order.
inline QStringList Rows(const QString &sql)
{
  QStringList rows;
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  auto query = transaction->CreateQuery(sql);
  for (query->Open(); !query->Eof(); query->Next())
    rows << query->AsVariant(query->GetFieldName(0)).toString();
  query->Close();
  transaction->Commit();
  return rows;
}
} // namespace program_database
