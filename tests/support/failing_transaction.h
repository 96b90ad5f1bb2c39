#pragma once

// A Firebird transaction whose statements fail from a chosen one on, as
// they do when the server goes away in the middle of an action. Every
// statement the transaction runs counts one call: a row loaded or stored, a
// query created, a query opened or run (its own Open and Execute go through
// the transaction too), SQL text executed. Header only: the test executables that
// use it link the framework themselves.

#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/uib_transaction.h"

#include <QString>

#include <memory>

class TStatementFailingTransaction : public TFwUIBTransaction
{
public:
  // failAt: the first call that fails (1 fails the first statement); 0
  // never fails and only counts.
  TStatementFailingTransaction(TFwCustomConnection *connection, int failAt)
      : TFwUIBTransaction(connection), FFailAt(failAt)
  {
  }

  static QString FailureMessage()
  {
    return QStringLiteral("Statement failed: connection to the server lost");
  }
  int Calls() const { return FCalls; }

  std::unique_ptr<TFwQuery> CreateDataSet(const QString &sql) override
  {
    Count();
    return TFwUIBTransaction::CreateDataSet(sql);
  }
  void OpenStatement(TFwQuery &statement) override
  {
    Count();
    TFwUIBTransaction::OpenStatement(statement);
  }
  quint64 ExecuteStatement(TFwQuery &statement) override
  {
    Count();
    return TFwUIBTransaction::ExecuteStatement(statement);
  }

private:
  void Count()
  {
    ++FCalls;
    if (FFailAt > 0 && FCalls >= FFailAt)
      throw EFwException(FailureMessage());
  }

  int FFailAt;
  int FCalls = 0;
};
