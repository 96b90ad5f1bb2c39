#pragma once

// A statement of the connection's statement pool for one SQL text, bound to
// the transaction while it lives. The recalculation runs the same few texts
// for every participant, so each is prepared once per connection.

#include "framework/query.h"

#include <memory>

class TFwCustomSQLTransaction;
class TFwQueryPoolHandler;

class TPooledStatement
{
public:
  TPooledStatement(TFwCustomSQLTransaction &transaction, const QString &sql);
  ~TPooledStatement();
  TPooledStatement(const TPooledStatement &) = delete;
  TPooledStatement &operator=(const TPooledStatement &) = delete;

  TFwQuery &operator*() const { return *FStatement; }
  TFwQuery *operator->() const { return FStatement; }

private:
  std::unique_ptr<TFwQueryPoolHandler> FHandler;
  TFwQuery *FStatement;
};
