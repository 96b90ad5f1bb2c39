#pragma once

// A connection to an SQL database: adds the pool of prepared statements that
// every transaction of the connection borrows from, and the generated SQL
// texts of the tables it has worked on.

#include "framework/connection.h"
#include "framework/query_pool.h"
#include "framework/sql_text_cache.h"

class TFwCustomSQLTransaction;

class TFwCustomSQLConnection : public TFwCustomConnection
{
public:
  TFwCustomSQLConnection();
  ~TFwCustomSQLConnection() override;

  // A new transaction of the layer; the caller frees it.
  std::unique_ptr<TFwCustomSQLTransaction> CreateTransaction();

  TFwQueryPool &GetPool() { return FPool; }
  TFwSQLTextCache &GetTextCache() { return FTextCache; }

private:
  TFwQueryPool FPool;
  TFwSQLTextCache FTextCache;
};
