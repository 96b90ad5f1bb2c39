#pragma once

#include <algorithm>

// The SQL transaction: generates every SELECT, INSERT, UPDATE and DELETE text
// from a row's table name and fields, binds named parameters from field
// values, reads result columns back into fields, and runs SQL text given by
// the caller. A connection layer supplies the statements and the database
// operations on them.
//
// Calling pattern: take a transaction from the SQL connection, Start, Load or
// Store rows, containers and collections (or ExecSQL, or CreateQuery and
// read its rows), Commit; on any exception Rollback and raise again.
//
// A rollback also puts the rows that stores of the transaction changed back
// as they were before (state, original values; deleted rows return to their
// containers), so that storing them again after a failure stores everything.

#include "framework/number_format.h"
#include "framework/store_journal.h"
#include "framework/transaction.h"

#include <QString>

#include <memory>
#include <typeinfo>
#include <vector>

class TFwCustomField;
class TFwCustomSQLConnection;
class TFwFieldList;
class TFwQuery;
class TFwQueryPool;
class TFwQueryPoolHandler;
class TFwStream;
struct TFwStoreErrorPlace;
struct TFwTableTexts;

class TFwCustomSQLTransaction : public TFwCustomTransaction
{
public:
  // Isolation level 2, read-write. A layer applies both again in its own
  // constructor once its transaction object exists.
  explicit TFwCustomSQLTransaction(TFwCustomConnection *connection);
  ~TFwCustomSQLTransaction() override;

  // The connection as an SQL connection (nullptr for another kind).
  TFwCustomSQLConnection *GetSQLConnection() const;

  // Begins a database transaction.
  void Start() override;
  // Commits; the rows stored in this transaction keep their new state.
  void Commit() override;
  // Rolls back, and gives every row the transaction stored its state from
  // before (also when the database reports an error on the rollback).
  void Rollback() override;

  // Savepoints within the active transaction (started when it is not):
  // RollbackToSavepoint undoes the database work since the savepoint and,
  // as Rollback does, gives the rows stored since then their state from the
  // savepoint; the savepoint itself is gone afterwards. ReleaseSavepoint
  // keeps the work and forgets the savepoint. Savepoints nest and are ended
  // last first; a name is a plain identifier ("Invalid savepoint name"
  // otherwise), and ending one that is not the last set raises
  // "Savepoint <name> is not the current savepoint".
  void Savepoint(const QString &name);
  void RollbackToSavepoint(const QString &name);
  void ReleaseSavepoint(const QString &name);
  int SavepointCount() const { return static_cast<int>(FSavepoints.size()); }

  // 0 and 1 read committed, 2 and 3 snapshot (the layer maps them).
  virtual quint8 GetIsolationLevel() const { return FIsolationLevel; }
  virtual bool GetReadOnly() const { return FReadOnly; }
  virtual void SetIsolationLevel(quint8 level) { FIsolationLevel = level; }
  virtual void SetReadOnly(bool value) { FReadOnly = value; }
  // Seconds a statement waits for a row another transaction holds before it
  // fails with a lock time-out; 0 waits as long as that transaction lives.
  // Applies from the next Start.
  virtual int GetLockTimeout() const { return FLockTimeout; }
  virtual void SetLockTimeout(int seconds) { FLockTimeout = std::max(seconds, 0); }

  // ---- SQL texts ----------------------------------------------------------
  // The field names in list order joined with ", ".
  virtual QString GetColumnList(const TFwFieldList &fields) const;
  // The row's Name; an empty Name raises "No tablename assigned".
  virtual QString GetTableName(const TFwCustomObject &row) const;
  virtual QString GetOriginalWhereParamName(const TFwCustomField &field) const;
  virtual QString GetSetParamName(const TFwCustomField &field) const;
  virtual QString GetValueParamName(const TFwCustomField &field) const;
  virtual QString GetWhereParamName(const TFwCustomField &field) const;
  // "name = :OW_name" joined with " and " for the fields the row's
  // WhereMode compares (0 all, 1 keys and modified fields, 2 keys; mode 1
  // leaves out modified blobs, variant fields and fields declared not
  // compared, see TFwCustomField::GetCompareOnUpdate). A field
  // whose original value is NULL is compared with IS NOT DISTINCT FROM,
  // because "= NULL" never holds and the UPDATE would find nothing.
  virtual QString GetUpdateWhere(const TFwCustomObject &row) const;
  // "name = :S_name" joined with ", " for every field, or only the
  // modified ones when UpdateOnlyModified.
  virtual QString GetUpdateSet(const TFwCustomObject &row) const;
  // ":V_name" for every field, joined with ", ".
  virtual QString GetInsertValues(const TFwCustomObject &row) const;
  // "name = :W_name" for every key field, joined with " and ".
  virtual QString GetKeyWhere(const TFwCustomObject &row) const;
  // The active filter's text (prepared when it is not); else empty.
  virtual QString GetFilterText(TFwCustomContainer &container) const;
  // The active sort's text; else empty.
  virtual QString GetOrderText(const TFwCustomContainer &container) const;
  virtual QString GetDeleteSQL(const TFwCustomObject &row) const;
  virtual QString GetInsertSQL(const TFwCustomObject &row) const;
  virtual QString GetSelectSQL(const TFwCustomObject &row) const;
  virtual QString GetContainerSelectSQL(TFwCustomContainer &container, const TFwCustomObject &row) const;
  virtual QString GetUpdateSQL(const TFwCustomObject &row) const;

  // ---- binding and reading --------------------------------------------------
  virtual void SetUpdateWhereParams(const TFwCustomObject &row, TFwQuery &statement);
  virtual void SetUpdateSetParams(const TFwCustomObject &row, TFwQuery &statement);
  virtual void SetInsertParams(const TFwCustomObject &row, TFwQuery &statement);
  virtual void SetKeyParams(const TFwCustomObject &row, TFwQuery &statement);
  virtual void SetFilterParams(TFwCustomContainer &container, TFwQuery &statement);
  // For every field in list order: ReadField, then the field's
  // AcceptChanges.
  virtual void ReadFields(TFwFieldList &fields, TFwQuery &statement);
  // The column of the field's name into the field: a NULL column clears it
  // (a stream field keeps its bytes); variant fields are not read.
  virtual void ReadField(TFwQuery &statement, TFwCustomField &field);
  // The columns of a row class in one statement: the position of each field
  // of the list in list order, found once for all rows of a load.
  struct TColumnPositions
  {
    quint32 Layout = 0;
    std::vector<int> Columns;
  };
  // ReadFields by the positions, found again when the row's names differ
  // from those they were found for. A field without a column goes by its
  // name (and raises the layer's "not found" error as ReadField does).
  void ReadFieldsAt(TFwFieldList &fields, TFwQuery &statement, TColumnPositions &positions);
  // ReadField from the column at that position.
  void ReadFieldAt(TFwQuery &statement, TFwCustomField &field, int column);
  // Binds the field's current / original value as the named parameter.
  virtual void SetParam(TFwQuery &statement, const TFwCustomField &field, const QString &name);
  virtual void SetParamOriginal(TFwQuery &statement, const TFwCustomField &field, const QString &name);

  // A pooled statement for the text, bound to this transaction while the
  // handler lives.
  std::unique_ptr<TFwQueryPoolHandler> GetStatement(TFwQueryPool &pool, const QString &sql);

  // ---- the layer --------------------------------------------------------------
  // Binds a statement to this transaction and its database / unbinds it
  // (closing it).
  virtual void AttachStatement(TFwQuery &statement) = 0;
  virtual void DetachStatement(TFwQuery &statement) = 0;
  // The class of the pooled statements, and a new one.
  virtual const std::type_info &GetStatementClass() const = 0;
  virtual std::unique_ptr<TFwQuery> CreateStatement() = 0;
  // A new query attached to this transaction with the SQL text.
  virtual std::unique_ptr<TFwQuery> CreateDataSet(const QString &sql) = 0;
  // Gives the statement its SQL text.
  virtual void PrepareStatement(TFwQuery &statement, const QString &sql) = 0;

  // Column readers and parameter setters on a statement, by name. They work
  // on pooled statements and on the queries of CreateQuery alike.
  virtual bool GetColumnAsBoolean(TFwQuery &statement, const QString &name);
  virtual TDateTime GetColumnAsDateTime(TFwQuery &statement, const QString &name);
  virtual qint64 GetColumnAsInt64(TFwQuery &statement, const QString &name);
  virtual int GetColumnAsInteger(TFwQuery &statement, const QString &name);
  virtual double GetColumnAsFloat(TFwQuery &statement, const QString &name);
  // Writes the column's bytes into the stream.
  virtual void GetColumnAsBlob(TFwQuery &statement, const QString &name, TFwStream &stream);
  virtual QString GetColumnAsString(TFwQuery &statement, const QString &name);
  virtual QVariant GetColumnAsVariant(TFwQuery &statement, const QString &name);
  virtual QString GetColumnAsWideString(TFwQuery &statement, const QString &name);
  virtual bool ColumnIsNull(TFwQuery &statement, const QString &name);
  virtual void SetStatementBoolean(TFwQuery &statement, const QString &name, bool value);
  virtual void SetStatementDateTime(TFwQuery &statement, const QString &name, TDateTime value);
  virtual void SetStatementInt64(TFwQuery &statement, const QString &name, qint64 value);
  virtual void SetStatementInteger(TFwQuery &statement, const QString &name, int value);
  virtual void SetStatementFloat(TFwQuery &statement, const QString &name, double value);
  virtual void SetStatementBlob(TFwQuery &statement, const QString &name, TFwStream &value);
  virtual void SetStatementString(TFwQuery &statement, const QString &name, const QString &value);
  virtual void SetStatementWideString(TFwQuery &statement, const QString &name, const QString &value);
  virtual void SetStatementNull(TFwQuery &statement, const QString &name);
  // Runs a SELECT and stays on its first row.
  virtual void OpenStatement(TFwQuery &statement);
  virtual void CloseStatement(TFwQuery &statement);
  virtual bool StatementEof(TFwQuery &statement);
  virtual void NextRow(TFwQuery &statement);
  // Runs the statement; the rows it affected.
  virtual quint64 ExecuteStatement(TFwQuery &statement);

  // ---- SQL text from the caller ---------------------------------------------------
  // Runs one statement without a result; returns the rows it affected.
  quint64 ExecSQL(const QString &sql);
  // Runs a script of several statements; the layer implements it.
  virtual void ExecuteScript(const QString &text);
  // A query bound to this transaction with the SQL text; the caller sets
  // its parameters, opens or executes it, and frees it.
  std::unique_ptr<TFwQuery> CreateQuery(const QString &sql);
  // Runs a query; the rows it inserted, updated or deleted.
  quint64 ExecuteQuery(TFwQuery &query);
  quint64 ExecQuery(TFwQuery &query) { return ExecuteQuery(query); }
  void AttachQuery(TFwQuery &query);
  void SetParam(TFwQuery &query, const QString &name, bool value);
  void SetParam(TFwQuery &query, const QString &name, qint64 value);
  void SetParam(TFwQuery &query, const QString &name, int value);
  void SetParam(TFwQuery &query, const QString &name, TFwStream &value);
  void SetParam(TFwQuery &query, const QString &name, const QString &value);
  void SetParamAsBoolean(TFwQuery &query, const QString &name, bool value);
  void SetParamAsDateTime(TFwQuery &query, const QString &name, TDateTime value);
  void SetParamAsInt64(TFwQuery &query, const QString &name, qint64 value);
  void SetParamAsInteger(TFwQuery &query, const QString &name, int value);
  void SetParamAsFloat(TFwQuery &query, const QString &name, double value);
  void SetParamAsBlob(TFwQuery &query, const QString &name, TFwStream &value);
  void SetParamAsString(TFwQuery &query, const QString &name, const QString &value);
  void SetParamAsWideString(TFwQuery &query, const QString &name, const QString &value);
  void SetParamNull(TFwQuery &query, const QString &name);

  // ---- loading and storing --------------------------------------------------------
  bool LoadContainer(TFwCustomContainer &container) override;
  bool LoadObject(TFwCustomObject &row) override;
  bool StoreContainer(TFwCustomContainer &container) override;
  bool StoreObject(TFwCustomObject &row) override;

protected:
  // The database work of Start, Commit and Rollback.
  virtual void DoStart() = 0;
  virtual void DoCommit() = 0;
  virtual void DoRollback() = 0;
  // The database work of the savepoints; the default runs the SQL
  // statements SAVEPOINT, ROLLBACK TO SAVEPOINT and RELEASE SAVEPOINT.
  virtual void DoSavepoint(const QString &name);
  virtual void DoRollbackToSavepoint(const QString &name);
  virtual void DoReleaseSavepoint(const QString &name);

  TFwStoreJournal &GetJournal() { return FJournal; }

private:
  // The cached texts of the row's class and table.
  TFwTableTexts &TableTexts(const TFwCustomObject &row);
  // Table, key and failing column of a store error; no other value of the
  // row goes into an error message.
  TFwStoreErrorPlace StorePlace(const TFwCustomObject &row) const;
  QString CachedUpdateSQL(const TFwCustomObject &row, TFwTableTexts &texts);
  TFwQueryPool &Pool();
  // The one switch behind SetParam and SetParamOriginal: binds the field's
  // current or original value by its type.
  void BindFieldValue(TFwQuery &statement, const TFwCustomField &field, const QString &name, bool original);
  void LoadRelations(TFwCustomObject &row);
  void StoreRelations(TFwCustomObject &row);

  // The parameter names of the row being bound, built once per table.
  const QString &ParamName(const TFwCustomObject &row, int index,
                           const std::vector<QString> TFwTableTexts::*names,
                           QString (TFwCustomSQLTransaction::*build)(const TFwCustomField &) const,
                           QString &scratch) const;

  TFwCustomSQLConnection *FSQLConnection;
  quint8 FIsolationLevel = 2;
  bool FReadOnly = false;
  int FLockTimeout = 0;
  TFwStoreJournal FJournal;
  std::vector<QString> FSavepoints;
  void CheckCurrentSavepoint(const QString &name) const;
  // The cached texts of the row being loaded or stored (while it is).
  const TFwCustomObject *FBindRow = nullptr;
  TFwTableTexts *FBindTexts = nullptr;
  // The field whose value is being bound, so that a value the statement
  // cannot take is named in the store error.
  const TFwCustomField *FBindField = nullptr;
};
