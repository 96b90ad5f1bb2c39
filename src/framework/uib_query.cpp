/*
 * TFwUIBQuery wraps a TFbStatement that runs in the Firebird transaction of the TFwUIBTransaction
 * it is attached to. Open and Execute pass through the transaction's OpenStatement and
 * ExecuteStatement, which call back into OpenInTransaction and ExecuteInTransaction. Those calls,
 * and every parameter or field-metadata call, go through Ready, which starts the transaction if
 * needed and prepares FSQL whenever the statement is unprepared. Parameter positions and column
 * indexes are cached per name, and the caches are emptied whenever a preparation is dropped.
 */
#include "framework/uib_query.h"

#include "framework/exceptions.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"
#include "framework/memory_stream.h"
#include "framework/uib_transaction.h"

TFwUIBQuery::TFwUIBQuery(TFbAttachment &database) : FStatement(database)
{
}

TFwUIBQuery::~TFwUIBQuery()
{
  // A query from CreateQuery that is still registered is taken off its transaction's list, so the
  // transaction's destructor never detaches a freed query.
  if (FTransaction && FDataSet)
    FTransaction->ForgetDataSet(this);
}

void TFwUIBQuery::ForgetPreparation()
{
  // Cached positions and indexes belong to one preparation; kept across another, they could point
  // at the wrong parameter or column.
  FParamCache.clear();
  FColumnCache.clear();
}

void TFwUIBQuery::SetSQL(const QString &sql)
{
  // Any open result is closed and the preparation dropped, so Ready prepares the new text on the
  // next use.
  FStatement.Close();
  FStatement.Unprepare();
  ForgetPreparation();
  FSQL = sql;
}

void TFwUIBQuery::Attach(TFwUIBTransaction *transaction)
{
  // Moving to another transaction closes the statement and drops the registration with the old
  // one; attaching to the same transaction again keeps an open result.
  if (FTransaction && FTransaction != transaction)
    Detach();
  FTransaction = transaction;
}

void TFwUIBQuery::Detach()
{
  FStatement.Close();
  if (FTransaction && FDataSet)
    FTransaction->ForgetDataSet(this);
  FTransaction = nullptr;
}

TFwUIBTransaction &TFwUIBQuery::Attached() const
{
  if (!FTransaction)
    throw EFwException(QStringLiteral("Query is not attached to a transaction"));
  return *FTransaction;
}

TFbTransaction &TFwUIBQuery::Ready()
{
  TFwUIBTransaction &attached = Attached();
  if (!attached.InTransaction())
    attached.Start();
  TFbTransaction &transaction = attached.GetTransaction();
  if (!FStatement.Prepared())
  {
    // The statement lost its preparation (or never had one), so names cached from an earlier
    // preparation are cleared before preparing again.
    ForgetPreparation();
    FStatement.Prepare(transaction, FSQL);
  }
  return transaction;
}

namespace
{

bool SameData(const QString &a, const QString &b)
{
  // Matches only when both strings share one buffer and length; equal text held in another buffer
  // is left to the second pass of the callers.
  return a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

const std::vector<int> &TFwUIBQuery::ParamPositions(const QString &name)
{
  Ready();
  for (const TParamEntry &entry : FParamCache)
  {
    if (SameData(entry.Name, name))
      return entry.Positions;
  }
  for (const TParamEntry &entry : FParamCache)
  {
    // Second pass: equal text from a different string object, compared case-sensitively.
    if (entry.Name == name)
      return entry.Positions;
  }
  // Otherwise every parameter is scanned without regard to case, so a name used twice, at
  // positions 0 and 3, gives {0, 3}, and one SetParam call writes both.
  std::vector<int> positions;
  for (int i = 0; i < FStatement.ParamCount(); ++i)
  {
    if (FStatement.ParamInfo(i).Name.compare(name, Qt::CaseInsensitive) == 0)
      positions.push_back(i);
  }
  if (positions.empty())
    throw EFirebirdError(QStringLiteral("Parameter \"%1\" not found").arg(name));
  // The caller's spelling is cached, so a differently cased spelling of the same name adds its own
  // entry with the same positions.
  FParamCache.push_back(TParamEntry{name, std::move(positions)});
  return FParamCache.back().Positions;
}

void TFwUIBQuery::SetParamValue(const QString &name, const QVariant &value)
{
  for (int position : ParamPositions(name))
    FStatement.SetParam(position, value);
}

bool TFwUIBQuery::HasParam(const QString &name)
{
  Ready();
  // Prepares first, then asks the statement itself; the cache is not used, and an unknown name
  // gives false instead of raising.
  return FStatement.HasParam(name);
}

void TFwUIBQuery::SetParamAsBoolean(const QString &name, bool value)
{
  SetParamValue(name, QVariant(value));
}

void TFwUIBQuery::SetParamAsDateTime(const QString &name, TDateTime value)
{
  for (int position : ParamPositions(name))
    FStatement.SetDateTimeValue(position, value);
}

void TFwUIBQuery::SetParamAsInt64(const QString &name, qint64 value)
{
  SetParamValue(name, QVariant::fromValue<qlonglong>(value));
}

void TFwUIBQuery::SetParamAsInteger(const QString &name, int value)
{
  SetParamValue(name, QVariant(value));
}

void TFwUIBQuery::SetParamAsFloat(const QString &name, double value)
{
  SetParamValue(name, QVariant(value));
}

void TFwUIBQuery::SetParamAsString(const QString &name, const QString &value)
{
  SetParamValue(name, QVariant(value));
}

void TFwUIBQuery::SetParamAsBlob(const QString &name, TFwStream &value)
{
  // A memory stream hands over its bytes directly; any other stream is read in full from position
  // 0, whatever its position was.
  if (auto *memory = dynamic_cast<TFwMemoryStream *>(&value))
  {
    SetParamAsBytes(name, memory->Bytes());
    return;
  }
  QByteArray bytes(value.GetSize(), Qt::Uninitialized);
  value.SetPosition(0);
  value.ReadBuffer(bytes.data(), bytes.size());
  SetParamAsBytes(name, bytes);
}

void TFwUIBQuery::SetParamAsBytes(const QString &name, const QByteArray &value)
{
  // An empty blob is a value, not NULL.
  SetParamValue(name, QVariant(value.isNull() ? QByteArray("", 0) : value));
}

void TFwUIBQuery::SetParamNull(const QString &name)
{
  // An invalid QVariant sets every position of the parameter to NULL.
  SetParamValue(name, QVariant());
}

void TFwUIBQuery::Open()
{
  Attached().OpenStatement(*this);
}

void TFwUIBQuery::OpenInTransaction()
{
  // Ready starts the transaction and prepares the statement before the open.
  FStatement.Open(Ready());
}

void TFwUIBQuery::Close()
{
  FStatement.Close();
}

bool TFwUIBQuery::IsOpen() const
{
  return FStatement.Active();
}

bool TFwUIBQuery::Eof() const
{
  return FStatement.Eof();
}

void TFwUIBQuery::Next()
{
  FStatement.Next();
}

quint64 TFwUIBQuery::Execute()
{
  return Attached().ExecuteStatement(*this);
}

quint64 TFwUIBQuery::ExecuteInTransaction()
{
  return FStatement.Execute(Ready());
}

int TFwUIBQuery::GetFieldCount()
{
  // Field metadata needs a prepared statement, so these calls prepare it (and may start the
  // transaction) even before Open.
  Ready();
  return FStatement.ColumnCount();
}

QString TFwUIBQuery::GetFieldName(int index)
{
  Ready();
  return FStatement.ColumnName(index);
}

int TFwUIBQuery::FieldIndex(const QString &name)
{
  Ready();
  return FStatement.ColumnIndex(name);
}

int TFwUIBQuery::ColumnIndex(const QString &name) const
{
  // Uses the same two-pass lookup as ParamPositions, but without calling Ready; the cache is
  // mutable, so const reads can still add to it.
  for (const TColumnEntry &entry : FColumnCache)
  {
    if (SameData(entry.Name, name))
      return entry.Index;
  }
  for (const TColumnEntry &entry : FColumnCache)
  {
    if (entry.Name == name)
      return entry.Index;
  }
  // The statement gives a negative index for an unknown name, and that case raises here.
  const int index = FStatement.ColumnIndex(name);
  if (index < 0)
    throw EFirebirdError(QStringLiteral("Column \"%1\" not found").arg(name));
  FColumnCache.push_back(TColumnEntry{name, index});
  return index;
}

bool TFwUIBQuery::IsNull(const QString &name) const
{
  return FStatement.IsNull(ColumnIndex(name));
}

bool TFwUIBQuery::AsBoolean(const QString &name) const
{
  return FStatement.AsBoolean(ColumnIndex(name));
}

TDateTime TFwUIBQuery::AsDateTime(const QString &name) const
{
  return FStatement.AsDateTimeValue(ColumnIndex(name));
}

qint64 TFwUIBQuery::AsInt64(const QString &name) const
{
  return FStatement.AsInt64(ColumnIndex(name));
}

int TFwUIBQuery::AsInteger(const QString &name) const
{
  return FStatement.AsInteger(ColumnIndex(name));
}

double TFwUIBQuery::AsFloat(const QString &name) const
{
  return FStatement.AsDouble(ColumnIndex(name));
}

QString TFwUIBQuery::AsString(const QString &name) const
{
  return FStatement.AsString(ColumnIndex(name));
}

QVariant TFwUIBQuery::AsVariant(const QString &name) const
{
  return FStatement.Value(ColumnIndex(name));
}

QByteArray TFwUIBQuery::AsBytes(const QString &name) const
{
  return FStatement.AsBlob(ColumnIndex(name));
}

void TFwUIBQuery::ReadBlob(const QString &name, TFwStream &stream) const
{
  // The whole blob is loaded first, then written at the stream's current position.
  const QByteArray bytes = AsBytes(name);
  stream.WriteBuffer(bytes.constData(), bytes.size());
}
