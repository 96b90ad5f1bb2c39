/*
 * Serves report datasets from SELECT statements run on a Firebird database, in a transaction that
 * the caller supplies. Each dataset gets one TCvReportUIBQuery in FQueries, holding its prepared
 * statement, the text it was prepared from and whether it is open. GetQuery finds or makes that
 * query, prepares it again when the dataset's text has changed, and opens it with param values
 * read from linked fields. First, Next, Eof and every field read go through GetQuery. Column
 * values come from the statement's current row, converted for the report. EndQueries frees every
 * statement, while the transaction itself is only checked and read from.
 */
#include "reportengine/report_uib_provider.h"

#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/number_format.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"
#include "framework/variants.h"
#include "reportengine/report_error.h"
#include "reportengine/report_sql_text.h"

#include <ibase.h>

#include <optional>

namespace
{

// Maps the server's column description to the report's column kinds; any SQL type not listed
// becomes Other.
TCvReportColumnType ColumnType(const TFbColumnInfo &info)
{
  // The character set id the code treats as raw bytes rather than text.
  constexpr int octets = 1;
  switch (info.SqlType)
  {
  case SQL_TEXT:
  case SQL_VARYING:
    // A CHAR or VARCHAR in the octets set is binary data, so it is reported as Bytes instead of
    // Text.
    return info.CharacterSet == octets ? TCvReportColumnType::Bytes : TCvReportColumnType::Text;
  case SQL_SHORT:
  case SQL_LONG:
  case SQL_INT64:
    // A negative scale marks a fixed-point column: NUMERIC(9,2) arrives as SQL_LONG with scale -2
    // and is reported as Scaled, while scale 0 stays Integer.
    return info.Scale < 0 ? TCvReportColumnType::Scaled : TCvReportColumnType::Integer;
  case SQL_FLOAT:
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
    return TCvReportColumnType::Float;
  case SQL_TYPE_DATE:
    return TCvReportColumnType::Date;
  case SQL_TYPE_TIME:
    return TCvReportColumnType::Time;
  case SQL_TIMESTAMP:
    return TCvReportColumnType::DateTime;
  case SQL_BLOB:
    return TCvReportColumnType::LargeData;
  default:
    return TCvReportColumnType::Other;
  }
}

// A parameter's value converted as the statement's type for it asks; other
// types stay unset (null).
QVariant ParamValue(const TFbColumnInfo &info, const QVariant &value)
{
  // A null or unassigned param value is passed as a null variant, whatever the param's type.
  if (VarIsNullOrEmpty(value))
    return QVariant();
  switch (info.SqlType)
  {
  case SQL_FLOAT:
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
  // SQL_QUAD is grouped with the floating types, so its value is converted with VarToFloat.
  case SQL_QUAD:
    return VarToFloat(value);
  case SQL_SHORT:
  case SQL_LONG:
  case SQL_INT64:
    // Scaled integer params keep their fraction: 12.5 for a NUMERIC(9,2) param goes in as 12.5
    // rather than being cut to 12 by VarToInt64.
    if (info.Scale < 0)
      return VarToFloat(value);
    return QVariant::fromValue<qlonglong>(VarToInt64(value));
  case SQL_TEXT:
  case SQL_VARYING:
    return VarToStr(value);
  case SQL_TIMESTAMP:
    return DateTimeToQDateTime(VarToDateTime(value));
  case SQL_TYPE_DATE:
    return DateTimeToQDateTime(VarToDateTime(value)).date();
  case SQL_TYPE_TIME:
    return DateTimeToQDateTime(VarToDateTime(value)).time();
  default:
    return QVariant();
  }
}

// A text column's size in characters: the server describes it in bytes of
// the connection's character set.
int TextSize(const TFbColumnInfo &info)
{
  // The server gives Length in bytes, so a multi-byte set is divided by its bytes per character: a
  // UTF8 VARCHAR of 40 bytes gives Size 10, and a UNICODE_FSS one of 30 bytes also gives 10.
  constexpr int unicodeFss = 3;
  constexpr int utf8 = 4;
  if (info.CharacterSet == utf8)
    return info.Length / 4;
  if (info.CharacterSet == unicodeFss)
    return info.Length / 3;
  return info.Length;
}

} // namespace

TCvReportUIBQuery::TCvReportUIBQuery() = default;

TCvReportUIBQuery::~TCvReportUIBQuery() = default;

TCvReportUIBProvider::TCvReportUIBProvider(TCvReportProviders *providers, TFwCustomSQLTransaction *transaction)
    : FSQLTransaction(transaction)
{
  // The dialect parameter is added to the base provider's connection parameters before the
  // provider is registered.
  GetConnection().Params.append(QStringLiteral("SQLDialect=3"));
  // A null providers list is allowed; the provider is then registered nowhere.
  if (providers)
    providers->Add(this);
}

TCvReportUIBProvider::~TCvReportUIBProvider()
{
  EndQueries();
}

void TCvReportUIBProvider::SetSQLTransaction(TFwCustomSQLTransaction *transaction)
{
  // Handing over the same transaction again is a no-op, so open queries and their cursors survive
  // it.
  if (transaction == FSQLTransaction)
    return;
  // The old queries' statements belong to the old transaction, so they are freed before the
  // pointer changes.
  EndQueries();
  FSQLTransaction = transaction;
}

void TCvReportUIBProvider::SetConnected(bool connected)
{
  if (!connected)
  {
    EndQueries();
    return;
  }
  // Only validates: Transaction() throws when there is no transaction, it is not a Firebird one,
  // or it is not started.
  Transaction();
}

void TCvReportUIBProvider::EndQueries()
{
  // Freeing a statement closes its cursor; the transaction stays as the
  // caller has it.
  FQueries.clear();
}

TFwUIBTransaction &TCvReportUIBProvider::Transaction()
{
  // The transaction comes from whoever made the provider or loaded it with
  // a report; the provider never picks a database or starts a unit of work
  // itself.
  if (!FSQLTransaction)
    throw ECvReportError(QStringLiteral("The query provider has no database transaction"));
  // Any other TFwCustomSQLTransaction subtype fails this cast and gets the second error.
  auto *uib = dynamic_cast<TFwUIBTransaction *>(FSQLTransaction);
  if (!uib)
    throw ECvReportError(QStringLiteral("The query provider needs a Firebird transaction"));
  if (!uib->InTransaction())
    throw ECvReportError(QStringLiteral("The query provider's transaction is not started"));
  return *uib;
}

void TCvReportUIBProvider::Prepare(TFbStatement &statement, TCvReportDataset &dataset)
{
  // A text read from a stream is refused here on every prepare; GetQuery also forces a prepare for
  // such a dataset, so that text never reaches the server.
  if (dataset.IsCommandTextFromStream())
    throw ECvReportError(QStringLiteral("The query of dataset \"") + dataset.GetName() +
                         QStringLiteral("\" was read from a stream; set it on the dataset to run it"));
  statement.Prepare(Transaction().GetTransaction(), ReportSQLPositionalText(dataset.GetCommandText()),
                    TFbParamStyle::Positional);
  // The statement type is only known after preparing, so a non-SELECT is prepared, then released
  // with Unprepare, and the error raised before anything executes.
  if (statement.Type() != TFbStatementType::Select)
  {
    statement.Unprepare();
    throw ECvReportError(QStringLiteral("The query of dataset \"") + dataset.GetName() +
                         QStringLiteral("\" is not a single SELECT statement"));
  }
}

// The statement is local and never opened, so it is freed on return. Columns map one to one to
// fields, column i getting field index i; failures come out of Prepare as exceptions, so the
// result is always true.
bool TCvReportUIBProvider::PrepareDataset(TCvReportDataset &dataset)
{
  TFbStatement statement(Transaction().GetUIBConnection().GetDatabase());
  Prepare(statement, dataset);
  // Old fields are removed first, so a changed query text leaves no fields of its former columns.
  dataset.GetFields().Clear();
  for (int i = 0; i < statement.ColumnCount(); ++i)
  {
    const TFbColumnInfo info = statement.ColumnInfo(i);
    TCvReportDatabaseColumn column;
    column.Name = info.Name;
    column.Type = ColumnType(info);
    column.Size = TextSize(info);
    // The report keeps the scale as a positive digit count: server scale -2 becomes Scale 2.
    column.Scale = -info.Scale;
    AddDatabaseField(dataset, i, column);
  }
  return true;
}

TCvReportUIBQuery &TCvReportUIBProvider::GetQuery(TCvReportDataset &dataset)
{
  // The search runs to the end of the list, so with several entries for one dataset the last one
  // wins.
  TCvReportUIBQuery *query = nullptr;
  for (const auto &each : FQueries)
    if (each->Dataset == &dataset)
      query = each.get();
  // Fails before a new query is added when there is no usable transaction.
  SetConnected(true);
  if (!query)
  {
    FQueries.push_back(std::make_unique<TCvReportUIBQuery>());
    query = FQueries.back().get();
    query->Dataset = &dataset;
  }
  // A query whose dataset has another text (or none prepared yet) is made
  // anew from the dataset's text.
  if (!query->Statement || query->CommandText != dataset.GetCommandText() ||
      dataset.IsCommandTextFromStream())
  {
    // Reset before preparing: if Prepare throws, the query is left without a statement and not
    // open, and the next call tries again.
    query->Statement.reset();
    query->Opened = false;
    auto statement = std::make_unique<TFbStatement>(Transaction().GetUIBConnection().GetDatabase());
    Prepare(*statement, dataset);
    // The statement is stored only once Prepare has succeeded, together with the text it was made
    // from, which the next call compares.
    query->Statement = std::move(statement);
    query->CommandText = dataset.GetCommandText();
  }
  // Open does nothing on an open query, so repeated GetQuery calls keep the cursor's current row.
  Open(*query);
  return *query;
}

void TCvReportUIBProvider::Open(TCvReportUIBQuery &query)
{
  // Params are bound only when the cursor is opened; a later change to a linked master field takes
  // effect only after Close and a new GetQuery.
  if (query.Opened)
    return;
  TFbStatement &statement = *query.Statement;
  TCvReportParams &params = query.Dataset->GetParams();
  for (int i = 0; i < params.Count(); ++i)
  {
    TCvReportParam *param = params.Get(i);
    // Every param must be linked to a field, even one beyond the statement's param count.
    if (!param->Link.Field)
      throw ECvReportError(QStringLiteral("No field link found for ") + param->Name);
    QVariant value;
    GetFieldValue(*param->Link.Field, value);
    // The linked field's value is read through GetFieldValue, which may open the master's own
    // query. Params past the statement's count are read but not bound.
    if (i < statement.ParamCount())
      statement.SetParam(i, ParamValue(statement.ParamInfo(i), value));
  }
  // Closing first lets a statement that was closed through Close(dataset) be run again with new
  // param values.
  statement.Close();
  statement.Open(Transaction().GetTransaction());
  query.Opened = true;
}

bool TCvReportUIBProvider::First(TCvReportDataset &dataset)
{
  // A query that was already open is not run again, so this reports whether the current row exists
  // rather than rewinding.
  return !GetQuery(dataset).Statement->Eof();
}

bool TCvReportUIBProvider::Next(TCvReportDataset &dataset)
{
  TFbStatement &statement = *GetQuery(dataset).Statement;
  // At the end Next does not fetch again; it just reports false.
  if (statement.Eof())
    return false;
  statement.Next();
  return !statement.Eof();
}

bool TCvReportUIBProvider::Eof(TCvReportDataset &dataset)
{
  return GetQuery(dataset).Statement->Eof();
}

void TCvReportUIBProvider::Close(TCvReportDataset &dataset)
{
  // Only the cursor is closed; the statement stays prepared, so the next GetQuery with the same
  // text reopens it without preparing again.
  for (const auto &query : FQueries)
    if (query->Dataset == &dataset && query->Opened)
    {
      query->Statement->Close();
      query->Opened = false;
    }
}

std::optional<QVariant> TCvReportUIBProvider::ColumnValue(TCvReportField &field)
{
  // A field not attached to a dataset has no column, and gives nothing.
  if (!field.GetDataset())
    return std::nullopt;
  TFbStatement &statement = *GetQuery(*field.GetDataset()).Statement;
  const int index = field.GetIndex();
  // An index outside the result's columns or a cursor past its last row gives nothing, which
  // callers tell apart from a NULL column.
  if (index < 0 || index >= statement.ColumnCount() || statement.Eof())
    return std::nullopt;
  // A NULL column gives a null variant, in contrast to the empty optional for a missing column.
  if (statement.IsNull(index))
    return QVariant();
  QVariant value = statement.Value(index);
  const TFbColumnInfo info = statement.ColumnInfo(index);
  // Example: a FLOAT 0.1 reads back as 0.100000001490116 as a double; printing it as a float gives
  // "0.1", which is parsed back to 0.1.
  if (info.SqlType == SQL_FLOAT)
    // A single-precision column holds about seven digits: its value as the
    // database shows it, not the binary tail of the float.
    return QString::number(static_cast<float>(value.toDouble())).toDouble();
  // A time becomes a fraction of a day: 06:00 is 21,600,000 ms divided by 86,400,000, giving 0.25.
  if (value.typeId() == QMetaType::QTime)
    return value.toTime().msecsSinceStartOfDay() / 86400000.0;
  return value;
}

void TCvReportUIBProvider::GetFieldValue(TCvReportField &field, QVariant &value)
{
  // Starts as empty text, so a missing column or row gives empty text and not a null variant.
  value = QString();
  const std::optional<QVariant> column = ColumnValue(field);
  if (!column)
    return;
  // Large data that arrives as bytes is handed on as text decoded as UTF-8; bytes of any other
  // kind of field pass through unchanged.
  if (field.GetKind() == fkLargeData && column->typeId() == QMetaType::QByteArray)
    value = QString::fromUtf8(column->toByteArray());
  else
    value = *column;
}

void TCvReportUIBProvider::GetFieldText(TCvReportField &field, const QString &displayFormat, QString &text,
                                        bool zeroWhenNull)
{
  text.clear();
  QVariant value;
  GetFieldValue(field, value);
  FieldValueToText(field, displayFormat, value, zeroWhenNull, text);
}

bool TCvReportUIBProvider::GetFieldStream(TCvReportField &field, QByteArray &data)
{
  const std::optional<QVariant> column = ColumnValue(field);
  // Appends and never clears data. Bytes go as they are, other values as their UTF-8 text, and
  // NULL or a missing column adds nothing; the result is always true.
  if (column && column->typeId() == QMetaType::QByteArray)
    data.append(column->toByteArray());
  else if (column && !VarIsNullOrEmpty(*column))
    data.append(VarToStr(*column).toUtf8());
  return true;
}
