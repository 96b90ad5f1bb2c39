#include "framework/variants.h"

#include "framework/exceptions.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>

namespace
{

[[noreturn]] void RaiseCast(const QVariant &v, const char *target)
{
  throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                          .arg(VarTypeName(v), QLatin1String(target)));
}

[[noreturn]] void RaiseOverflow(const QVariant &v, const char *target)
{
  throw EVariantError(QStringLiteral("Arithmetic overflow converting variant of type (%1) into type (%2)")
                          .arg(VarTypeName(v), QLatin1String(target)));
}

bool IsFloatKind(const QVariant &v)
{
  return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool IsDateKind(const QVariant &v)
{
  return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

TDateTime DateKindToDateTime(const QVariant &v)
{
  if (v.typeId() == QMetaType::QDate)
    return QDateToDateTime(v.toDate());
  return QDateTimeToDateTime(v.toDateTime());
}

// Converts to a 64-bit integer within [min, max]; `target` names the kind in
// the error texts.
qint64 ToRange(const QVariant &v, qint64 min, qint64 max, const char *target)
{
  if (!v.isValid())
    return 0;
  qint64 r = 0;
  if (VarIsOrdinal(v))
  {
    if (v.typeId() == QMetaType::ULongLong && v.toULongLong() > static_cast<quint64>(max))
      RaiseOverflow(v, target);
    r = v.toLongLong();
  }
  else if (IsFloatKind(v) || IsDateKind(v))
  {
    const double d = IsDateKind(v) ? DateKindToDateTime(v) : v.toDouble();
    if (!(d > -9.2e18 && d < 9.2e18))
      RaiseOverflow(v, target);
    r = Round(d);
  }
  else if (v.typeId() == QMetaType::Bool)
  {
    r = v.toBool() ? 1 : 0;
  }
  else if (VarIsText(v))
  {
    const QString s = v.toString();
    qint64 i;
    double d;
    if (TryStrToInt64(s, i))
      r = i;
    else if (TryStrToFloat(s, d) && d > -9.2e18 && d < 9.2e18)
      r = Round(d);
    else
      RaiseCast(v, target);
  }
  else
  {
    RaiseCast(v, target);
  }
  if (r < min || r > max)
    RaiseOverflow(v, target);
  return r;
}

} // namespace

const QVariant &VarNull()
{
  static const QVariant null = QVariant::fromValue(nullptr);
  return null;
}

bool VarIsOrdinal(const QVariant &v)
{
  switch (v.typeId())
  {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return true;
  default:
    return false;
  }
}

bool VarIsNumeric(const QVariant &v)
{
  return VarIsOrdinal(v) || IsFloatKind(v);
}

bool VarIsText(const QVariant &v)
{
  return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ||
         v.typeId() == QMetaType::QChar;
}

QString VarTypeName(const QVariant &v)
{
  if (!v.isValid())
    return QStringLiteral("Empty");
  switch (v.typeId())
  {
  case QMetaType::Nullptr:
    return QStringLiteral("Null");
  case QMetaType::Short:
    return QStringLiteral("Smallint");
  case QMetaType::Int:
  case QMetaType::Long:
    return QStringLiteral("Integer");
  case QMetaType::Float:
    return QStringLiteral("Single");
  case QMetaType::Double:
    return QStringLiteral("Double");
  case QMetaType::QDate:
  case QMetaType::QDateTime:
    return QStringLiteral("Date");
  case QMetaType::Bool:
    return QStringLiteral("Boolean");
  case QMetaType::SChar:
  case QMetaType::Char:
    return QStringLiteral("ShortInt");
  case QMetaType::UChar:
    return QStringLiteral("Byte");
  case QMetaType::UShort:
    return QStringLiteral("Word");
  case QMetaType::UInt:
  case QMetaType::ULong:
    return QStringLiteral("LongWord");
  case QMetaType::LongLong:
    return QStringLiteral("Int64");
  case QMetaType::ULongLong:
    return QStringLiteral("UInt64");
  case QMetaType::QString:
  case QMetaType::QByteArray:
  case QMetaType::QChar:
    return QStringLiteral("String");
  default:
    return QString::fromLatin1(v.typeName());
  }
}

int VarToInteger(const QVariant &v)
{
  if (v.typeId() == QMetaType::Int)
    return v.toInt();
  return static_cast<int>(
      ToRange(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), "Integer"));
}

qint64 VarToInt64(const QVariant &v)
{
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
    return v.toLongLong();
  return ToRange(v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "Int64");
}

double VarToFloat(const QVariant &v)
{
  if (v.typeId() == QMetaType::Double)
    return v.toDouble();
  if (!v.isValid())
    return 0;
  if (VarIsNumeric(v))
    return v.toDouble();
  if (v.typeId() == QMetaType::Bool)
    return v.toBool() ? 1 : 0;
  if (IsDateKind(v))
    return DateKindToDateTime(v);
  if (VarIsText(v))
  {
    double d;
    if (TryStrToFloat(v.toString(), d))
      return d;
  }
  RaiseCast(v, "Double");
}

bool VarToBoolean(const QVariant &v)
{
  if (v.typeId() == QMetaType::Bool)
    return v.toBool();
  if (!v.isValid())
    return false;
  if (VarIsOrdinal(v))
    return v.toLongLong() != 0;
  if (IsFloatKind(v))
    return v.toDouble() != 0;
  if (VarIsText(v))
  {
    const QString s = v.toString();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
      return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
      return false;
    double d;
    if (TryStrToFloat(s, d))
      return d != 0;
  }
  RaiseCast(v, "Boolean");
}

TDateTime VarToDateTime(const QVariant &v)
{
  if (v.typeId() == QMetaType::Double)
    return v.toDouble();
  if (!v.isValid())
    return 0;
  if (IsDateKind(v))
    return DateKindToDateTime(v);
  if (VarIsNumeric(v))
    return v.toDouble();
  RaiseCast(v, "Date");
}

QString VarToString(const QVariant &v)
{
  switch (v.typeId())
  {
  case QMetaType::QString:
    return v.toString();
  case QMetaType::UnknownType:
    return QString();
  case QMetaType::Nullptr:
    RaiseCast(v, "String");
  case QMetaType::Double:
  case QMetaType::Float:
    return FloatToStr(v.toDouble());
  case QMetaType::Bool:
    return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  case QMetaType::QByteArray:
    return QString::fromLatin1(v.toByteArray());
  default:
    break;
  }
  if (VarIsOrdinal(v))
    return v.toString();
  if (IsDateKind(v))
    return FloatToStr(DateKindToDateTime(v));
  if (v.canConvert<QString>())
    return v.toString();
  RaiseCast(v, "String");
}

QString VarToStr(const QVariant &v)
{
  if (VarIsNull(v))
    return QString();
  return VarToString(v);
}

bool VarSameValue(const QVariant &a, const QVariant &b)
{
  const int ta = a.typeId();
  const int tb = b.typeId();
  if (ta == tb)
  {
    switch (ta)
    {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return true;
    case QMetaType::Int:
      return a.toInt() == b.toInt();
    case QMetaType::LongLong:
      return a.toLongLong() == b.toLongLong();
    case QMetaType::Double:
      return a.toDouble() == b.toDouble();
    case QMetaType::Bool:
      return a.toBool() == b.toBool();
    case QMetaType::QString:
      return a.toString() == b.toString();
    default:
      return a == b;
    }
  }
  if (ta == QMetaType::UnknownType || tb == QMetaType::UnknownType || ta == QMetaType::Nullptr ||
      tb == QMetaType::Nullptr)
    return false;
  if (VarIsOrdinal(a) && VarIsOrdinal(b))
  {
    if (ta == QMetaType::ULongLong || tb == QMetaType::ULongLong)
      return a.toULongLong() == b.toULongLong() && (a.toLongLong() < 0) == (b.toLongLong() < 0);
    return a.toLongLong() == b.toLongLong();
  }
  if (VarIsNumeric(a) && VarIsNumeric(b))
    return a.toDouble() == b.toDouble();
  if (VarIsText(a) && VarIsText(b))
    return a.toString() == b.toString();
  return a == b;
}
