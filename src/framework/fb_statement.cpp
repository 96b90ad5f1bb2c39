#include "framework/fb_statement.h"

#include "framework/fb_api.h"
#include "framework/fb_charset.h"
#include "framework/fb_named_params.h"
#include "framework/fb_sql_lexer.h"
#include "framework/number_format.h"
#include "framework/variants.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace
{

using Int128 = __int128;

constexpr qint64 KPow10[19] = {1LL,
                               10LL,
                               100LL,
                               1000LL,
                               10000LL,
                               100000LL,
                               1000000LL,
                               10000000LL,
                               100000000LL,
                               1000000000LL,
                               10000000000LL,
                               100000000000LL,
                               1000000000000LL,
                               10000000000000LL,
                               100000000000000LL,
                               1000000000000000LL,
                               10000000000000000LL,
                               100000000000000000LL,
                               1000000000000000000LL};

// Days between the client API's day 0 (17 November 1858) and Julian day 0.
constexpr qint64 KJulianOffset = 2400001;

[[noreturn]] void RaiseConversion(const QString &text)
{
  throw EFirebirdError(QStringLiteral("conversion error from string \"%1\"").arg(text), {isc_convert_error},
                       QStringLiteral("22018"));
}

[[noreturn]] void RaiseOverflow()
{
  throw EFirebirdError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                      "-numeric value is out of range"),
                       {isc_arith_except, isc_numeric_out_of_range}, QStringLiteral("22003"));
}

[[noreturn]] void RaiseTruncation(qsizetype expected, qsizetype actual)
{
  throw EFirebirdError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                      "-string right truncation\n"
                                      "-expected length %1, actual %2")
                           .arg(expected)
                           .arg(actual),
                       {isc_arith_except, isc_string_truncation, isc_trunc_limits}, QStringLiteral("22001"));
}

enum class TParse
{
  Ok,
  Invalid,
  Overflow,
};

// Decimal text (sign, digits, point, exponent) as an integer scaled by
// 10^digits, rounded half away from zero.
TParse ParseScaled(QStringView text, int digits, Int128 &out)
{
  text = text.trimmed();
  const qsizetype n = text.size();
  qsizetype i = 0;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
  {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  std::string mantissa;
  int fraction = 0;
  bool seenDigit = false;
  bool seenPoint = false;
  for (; i < n; ++i)
  {
    const char16_t c = text[i].unicode();
    if (c >= '0' && c <= '9')
    {
      seenDigit = true;
      if (!(mantissa.empty() && c == '0'))
        mantissa.push_back(char(c));
      if (seenPoint)
        ++fraction;
    }
    else if (c == '.' && !seenPoint)
      seenPoint = true;
    else
      break;
  }
  if (!seenDigit)
    return TParse::Invalid;
  long exponent = 0;
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E')))
  {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
    {
      expNegative = text[i] == QLatin1Char('-');
      ++i;
    }
    bool expDigit = false;
    for (; i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i)
    {
      expDigit = true;
      if (exponent < 100000)
        exponent = exponent * 10 + (text[i].unicode() - '0');
    }
    if (!expDigit)
      return TParse::Invalid;
    if (expNegative)
      exponent = -exponent;
  }
  if (i != n)
    return TParse::Invalid;
  if (mantissa.empty())
  {
    out = 0;
    return TParse::Ok;
  }
  // A trailing run of fraction zeros adds no value.
  const long shift = exponent - fraction + digits;
  Int128 value = 0;
  if (shift >= 0)
  {
    if (long(mantissa.size()) + shift > 38)
      return TParse::Overflow;
    for (char c : mantissa)
      value = value * 10 + (c - '0');
    for (long k = 0; k < shift; ++k)
      value *= 10;
  }
  else
  {
    const long keep = long(mantissa.size()) + shift;
    if (keep > 38)
      return TParse::Overflow;
    for (long k = 0; k < keep; ++k)
      value = value * 10 + (mantissa[size_t(k)] - '0');
    if (keep >= 0 && mantissa[size_t(keep)] >= '5')
      value += 1;
  }
  out = negative ? -value : value;
  return TParse::Ok;
}

QString ShortestDouble(double value)
{
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString ShortestFloat(float value)
{
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString ScaledToText(qint64 raw, int digits)
{
  if (digits <= 0)
    return QString::number(raw);
  const bool negative = raw < 0;
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(raw) : raw;
  QString text = QString::number(magnitude);
  if (text.size() <= digits)
    text = QString(digits + 1 - text.size(), QLatin1Char('0')) + text;
  text.insert(text.size() - digits, QLatin1Char('.'));
  return negative ? QLatin1Char('-') + text : text;
}

bool IsFloatKind(int typeId)
{
  return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool IsTextKind(int typeId)
{
  return typeId == QMetaType::QString || typeId == QMetaType::QByteArray || typeId == QMetaType::QChar;
}

Int128 ToScaled(const QVariant &value, int digits)
{
  const int typeId = value.typeId();
  if (typeId == QMetaType::Bool)
    return Int128(value.toBool() ? 1 : 0) * KPow10[digits];
  if (VarIsOrdinal(value))
  {
    const Int128 whole = typeId == QMetaType::ULongLong || typeId == QMetaType::ULong
                             ? Int128(value.toULongLong())
                             : Int128(value.toLongLong());
    return whole * KPow10[digits];
  }
  QString text;
  if (IsFloatKind(typeId))
  {
    const double d = value.toDouble();
    if (!std::isfinite(d))
      RaiseOverflow();
    // The shortest text that reads back as the same double is the decimal
    // the caller meant, so 1.05 rounds to 1.1 and not to 1.0.
    text = ShortestDouble(d);
  }
  else if (IsTextKind(typeId))
    text = value.toString();
  else
    RaiseConversion(value.toString());
  Int128 result = 0;
  switch (ParseScaled(text, digits, result))
  {
  case TParse::Ok:
    return result;
  case TParse::Overflow:
    RaiseOverflow();
  case TParse::Invalid:
    break;
  }
  RaiseConversion(text);
}

double ToDouble(const QVariant &value)
{
  const int typeId = value.typeId();
  if (typeId == QMetaType::Bool)
    return value.toBool() ? 1.0 : 0.0;
  if (VarIsOrdinal(value) || IsFloatKind(typeId))
    return value.toDouble();
  if (IsTextKind(typeId))
  {
    bool ok = false;
    const QString text = value.toString().trimmed();
    const double d = text.toDouble(&ok);
    if (!ok)
      RaiseConversion(text);
    return d;
  }
  RaiseConversion(value.toString());
}

bool TextToBool(const QString &text, bool &ok)
{
  const QString t = text.trimmed().toUpper();
  ok = true;
  if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("1") ||
      t == QLatin1String("Y") || t == QLatin1String("YES"))
    return true;
  if (t.isEmpty() || t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("0") ||
      t == QLatin1String("N") || t == QLatin1String("NO"))
    return false;
  ok = false;
  return false;
}

bool ToBool(const QVariant &value)
{
  const int typeId = value.typeId();
  if (typeId == QMetaType::Bool)
    return value.toBool();
  if (VarIsOrdinal(value))
    return value.toLongLong() != 0;
  if (IsFloatKind(typeId))
    return value.toDouble() != 0.0;
  if (IsTextKind(typeId))
  {
    bool ok = false;
    const bool result = TextToBool(value.toString(), ok);
    if (!ok)
      RaiseConversion(value.toString());
    return result;
  }
  RaiseConversion(value.toString());
}

QDateTime ParseDateTime(const QString &text)
{
  const QString t = text.trimmed();
  QDateTime result = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!result.isValid())
    result = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
  if (!result.isValid())
  {
    const QDate date = QDate::fromString(t, Qt::ISODate);
    if (date.isValid())
      result = QDateTime(date, QTime(0, 0), Qt::UTC);
  }
  if (!result.isValid())
    RaiseConversion(text);
  return QDateTime(result.date(), result.time(), Qt::UTC);
}

QDate ToDate(const QVariant &value)
{
  switch (value.typeId())
  {
  case QMetaType::QDate:
    return value.toDate();
  case QMetaType::QDateTime:
    return value.toDateTime().date();
  default:
    if (IsTextKind(value.typeId()))
      return ParseDateTime(value.toString()).date();
    RaiseConversion(value.toString());
  }
}

QTime ToTime(const QVariant &value)
{
  switch (value.typeId())
  {
  case QMetaType::QTime:
    return value.toTime();
  case QMetaType::QDateTime:
    return value.toDateTime().time();
  default:
    if (IsTextKind(value.typeId()))
    {
      const QString text = value.toString().trimmed();
      QTime time = QTime::fromString(text, Qt::ISODateWithMs);
      if (!time.isValid())
        RaiseConversion(text);
      return time;
    }
    RaiseConversion(value.toString());
  }
}

QDateTime ToDateTime(const QVariant &value)
{
  switch (value.typeId())
  {
  case QMetaType::QDateTime:
  {
    const QDateTime dt = value.toDateTime();
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
  }
  case QMetaType::QDate:
    return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
  default:
    if (IsTextKind(value.typeId()))
      return ParseDateTime(value.toString());
    RaiseConversion(value.toString());
  }
}

QString VariantToText(const QVariant &value)
{
  switch (value.typeId())
  {
  case QMetaType::Bool:
    return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  case QMetaType::Double:
  case QMetaType::Float:
    return ShortestDouble(value.toDouble());
  case QMetaType::QDate:
    return value.toDate().toString(Qt::ISODate);
  case QMetaType::QTime:
    return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
  case QMetaType::QDateTime:
    return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  default:
    return value.toString();
  }
}

ISC_DATE EncodeDate(const QDate &date)
{
  if (!date.isValid())
    RaiseConversion(date.toString());
  return ISC_DATE(date.toJulianDay() - KJulianOffset);
}

ISC_TIME EncodeTime(const QTime &time)
{
  if (!time.isValid())
    RaiseConversion(time.toString());
  return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

QDate DecodeDate(ISC_DATE date)
{
  return QDate::fromJulianDay(qint64(date) + KJulianOffset);
}

QTime DecodeTime(ISC_TIME time)
{
  // The server keeps 1/10000 s; QTime holds whole milliseconds.
  return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

TFbStatementType TypeFromInfo(unsigned type)
{
  switch (type)
  {
  case isc_info_sql_stmt_select:
    return TFbStatementType::Select;
  case isc_info_sql_stmt_insert:
    return TFbStatementType::Insert;
  case isc_info_sql_stmt_update:
    return TFbStatementType::Update;
  case isc_info_sql_stmt_delete:
    return TFbStatementType::Delete;
  case isc_info_sql_stmt_ddl:
    return TFbStatementType::Ddl;
  case isc_info_sql_stmt_exec_procedure:
    return TFbStatementType::ExecProcedure;
  case isc_info_sql_stmt_select_for_upd:
    return TFbStatementType::SelectForUpdate;
  case isc_info_sql_stmt_set_generator:
    return TFbStatementType::SetGenerator;
  default:
    return TFbStatementType::Other;
  }
}

std::vector<TFbField> DescribeFields(Firebird::IMessageMetadata *meta)
{
  std::vector<TFbField> fields;
  FbApi::Call(
      [&](auto *st)
      {
        const unsigned count = meta->getCount(st);
        fields.resize(count);
        for (unsigned i = 0; i < count; ++i)
        {
          TFbField &f = fields[i];
          const char *alias = meta->getAlias(st, i);
          const char *field = meta->getField(st, i);
          f.Info.Name = QString::fromUtf8(alias && *alias ? alias : field);
          f.Info.Relation = QString::fromUtf8(meta->getRelation(st, i));
          f.Info.SqlType = int(meta->getType(st, i));
          f.Info.SubType = meta->getSubType(st, i);
          f.Info.Scale = meta->getScale(st, i);
          f.Info.Length = int(meta->getLength(st, i));
          f.Info.CharacterSet = int(meta->getCharSet(st, i));
          f.Info.Nullable = meta->isNullable(st, i);
          f.Offset = meta->getOffset(st, i);
          f.NullOffset = meta->getNullOffset(st, i);
        }
      });
  return fields;
}

void ReleaseMeta(Firebird::IMessageMetadata *&meta)
{
  if (meta)
    meta->release();
  meta = nullptr;
}

} // namespace

void TFbStatement::TImpl::CloseCursor()
{
  if (Cursor)
  {
    Firebird::IResultSet *cursor = Cursor;
    Cursor = nullptr;
    FbApi::TStatus status;
    try
    {
      // close releases the interface when it succeeds.
      cursor->close(status.Get());
    }
    catch (const Firebird::FbException &)
    {
      cursor->release();
    }
  }
  HasRow = false;
  RowTransaction = nullptr;
}

void TFbStatement::TImpl::ReleaseHandles()
{
  CloseCursor();
  if (Handle)
  {
    Firebird::IStatement *handle = Handle;
    Handle = nullptr;
    FbApi::TStatus status;
    try
    {
      handle->free(status.Get());
    }
    catch (const Firebird::FbException &)
    {
      handle->release();
    }
  }
  ReleaseMeta(InMeta);
  ReleaseMeta(OutMeta);
  Params.clear();
  ParamNames.clear();
  ParamMap.clear();
  InBuffer.clear();
  PendingBlobs.clear();
  Columns.clear();
  ColumnMap.clear();
  OutBuffer.clear();
  Type = TFbStatementType::Unknown;
}

namespace
{

using TImpl = TFbStatement::TImpl;

TFbAttachment::TImpl *CheckedAttachment(const TImpl &s)
{
  if (!s.Attachment)
    throw EFirebirdError(QStringLiteral("Database is not attached"));
  s.Attachment->Checked();
  return s.Attachment;
}

void CheckPrepared(const TImpl &s)
{
  if (!s.Handle)
    throw EFirebirdError(QStringLiteral("Statement is not prepared"));
}

short &NullIndicator(std::vector<unsigned char> &buffer, const TFbField &f)
{
  return *reinterpret_cast<short *>(buffer.data() + f.NullOffset);
}

template <typename T> void Store(std::vector<unsigned char> &buffer, const TFbField &f, T value)
{
  std::memcpy(buffer.data() + f.Offset, &value, sizeof(T));
}

template <typename T> T Load(const std::vector<unsigned char> &buffer, const TFbField &f)
{
  T value;
  std::memcpy(&value, buffer.data() + f.Offset, sizeof(T));
  return value;
}

void WriteParam(TImpl &s, int position, const QVariant &value)
{
  const TFbField &f = s.Params[size_t(position)];
  s.PendingBlobs[size_t(position)].reset();
  if (!value.isValid() || value.isNull())
  {
    NullIndicator(s.InBuffer, f) = -1;
    return;
  }
  const int connection = s.Attachment ? s.Attachment->CharsetId : TFbCharset::Utf8;
  switch (f.Info.SqlType)
  {
  case SQL_SHORT:
  case SQL_LONG:
  case SQL_INT64:
  {
    const Int128 scaled = ToScaled(value, -f.Info.Scale);
    if (f.Info.SqlType == SQL_SHORT)
    {
      if (scaled < -32768 || scaled > 32767)
        RaiseOverflow();
      Store<ISC_SHORT>(s.InBuffer, f, ISC_SHORT(scaled));
    }
    else if (f.Info.SqlType == SQL_LONG)
    {
      if (scaled < INT32_MIN || scaled > INT32_MAX)
        RaiseOverflow();
      Store<ISC_LONG>(s.InBuffer, f, ISC_LONG(scaled));
    }
    else
    {
      if (scaled < INT64_MIN || scaled > INT64_MAX)
        RaiseOverflow();
      Store<ISC_INT64>(s.InBuffer, f, ISC_INT64(scaled));
    }
    break;
  }
  case SQL_FLOAT:
    Store<float>(s.InBuffer, f, float(ToDouble(value)));
    break;
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
    Store<double>(s.InBuffer, f, ToDouble(value));
    break;
  case SQL_VARYING:
  {
    const QByteArray bytes = value.typeId() == QMetaType::QByteArray
                                 ? value.toByteArray()
                                 : TFbCharset::Encode(f.Info.CharacterSet, VariantToText(value), connection);
    if (bytes.size() > f.Info.Length)
    {
      const int perChar = TFbCharset::BytesPerChar(f.Info.CharacterSet);
      RaiseTruncation(f.Info.Length / perChar,
                      value.typeId() == QMetaType::QByteArray ? bytes.size() : VariantToText(value).size());
    }
    const ISC_USHORT length = ISC_USHORT(bytes.size());
    std::memcpy(s.InBuffer.data() + f.Offset, &length, sizeof(length));
    std::memcpy(s.InBuffer.data() + f.Offset + sizeof(length), bytes.constData(), size_t(bytes.size()));
    break;
  }
  case SQL_TYPE_DATE:
    Store<ISC_DATE>(s.InBuffer, f, EncodeDate(ToDate(value)));
    break;
  case SQL_TYPE_TIME:
    Store<ISC_TIME>(s.InBuffer, f, EncodeTime(ToTime(value)));
    break;
  case SQL_TIMESTAMP:
  {
    const QDateTime dt = ToDateTime(value);
    ISC_TIMESTAMP ts;
    ts.timestamp_date = EncodeDate(dt.date());
    ts.timestamp_time = EncodeTime(dt.time());
    Store<ISC_TIMESTAMP>(s.InBuffer, f, ts);
    break;
  }
  case SQL_BOOLEAN:
    Store<FB_BOOLEAN>(s.InBuffer, f, ToBool(value) ? FB_TRUE : FB_FALSE);
    break;
  case SQL_BLOB:
  {
    QByteArray bytes;
    if (value.typeId() == QMetaType::QByteArray)
      bytes = value.toByteArray();
    else if (f.Info.SubType == isc_blob_text)
      bytes = TFbCharset::Encode(f.Info.CharacterSet, VariantToText(value), connection);
    else
      bytes = VariantToText(value).toUtf8();
    s.PendingBlobs[size_t(position)] = std::move(bytes);
    break;
  }
  case SQL_NULL:
    break;
  default:
    throw EFirebirdError(QStringLiteral("Parameter type %1 is not supported").arg(f.Info.SqlType));
  }
  NullIndicator(s.InBuffer, f) = 0;
}

void WriteBlobs(TImpl &s, Firebird::ITransaction *tra)
{
  for (size_t i = 0; i < s.PendingBlobs.size(); ++i)
  {
    if (!s.PendingBlobs[i])
      continue;
    const QByteArray &bytes = *s.PendingBlobs[i];
    ISC_QUAD id{};
    FbApi::TStatus status;
    Firebird::IBlob *blob = nullptr;
    try
    {
      blob = s.Attachment->Handle->createBlob(status.Get(), tra, &id, 0, nullptr);
      // Segments are limited to 64 KiB - 1 bytes each.
      constexpr qsizetype KSegment = 32768;
      for (qsizetype offset = 0; offset < bytes.size(); offset += KSegment)
      {
        const qsizetype length = std::min(KSegment, bytes.size() - offset);
        blob->putSegment(status.Get(), unsigned(length), bytes.constData() + offset);
      }
      Firebird::IBlob *closing = blob;
      blob = nullptr;
      closing->close(status.Get());
    }
    catch (const Firebird::FbException &e)
    {
      if (blob)
        blob->release();
      FbApi::RaiseOn(s.Attachment, e);
    }
    Store<ISC_QUAD>(s.InBuffer, s.Params[i], id);
  }
}

QByteArray ReadBlob(const TImpl &s, const TFbField &f)
{
  if (!s.RowTransaction || !s.RowTransaction->Handle)
    throw EFirebirdError(QStringLiteral("Transaction is not active"));
  ISC_QUAD id = Load<ISC_QUAD>(s.OutBuffer, f);
  QByteArray bytes;
  FbApi::TStatus status;
  Firebird::IBlob *blob = nullptr;
  try
  {
    blob = CheckedAttachment(s)->Handle->openBlob(status.Get(), s.RowTransaction->Handle, &id, 0, nullptr);
    char buffer[32768];
    while (true)
    {
      unsigned length = 0;
      const int state = blob->getSegment(status.Get(), sizeof(buffer), buffer, &length);
      if (state != Firebird::IStatus::RESULT_OK && state != Firebird::IStatus::RESULT_SEGMENT)
        break;
      bytes.append(buffer, qsizetype(length));
    }
    Firebird::IBlob *closing = blob;
    blob = nullptr;
    closing->close(status.Get());
  }
  catch (const Firebird::FbException &e)
  {
    if (blob)
      blob->release();
    FbApi::RaiseOn(s.Attachment, e);
  }
  return bytes;
}

[[noreturn]] [[gnu::noinline]] void RaiseColumnError(const TImpl &s, int index)
{
  if (!s.HasRow)
    throw EFirebirdError(QStringLiteral("No current row"));
  throw EFirebirdError(QStringLiteral("Column index %1 out of range").arg(index));
}

// Every column read passes here, row after row: the errors are kept out of
// line so the check itself stays small enough to inline.
inline const TFbField &CheckedColumn(const TImpl &s, int index)
{
  if (!s.HasRow || index < 0 || size_t(index) >= s.Columns.size()) [[unlikely]]
    RaiseColumnError(s, index);
  return s.Columns[size_t(index)];
}

bool ColumnIsNull(const TImpl &s, const TFbField &f)
{
  return *reinterpret_cast<const short *>(s.OutBuffer.data() + f.NullOffset) != 0;
}

QString DecodeText(const TImpl &s, const TFbField &f, const char *data, qsizetype size, bool fixed)
{
  const int connection = s.Attachment ? s.Attachment->CharsetId : TFbCharset::Utf8;
  QString text = TFbCharset::Decode(f.Info.CharacterSet, data, size, connection);
  if (fixed)
  {
    // CHAR(n) arrives padded to n times the bytes a character may take;
    // the value has n characters.
    const qsizetype chars = size / TFbCharset::BytesPerChar(f.Info.CharacterSet);
    qsizetype keep = text.size();
    while (keep > chars && text.at(keep - 1) == QLatin1Char(' '))
      --keep;
    text.truncate(keep);
  }
  return text;
}

qint64 RawInteger(const TImpl &s, const TFbField &f)
{
  switch (f.Info.SqlType)
  {
  case SQL_SHORT:
    return Load<ISC_SHORT>(s.OutBuffer, f);
  case SQL_LONG:
    return Load<ISC_LONG>(s.OutBuffer, f);
  default:
    return Load<ISC_INT64>(s.OutBuffer, f);
  }
}

QVariant ReadValue(const TImpl &s, const TFbField &f)
{
  if (ColumnIsNull(s, f))
    return QVariant();
  const char *data = reinterpret_cast<const char *>(s.OutBuffer.data() + f.Offset);
  switch (f.Info.SqlType)
  {
  case SQL_SHORT:
  case SQL_LONG:
  case SQL_INT64:
  {
    const qint64 raw = RawInteger(s, f);
    if (f.Info.Scale < 0)
      return double(raw) / double(KPow10[-f.Info.Scale]);
    if (f.Info.SqlType == SQL_INT64)
      return QVariant::fromValue<qlonglong>(raw * KPow10[f.Info.Scale]);
    return int(raw * KPow10[f.Info.Scale]);
  }
  case SQL_FLOAT:
    return double(Load<float>(s.OutBuffer, f));
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
    return Load<double>(s.OutBuffer, f);
  case SQL_TEXT:
    return DecodeText(s, f, data, f.Info.Length, true);
  case SQL_VARYING:
  {
    const ISC_USHORT length = Load<ISC_USHORT>(s.OutBuffer, f);
    return DecodeText(s, f, data + sizeof(ISC_USHORT), length, false);
  }
  case SQL_TYPE_DATE:
    return DecodeDate(Load<ISC_DATE>(s.OutBuffer, f));
  case SQL_TYPE_TIME:
    return DecodeTime(Load<ISC_TIME>(s.OutBuffer, f));
  case SQL_TIMESTAMP:
  {
    const ISC_TIMESTAMP ts = Load<ISC_TIMESTAMP>(s.OutBuffer, f);
    return QDateTime(DecodeDate(ts.timestamp_date), DecodeTime(ts.timestamp_time), Qt::UTC);
  }
  case SQL_BOOLEAN:
    return Load<FB_BOOLEAN>(s.OutBuffer, f) != FB_FALSE;
  case SQL_BLOB:
  {
    const QByteArray bytes = ReadBlob(s, f);
    if (f.Info.SubType == isc_blob_text)
      return DecodeText(s, f, bytes.constData(), bytes.size(), false);
    return bytes;
  }
  case SQL_NULL:
    return QVariant();
  default:
    throw EFirebirdError(QStringLiteral("Column type %1 is not supported").arg(f.Info.SqlType));
  }
}

qint64 ReadInt64(const TImpl &s, const TFbField &f)
{
  if (ColumnIsNull(s, f))
    return 0;
  switch (f.Info.SqlType)
  {
  case SQL_SHORT:
  case SQL_LONG:
  case SQL_INT64:
  {
    const qint64 raw = RawInteger(s, f);
    if (f.Info.Scale < 0)
      return raw / KPow10[-f.Info.Scale];
    const Int128 value = Int128(raw) * KPow10[f.Info.Scale];
    if (value < INT64_MIN || value > INT64_MAX)
      RaiseOverflow();
    return qint64(value);
  }
  case SQL_FLOAT:
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
  {
    const double d = std::trunc(ReadValue(s, f).toDouble());
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
      RaiseOverflow();
    return qint64(d);
  }
  case SQL_BOOLEAN:
    return Load<FB_BOOLEAN>(s.OutBuffer, f) != FB_FALSE ? 1 : 0;
  default:
  {
    const QString text = ReadValue(s, f).toString();
    Int128 value = 0;
    switch (ParseScaled(text, 0, value))
    {
    case TParse::Ok:
      if (value < INT64_MIN || value > INT64_MAX)
        RaiseOverflow();
      return qint64(value);
    case TParse::Overflow:
      RaiseOverflow();
    case TParse::Invalid:
      break;
    }
    RaiseConversion(text);
  }
  }
}

QString ReadString(const TImpl &s, const TFbField &f)
{
  if (ColumnIsNull(s, f))
    return QString();
  switch (f.Info.SqlType)
  {
  case SQL_SHORT:
  case SQL_LONG:
  case SQL_INT64:
    if (f.Info.Scale < 0)
      return ScaledToText(RawInteger(s, f), -f.Info.Scale);
    return QString::number(ReadInt64(s, f));
  case SQL_FLOAT:
    return ShortestFloat(Load<float>(s.OutBuffer, f));
  case SQL_BLOB:
    if (f.Info.SubType != isc_blob_text)
      return QString::fromLatin1(ReadBlob(s, f));
    return ReadValue(s, f).toString();
  default:
    return VariantToText(ReadValue(s, f));
  }
}

} // namespace

TFbStatement::TFbStatement(TFbAttachment &attachment) : FImpl(std::make_unique<TImpl>())
{
  FImpl->Owner = this;
  FImpl->Attachment = attachment.Impl();
  FImpl->Attachment->Statements.insert(FImpl.get());
}

TFbStatement::~TFbStatement()
{
  FImpl->ReleaseHandles();
  if (FImpl->Attachment)
    FImpl->Attachment->Statements.erase(FImpl.get());
}

void TFbStatement::Prepare(TFbTransaction &transaction, const QString &sql, TFbParamStyle style)
{
  TFbAttachment::TImpl *attachment = CheckedAttachment(*FImpl);
  Firebird::ITransaction *tra = transaction.Impl()->Checked();
  FImpl->ReleaseHandles();
  FImpl->Sql = sql;
  TFbNamedParams named;
  if (style == TFbParamStyle::Named)
    named = TFbNamedParams::Parse(sql);
  else
    named.Sql = sql;
  FImpl->ServerSql = named.Sql;
  const QByteArray text = TFbCharset::Encode(TFbCharset::None, named.Sql, attachment->CharsetId);

  TImpl &s = *FImpl;
  FbApi::CallOn(attachment,
                [&](auto *st)
                {
                  s.Handle = attachment->Handle->prepare(st, tra, unsigned(text.size()), text.constData(),
                                                         unsigned(attachment->Dialect),
                                                         Firebird::IStatement::PREPARE_PREFETCH_METADATA);
                  s.Type = TypeFromInfo(s.Handle->getType(st));

                  // Text parameters travel as VARCHAR so a value needs no padding.
                  Firebird::IMessageMetadata *described = s.Handle->getInputMetadata(st);
                  try
                  {
                    Firebird::IMetadataBuilder *builder = described->getBuilder(st);
                    try
                    {
                      const unsigned count = described->getCount(st);
                      for (unsigned i = 0; i < count; ++i)
                        if (described->getType(st, i) == SQL_TEXT)
                          builder->setType(st, i, SQL_VARYING);
                      s.InMeta = builder->getMetadata(st);
                    }
                    catch (...)
                    {
                      builder->release();
                      throw;
                    }
                    builder->release();
                  }
                  catch (...)
                  {
                    described->release();
                    throw;
                  }
                  described->release();
                  s.OutMeta = s.Handle->getOutputMetadata(st);
                  s.InBuffer.assign(s.InMeta->getMessageLength(st), 0);
                  s.OutBuffer.assign(s.OutMeta->getMessageLength(st), 0);
                });

  s.Params = DescribeFields(s.InMeta);
  s.Columns = DescribeFields(s.OutMeta);
  s.PendingBlobs.assign(s.Params.size(), std::nullopt);
  for (const TFbField &f : s.Params)
    NullIndicator(s.InBuffer, f) = -1;
  if (qsizetype(s.Params.size()) == named.Names.size())
    s.ParamNames = named.Names;
  else if (named.Names.isEmpty())
    s.ParamNames = QStringList(qsizetype(s.Params.size()), QString());
  else
  {
    // The server counted other parameters than the names found in the text:
    // binding by name would put values in the wrong places.
    const qsizetype found = named.Names.size();
    s.ParamNames.clear();
    FImpl->ReleaseHandles();
    throw EFirebirdError(QStringLiteral("The statement has %1 parameters, but %2 were named")
                             .arg(qsizetype(s.Params.size()))
                             .arg(found));
  }
  for (int i = 0; i < s.ParamNames.size(); ++i)
    if (!s.ParamNames.at(i).isEmpty())
      s.ParamMap[s.ParamNames.at(i).toUpper()].push_back(i);
  for (int i = 0; i < int(s.Columns.size()); ++i)
  {
    const QString key = s.Columns[size_t(i)].Info.Name.toUpper();
    if (!s.ColumnMap.contains(key))
      s.ColumnMap.insert(key, i);
  }
}

void TFbStatement::Unprepare()
{
  FImpl->ReleaseHandles();
}

bool TFbStatement::Prepared() const
{
  return FImpl->Handle != nullptr;
}

const QString &TFbStatement::Sql() const
{
  return FImpl->Sql;
}

const QString &TFbStatement::ServerSql() const
{
  return FImpl->ServerSql;
}

TFbStatementType TFbStatement::Type() const
{
  return FImpl->Type;
}

QString TFbStatement::Plan() const
{
  CheckPrepared(*FImpl);
  return FbApi::CallOn(FImpl->Attachment,
                       [&](auto *st)
                       {
                         const char *plan = FImpl->Handle->getPlan(st, false);
                         return plan ? QString::fromUtf8(plan).trimmed() : QString();
                       });
}

int TFbStatement::ParamCount() const
{
  return int(FImpl->Params.size());
}

QStringList TFbStatement::ParamNames() const
{
  QStringList names;
  QStringList seen;
  for (const QString &name : FImpl->ParamNames)
  {
    if (name.isEmpty() || seen.contains(name.toUpper()))
      continue;
    seen.append(name.toUpper());
    names.append(name);
  }
  return names;
}

bool TFbStatement::HasParam(const QString &name) const
{
  return FImpl->ParamMap.contains(name.toUpper());
}

TFbColumnInfo TFbStatement::ParamInfo(int position) const
{
  if (position < 0 || size_t(position) >= FImpl->Params.size())
    throw EFirebirdError(QStringLiteral("Parameter index %1 out of range").arg(position));
  TFbColumnInfo info = FImpl->Params[size_t(position)].Info;
  info.Name = FImpl->ParamNames.value(position);
  return info;
}

void TFbStatement::SetParam(const QString &name, const QVariant &value)
{
  CheckPrepared(*FImpl);
  const auto it = FImpl->ParamMap.constFind(name.toUpper());
  if (it == FImpl->ParamMap.constEnd())
    throw EFirebirdError(QStringLiteral("Parameter \"%1\" not found").arg(name));
  for (int position : *it)
    WriteParam(*FImpl, position, value);
}

void TFbStatement::SetParam(int position, const QVariant &value)
{
  CheckPrepared(*FImpl);
  if (position < 0 || size_t(position) >= FImpl->Params.size())
    throw EFirebirdError(QStringLiteral("Parameter index %1 out of range").arg(position));
  WriteParam(*FImpl, position, value);
}

void TFbStatement::SetNull(const QString &name)
{
  SetParam(name, QVariant());
}

void TFbStatement::SetInteger(const QString &name, qint32 value)
{
  SetParam(name, QVariant(value));
}

void TFbStatement::SetInt64(const QString &name, qint64 value)
{
  SetParam(name, QVariant::fromValue<qlonglong>(value));
}

void TFbStatement::SetDouble(const QString &name, double value)
{
  SetParam(name, QVariant(value));
}

void TFbStatement::SetBoolean(const QString &name, bool value)
{
  SetParam(name, QVariant(value));
}

void TFbStatement::SetString(const QString &name, const QString &value)
{
  SetParam(name, QVariant(value));
}

void TFbStatement::SetDate(const QString &name, const QDate &value)
{
  SetParam(name, value.isValid() ? QVariant(value) : QVariant());
}

void TFbStatement::SetTime(const QString &name, const QTime &value)
{
  SetParam(name, value.isValid() ? QVariant(value) : QVariant());
}

void TFbStatement::SetDateTime(const QString &name, const QDateTime &value)
{
  SetParam(name, value.isValid() ? QVariant(value) : QVariant());
}

void TFbStatement::SetBlob(const QString &name, const QByteArray &value)
{
  SetParam(name, QVariant(value));
}

void TFbStatement::SetDateTimeValue(const QString &name, double value)
{
  CheckPrepared(*FImpl);
  const auto it = FImpl->ParamMap.constFind(name.toUpper());
  if (it == FImpl->ParamMap.constEnd())
    throw EFirebirdError(QStringLiteral("Parameter \"%1\" not found").arg(name));
  for (int position : *it)
    SetDateTimeValue(position, value);
}

void TFbStatement::SetDateTimeValue(int position, double value)
{
  CheckPrepared(*FImpl);
  if (position < 0 || size_t(position) >= FImpl->Params.size())
    throw EFirebirdError(QStringLiteral("Parameter index %1 out of range").arg(position));
  qint32 date = 0;
  quint32 time = 0;
  DateTimeToFbTimestamp(value, date, time);
  const TFbField &f = FImpl->Params[size_t(position)];
  switch (f.Info.SqlType)
  {
  case SQL_TIMESTAMP:
    FImpl->PendingBlobs[size_t(position)].reset();
    Store<ISC_TIMESTAMP>(FImpl->InBuffer, f, ISC_TIMESTAMP{ISC_DATE(date), ISC_TIME(time)});
    NullIndicator(FImpl->InBuffer, f) = 0;
    break;
  case SQL_TYPE_DATE:
    FImpl->PendingBlobs[size_t(position)].reset();
    Store<ISC_DATE>(FImpl->InBuffer, f, ISC_DATE(date));
    NullIndicator(FImpl->InBuffer, f) = 0;
    break;
  case SQL_TYPE_TIME:
    FImpl->PendingBlobs[size_t(position)].reset();
    Store<ISC_TIME>(FImpl->InBuffer, f, ISC_TIME(time));
    NullIndicator(FImpl->InBuffer, f) = 0;
    break;
  default:
  {
    const QDateTime dt = DateTimeToQDateTime(value);
    WriteParam(*FImpl, position, QDateTime(dt.date(), dt.time(), Qt::UTC));
  }
  }
}

void TFbStatement::ClearParams()
{
  for (size_t i = 0; i < FImpl->Params.size(); ++i)
  {
    NullIndicator(FImpl->InBuffer, FImpl->Params[i]) = -1;
    FImpl->PendingBlobs[i].reset();
  }
}

quint64 TFbStatement::Execute(TFbTransaction &transaction)
{
  CheckPrepared(*FImpl);
  if (FImpl->Type == TFbStatementType::Select || FImpl->Type == TFbStatementType::SelectForUpdate)
  {
    Open(transaction);
    return 0;
  }
  TFbAttachment::TImpl *attachment = CheckedAttachment(*FImpl);
  (void)attachment;
  TFbTransaction::TImpl *tra = transaction.Impl();
  Firebird::ITransaction *handle = tra->Checked();
  TImpl &s = *FImpl;
  s.CloseCursor();
  WriteBlobs(s, handle);
  const bool hasOutput = !s.Columns.empty();
  const quint64 rows = FbApi::CallOn(s.Attachment,
                                     [&](auto *st)
                                     {
                                       s.Handle->execute(st, handle, s.InMeta, s.InBuffer.data(),
                                                         hasOutput ? s.OutMeta : nullptr,
                                                         hasOutput ? s.OutBuffer.data() : nullptr);
                                       return quint64(s.Handle->getAffectedRecords(st));
                                     });
  if (hasOutput)
  {
    s.HasRow = true;
    s.RowTransaction = tra;
  }
  return rows;
}

void TFbStatement::Open(TFbTransaction &transaction)
{
  CheckPrepared(*FImpl);
  CheckedAttachment(*FImpl);
  TFbTransaction::TImpl *tra = transaction.Impl();
  Firebird::ITransaction *handle = tra->Checked();
  TImpl &s = *FImpl;
  s.CloseCursor();
  WriteBlobs(s, handle);
  FbApi::CallOn(s.Attachment, [&](auto *st)
                { s.Cursor = s.Handle->openCursor(st, handle, s.InMeta, s.InBuffer.data(), s.OutMeta, 0); });
  s.RowTransaction = tra;
  Next();
}

bool TFbStatement::Eof() const
{
  return !FImpl->HasRow;
}

void TFbStatement::Next()
{
  TImpl &s = *FImpl;
  if (!s.Cursor)
  {
    s.HasRow = false;
    return;
  }
  s.HasRow =
      FbApi::CallOn(s.Attachment, [&](auto *st)
                    { return s.Cursor->fetchNext(st, s.OutBuffer.data()) == Firebird::IStatus::RESULT_OK; });
}

void TFbStatement::Close()
{
  FImpl->CloseCursor();
}

bool TFbStatement::Active() const
{
  return FImpl->Cursor != nullptr;
}

int TFbStatement::ColumnCount() const
{
  return int(FImpl->Columns.size());
}

TFbColumnInfo TFbStatement::ColumnInfo(int index) const
{
  if (index < 0 || size_t(index) >= FImpl->Columns.size())
    throw EFirebirdError(QStringLiteral("Column index %1 out of range").arg(index));
  return FImpl->Columns[size_t(index)].Info;
}

QString TFbStatement::ColumnName(int index) const
{
  return ColumnInfo(index).Name;
}

int TFbStatement::ColumnIndex(const QString &name) const
{
  return FImpl->ColumnMap.value(name.toUpper(), -1);
}

namespace
{

int CheckedIndex(const TFbStatement &statement, const QString &name)
{
  const int index = statement.ColumnIndex(name);
  if (index < 0)
    throw EFirebirdError(QStringLiteral("Column \"%1\" not found").arg(name));
  return index;
}

} // namespace

bool TFbStatement::IsNull(int index) const
{
  return ColumnIsNull(*FImpl, CheckedColumn(*FImpl, index));
}

bool TFbStatement::IsNull(const QString &name) const
{
  return IsNull(CheckedIndex(*this, name));
}

QVariant TFbStatement::Value(int index) const
{
  return ReadValue(*FImpl, CheckedColumn(*FImpl, index));
}

QVariant TFbStatement::Value(const QString &name) const
{
  return Value(CheckedIndex(*this, name));
}

qint32 TFbStatement::AsInteger(int index) const
{
  const qint64 value = ReadInt64(*FImpl, CheckedColumn(*FImpl, index));
  if (value < INT32_MIN || value > INT32_MAX)
    RaiseOverflow();
  return qint32(value);
}

qint32 TFbStatement::AsInteger(const QString &name) const
{
  return AsInteger(CheckedIndex(*this, name));
}

qint64 TFbStatement::AsInt64(int index) const
{
  return ReadInt64(*FImpl, CheckedColumn(*FImpl, index));
}

qint64 TFbStatement::AsInt64(const QString &name) const
{
  return AsInt64(CheckedIndex(*this, name));
}

double TFbStatement::AsDouble(int index) const
{
  const TFbField &f = CheckedColumn(*FImpl, index);
  if (ColumnIsNull(*FImpl, f))
    return 0.0;
  // Numbers straight from the buffer; the scaled value reads as ReadValue
  // reads it.
  switch (f.Info.SqlType)
  {
  case SQL_SHORT:
  case SQL_LONG:
  case SQL_INT64:
  {
    const qint64 raw = RawInteger(*FImpl, f);
    if (f.Info.Scale < 0)
      return double(raw) / double(KPow10[-f.Info.Scale]);
    return double(raw * KPow10[f.Info.Scale]);
  }
  case SQL_FLOAT:
    return double(Load<float>(FImpl->OutBuffer, f));
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
    return Load<double>(FImpl->OutBuffer, f);
  default:
    return ToDouble(ReadValue(*FImpl, f));
  }
}

double TFbStatement::AsDouble(const QString &name) const
{
  return AsDouble(CheckedIndex(*this, name));
}

bool TFbStatement::AsBoolean(int index) const
{
  const TFbField &f = CheckedColumn(*FImpl, index);
  if (ColumnIsNull(*FImpl, f))
    return false;
  return ToBool(ReadValue(*FImpl, f));
}

bool TFbStatement::AsBoolean(const QString &name) const
{
  return AsBoolean(CheckedIndex(*this, name));
}

QString TFbStatement::AsString(int index) const
{
  return ReadString(*FImpl, CheckedColumn(*FImpl, index));
}

QString TFbStatement::AsString(const QString &name) const
{
  return AsString(CheckedIndex(*this, name));
}

QDate TFbStatement::AsDate(int index) const
{
  const TFbField &f = CheckedColumn(*FImpl, index);
  if (ColumnIsNull(*FImpl, f))
    return QDate();
  return ToDate(ReadValue(*FImpl, f));
}

QDate TFbStatement::AsDate(const QString &name) const
{
  return AsDate(CheckedIndex(*this, name));
}

QTime TFbStatement::AsTime(int index) const
{
  const TFbField &f = CheckedColumn(*FImpl, index);
  if (ColumnIsNull(*FImpl, f))
    return QTime();
  return ToTime(ReadValue(*FImpl, f));
}

QTime TFbStatement::AsTime(const QString &name) const
{
  return AsTime(CheckedIndex(*this, name));
}

QDateTime TFbStatement::AsDateTime(int index) const
{
  const TFbField &f = CheckedColumn(*FImpl, index);
  if (ColumnIsNull(*FImpl, f))
    return QDateTime();
  return ToDateTime(ReadValue(*FImpl, f));
}

QDateTime TFbStatement::AsDateTime(const QString &name) const
{
  return AsDateTime(CheckedIndex(*this, name));
}

double TFbStatement::AsDateTimeValue(int index) const
{
  const TFbField &f = CheckedColumn(*FImpl, index);
  if (ColumnIsNull(*FImpl, f))
    return 0.0;
  switch (f.Info.SqlType)
  {
  case SQL_TIMESTAMP:
  {
    const ISC_TIMESTAMP ts = Load<ISC_TIMESTAMP>(FImpl->OutBuffer, f);
    return FbTimestampToDateTime(ts.timestamp_date, ts.timestamp_time);
  }
  case SQL_TYPE_DATE:
    return FbTimestampToDateTime(Load<ISC_DATE>(FImpl->OutBuffer, f), 0);
  case SQL_TYPE_TIME:
    return FbTimestampToDateTime(FbDateOfDayZero, Load<ISC_TIME>(FImpl->OutBuffer, f));
  default:
    return QDateTimeToDateTime(ToDateTime(ReadValue(*FImpl, f)));
  }
}

double TFbStatement::AsDateTimeValue(const QString &name) const
{
  return AsDateTimeValue(CheckedIndex(*this, name));
}

QByteArray TFbStatement::AsBlob(int index) const
{
  const TFbField &f = CheckedColumn(*FImpl, index);
  if (ColumnIsNull(*FImpl, f))
    return QByteArray();
  if (f.Info.SqlType == SQL_BLOB)
    return ReadBlob(*FImpl, f);
  const QVariant value = ReadValue(*FImpl, f);
  if (value.typeId() == QMetaType::QByteArray)
    return value.toByteArray();
  const int connection = FImpl->Attachment ? FImpl->Attachment->CharsetId : TFbCharset::Utf8;
  return TFbCharset::Encode(TFbCharset::None, VariantToText(value), connection);
}

QByteArray TFbStatement::AsBlob(const QString &name) const
{
  return AsBlob(CheckedIndex(*this, name));
}

TFbAttachment *TFbStatement::Attachment() const
{
  return FImpl->Attachment ? FImpl->Attachment->Owner : nullptr;
}
