#include "scoring/sortkey_format.h"

#include <QLocale>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace SortkeyFormat
{

namespace
{
qint64 ClampToInt64(long double value)
{
  if (std::isnan(value))
    return 0;
  constexpr long double lowest = static_cast<long double>(std::numeric_limits<qint64>::min());
  constexpr long double highest = static_cast<long double>(std::numeric_limits<qint64>::max());
  if (value <= lowest)
    return std::numeric_limits<qint64>::min();
  if (value >= highest)
    return std::numeric_limits<qint64>::max();
  return static_cast<qint64>(value);
}

int HexDigit(QChar c)
{
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9')
    return u - u'0';
  if (u >= u'a' && u <= u'f')
    return u - u'a' + 10;
  if (u >= u'A' && u <= u'F')
    return u - u'A' + 10;
  return -1;
}
} // namespace

qint64 RoundHalfEven(long double value)
{
  // The rounding mode is the default (to nearest, ties to even) unless
  // someone changed it; set it explicitly so a stray mode cannot alter keys.
  const int saved = std::fegetround();
  if (saved != FE_TONEAREST)
    std::fesetround(FE_TONEAREST);
  const long double rounded = std::nearbyintl(value);
  if (saved != FE_TONEAREST)
    std::fesetround(saved);
  return ClampToInt64(rounded);
}

qint64 RoundTimes10(double value)
{
  return RoundHalfEven(static_cast<long double>(value) * 10.0L);
}

qint64 TruncGuarded(double value)
{
  return ClampToInt64(std::truncl(static_cast<long double>(value) + 0.0001L));
}

QString FormatIntDigits(qint64 value, int digits)
{
  const bool negative = value < 0;
  const quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  QString text = QString::number(magnitude);
  if (text.size() < digits)
    text.prepend(QString(digits - text.size(), QLatin1Char('0')));
  if (negative)
    text.prepend(QLatin1Char('-'));
  return text;
}

int StrToIntDef(const QString &text, int defaultValue)
{
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text.at(i) == QLatin1Char(' '))
    ++i;
  bool negative = false;
  if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
  {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  bool hex = false;
  if (i < n &&
      (text.at(i) == QLatin1Char('$') || text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X')))
  {
    hex = true;
    ++i;
  }
  else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
           (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X')))
  {
    hex = true;
    i += 2;
  }
  if (i >= n)
    return defaultValue;

  quint64 magnitude = 0;
  for (; i < n; ++i)
  {
    const int digit = HexDigit(text.at(i));
    if (digit < 0 || (!hex && digit > 9))
      return defaultValue;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<quint64>(digit);
    if (magnitude > 0xFFFFFFFFull)
      return defaultValue;
  }
  if (hex)
  {
    const qint32 value = static_cast<qint32>(static_cast<quint32>(magnitude));
    return negative ? -value : value;
  }
  if (negative)
  {
    if (magnitude > 0x80000000ull)
      return defaultValue;
    return static_cast<int>(-static_cast<qint64>(magnitude));
  }
  if (magnitude > 0x7FFFFFFFull)
    return defaultValue;
  return static_cast<int>(magnitude);
}

QString FormatFloatFixed(double value, int decimals, const QString &decimalSeparator)
{
  if (decimals < 0)
    decimals = 0;
  // Fifteen significant digits first, then half away from zero at the last
  // decimal shown: a sum such as 30.599999999999998 shows as 30.6.
  QString digits;
  int exponent = 0;
  bool negative = false;
  if (std::isfinite(value) && value != 0.0)
  {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const QString scientific = QString::fromLatin1(buffer);
    negative = scientific.startsWith(QLatin1Char('-'));
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    for (qsizetype i = 0; i < e; ++i)
      if (scientific.at(i).isDigit())
        digits.append(scientific.at(i));
    exponent = scientific.mid(e + 1).toInt();
  }
  // digits d0 d1 ... stand for d0.d1... x 10^exponent; keep the ones up to
  // the wanted decimal, rounding on the first one dropped.
  const int keep = exponent + 1 + decimals;
  QString kept;
  if (!digits.isEmpty() && keep >= 0)
  {
    kept = digits.left(keep);
    const bool roundUp = keep < digits.size() && digits.at(keep) >= QLatin1Char('5');
    if (kept.size() < keep)
      kept.append(QString(keep - kept.size(), QLatin1Char('0')));
    if (roundUp)
    {
      qsizetype i = kept.size() - 1;
      while (i >= 0 && kept.at(i) == QLatin1Char('9'))
      {
        kept[i] = QLatin1Char('0');
        --i;
      }
      if (i >= 0)
        kept[i] = QChar(kept.at(i).unicode() + 1);
      else
        kept.prepend(QLatin1Char('1'));
    }
  }
  if (kept.size() < decimals + 1)
    kept.prepend(QString(decimals + 1 - kept.size(), QLatin1Char('0')));
  QString integerPart = kept.left(kept.size() - decimals);
  while (integerPart.size() > 1 && integerPart.startsWith(QLatin1Char('0')))
    integerPart.remove(0, 1);
  const QString fraction = kept.right(decimals);
  QString text = integerPart;
  if (decimals > 0)
    text += decimalSeparator + fraction;
  const bool allZero = std::all_of(kept.cbegin(), kept.cend(), [](QChar c) { return c == QLatin1Char('0'); });
  if (negative && !allZero)
    text.prepend(QLatin1Char('-'));
  return text;
}

QString UserDecimalSeparator()
{
  return QLocale().decimalPoint();
}

} // namespace SortkeyFormat
