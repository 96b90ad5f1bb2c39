#pragma once

// One action, one transaction: the scope starts a transaction, the action
// works through it and ends with Commit. Leaving the scope any other way (an
// exception, an early return) rolls the transaction back, which also gives
// the rows stored in it their state from before (see TFwCustomSQLTransaction).
//
//   TFwTransactionScope scope(connection);
//   scope->Store(row);
//   scope.Commit();
//
//   TFwTransactionScope scope(connection, TFwTransactionScope::ReadOnly);
//   scope->Load(row);
//
// The first error is the one the caller sees: a rollback that fails while an
// error is on its way never replaces that error, and a failing commit rolls
// back and raises the commit's error.

#include <memory>

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;

class TFwTransactionScope
{
public:
  // Marks a scope whose action only reads (a print, an export, a poll).
  enum TReadOnly
  {
    ReadOnly
  };

  // A new transaction of the connection, started; the scope owns it.
  explicit TFwTransactionScope(TFwCustomSQLConnection &connection);
  // The same, read-only: the database refuses any write in it, and the
  // action ends with a rollback when it does not commit.
  TFwTransactionScope(TFwCustomSQLConnection &connection, TReadOnly);
  // Starts the caller's transaction object, for a caller that runs several
  // actions one after another on one object (each in a scope of its own).
  explicit TFwTransactionScope(TFwCustomSQLTransaction &transaction);
  // Rolls back when the action has not ended; never raises.
  ~TFwTransactionScope();
  TFwTransactionScope(const TFwTransactionScope &) = delete;
  TFwTransactionScope &operator=(const TFwTransactionScope &) = delete;

  TFwCustomSQLTransaction &GetTransaction() const { return *FTransaction; }
  TFwCustomSQLTransaction *operator->() const { return FTransaction; }
  TFwCustomSQLTransaction &operator*() const { return *FTransaction; }

  // Commits and ends the action. When the commit fails the transaction is
  // rolled back and the commit's error raised.
  void Commit();
  // Rolls back and ends the action, for an action that ends without storing
  // (a cancelled dialog); a failing rollback raises, there being no earlier
  // error to hide.
  void Rollback();
  // True until Commit or Rollback ended the action.
  bool IsActive() const { return FActive; }

private:
  // Rolls back, keeping any error of the rollback to itself.
  void RollbackQuietly() noexcept;

  std::unique_ptr<TFwCustomSQLTransaction> FOwned;
  TFwCustomSQLTransaction *FTransaction;
  bool FActive = false;
};
