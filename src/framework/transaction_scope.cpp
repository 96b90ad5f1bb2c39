#include "framework/transaction_scope.h"

#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"

TFwTransactionScope::TFwTransactionScope(TFwCustomSQLConnection &connection)
    : FOwned(connection.CreateTransaction()), FTransaction(FOwned.get())
{
  FTransaction->Start();
  FActive = true;
}

TFwTransactionScope::TFwTransactionScope(TFwCustomSQLConnection &connection, TReadOnly)
    : FOwned(connection.CreateTransaction()), FTransaction(FOwned.get())
{
  FTransaction->SetReadOnly(true);
  FTransaction->Start();
  FActive = true;
}

TFwTransactionScope::TFwTransactionScope(TFwCustomSQLTransaction &transaction) : FTransaction(&transaction)
{
  FTransaction->Start();
  FActive = true;
}

TFwTransactionScope::~TFwTransactionScope()
{
  if (FActive)
    RollbackQuietly();
}

void TFwTransactionScope::Commit()
{
  try
  {
    FTransaction->Commit();
  }
  catch (...)
  {
    // A commit that fails leaves the transaction open: half an action must
    // not stay behind on the connection.
    RollbackQuietly();
    throw;
  }
  FActive = false;
}

void TFwTransactionScope::Rollback()
{
  FActive = false;
  FTransaction->Rollback();
}

void TFwTransactionScope::RollbackQuietly() noexcept
{
  FActive = false;
  try
  {
    // Also when the database transaction is already gone (a lost
    // connection): the rollback gives the stored rows their state back.
    FTransaction->Rollback();
  }
  catch (...)
  {
    // The error that ended the action is the one to report; the database
    // drops a transaction whose rollback failed with its attachment.
  }
}
