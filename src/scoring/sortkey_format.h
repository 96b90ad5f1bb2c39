#pragma once

#include <QString>
#include <QtGlobal>

// Number texts that scoring stores and compares. Keys built on one workstation
// are compared as text with keys built on another, so these follow the rules of
// the original number routines exactly: products are formed in x87 extended
// precision and rounded half to even, integers are written with a minimum count
// of digits after the sign.
namespace SortkeyFormat
{
qint64 RoundHalfEven(long double value);
qint64 RoundTimes10(double value);
qint64 TruncGuarded(double value);
QString FormatIntDigits(qint64 value, int digits);
int StrToIntDef(const QString &text, int defaultValue);
QString FormatFloatFixed(double value, int decimals, const QString &decimalSeparator);
QString UserDecimalSeparator();
} // namespace SortkeyFormat
