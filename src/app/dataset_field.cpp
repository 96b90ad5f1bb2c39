#include "app/dataset_field.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>

#include "app/client_dataset.h"
#include "framework/exceptions.h"

namespace
{
// The shown text of a number through a mask such as "#0.0", "0.00" or
// "#,##0.###": '0' is a digit always shown, '#' one shown when needed, '.' the
// decimal separator and ',' anywhere before it asks for thousands separators.
// Only the first of ";"-separated sections is used; text before the first and
// after the last placeholder is kept. For the grid's display only: stored,
// compared and printed numbers take their texts from the framework's number
// texts.
QString FormatNumberForDisplay(const QString &mask, double value)
{
  const QString section = mask.section(QLatin1Char(';'), 0, 0);
  static const QString placeholders = QStringLiteral("0#.,");
  qsizetype first = -1;
  qsizetype last = -1;
  for (qsizetype i = 0; i < section.size(); ++i)
    if (placeholders.contains(section.at(i)))
    {
      if (first < 0)
        first = i;
      last = i;
    }
  if (first < 0)
    return section;
  const QString prefix = section.left(first);
  const QString suffix = section.mid(last + 1);
  const QString number = section.mid(first, last - first + 1);
  const qsizetype dot = number.indexOf(QLatin1Char('.'));
  const QString integerMask = dot < 0 ? number : number.left(dot);
  const QString fractionMask = dot < 0 ? QString() : number.mid(dot + 1);
  const int minIntegerDigits = static_cast<int>(integerMask.count(QLatin1Char('0')));
  const bool grouped = integerMask.contains(QLatin1Char(','));
  const int minDecimals = static_cast<int>(fractionMask.count(QLatin1Char('0')));
  const int maxDecimals = minDecimals + static_cast<int>(fractionMask.count(QLatin1Char('#')));

  const QString digits = QString::number(std::fabs(value), 'f', maxDecimals);
  QString integerDigits = digits.section(QLatin1Char('.'), 0, 0);
  QString decimals = digits.section(QLatin1Char('.'), 1, 1);
  while (decimals.size() > minDecimals && decimals.endsWith(QLatin1Char('0')))
    decimals.chop(1);
  if (integerDigits == QLatin1String("0") && minIntegerDigits == 0)
    integerDigits.clear();
  while (integerDigits.size() < minIntegerDigits)
    integerDigits.prepend(QLatin1Char('0'));
  const QLocale locale;
  if (grouped)
    for (qsizetype i = integerDigits.size() - 3; i > 0; i -= 3)
      integerDigits.insert(i, locale.groupSeparator());
  const bool zero = std::none_of(digits.begin(), digits.end(),
                                 [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
  QString result = prefix;
  if (value < 0 && !zero)
    result += QLatin1Char('-');
  result += integerDigits;
  if (!decimals.isEmpty())
    result += locale.decimalPoint() + decimals;
  return result + suffix;
}

// A date-time mask of the system ("dd-mm-yyyy hh:nn:ss") as a Qt format:
// "m" after an hour is minutes, otherwise the month; "n" is minutes; text in
// quotes and other letters are literal. For the grid's display only.
QString DateTimeMaskToQtFormat(const QString &mask)
{
  QString result;
  bool afterHour = false;
  auto literal = [&result](const QString &text)
  {
    if (!text.isEmpty())
      result += QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
                QLatin1Char('\'');
  };
  qsizetype i = 0;
  while (i < mask.size())
  {
    const QChar c = mask.at(i);
    if (c == QLatin1Char('"') || c == QLatin1Char('\''))
    {
      const qsizetype end = mask.indexOf(c, i + 1);
      literal(mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1));
      i = end < 0 ? mask.size() : end + 1;
      continue;
    }
    if (mask.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0)
    {
      result += QLatin1String("AP");
      i += 5;
      continue;
    }
    const QChar lower = c.toLower();
    qsizetype run = 1;
    while (i + run < mask.size() && mask.at(i + run).toLower() == lower)
      ++run;
    const int count = static_cast<int>(run);
    if (lower == QLatin1Char('y'))
      result += count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    else if (lower == QLatin1Char('m') && afterHour)
      result += count == 1 ? QStringLiteral("m") : QStringLiteral("mm");
    else if (lower == QLatin1Char('m'))
      result += QString(std::min(count, 4), QLatin1Char('M'));
    else if (lower == QLatin1Char('n'))
      result += count == 1 ? QStringLiteral("m") : QStringLiteral("mm");
    else if (lower == QLatin1Char('d'))
      result += QString(std::min(count, 4), QLatin1Char('d'));
    else if (lower == QLatin1Char('h'))
      result += count == 1 ? QStringLiteral("h") : QStringLiteral("hh");
    else if (lower == QLatin1Char('s'))
      result += count == 1 ? QStringLiteral("s") : QStringLiteral("ss");
    else if (lower == QLatin1Char('z'))
      result += QStringLiteral("zzz");
    else if (c.isLetter())
      literal(mask.mid(i, run));
    else
      result += mask.mid(i, run);
    if (c.isLetter())
      afterHour = lower == QLatin1Char('h');
    i += run;
  }
  return result;
}

QString FloatText(double value)
{
  QString text = QString::number(value, 'g', 15);
  return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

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
    return FormatNumberForDisplay(FDisplayFormat, value.toDouble());
  if (IsDateTime())
  {
    const QString format = DateTimeMaskToQtFormat(FDisplayFormat);
    if (FDataType == TCvFieldType::Date)
      return QLocale().toString(value.toDate(), format);
    if (FDataType == TCvFieldType::Time)
      return QLocale().toString(value.toTime(), format);
    return QLocale().toString(value.toDateTime(), format);
  }
  return TextOf(value);
}

QString TCvField::TextOf(const QVariant &value) const
{
  if (IsNullValue(value))
    return QString();
  const QLocale locale;
  switch (FDataType)
  {
  case TCvFieldType::Integer:
  case TCvFieldType::LargeInt:
    return QString::number(value.toLongLong());
  case TCvFieldType::Float:
    return FloatText(value.toDouble());
  case TCvFieldType::Boolean:
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  case TCvFieldType::Date:
    return locale.toString(value.toDate(), QLocale::ShortFormat);
  case TCvFieldType::Time:
    return locale.toString(value.toTime(), QLocale::LongFormat);
  case TCvFieldType::DateTime:
    return locale.toString(value.toDateTime(), QLocale::ShortFormat);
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
