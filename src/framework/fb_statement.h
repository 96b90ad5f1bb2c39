#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>

class TFbAttachment;
class TFbTransaction;

enum class TFbStatementType
{
  Unknown,
  Select,
  Insert,
  Update,
  Delete,
  Ddl,
  ExecProcedure,
  SelectForUpdate,
  SetGenerator,
  Other,
};

// How the SQL text names its parameters.
enum class TFbParamStyle
{
  // ":Name" parameters (a name may repeat; compared without regard to case)
  // become positional; quoted text and comments are left alone, and so are
  // PSQL statements (CREATE TRIGGER/PROCEDURE/FUNCTION/PACKAGE, EXECUTE
  // BLOCK) whose bodies use ":variable".
  Named,
  // The text goes to the server unchanged; parameters are "?" by position.
  Positional,
};

// The SQL type of a parameter or column as the server describes it.
struct TFbColumnInfo
{
  QString Name;     // alias, or the field name
  QString Relation; // table, when the column comes from one
  int SqlType = 0;  // SQL_* of the client API, without the null flag
  int SubType = 0;
  int Scale = 0;
  int Length = 0; // bytes
  int CharacterSet = 0;
  bool Nullable = true;
};

// A prepared statement on an attachment. It may run in any transaction of
// that attachment, one execution at a time. Parameter values stay set
// between executions until changed or cleared. Values are QVariants:
//   NULL                         QVariant() (or any null variant)
//   SMALLINT/INTEGER/BIGINT      int / qlonglong
//   NUMERIC/DECIMAL (scale > 0)  double on reading; on writing any number,
//                                or text, rounded half away from zero
//   FLOAT/DOUBLE PRECISION       double
//   CHAR/VARCHAR, text BLOB      QString (converted by character set)
//   DATE / TIME / TIMESTAMP      QDate / QTime / QDateTime (wall-clock value
//                                carried as UTC so no time-zone rule shifts it;
//                                writing takes date() and time() as they are)
//   BOOLEAN                      bool
//   binary BLOB                  QByteArray
class TFbStatement
{
public:
  explicit TFbStatement(TFbAttachment &attachment);
  ~TFbStatement();
  TFbStatement(const TFbStatement &) = delete;
  TFbStatement &operator=(const TFbStatement &) = delete;

  // Prepares sql (in transaction, which must be active). Earlier
  // preparation and parameter values are dropped.
  void Prepare(TFbTransaction &transaction, const QString &sql, TFbParamStyle style = TFbParamStyle::Named);
  void Unprepare();
  bool Prepared() const;
  // The text as given, and as sent to the server.
  const QString &Sql() const;
  const QString &ServerSql() const;
  TFbStatementType Type() const;
  // The access plan the server chose ("PLAN JOIN (...)"), for checking
  // that a query reads through its indexes.
  QString Plan() const;

  // Parameters. Positions count the "?" the server sees, from 0.
  int ParamCount() const;
  // Distinct names in order of first use; an unnamed "?" has no name.
  QStringList ParamNames() const;
  bool HasParam(const QString &name) const;
  TFbColumnInfo ParamInfo(int position) const;
  // Sets every position of a named parameter. An unknown name raises
  // "Parameter \"<name>\" not found".
  void SetParam(const QString &name, const QVariant &value);
  void SetParam(int position, const QVariant &value);
  void SetNull(const QString &name);
  void SetInteger(const QString &name, qint32 value);
  void SetInt64(const QString &name, qint64 value);
  void SetDouble(const QString &name, double value);
  void SetBoolean(const QString &name, bool value);
  void SetString(const QString &name, const QString &value);
  void SetDate(const QString &name, const QDate &value);
  void SetTime(const QString &name, const QTime &value);
  void SetDateTime(const QString &name, const QDateTime &value);
  void SetBlob(const QString &name, const QByteArray &value);
  // A TDateTime (days since 30 December 1899): a TIMESTAMP takes all of it,
  // a DATE its day and a TIME its time of day.
  void SetDateTimeValue(const QString &name, double value);
  void SetDateTimeValue(int position, double value);
  // Every parameter becomes NULL.
  void ClearParams();

  // Runs the statement and returns the rows it inserted, updated or
  // deleted. A SELECT is opened instead (see Open) and returns 0; a
  // statement with a single output row (EXECUTE PROCEDURE, RETURNING) makes
  // that row current.
  quint64 Execute(TFbTransaction &transaction);
  // Opens the cursor of a SELECT and fetches the first row.
  void Open(TFbTransaction &transaction);
  // True when there is no current row.
  bool Eof() const;
  void Next();
  // Closes an open cursor; harmless when none is open.
  void Close();
  bool Active() const;

  // Columns of the current row. An unknown name raises
  // "Column \"<name>\" not found"; names compare without regard to case.
  int ColumnCount() const;
  TFbColumnInfo ColumnInfo(int index) const;
  QString ColumnName(int index) const;
  // -1 when there is no such column.
  int ColumnIndex(const QString &name) const;
  bool IsNull(int index) const;
  bool IsNull(const QString &name) const;
  QVariant Value(int index) const;
  QVariant Value(const QString &name) const;
  qint32 AsInteger(int index) const;
  qint32 AsInteger(const QString &name) const;
  qint64 AsInt64(int index) const;
  qint64 AsInt64(const QString &name) const;
  double AsDouble(int index) const;
  double AsDouble(const QString &name) const;
  bool AsBoolean(int index) const;
  bool AsBoolean(const QString &name) const;
  QString AsString(int index) const;
  QString AsString(const QString &name) const;
  QDate AsDate(int index) const;
  QDate AsDate(const QString &name) const;
  QTime AsTime(int index) const;
  QTime AsTime(const QString &name) const;
  QDateTime AsDateTime(int index) const;
  QDateTime AsDateTime(const QString &name) const;
  // The column as a TDateTime (days since 30 December 1899); 0 when NULL.
  double AsDateTimeValue(int index) const;
  double AsDateTimeValue(const QString &name) const;
  // The bytes of a BLOB (the text's bytes in the connection character set
  // for a text column).
  QByteArray AsBlob(int index) const;
  QByteArray AsBlob(const QString &name) const;

  TFbAttachment *Attachment() const;

  struct TImpl;
  TImpl *Impl() const { return FImpl.get(); }

private:
  std::unique_ptr<TImpl> FImpl;
};
