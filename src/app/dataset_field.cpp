#include "app/dataset_field.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "app/client_dataset.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"

namespace
{
[[noreturn]] void RaiseConvertError(const QVariant &value, const char *kind)
{
  throw EConvertError(
      QStringLiteral("'%1' is not a valid %2 value").arg(value.toString(), QLatin1String(kind)));
}
} // namespace

TCvField::TCvField(TCvClientDataset &dataset, QString fieldName, TCvFieldType dataType, int size, int index)
    : FDataSet(dataset), FFieldName(std::move(fieldName)), FDataType(dataType), FSize(size), FIndex(index)
{
}

bool TCvField::IsNumeric() const
{
  return FDataType == TCvFieldType::Integer || FDataType == TCvFieldType::LargeInt ||
         FDataType == TCvFieldType::Float;
}

bool TCvField::IsDateTime() const
{
  return FDataType == TCvFieldType::Date || FDataType == TCvFieldType::Time ||
         FDataType == TCvFieldType::DateTime;
}

bool TCvField::IsText() const
{
  return FDataType == TCvFieldType::String || FDataType == TCvFieldType::Memo;
}

QVariant TCvField::Value() const
{
  return FDataSet.CurrentValue(FIndex);
}

bool TCvField::IsNull() const
{
  return IsNullValue(Value());
}

QString TCvField::AsString() const
{
  return TextOf(Value());
}

int TCvField::AsInteger() const
{
  const QVariant value = Value();
  if (IsNullValue(value))
    return 0;
  bool ok = false;
  const int result = value.toInt(&ok);
  if (!ok)
    RaiseConvertError(value, "integer");
  return result;
}

qint64 TCvField::AsLargeInt() const
{
  const QVariant value = Value();
  if (IsNullValue(value))
    return 0;
  bool ok = false;
  const qint64 result = value.toLongLong(&ok);
  if (!ok)
    RaiseConvertError(value, "integer");
  return result;
}

double TCvField::AsFloat() const
{
  const QVariant value = Value();
  if (IsNullValue(value))
    return 0;
  bool ok = false;
  const double result = value.toDouble(&ok);
  if (!ok)
    RaiseConvertError(value, "floating point");
  return result;
}

bool TCvField::AsBoolean() const
{
  const QVariant value = Value();
  return !IsNullValue(value) && value.toBool();
}

QString TCvField::DisplayText() const
{
  return DisplayTextOf(Value());
}

QString TCvField::DisplayTextOf(const QVariant &value) const
{
  if (FOnGetText)
    return FOnGetText(*this, value);
  if (IsNullValue(value) || FDisplayFormat.isEmpty())
    return TextOf(value);
  if (IsNumeric())
    return FormatFloat(FDisplayFormat, value.toDouble(), UserFormatSettings());
  if (IsDateTime())
  {
    TDateTime dateTime = 0;
    if (FDataType == TCvFieldType::Date)
      dateTime = QDateToDateTime(value.toDate());
    else if (FDataType == TCvFieldType::Time)
      dateTime = QTimeToDateTime(value.toTime());
    else
      dateTime = QDateTimeToDateTime(value.toDateTime());
    return FormatDateTime(FDisplayFormat, dateTime, UserFormatSettings());
  }
  return TextOf(value);
}

QString TCvField::TextOf(const QVariant &value) const
{
  if (IsNullValue(value))
    return QString();
  switch (FDataType)
  {
  case TCvFieldType::Integer:
  case TCvFieldType::LargeInt:
    return QString::number(value.toLongLong());
  case TCvFieldType::Float:
    return FloatToStr(value.toDouble(), UserFormatSettings());
  case TCvFieldType::Boolean:
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  // Dates and times as the dialogs show them: the user's short date and
  // long time, through the one number and date module.
  case TCvFieldType::Date:
    return FormatDateTime(QStringLiteral("ddddd"), QDateToDateTime(value.toDate()), UserFormatSettings());
  case TCvFieldType::Time:
    return FormatDateTime(QStringLiteral("tt"), QTimeToDateTime(value.toTime()), UserFormatSettings());
  case TCvFieldType::DateTime:
    return FormatDateTime(QStringLiteral("c"), QDateTimeToDateTime(value.toDateTime()), UserFormatSettings());
  case TCvFieldType::Blob:
    return QStringLiteral("(BLOB)");
  case TCvFieldType::String:
  case TCvFieldType::Memo:
    break;
  }
  return value.toString();
}

QVariant TCvField::Convert(const QVariant &value) const
{
  if (IsNullValue(value))
    return QVariant();
  bool ok = true;
  QVariant result;
  switch (FDataType)
  {
  case TCvFieldType::String:
  case TCvFieldType::Memo:
    result = value.toString();
    break;
  case TCvFieldType::Integer:
    result = value.toInt(&ok);
    break;
  case TCvFieldType::LargeInt:
    result = value.toLongLong(&ok);
    break;
  case TCvFieldType::Float:
    result = value.toDouble(&ok);
    break;
  case TCvFieldType::Boolean:
    result = value.toBool();
    break;
  case TCvFieldType::Date:
    result = value.toDate();
    ok = result.toDate().isValid();
    break;
  case TCvFieldType::Time:
    result = value.toTime();
    ok = result.toTime().isValid();
    break;
  case TCvFieldType::DateTime:
    result = value.toDateTime();
    ok = result.toDateTime().isValid();
    break;
  case TCvFieldType::Blob:
    result = value.toByteArray();
    break;
  }
  if (!ok)
    RaiseConvertError(value, IsDateTime()
                                 ? "date and time"
                                 : (FDataType == TCvFieldType::Float ? "floating point" : "integer"));
  return result;
}
