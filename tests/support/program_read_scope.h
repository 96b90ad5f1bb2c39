#pragma once

// A read-only transaction of the program's database for one call of a
// print, as the print actions open it: rolled back at the end of the full
// expression it is made in.
//
//   form.Build(report, TProgramReadScope(), teamID);

#include "app/database.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"

class TProgramReadScope : public TFwTransactionScope
{
public:
  TProgramReadScope() : TFwTransactionScope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly) {}

  operator TFwCustomSQLTransaction &() const { return GetTransaction(); }
};
