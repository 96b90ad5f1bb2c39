#pragma once

// A Firebird transaction whose statements fail from a chosen one on, as
// they do when the server goes away in the middle of an action. Every
// statement the transaction runs counts one call: a row loaded or stored, a
// query created, a query opened or run (its own Open and Execute go through
// the transaction too), SQL text executed. Header only: the test executables that
// use it link the framework themselves.

#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/transaction_scope.h"
#include "framework/uib_transaction.h"

#include <QString>

#include <array>
#include <memory>

class TStatementFailingTransaction : public TFwUIBTransaction
{
public:
  // failAt: the first call that fails (1 fails the first statement); 0
  // never fails and only counts. totalCalls, when given, counts this
  // transaction's calls too and outlives it (for code that makes and ends
  // its transactions itself).
  TStatementFailingTransaction(TFwCustomConnection *connection, int failAt, int *totalCalls = nullptr)
      : TFwUIBTransaction(connection), FFailAt(failAt), FTotalCalls(totalCalls)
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
    if (FTotalCalls)
      ++*FTotalCalls;
    if (FFailAt > 0 && FCalls >= FFailAt)
      throw EFwException(FailureMessage());
  }

  int FFailAt;
  int *FTotalCalls;
  int FCalls = 0;
};

// The statements one unit of work makes: `work` runs on a transaction that
// only counts, in a scope that is rolled back.
template <class Work>
int StatementsOf(TFwCustomConnection *connection, Work work)
{
  TStatementFailingTransaction counting(connection, 0);
  {
    TFwTransactionScope scope(counting);
    work(*scope);
  }
  return counting.Calls();
}

// Where a fault test fails a unit of work of `calls` statements: the first,
// one in the middle and the last.
inline std::array<int, 3> FailurePoints(int calls)
{
  return {1, calls / 2, calls};
}

// Runs `work` as one unit of work on `transaction` (its own scope, committed
// at the end) and returns the message of the error it raised, or an empty
// text when it raised none.
template <class Work>
QString ErrorOfUnitOfWork(TFwCustomSQLTransaction &transaction, Work work)
{
  try
  {
    TFwTransactionScope scope(transaction);
    work(*scope);
    scope.Commit();
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QString();
}
