#pragma once

#include <QString>

#include <memory>

class TFbAttachment;

enum class TFbIsolation
{
  // Snapshot: the transaction sees the database as it was when it started.
  Concurrency,
  // Sees what others committed; waits for (or conflicts with) uncommitted
  // versions of a record.
  ReadCommitted,
  // Sees what others committed; reads the last committed version of a
  // record even when a newer one is uncommitted.
  ReadCommittedRecordVersion,
  // Snapshot with table reservation.
  Consistency,
};

// A transaction on an attachment. The options apply from the next Start.
// Freeing an active transaction rolls it back.
class TFbTransaction
{
public:
  explicit TFbTransaction(TFbAttachment &attachment);
  ~TFbTransaction();
  TFbTransaction(const TFbTransaction &) = delete;
  TFbTransaction &operator=(const TFbTransaction &) = delete;

  TFbIsolation Isolation() const;
  void SetIsolation(TFbIsolation isolation);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  // Wait for a conflicting transaction to end (true) or fail at once.
  bool Wait() const;
  void SetWait(bool wait);
  // Seconds a waiting transaction waits for a conflicting one before it
  // fails with a lock time-out; 0 waits without limit.
  int LockTimeout() const;
  void SetLockTimeout(int seconds);

  // Raises "Transaction is already active" when it is.
  void Start();
  // Raises "Transaction is not active" when it is not.
  void Commit();
  // Commits and goes on in a new transaction context with the same handle.
  void CommitRetaining();
  // Does nothing when not active, so it is safe in every error path.
  void Rollback();
  bool InTransaction() const;

  // SAVEPOINT, ROLLBACK TO SAVEPOINT (the savepoint stays) and RELEASE
  // SAVEPOINT (with every later one) in this active transaction. The name
  // must be a plain identifier.
  void Savepoint(const QString &name);
  void RollbackToSavepoint(const QString &name);
  void ReleaseSavepoint(const QString &name);

  // nullptr once the attachment is gone.
  TFbAttachment *Attachment() const;

  // GEN_ID(generator, increment) as a 64-bit value: increment 0 reads the
  // current value. The generator must be a plain identifier.
  qint64 GeneratorValue(const QString &generator, qint64 increment);
  // Prepares and executes one statement (named parameters are not used);
  // returns the rows it affected.
  quint64 ExecSQL(const QString &sql);
  // Runs a script of several statements in this active transaction (see
  // TFbScript).
  void ExecuteScript(const QString &script);

  struct TImpl;
  TImpl *Impl() const { return FImpl.get(); }

private:
  std::unique_ptr<TImpl> FImpl;
};
