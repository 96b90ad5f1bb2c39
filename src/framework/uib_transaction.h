#pragma once

// The transaction of the Firebird layer: a Firebird transaction on the
// connection's attachment, with the pooled statements and the queries of
// CreateQuery running in it. Any number of these may be active at once on
// one connection.
//
// Isolation levels 0 and 1 are read committed (1 reads the last committed
// version of a row another transaction changes, 0 waits for that
// transaction), 2 and 3 snapshot, all waiting for conflicting transactions
// to write; read-only or read-write. A statement
// used while the transaction is not active starts it, so Start finds it
// active then, and Commit of a transaction in which nothing ran does
// nothing. Freeing an active
// transaction rolls it back: freeing also happens while an exception
// unwinds, and half an action must never be committed.

#include "framework/sql_transaction.h"

#include <memory>
#include <vector>

class TFbTransaction;
class TFwUIBConnection;
class TFwUIBQuery;

class TFwUIBTransaction : public TFwCustomSQLTransaction
{
public:
  // A connection of another layer raises "class TFwUIBConnection expected".
  explicit TFwUIBTransaction(TFwCustomConnection *connection);
  ~TFwUIBTransaction() override;

  void NotifyDisconnected() override;
  // The connection broke: an active transaction is rolled back as far as
  // the program goes (the rows it stored get their state back), and what
  // ran in it is gone. Until Rollback, Commit and Start raise that
  // instead of committing nothing or carrying on with half of an action.
  void NotifyConnectionLost();

  bool InTransaction() override;
  // SELECT GEN_ID(<generator>, <increment>) AS NEW_GEN_VALUE FROM
  // RDB$DATABASE, read as a 64-bit integer: increment 0 reads the value.
  qint64 GetGeneratorValue(const QString &generator, int increment) override;

  void SetIsolationLevel(quint8 level) override;
  void SetReadOnly(bool value) override;
  void SetLockTimeout(int seconds) override;

  void AttachStatement(TFwQuery &statement) override;
  void DetachStatement(TFwQuery &statement) override;
  const std::type_info &GetStatementClass() const override;
  std::unique_ptr<TFwQuery> CreateStatement() override;
  std::unique_ptr<TFwQuery> CreateDataSet(const QString &sql) override;
  void PrepareStatement(TFwQuery &statement, const QString &sql) override;
  // Every open and run of a statement of this transaction ends here, also
  // TFwQuery::Open and Execute called on a query of CreateQuery.
  void OpenStatement(TFwQuery &statement) override;
  quint64 ExecuteStatement(TFwQuery &statement) override;

  // Runs the statements of the script in this transaction: ";" ends a
  // statement (SET TERM changes it), a trigger or procedure body is one
  // statement, and COMMIT / ROLLBACK inside the script end and restart it.
  void ExecuteScript(const QString &text) override;

  TFbTransaction &GetTransaction() const { return *FTransaction; }
  TFwUIBConnection &GetUIBConnection() const { return *FConnection; }

  // A query of CreateQuery that goes away or detaches.
  void ForgetDataSet(TFwUIBQuery *query);

protected:
  // On a lost connection, attaches again first; a start that finds the
  // connection broken attaches again once and starts on the new one (nothing
  // ran in the transaction yet, so nothing is lost).
  void DoStart() override;
  void DoCommit() override;
  void DoRollback() override;
  void DoSavepoint(const QString &name) override;
  void DoRollbackToSavepoint(const QString &name) override;
  void DoReleaseSavepoint(const QString &name) override;

private:
  TFwUIBConnection *FConnection;
  std::unique_ptr<TFbTransaction> FTransaction;
  // The queries of CreateQuery attached to this transaction (the caller
  // owns them); they are unbound when it goes away first.
  std::vector<TFwUIBQuery *> FDataSets;
  // Was active when its connection broke and has not been rolled back since.
  bool FWorkLost = false;
};
