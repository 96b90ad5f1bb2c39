#include "framework/sql_transaction.h"

#include "framework/container.h"
#include "framework/custom_object.h"
#include "framework/exceptions.h"
#include "framework/fb_charset.h"
#include "framework/firebird_error.h"
#include "framework/query.h"
#include "framework/query_pool.h"
#include "framework/sql_connection.h"
#include "framework/sql_store_exception.h"
#include "framework/sql_text_cache.h"
#include "framework/stream_fields.h"
#include "framework/variants.h"

namespace
{

const QString KCrLf = QStringLiteral("\r\n");

bool InUpdateSet(const TFwCustomObject &row, const TFwCustomField &field)
{
  return !row.GetUpdateOnlyModified() || field.IsModified();
}

// A modified field whose loaded value can be compared in the UPDATE. A
// blob cannot be (its original is not kept), and a variant field is never
// read, so its original is not the row's; a field may also be declared
// not to be compared. Every other kind binds its original exactly as it
// was read, converted to the column's type as the written value is, so an
// unchanged column always compares equal.
bool ComparedWhenModified(const TFwCustomField &field)
{
  switch (field.GetFieldType())
  {
  case TFwFieldType::Stream:
  case TFwFieldType::MemoryStream:
  case TFwFieldType::Variant:
    return false;
  default:
    return field.GetCompareOnUpdate();
  }
}

bool InUpdateWhere(const TFwCustomObject &row, const TFwCustomField &field)
{
  switch (row.GetWhereMode())
  {
  case TFwWhereMode::AllFields:
    return true;
  case TFwWhereMode::KeyAndModified:
    return field.IsKey() || (field.IsModified() && ComparedWhenModified(field));
  case TFwWhereMode::KeyOnly:
  default:
    return field.IsKey();
  }
}

// What an UPDATE text of the row depends on: the WhereMode, and per field
// whether it is set, compared, and compared while its original is NULL.
QByteArray UpdateKey(const TFwCustomObject &row)
{
  const TFwFieldList &fields = row.GetFieldList();
  const int count = fields.GetCount();
  QByteArray key(count + 1, Qt::Uninitialized);
  key[0] = static_cast<char>(row.GetWhereMode());
  for (int i = 0; i < count; ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    char bits = 0;
    if (InUpdateSet(row, field))
      bits |= 1;
    if (InUpdateWhere(row, field))
      bits |= field.GetOriginalIsNull() ? 6 : 2;
    key[i + 1] = bits;
  }
  return key;
}

enum class TBindKind
{
  Null,
  Boolean,
  DateTime,
  Int64,
  Integer,
  Float,
  String,
  Unknown,
};

// How a variant field's value is bound, by the kind of the variant.
TBindKind VariantBindKind(const QVariant &value)
{
  if (VarIsNullOrEmpty(value))
    return TBindKind::Null;
  switch (value.typeId())
  {
  case QMetaType::Bool:
    return TBindKind::Boolean;
  case QMetaType::QDate:
  case QMetaType::QDateTime:
    return TBindKind::DateTime;
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    return TBindKind::Int64;
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
  case QMetaType::Long:
  case QMetaType::ULong:
    return TBindKind::Integer;
  case QMetaType::Float:
  case QMetaType::Double:
    return TBindKind::Float;
  case QMetaType::QString:
  case QMetaType::QChar:
  case QMetaType::QByteArray:
    return TBindKind::String;
  default:
    return TBindKind::Unknown;
  }
}

} // namespace

// ---- construction and the database transaction ---------------------------------

TFwCustomSQLTransaction::TFwCustomSQLTransaction(TFwCustomConnection *connection)
    : TFwCustomTransaction(connection), FSQLConnection(dynamic_cast<TFwCustomSQLConnection *>(connection))
{
  TFwCustomSQLTransaction::SetIsolationLevel(2);
  TFwCustomSQLTransaction::SetReadOnly(false);
}

TFwCustomSQLTransaction::~TFwCustomSQLTransaction() = default;

TFwCustomSQLConnection *TFwCustomSQLTransaction::GetSQLConnection() const
{
  // Null once the connection is gone.
  return GetConnection() ? FSQLConnection : nullptr;
}

TFwQueryPool &TFwCustomSQLTransaction::Pool()
{
  TFwCustomSQLConnection *connection = GetSQLConnection();
  if (!connection)
    throw EFwException(QStringLiteral("SQL support on connection not available"));
  return connection->GetPool();
}

void TFwCustomSQLTransaction::Start()
{
  DoStart();
}

void TFwCustomSQLTransaction::Commit()
{
  DoCommit();
  FSavepoints.clear();
  FJournal.Release();
}

namespace
{
bool IsSavepointName(const QString &name)
{
  if (name.isEmpty() || name.size() > 63)
    return false;
  for (qsizetype i = 0; i < name.size(); ++i)
  {
    const char16_t c = name.at(i).unicode();
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool other = (c >= '0' && c <= '9') || c == '_';
    if (!(letter || (i > 0 && other)))
      return false;
  }
  return true;
}
} // namespace

void TFwCustomSQLTransaction::CheckCurrentSavepoint(const QString &name) const
{
  if (FSavepoints.empty() || FSavepoints.back().compare(name, Qt::CaseInsensitive) != 0)
    throw EFwException(QStringLiteral("Savepoint %1 is not the current savepoint").arg(name));
}

void TFwCustomSQLTransaction::Savepoint(const QString &name)
{
  // The name goes into the SQL text as it is.
  if (!IsSavepointName(name))
    throw EFwException(QStringLiteral("Invalid savepoint name \"%1\"").arg(name));
  if (!InTransaction())
    Start();
  DoSavepoint(name);
  FSavepoints.push_back(name);
  FJournal.SetMark();
}

void TFwCustomSQLTransaction::RollbackToSavepoint(const QString &name)
{
  CheckCurrentSavepoint(name);
  // In Firebird the savepoint stays after a rollback to it; release it so
  // that both ends of a savepoint leave the same state.
  DoRollbackToSavepoint(name);
  FSavepoints.pop_back();
  FJournal.RestoreToMark();
  DoReleaseSavepoint(name);
}

void TFwCustomSQLTransaction::ReleaseSavepoint(const QString &name)
{
  CheckCurrentSavepoint(name);
  DoReleaseSavepoint(name);
  FSavepoints.pop_back();
  FJournal.ReleaseMark();
}

void TFwCustomSQLTransaction::DoSavepoint(const QString &name)
{
  ExecSQL(QStringLiteral("SAVEPOINT ") + name);
}

void TFwCustomSQLTransaction::DoRollbackToSavepoint(const QString &name)
{
  ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void TFwCustomSQLTransaction::DoReleaseSavepoint(const QString &name)
{
  ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void TFwCustomSQLTransaction::Rollback()
{
  FSavepoints.clear();
  try
  {
    DoRollback();
  }
  catch (...)
  {
    // The database transaction is gone either way.
    FJournal.Restore();
    throw;
  }
  FJournal.Restore();
}

// ---- SQL texts ----------------------------------------------------------------

QString TFwCustomSQLTransaction::GetColumnList(const TFwFieldList &fields) const
{
  QString text;
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    if (i > 0)
      text += QLatin1String(", ");
    text += fields.GetField(i).GetName();
  }
  return text;
}

QString TFwCustomSQLTransaction::GetTableName(const TFwCustomObject &row) const
{
  if (row.GetName().isEmpty())
    throw EFwException(QStringLiteral("No tablename assigned"));
  return row.GetName();
}

QString TFwCustomSQLTransaction::GetOriginalWhereParamName(const TFwCustomField &field) const
{
  return QLatin1String("OW_") + field.GetName();
}

QString TFwCustomSQLTransaction::GetSetParamName(const TFwCustomField &field) const
{
  return QLatin1String("S_") + field.GetName();
}

QString TFwCustomSQLTransaction::GetValueParamName(const TFwCustomField &field) const
{
  return QLatin1String("V_") + field.GetName();
}

QString TFwCustomSQLTransaction::GetWhereParamName(const TFwCustomField &field) const
{
  return QLatin1String("W_") + field.GetName();
}

QString TFwCustomSQLTransaction::GetUpdateWhere(const TFwCustomObject &row) const
{
  QString text;
  const TFwFieldList &fields = row.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    if (!InUpdateWhere(row, field))
      continue;
    if (!text.isEmpty())
      text += QLatin1String(" and ");
    text += field.GetName();
    text += field.GetOriginalIsNull() ? QLatin1String(" IS NOT DISTINCT FROM :") : QLatin1String(" = :");
    text += GetOriginalWhereParamName(field);
  }
  return text;
}

QString TFwCustomSQLTransaction::GetUpdateSet(const TFwCustomObject &row) const
{
  QString text;
  const TFwFieldList &fields = row.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    if (!InUpdateSet(row, field))
      continue;
    if (!text.isEmpty())
      text += QLatin1String(", ");
    text += field.GetName() + QLatin1String(" = :") + GetSetParamName(field);
  }
  return text;
}

QString TFwCustomSQLTransaction::GetInsertValues(const TFwCustomObject &row) const
{
  QString text;
  const TFwFieldList &fields = row.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    if (i > 0)
      text += QLatin1String(", ");
    text += u':' + GetValueParamName(fields.GetField(i));
  }
  return text;
}

QString TFwCustomSQLTransaction::GetKeyWhere(const TFwCustomObject &row) const
{
  QString text;
  const TFwFieldList &fields = row.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    if (!field.IsKey())
      continue;
    if (!text.isEmpty())
      text += QLatin1String(" and ");
    text += field.GetName() + QLatin1String(" = :") + GetWhereParamName(field);
  }
  return text;
}

QString TFwCustomSQLTransaction::GetFilterText(TFwCustomContainer &container) const
{
  TFwFilter &filter = container.GetFilter();
  if (!filter.GetActive())
    return QString();
  if (!filter.IsPrepared())
    filter.Prepare();
  return filter.GetSQLText();
}

QString TFwCustomSQLTransaction::GetOrderText(const TFwCustomContainer &container) const
{
  const TFwSort &sort = container.GetSort();
  return sort.GetActive() ? sort.GetText() : QString();
}

QString TFwCustomSQLTransaction::GetDeleteSQL(const TFwCustomObject &row) const
{
  return QLatin1String("DELETE FROM \r\n ") + GetTableName(row) + KCrLf + QLatin1String("WHERE") + KCrLf +
         u' ' + GetKeyWhere(row);
}

QString TFwCustomSQLTransaction::GetInsertSQL(const TFwCustomObject &row) const
{
  return QLatin1String("INSERT INTO\r\n ") + GetTableName(row) + u' ' + KCrLf + u'(' +
         GetColumnList(row.GetFieldList()) + u')' + KCrLf + QLatin1String("VALUES") + KCrLf +
         QLatin1String(" (") + GetInsertValues(row) + u')' + KCrLf;
}

QString TFwCustomSQLTransaction::GetSelectSQL(const TFwCustomObject &row) const
{
  return QLatin1String("SELECT\r\n ") + GetColumnList(row.GetFieldList()) + KCrLf + QLatin1String("FROM") +
         KCrLf + u' ' + GetTableName(row) + KCrLf + QLatin1String("WHERE") + KCrLf + u' ' + GetKeyWhere(row);
}

QString TFwCustomSQLTransaction::GetContainerSelectSQL(TFwCustomContainer &container,
                                                       const TFwCustomObject &row) const
{
  QString sql = QLatin1String("SELECT\r\n ") + GetColumnList(row.GetFieldList()) + KCrLf +
                QLatin1String("FROM") + KCrLf + u' ' + GetTableName(row);
  const QString filter = GetFilterText(container);
  if (!filter.isEmpty())
    sql += KCrLf + QLatin1String("WHERE") + KCrLf + filter;
  const QString order = GetOrderText(container);
  if (!order.isEmpty())
    sql += KCrLf + QLatin1String("ORDER BY") + KCrLf + order;
  return sql;
}

QString TFwCustomSQLTransaction::GetUpdateSQL(const TFwCustomObject &row) const
{
  return QLatin1String("UPDATE\r\n ") + GetTableName(row) + KCrLf + QLatin1String("SET") + KCrLf + u' ' +
         GetUpdateSet(row) + KCrLf + QLatin1String("WHERE") + KCrLf + u' ' + GetUpdateWhere(row);
}

TFwTableTexts &TFwCustomSQLTransaction::TableTexts(const TFwCustomObject &row)
{
  const QString table = GetTableName(row);
  const TFwFieldList &fields = row.GetFieldList();
  TFwCustomSQLConnection *connection = GetSQLConnection();
  if (!connection)
    throw EFwException(QStringLiteral("SQL support on connection not available"));
  TFwSQLTextCache &cache = connection->GetTextCache();
  if (TFwTableTexts *texts = cache.Find(typeid(row), table, fields))
    return *texts;

  auto texts = std::make_unique<TFwTableTexts>();
  const int count = fields.GetCount();
  for (int i = 0; i < count; ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    texts->Names.push_back(field.GetName());
    texts->Keys.push_back(field.IsKey());
    texts->ValueNames.push_back(GetValueParamName(field));
    texts->SetNames.push_back(GetSetParamName(field));
    texts->WhereNames.push_back(GetWhereParamName(field));
    texts->OriginalWhereNames.push_back(GetOriginalWhereParamName(field));
  }
  texts->Select = GetSelectSQL(row);
  texts->Insert = GetInsertSQL(row);
  texts->Delete = GetDeleteSQL(row);
  return *cache.Add(typeid(row), table, std::move(texts));
}

QString TFwCustomSQLTransaction::CachedUpdateSQL(const TFwCustomObject &row, TFwTableTexts &texts)
{
  TFwSQLTextCache &cache = GetSQLConnection()->GetTextCache();
  const QByteArray key = UpdateKey(row);
  QString sql = cache.FindUpdate(texts, key);
  if (sql.isNull())
  {
    sql = GetUpdateSQL(row);
    cache.AddUpdate(texts, key, sql);
  }
  return sql;
}

// ---- binding and reading ----------------------------------------------------------

namespace
{

// Names the cached texts of a row while its statement is bound or read.
class TBindScope
{
public:
  TBindScope(const TFwCustomObject *&row, TFwTableTexts *&texts, const TFwCustomObject &current,
             TFwTableTexts &currentTexts)
      : FRow(row), FTexts(texts), FOldRow(row), FOldTexts(texts)
  {
    FRow = &current;
    FTexts = &currentTexts;
  }
  ~TBindScope()
  {
    FRow = FOldRow;
    FTexts = FOldTexts;
  }
  TBindScope(const TBindScope &) = delete;
  TBindScope &operator=(const TBindScope &) = delete;

private:
  const TFwCustomObject *&FRow;
  TFwTableTexts *&FTexts;
  const TFwCustomObject *FOldRow;
  TFwTableTexts *FOldTexts;
};

} // namespace

const QString &TFwCustomSQLTransaction::ParamName(
    const TFwCustomObject &row, int index, const std::vector<QString> TFwTableTexts::*names,
    QString (TFwCustomSQLTransaction::*build)(const TFwCustomField &) const, QString &scratch) const
{
  if (FBindTexts && FBindRow == &row)
    return (FBindTexts->*names)[index];
  scratch = (this->*build)(row.GetFieldList().GetField(index));
  return scratch;
}

void TFwCustomSQLTransaction::SetUpdateWhereParams(const TFwCustomObject &row, TFwQuery &statement)
{
  const TFwFieldList &fields = row.GetFieldList();
  QString scratch;
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    if (InUpdateWhere(row, field))
      SetParamOriginal(statement, field,
                       ParamName(row, i, &TFwTableTexts::OriginalWhereNames,
                                 &TFwCustomSQLTransaction::GetOriginalWhereParamName, scratch));
  }
}

void TFwCustomSQLTransaction::SetUpdateSetParams(const TFwCustomObject &row, TFwQuery &statement)
{
  const TFwFieldList &fields = row.GetFieldList();
  QString scratch;
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    if (InUpdateSet(row, field))
      SetParam(
          statement, field,
          ParamName(row, i, &TFwTableTexts::SetNames, &TFwCustomSQLTransaction::GetSetParamName, scratch));
  }
}

void TFwCustomSQLTransaction::SetInsertParams(const TFwCustomObject &row, TFwQuery &statement)
{
  const TFwFieldList &fields = row.GetFieldList();
  QString scratch;
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    SetParam(
        statement, fields.GetField(i),
        ParamName(row, i, &TFwTableTexts::ValueNames, &TFwCustomSQLTransaction::GetValueParamName, scratch));
  }
}

void TFwCustomSQLTransaction::SetKeyParams(const TFwCustomObject &row, TFwQuery &statement)
{
  const TFwFieldList &fields = row.GetFieldList();
  QString scratch;
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    if (field.IsKey())
      SetParam(statement, field,
               ParamName(row, i, &TFwTableTexts::WhereNames, &TFwCustomSQLTransaction::GetWhereParamName,
                         scratch));
  }
}

void TFwCustomSQLTransaction::SetFilterParams(TFwCustomContainer &container, TFwQuery &statement)
{
  TFwFilter &filter = container.GetFilter();
  if (!filter.GetActive())
    return;
  TFwFilterParamList &params = filter.GetParams();
  for (int i = 0; i < params.GetCount(); ++i)
  {
    TFwFilterParamItem &item = params.GetItem(i);
    SetParam(statement, *item.GetExpression().GetValue(), item.GetName());
  }
}

void TFwCustomSQLTransaction::ReadFields(TFwFieldList &fields, TFwQuery &statement)
{
  const int count = fields.GetCount();
  for (int i = 0; i < count; ++i)
  {
    TFwCustomField &field = fields.GetField(i);
    ReadField(statement, field);
    field.AcceptChanges();
  }
}

namespace
{

// The kinds whose value is one number (and booleans stored as a boolean or
// a number): read and accepted in one step, the same as ReadFieldAt and
// AcceptChanges leave them. False for every other kind and for NULL, which
// take the general way.
bool ReadPlainValueAt(TFwQuery &statement, TFwCustomField &field, int column)
{
  switch (field.GetFieldType())
  {
  case TFwFieldType::Integer:
  case TFwFieldType::Int64:
  case TFwFieldType::Number:
  case TFwFieldType::DateTime:
    break;
  case TFwFieldType::Boolean:
  {
    const quint8 booleanType = static_cast<TFwBooleanField &>(field).GetBooleanType();
    if (booleanType != 0 && booleanType != 3)
      return false;
    if (statement.IsNullAt(column))
      return false;
    field.SetLoadedBoolean(booleanType == 0 ? statement.AsBooleanAt(column)
                                            : statement.AsIntegerAt(column) != 0);
    return true;
  }
  default:
    return false;
  }
  if (statement.IsNullAt(column))
    return false;
  switch (field.GetFieldType())
  {
  case TFwFieldType::Integer:
    field.SetLoadedInteger(statement.AsIntegerAt(column));
    break;
  case TFwFieldType::Int64:
    field.SetLoadedInt64(statement.AsInt64At(column));
    break;
  case TFwFieldType::Number:
    field.SetLoadedFloat(statement.AsFloatAt(column));
    break;
  default:
    field.SetLoadedFloat(statement.AsDateTimeAt(column));
    break;
  }
  return true;
}

} // namespace

void TFwCustomSQLTransaction::ReadFieldsAt(TFwFieldList &fields, TFwQuery &statement,
                                           TColumnPositions &positions)
{
  const int count = fields.GetCount();
  if (positions.Layout != fields.GetLayout())
  {
    positions.Layout = fields.GetLayout();
    positions.Columns.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      positions.Columns[static_cast<size_t>(i)] = statement.FieldIndex(fields.GetField(i).GetName());
  }
  for (int i = 0; i < count; ++i)
  {
    TFwCustomField &field = fields.GetField(i);
    const int column = positions.Columns[static_cast<size_t>(i)];
    if (column >= 0 && ReadPlainValueAt(statement, field, column))
      continue;
    if (column < 0)
      ReadField(statement, field);
    else
      ReadFieldAt(statement, field, column);
    field.AcceptChanges();
  }
}

void TFwCustomSQLTransaction::ReadFieldAt(TFwQuery &statement, TFwCustomField &field, int column)
{
  if (statement.IsNullAt(column))
  {
    field.Clear();
    return;
  }
  switch (field.GetFieldType())
  {
  case TFwFieldType::Boolean:
  {
    auto &boolean = static_cast<TFwBooleanField &>(field);
    switch (boolean.GetBooleanType())
    {
    case 0:
      boolean.SetAsBoolean(statement.AsBooleanAt(column));
      break;
    case 1:
    {
      const QString text = statement.AsStringAt(column);
      boolean.SetFromChar(text.isEmpty() ? QChar(u'F') : text.at(0));
      break;
    }
    case 2:
      boolean.SetAsString(statement.AsStringAt(column));
      break;
    case 3:
      boolean.SetFromInteger(statement.AsIntegerAt(column));
      break;
    default:
      throw EFwException(QStringLiteral("Unknown BooleanType"));
    }
    break;
  }
  case TFwFieldType::DateTime:
    field.SetAsDateTime(statement.AsDateTimeAt(column));
    break;
  case TFwFieldType::Int64:
    field.SetAsInt64(statement.AsInt64At(column));
    break;
  case TFwFieldType::Integer:
    field.SetAsInteger(statement.AsIntegerAt(column));
    break;
  case TFwFieldType::Number:
    field.SetAsFloat(statement.AsFloatAt(column));
    break;
  case TFwFieldType::String:
    field.SetAsString(statement.AsStringAt(column));
    break;
  case TFwFieldType::Stream:
  case TFwFieldType::MemoryStream:
  {
    auto &stream = static_cast<TFwCustomStreamField &>(field);
    const QByteArray bytes = statement.AsBytesAt(column);
    stream.GetBlobReadStream().WriteBuffer(bytes.constData(), bytes.size());
    stream.LoadFromBlob();
    break;
  }
  default:
    // Variant fields (and fields of other kinds) are not read.
    break;
  }
}

void TFwCustomSQLTransaction::ReadField(TFwQuery &statement, TFwCustomField &field)
{
  const QString &name = field.GetName();
  if (ColumnIsNull(statement, name))
  {
    field.Clear();
    return;
  }
  switch (field.GetFieldType())
  {
  case TFwFieldType::Boolean:
  {
    auto &boolean = static_cast<TFwBooleanField &>(field);
    switch (boolean.GetBooleanType())
    {
    case 0:
      boolean.SetAsBoolean(GetColumnAsBoolean(statement, name));
      break;
    case 1:
    {
      const QString text = GetColumnAsString(statement, name);
      boolean.SetFromChar(text.isEmpty() ? QChar(u'F') : text.at(0));
      break;
    }
    case 2:
      boolean.SetAsString(GetColumnAsString(statement, name));
      break;
    case 3:
      boolean.SetFromInteger(GetColumnAsInteger(statement, name));
      break;
    default:
      throw EFwException(QStringLiteral("Unknown BooleanType"));
    }
    break;
  }
  case TFwFieldType::DateTime:
    field.SetAsDateTime(GetColumnAsDateTime(statement, name));
    break;
  case TFwFieldType::Int64:
    field.SetAsInt64(GetColumnAsInt64(statement, name));
    break;
  case TFwFieldType::Integer:
    field.SetAsInteger(GetColumnAsInteger(statement, name));
    break;
  case TFwFieldType::Number:
    field.SetAsFloat(GetColumnAsFloat(statement, name));
    break;
  case TFwFieldType::String:
    field.SetAsString(GetColumnAsString(statement, name));
    break;
  case TFwFieldType::Stream:
  case TFwFieldType::MemoryStream:
  {
    auto &stream = static_cast<TFwCustomStreamField &>(field);
    GetColumnAsBlob(statement, name, stream.GetBlobReadStream());
    stream.LoadFromBlob();
    break;
  }
  default:
    // Variant fields (and fields of other kinds) are not read.
    break;
  }
}

// ---- binding field values ----------------------------------------------------------------

namespace
{

// A boolean field's value in the representation of its column (BooleanType):
// a boolean, a one-character text, a word or an integer.
void BindBoolean(TFwCustomSQLTransaction &transaction, TFwQuery &statement, const QString &name,
                 const TFwBooleanField &boolean, bool value)
{
  switch (boolean.GetBooleanType())
  {
  case 0:
    transaction.SetParamAsBoolean(statement, name, value);
    break;
  case 1:
    transaction.SetParamAsString(statement, name, QString(boolean.BoolToChar(value)));
    break;
  case 2:
    transaction.SetParamAsString(statement, name, boolean.BoolToText(value));
    break;
  case 3:
    transaction.SetParamAsInteger(statement, name, boolean.BoolToInt(value));
    break;
  default:
    throw EFwException(QStringLiteral("Unknown BooleanType"));
  }
}

// A variant field's value by the kind it holds; a kind no column takes
// raises unknownKind.
void BindVariant(TFwCustomSQLTransaction &transaction, TFwQuery &statement, const QString &name,
                 const QVariant &value, const QString &unknownKind)
{
  switch (VariantBindKind(value))
  {
  case TBindKind::Null:
    transaction.SetParamNull(statement, name);
    break;
  case TBindKind::Boolean:
    transaction.SetParamAsBoolean(statement, name, VarToBoolean(value));
    break;
  case TBindKind::DateTime:
    transaction.SetParamAsDateTime(statement, name, VarToDateTime(value));
    break;
  case TBindKind::Int64:
    transaction.SetParamAsInt64(statement, name, VarToInt64(value));
    break;
  case TBindKind::Integer:
    transaction.SetParamAsInteger(statement, name, VarToInteger(value));
    break;
  case TBindKind::Float:
    transaction.SetParamAsFloat(statement, name, VarToFloat(value));
    break;
  case TBindKind::String:
    transaction.SetParamAsString(statement, name, VarToString(value));
    break;
  case TBindKind::Unknown:
    throw EFwException(unknownKind);
  }
}

} // namespace

void TFwCustomSQLTransaction::SetParam(TFwQuery &statement, const TFwCustomField &field, const QString &name)
{
  BindFieldValue(statement, field, name, false);
}

void TFwCustomSQLTransaction::SetParamOriginal(TFwQuery &statement, const TFwCustomField &field,
                                               const QString &name)
{
  BindFieldValue(statement, field, name, true);
}

void TFwCustomSQLTransaction::BindFieldValue(TFwQuery &statement, const TFwCustomField &field,
                                             const QString &name, bool original)
{
  FBindField = &field;
  if (original ? field.GetOriginalIsNull() : field.IsNull())
  {
    SetStatementNull(statement, name);
    return;
  }
  const QString unknownKind =
      original ? QStringLiteral("Unknown field implementation for setting original parameter")
               : QStringLiteral("Unknown field implementation for setting parameter");
  switch (field.GetFieldType())
  {
  case TFwFieldType::Boolean:
  {
    const auto &boolean = static_cast<const TFwBooleanField &>(field);
    BindBoolean(*this, statement, name, boolean,
                original ? boolean.GetOriginalAsBoolean() : boolean.GetAsBoolean());
    break;
  }
  case TFwFieldType::DateTime:
    SetStatementDateTime(statement, name, original ? field.GetOriginalAsDateTime() : field.GetAsDateTime());
    break;
  case TFwFieldType::Int64:
    SetStatementInt64(statement, name, original ? field.GetOriginalAsInt64() : field.GetAsInt64());
    break;
  case TFwFieldType::Integer:
    SetStatementInteger(statement, name, original ? field.GetOriginalAsInteger() : field.GetAsInteger());
    break;
  case TFwFieldType::Number:
    SetStatementFloat(statement, name, original ? field.GetOriginalAsFloat() : field.GetAsFloat());
    break;
  case TFwFieldType::Stream:
  case TFwFieldType::MemoryStream:
  {
    // A stream keeps no original bytes: only its current content can be bound.
    if (original)
      throw EFwException(QStringLiteral("Not supported"));
    auto &stream = const_cast<TFwCustomStreamField &>(static_cast<const TFwCustomStreamField &>(field));
    try
    {
      SetStatementBlob(statement, name, stream.GetBlobWriteStream());
    }
    catch (...)
    {
      stream.ReleaseWriteBuffer();
      throw;
    }
    stream.ReleaseWriteBuffer();
    break;
  }
  case TFwFieldType::String:
    SetStatementString(statement, name, original ? field.GetOriginalAsString() : field.GetAsString());
    break;
  case TFwFieldType::Variant:
    BindVariant(*this, statement, name, original ? field.GetOriginalValue() : field.GetValue(), unknownKind);
    break;
  default:
    throw EFwException(unknownKind);
  }
}

std::unique_ptr<TFwQueryPoolHandler> TFwCustomSQLTransaction::GetStatement(TFwQueryPool &pool,
                                                                           const QString &sql)
{
  const auto release = [this](TFwQueryPoolHandler &, TFwQueryPoolItem &item)
  { DetachStatement(*item.GetStatement()); };
  std::unique_ptr<TFwQueryPoolHandler> handler = pool.Acquire(sql, &GetStatementClass());
  if (handler)
  {
    handler->OnRelease = release;
    AttachStatement(*handler->GetStatement());
    return handler;
  }
  handler = pool.Add(CreateStatement(), sql);
  handler->OnRelease = release;
  AttachStatement(*handler->GetStatement());
  PrepareStatement(*handler->GetStatement(), sql);
  return handler;
}

// ---- the layer's statement operations (through the statement's own interface) ----

bool TFwCustomSQLTransaction::GetColumnAsBoolean(TFwQuery &statement, const QString &name)
{
  return statement.AsBoolean(name);
}

TDateTime TFwCustomSQLTransaction::GetColumnAsDateTime(TFwQuery &statement, const QString &name)
{
  return statement.AsDateTime(name);
}

qint64 TFwCustomSQLTransaction::GetColumnAsInt64(TFwQuery &statement, const QString &name)
{
  return statement.AsInt64(name);
}

int TFwCustomSQLTransaction::GetColumnAsInteger(TFwQuery &statement, const QString &name)
{
  return statement.AsInteger(name);
}

double TFwCustomSQLTransaction::GetColumnAsFloat(TFwQuery &statement, const QString &name)
{
  return statement.AsFloat(name);
}

void TFwCustomSQLTransaction::GetColumnAsBlob(TFwQuery &statement, const QString &name, TFwStream &stream)
{
  statement.ReadBlob(name, stream);
}

QString TFwCustomSQLTransaction::GetColumnAsString(TFwQuery &statement, const QString &name)
{
  return statement.AsString(name);
}

QVariant TFwCustomSQLTransaction::GetColumnAsVariant(TFwQuery &statement, const QString &name)
{
  return statement.AsVariant(name);
}

QString TFwCustomSQLTransaction::GetColumnAsWideString(TFwQuery &statement, const QString &name)
{
  return statement.AsWideString(name);
}

bool TFwCustomSQLTransaction::ColumnIsNull(TFwQuery &statement, const QString &name)
{
  return statement.IsNull(name);
}

void TFwCustomSQLTransaction::SetStatementBoolean(TFwQuery &statement, const QString &name, bool value)
{
  statement.SetParamAsBoolean(name, value);
}

void TFwCustomSQLTransaction::SetStatementDateTime(TFwQuery &statement, const QString &name, TDateTime value)
{
  statement.SetParamAsDateTime(name, value);
}

void TFwCustomSQLTransaction::SetStatementInt64(TFwQuery &statement, const QString &name, qint64 value)
{
  statement.SetParamAsInt64(name, value);
}

void TFwCustomSQLTransaction::SetStatementInteger(TFwQuery &statement, const QString &name, int value)
{
  statement.SetParamAsInteger(name, value);
}

void TFwCustomSQLTransaction::SetStatementFloat(TFwQuery &statement, const QString &name, double value)
{
  statement.SetParamAsFloat(name, value);
}

void TFwCustomSQLTransaction::SetStatementBlob(TFwQuery &statement, const QString &name, TFwStream &value)
{
  statement.SetParamAsBlob(name, value);
}

void TFwCustomSQLTransaction::SetStatementString(TFwQuery &statement, const QString &name,
                                                 const QString &value)
{
  statement.SetParamAsString(name, value);
}

void TFwCustomSQLTransaction::SetStatementWideString(TFwQuery &statement, const QString &name,
                                                     const QString &value)
{
  statement.SetParamAsWideString(name, value);
}

void TFwCustomSQLTransaction::SetStatementNull(TFwQuery &statement, const QString &name)
{
  statement.SetParamNull(name);
}

void TFwCustomSQLTransaction::OpenStatement(TFwQuery &statement)
{
  statement.Open();
}

void TFwCustomSQLTransaction::CloseStatement(TFwQuery &statement)
{
  statement.Close();
}

bool TFwCustomSQLTransaction::StatementEof(TFwQuery &statement)
{
  return statement.Eof();
}

void TFwCustomSQLTransaction::NextRow(TFwQuery &statement)
{
  statement.Next();
}

quint64 TFwCustomSQLTransaction::ExecuteStatement(TFwQuery &statement)
{
  return statement.Execute();
}

// ---- SQL text from the caller --------------------------------------------------------

quint64 TFwCustomSQLTransaction::ExecSQL(const QString &sql)
{
  std::unique_ptr<TFwQuery> query = CreateQuery(sql);
  return ExecuteQuery(*query);
}

void TFwCustomSQLTransaction::ExecuteScript(const QString &)
{
}

std::unique_ptr<TFwQuery> TFwCustomSQLTransaction::CreateQuery(const QString &sql)
{
  return CreateDataSet(sql);
}

quint64 TFwCustomSQLTransaction::ExecuteQuery(TFwQuery &query)
{
  return ExecuteStatement(query);
}

void TFwCustomSQLTransaction::AttachQuery(TFwQuery &query)
{
  AttachStatement(query);
}

void TFwCustomSQLTransaction::SetParam(TFwQuery &query, const QString &name, bool value)
{
  SetStatementBoolean(query, name, value);
}

void TFwCustomSQLTransaction::SetParam(TFwQuery &query, const QString &name, qint64 value)
{
  SetStatementInt64(query, name, value);
}

void TFwCustomSQLTransaction::SetParam(TFwQuery &query, const QString &name, int value)
{
  SetStatementInteger(query, name, value);
}

void TFwCustomSQLTransaction::SetParam(TFwQuery &query, const QString &name, TFwStream &value)
{
  SetStatementBlob(query, name, value);
}

void TFwCustomSQLTransaction::SetParam(TFwQuery &query, const QString &name, const QString &value)
{
  SetStatementString(query, name, value);
}

void TFwCustomSQLTransaction::SetParamAsBoolean(TFwQuery &query, const QString &name, bool value)
{
  SetStatementBoolean(query, name, value);
}

void TFwCustomSQLTransaction::SetParamAsDateTime(TFwQuery &query, const QString &name, TDateTime value)
{
  SetStatementDateTime(query, name, value);
}

void TFwCustomSQLTransaction::SetParamAsInt64(TFwQuery &query, const QString &name, qint64 value)
{
  SetStatementInt64(query, name, value);
}

void TFwCustomSQLTransaction::SetParamAsInteger(TFwQuery &query, const QString &name, int value)
{
  SetStatementInteger(query, name, value);
}

void TFwCustomSQLTransaction::SetParamAsFloat(TFwQuery &query, const QString &name, double value)
{
  SetStatementFloat(query, name, value);
}

void TFwCustomSQLTransaction::SetParamAsBlob(TFwQuery &query, const QString &name, TFwStream &value)
{
  SetStatementBlob(query, name, value);
}

void TFwCustomSQLTransaction::SetParamAsString(TFwQuery &query, const QString &name, const QString &value)
{
  SetStatementString(query, name, value);
}

void TFwCustomSQLTransaction::SetParamAsWideString(TFwQuery &query, const QString &name, const QString &value)
{
  SetStatementWideString(query, name, value);
}

void TFwCustomSQLTransaction::SetParamNull(TFwQuery &query, const QString &name)
{
  SetStatementNull(query, name);
}

// ---- loading ---------------------------------------------------------------------------

void TFwCustomSQLTransaction::LoadRelations(TFwCustomObject &row)
{
  const TFwContainerRelations &relations = row.GetRelations();
  for (int i = 0; i < relations.GetCount(); ++i)
    Load(*relations.GetRelation(i)->GetContainer());
}

bool TFwCustomSQLTransaction::LoadObject(TFwCustomObject &row)
{
  TFwFieldList &fields = row.GetFieldList();
  if (fields.GetCount() > 0)
  {
    TFwTableTexts &texts = TableTexts(row);
    std::unique_ptr<TFwQueryPoolHandler> handler = GetStatement(Pool(), texts.Select);
    TFwQuery &statement = *handler->GetStatement();
    {
      const TBindScope scope(FBindRow, FBindTexts, row, texts);
      SetKeyParams(row, statement);
    }
    OpenStatement(statement);
    if (StatementEof(statement))
      row.MarkNew();
    else
    {
      ReadFields(fields, statement);
      row.MarkExisting();
      row.AcceptChanges();
      row.SetInDatabase(true);
    }
    CloseStatement(statement);
  }
  LoadRelations(row);
  return row.IsExisting();
}

bool TFwCustomSQLTransaction::LoadContainer(TFwCustomContainer &container)
{
  std::unique_ptr<TFwQueryPoolHandler> handler;
  {
    const std::unique_ptr<TFwCustomObject> probe = container.GetItemClass()->Create();
    handler = GetStatement(Pool(), GetContainerSelectSQL(container, *probe));
  }
  TFwQuery &statement = *handler->GetStatement();
  container.Clear();
  SetFilterParams(container, statement);
  OpenStatement(statement);
  // The children of each row load through other statements while this one
  // stays open on its row.
  // Every row reads the same columns: their positions are found once.
  // ReadFieldsAt accepts each field as it reads it.
  TColumnPositions positions;
  while (!StatementEof(statement))
  {
    TFwCustomObject *row = container.Add();
    ReadFieldsAt(row->GetFieldList(), statement, positions);
    row->MarkExisting();
    row->SetInDatabase(true);
    LoadRelations(*row);
    NextRow(statement);
  }
  CloseStatement(statement);
  return true;
}

// ---- storing ---------------------------------------------------------------------------

namespace
{
// The store error of a failed INSERT, UPDATE or DELETE of the row, with the
// database's status codes and, when the database refused a character, the
// row's texts it cannot hold.
EFwSQLStoreException StoreError(const QString &operation, const QString &sql, const TFwStoreErrorPlace &place,
                                const TFwCustomObject &row, const Exception &cause)
{
  EFwSQLStoreException error(operation, sql, place, cause.Message());
  const auto *database = dynamic_cast<const EFirebirdError *>(&cause);
  if (!database)
    return error;
  error.SetOriginalCodes(database->Codes());
  if (database->HasCode(EFirebirdError::KTransliterationFailed))
  {
    // The database's text columns are 8-bit (the default character set of
    // the database); the server does not say which value it refused.
    std::vector<TFwUnrepresentableText> texts;
    const TFwFieldList &fields = row.GetFieldList();
    for (int i = 0; i < fields.GetCount(); ++i)
    {
      const TFwCustomField &field = fields.GetField(i);
      if (field.GetFieldType() != TFwFieldType::String || field.IsNull())
        continue;
      const QString characters =
          TFbCharset::UnrepresentableCharacters(TFbCharset::Iso8859_1, field.GetAsString());
      if (!characters.isEmpty())
        texts.push_back({field.GetName(), characters});
    }
    error.SetUnrepresentable(std::move(texts));
  }
  return error;
}
} // namespace

TFwStoreErrorPlace TFwCustomSQLTransaction::StorePlace(const TFwCustomObject &row) const
{
  TFwStoreErrorPlace place;
  place.Table = GetTableName(row);
  const TFwFieldList &fields = row.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    if (!field.IsKey())
      continue;
    if (!place.Key.isEmpty())
      place.Key += QLatin1String(", ");
    place.Key += field.GetDebugText();
  }
  if (FBindField)
    place.Column = FBindField->GetName();
  return place;
}

void TFwCustomSQLTransaction::StoreRelations(TFwCustomObject &row)
{
  const TFwContainerRelations &relations = row.GetRelations();
  for (int i = 0; i < relations.GetCount(); ++i)
    Store(*relations.GetRelation(i)->GetContainer());
}

bool TFwCustomSQLTransaction::StoreContainer(TFwCustomContainer &container)
{
  const bool result = TFwCustomTransaction::StoreContainer(container);
  if (container.GetRemoveDeletedAfterStore())
  {
    // The container drops these rows after the store; the journal keeps
    // them instead, so a rollback can put them back to be deleted again.
    for (int i = container.GetCount() - 1; i >= 0; --i)
    {
      const TFwCustomObject *row = container.GetItem(i);
      if (row->IsDeleted() || row->WasDeleted())
        FJournal.KeepDroppedRow(container, i, container.Extract(i));
    }
  }
  return result;
}

bool TFwCustomSQLTransaction::StoreObject(TFwCustomObject &row)
{
  FJournal.RecordRow(row);
  TFwFieldList &fields = row.GetFieldList();
  const bool hasFields = fields.GetCount() > 0;
  switch (row.GetState())
  {
  case TFwObjectState::New:
    if (hasFields)
    {
      TFwTableTexts &texts = TableTexts(row);
      std::unique_ptr<TFwQueryPoolHandler> handler = GetStatement(Pool(), texts.Insert);
      TFwQuery &statement = *handler->GetStatement();
      quint64 rows = 0;
      try
      {
        const TBindScope scope(FBindRow, FBindTexts, row, texts);
        FBindField = nullptr;
        SetInsertParams(row, statement);
        FBindField = nullptr;
        rows = ExecuteStatement(statement);
      }
      catch (const Exception &e)
      {
        throw StoreError(QStringLiteral("Error on inserting"), texts.Insert, StorePlace(row), row, e);
      }
      if (rows > 0)
      {
        row.MarkExisting();
        row.AcceptChanges();
        row.SetInDatabase(true);
      }
      else
        row.MarkNew();
    }
    StoreRelations(row);
    break;

  case TFwObjectState::Existing:
    if (!row.GetUpdateOnlyModified() || row.IsModified())
    {
      if (hasFields)
      {
        TFwTableTexts &texts = TableTexts(row);
        const QString sql = CachedUpdateSQL(row, texts);
        std::unique_ptr<TFwQueryPoolHandler> handler = GetStatement(Pool(), sql);
        TFwQuery &statement = *handler->GetStatement();
        quint64 rows = 0;
        try
        {
          const TBindScope scope(FBindRow, FBindTexts, row, texts);
          FBindField = nullptr;
          SetUpdateSetParams(row, statement);
          SetUpdateWhereParams(row, statement);
          FBindField = nullptr;
          rows = ExecuteStatement(statement);
        }
        catch (const Exception &e)
        {
          throw StoreError(QStringLiteral("Error on update"), sql, StorePlace(row), row, e);
        }
        if (rows > 0)
        {
          row.MarkExisting();
          row.AcceptChanges();
          row.SetInDatabase(true);
        }
        else if (row.GetInDatabase())
        {
          // The row was read from or written to the database, and now its
          // old key finds nothing: someone else deleted it or changed it.
          // Inserting it again would bring back a deleted row or lose the
          // other change.
          throw EFwSQLUpdateConflict(sql, StorePlace(row));
        }
        else
        {
          // A row marked existing in code without a database row behind
          // it: the next store inserts it.
          row.MarkNew();
        }
      }
      else
        row.MarkExisting();
    }
    StoreRelations(row);
    break;

  case TFwObjectState::Deleted:
  {
    // Children go first, every one of them, whatever their own state.
    const TFwContainerRelations &relations = row.GetRelations();
    for (int i = 0; i < relations.GetCount(); ++i)
    {
      TFwCustomContainer *children = relations.GetRelation(i)->GetContainer();
      for (int j = 0; j < children->GetCount(); ++j)
      {
        TFwCustomObject *child = children->GetItem(j);
        FJournal.RecordRow(*child);
        child->MarkDeleted();
      }
    }
    StoreRelations(row);
    if (hasFields)
    {
      TFwTableTexts &texts = TableTexts(row);
      std::unique_ptr<TFwQueryPoolHandler> handler = GetStatement(Pool(), texts.Delete);
      TFwQuery &statement = *handler->GetStatement();
      quint64 rows = 0;
      try
      {
        const TBindScope scope(FBindRow, FBindTexts, row, texts);
        FBindField = nullptr;
        SetKeyParams(row, statement);
        FBindField = nullptr;
        rows = ExecuteStatement(statement);
      }
      catch (const Exception &e)
      {
        throw StoreError(QStringLiteral("Error on delete"), texts.Delete, StorePlace(row), row, e);
      }
      // A DELETE that finds nothing is no error: recalculations delete rows
      // that may not exist.
      if (rows > 0)
        row.MarkNew();
      row.AcceptChanges();
    }
    break;
  }
  }
  return row.IsExisting() || (row.IsNew() && row.WasDeleted());
}
