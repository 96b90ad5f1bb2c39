/*
 * Converts numbers and date-times to and from text under a TFormatSettings, either the fixed
 * English one or one built from the current QLocale. Floating values first become a TFloatRec
 * through FloatToDecimal, which rounds the digits; the fixed, exponent, general and mask writers
 * then only lay those digits out. Format reads each %-spec of a format string and hands its
 * argument to the integer code, the float writers or string truncation. Integer parsing accepts
 * decimal or hex and checks the 32- or 64-bit range. A date-time is a double counting days from 30
 * December 1899 with the time as its fraction; SplitDateTime rounds it to whole milliseconds
 * before any decoding, and Qt's Julian days do the calendar work.
 */
#include "framework/number_format.h"

#include "framework/exceptions.h"
#include "framework/variants.h"

#include <QDateTime>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{

// ---- decimal digits of a floating value ------------------------------------

// A value as sign, decimal exponent and significant digits:
// value = 0.d1d2d3... * 10^Exponent. No digits means zero.
struct TFloatRec
{
  // Finite values carry digits; NaN and Infinite carry none, and only Infinite uses Negative.
  enum Kind
  {
    Finite,
    NaN,
    Infinite
  };
  Kind Special = Finite;
  bool Negative = false;
  // For 123.45 the digits are 12345 and Exponent is 3; for 0.05 the digit is 5 and Exponent is -1.
  int Exponent = 0;
  // Only the first Count characters of Digits are read, at most MaxDigits of them.
  int Count = 0;
  char Digits[20] = {};
};

// The 18 significant digits that "%.17e" writes: one before the point and 17 after.
constexpr int MaxDigits = 18;

// The value written with 18 significant digits, then cut to at most
// `precision` significant digits and at most `decimals` digits after the
// decimal point, half away from zero; trailing zeros are dropped.
TFloatRec FloatToDecimal(double value, int precision, int decimals)
{
  // A default record is Finite with no digits, which every writer reads as zero.
  TFloatRec rec;
  if (std::isnan(value))
  {
    rec.Special = TFloatRec::NaN;
    return rec;
  }
  if (std::isinf(value))
  {
    rec.Special = TFloatRec::Infinite;
    rec.Negative = value < 0;
    return rec;
  }
  // Both zeros return here with Negative false, so -0 prints without a sign.
  if (value == 0)
    return rec;
  precision = std::clamp(precision, 1, MaxDigits);

  char buf[48];
  // The C library writes "d.ddddddddddddddddde±XX" already rounded to 18 digits, e.g. 123.45 gives
  // "1.23450000000000003e+02"; any later half decision is made on that text.
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
  const char *e = std::strchr(buf, 'e');
  char digits[MaxDigits];
  digits[0] = buf[0];
  // The digit before the point is kept and the '.' is skipped, giving 18 plain digits.
  std::memcpy(digits + 1, buf + 2, MaxDigits - 1);
  // From d.ddd×10^e to 0.dddd×10^(e+1): for 123.45, e is 2 and Exponent is 3.
  int exponent = std::atoi(e + 1) + 1;

  // Exponent integer digits plus `decimals` digits reach the last wanted place. For 123.456 with
  // decimals 2: exponent 3, n = min(precision, 5) = 5, so 12346 is kept, which is 123.46.
  long long n = std::min<long long>(precision, static_cast<long long>(exponent) + decimals);
  int count = 0;
  // Below a tenth of the last kept place nothing can round up: 0.0006 with decimals 2 has exponent
  // -3, n is -1, and the result is zero.
  if (n < 0)
    return rec;
  // Keeping all 18 digits needs no rounding.
  if (n >= MaxDigits)
  {
    count = MaxDigits;
  }
  else
  {
    count = static_cast<int>(n);
    // digits[count] is the first digit dropped; five or more rounds the magnitude up, so halves go
    // away from zero. With count 0 this is how 0.006 at 2 decimals (exponent -2, n 0, digit 6)
    // becomes 0.01.
    if (digits[count] >= '5')
    {
      int i = count - 1;
      // The carry turns trailing nines into zeros until a digit can take it.
      while (i >= 0 && digits[i] == '9')
      {
        digits[i] = '0';
        --i;
      }
      // All kept digits were nines: 9.96 with precision 2 keeps 99, carries to 00, and becomes
      // digit 1 with exponent 2, which is 10.
      if (i < 0)
      {
        digits[0] = '1';
        count = 1;
        ++exponent;
      }
      else
      {
        ++digits[i];
      }
    }
  }
  // Dropping trailing zeros makes Count the number of significant digits; 1.5 holds 15.
  while (count > 0 && digits[count - 1] == '0')
    --count;
  // Only reached when nothing was kept and nothing rounded up, e.g. 0.004 at 2 decimals.
  if (count == 0)
    return rec;
  // Negative is set only for a non-zero result, so a value that rounds to zero prints without a
  // minus.
  rec.Negative = value < 0;
  rec.Exponent = exponent;
  rec.Count = count;
  std::memcpy(rec.Digits, digits, count);
  return rec;
}

QString SpecialText(const TFloatRec &rec)
{
  if (rec.Special == TFloatRec::NaN)
    return QStringLiteral("NAN");
  return rec.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The sign is written by the caller; minDigits is capped at 4, so exponent -5 with 3 digits gives
// "005".
QString ExponentDigits(int exponent, int minDigits)
{
  QString s = QString::number(std::abs(exponent));
  minDigits = std::min(minDigits, 4);
  if (s.size() < minDigits)
    s.prepend(QString(minDigits - s.size(), u'0'));
  return s;
}

// Integer digits of a rounded value (empty below 1).
QString IntegerDigits(const TFloatRec &rec)
{
  // Places past Count are zeros: digits 12 with Exponent 4 give "1200".
  if (rec.Exponent <= 0)
    return QString();
  QString s;
  s.reserve(rec.Exponent);
  for (int i = 0; i < rec.Exponent; ++i)
    s += QLatin1Char(i < rec.Count ? rec.Digits[i] : '0');
  return s;
}

// Decimal digits of a rounded value, without trailing zeros.
QString FractionDigits(const TFloatRec &rec)
{
  QString s;
  if (rec.Count == 0)
    return s;
  // A negative exponent means leading zeros after the point: digit 5 with Exponent -1 gives "05",
  // i.e. 0.05.
  if (rec.Exponent < 0)
    s = QString(-rec.Exponent, u'0');
  for (int i = std::max(rec.Exponent, 0); i < rec.Count; ++i)
    s += QLatin1Char(rec.Digits[i]);
  return s;
}

// A separator goes before each digit whose remaining count is a multiple of three: "1234567" gives
// "1,234,567". A null separator leaves the digits as they are.
QString GroupThousands(const QString &digits, QChar separator)
{
  if (separator.isNull() || digits.size() <= 3)
    return digits;
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (int i = 0; i < digits.size(); ++i)
  {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += separator;
    out += digits[i];
  }
  return out;
}

// One digit before the point, the rest after, and the exponent one less than the record's because
// the record is in 0.d form. padMantissa fills up to mantissaDigits digits; a zero record writes
// "0" with exponent 0.
QString ExponentForm(const TFloatRec &rec, int mantissaDigits, bool padMantissa, bool plusSign, int expDigits,
                     const TFormatSettings &fs)
{
  QString s;
  if (rec.Negative)
    s += u'-';
  s += QLatin1Char(rec.Count > 0 ? rec.Digits[0] : '0');
  QString rest;
  for (int i = 1; i < rec.Count; ++i)
    rest += QLatin1Char(rec.Digits[i]);
  // E.g. 1.5 with precision 4 and padding gives mantissa "1.500".
  if (padMantissa && rest.size() < mantissaDigits - 1)
    rest += QString(mantissaDigits - 1 - rest.size(), u'0');
  if (!rest.isEmpty())
  {
    s += fs.DecimalSeparator;
    s += rest;
  }
  const int exponent = rec.Count > 0 ? rec.Exponent - 1 : 0;
  s += u'E';
  if (exponent < 0)
    s += u'-';
  else if (plusSign)
    s += u'+';
  s += ExponentDigits(exponent, expDigits);
  return s;
}

// The fraction is only padded, never cut, so the record must already be rounded to `decimals`
// places, as FloatToStrF does; -0.001 at 2 places therefore prints "0.00".
QString FixedForm(const TFloatRec &rec, int decimals, bool thousands, const TFormatSettings &fs)
{
  QString s;
  if (rec.Negative)
    s += u'-';
  QString intPart = IntegerDigits(rec);
  if (intPart.isEmpty())
    intPart = QStringLiteral("0");
  s += thousands ? GroupThousands(intPart, fs.ThousandSeparator) : intPart;
  if (decimals > 0)
  {
    QString frac = FractionDigits(rec);
    if (frac.size() < decimals)
      frac += QString(decimals - frac.size(), u'0');
    s += fs.DecimalSeparator;
    s += frac;
  }
  return s;
}

// ---- integer parsing --------------------------------------------------------

// Parses like the platform's Val: blanks, sign, decimal or hex digits, end.
// Hex numbers may use the full unsigned range of the type (they wrap).
bool ParseInteger(const QString &text, int bits, qint64 &out)
{
  // Only spaces are skipped, and only before the number; trailing blanks make it fail.
  const int n = text.size();
  int i = 0;
  while (i < n && text[i] == u' ')
    ++i;
  bool negative = false;
  // The sign comes before any hex marker, so "-$10" is -16.
  if (i < n && (text[i] == u'-' || text[i] == u'+'))
  {
    negative = text[i] == u'-';
    ++i;
  }
  bool hex = false;
  // Three hex markers are accepted: '$', a bare 'x' or 'X', and "0x".
  if (i < n && text[i] == u'$')
  {
    hex = true;
    ++i;
  }
  else if (i < n && (text[i] == u'x' || text[i] == u'X'))
  {
    hex = true;
    ++i;
  }
  else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X'))
  {
    hex = true;
    i += 2;
  }
  // Empty text or a sign or marker with no digits after it fails.
  if (i >= n)
    return false;
  // Digits accumulate against the unsigned maximum of the width; the signed range is checked after
  // the loop.
  const quint64 unsignedMax = bits == 32 ? 0xFFFFFFFFull : ~0ull;
  quint64 v = 0;
  for (; i < n; ++i)
  {
    const char16_t c = text[i].unicode();
    int d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (hex && c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      return false;
    const quint64 base = hex ? 16 : 10;
    // v*base+d stays within the maximum exactly when v <= (max-d)/base. For 32-bit "4294967296"
    // the last step has v 429496729 against (4294967295-6)/10 = 429496728 and fails.
    if (v > (unsignedMax - d) / base)
      return false;
    v = v * base + d;
  }
  if (hex)
  {
    // Wraps like the platform: $FFFFFFFF is -1 as a 32-bit value.
    qint64 s = bits == 32 ? static_cast<qint64>(static_cast<qint32>(static_cast<quint32>(v)))
                          : static_cast<qint64>(v);
    // The sign is applied after the wrap, so "-$FFFFFFFF" at 32 bits gives 1.
    out = negative ? -s : s;
    return true;
  }
  // A negative value may be one larger in magnitude: "-2147483648" passes at 32 bits, "2147483648"
  // fails.
  const quint64 posMax = bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull;
  if (negative)
  {
    if (v > posMax + 1)
      return false;
    // The minimum is produced directly, because its magnitude as a positive qint64 does not fit
    // before negation.
    out = v == posMax + 1
              ? (bits == 32 ? qint64(std::numeric_limits<qint32>::min()) : std::numeric_limits<qint64>::min())
              : -static_cast<qint64>(v);
  }
  else
  {
    if (v > posMax)
      return false;
    out = static_cast<qint64>(v);
  }
  return true;
}

[[noreturn]] void RaiseInvalidInteger(const QString &text)
{
  throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// ---- dates ----------------------------------------------------------------

const qint64 BaseJulianDay = QDate(1899, 12, 30).toJulianDay();
// Integer twin of MSecsPerDay, so the day split is done in exact integer arithmetic.
const qint64 MSecsPerDayInt = 86400000;

// Splits a date-time into whole days from 30 December 1899 and milliseconds of
// the day, rounding to the nearest millisecond (half to even).
void SplitDateTime(TDateTime value, qint64 &days, qint64 &msecs)
{
  // Round throws for values out of the qint64 range and rounds halves to even.
  const qint64 total = Round(value * MSecsPerDay);
  // Days and milliseconds come from the magnitude because the fraction counts forward from the day
  // even below the base: -1.25 gives total -108000000, days -1 and msecs 21600000 (06:00), which
  // is what EncodeDateTime builds for 29 December 1899 at 06:00.
  if (total < 0)
  {
    const qint64 a = -total;
    days = -(a / MSecsPerDayInt);
    msecs = a % MSecsPerDayInt;
  }
  else
  {
    days = total / MSecsPerDayInt;
    msecs = total % MSecsPerDayInt;
  }
}

// Zero pads to width; longer numbers are left as they are.
QString Pad(int value, int width)
{
  QString s = QString::number(value);
  if (s.size() < width)
    s.prepend(QString(width - s.size(), u'0'));
  return s;
}

TFormatSettings MakeFixedSettings()
{
  // Only the names are set here; separators and formats keep what a default-built TFormatSettings
  // holds.
  TFormatSettings fs;
  const char *shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char *longMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
  const char *shortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const char *longDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 12; ++i)
  {
    fs.ShortMonthNames[i] = QString::fromLatin1(shortMonths[i]);
    fs.LongMonthNames[i] = QString::fromLatin1(longMonths[i]);
  }
  for (int i = 0; i < 7; ++i)
  {
    fs.ShortDayNames[i] = QString::fromLatin1(shortDays[i]);
    fs.LongDayNames[i] = QString::fromLatin1(longDays[i]);
  }
  return fs;
}

} // namespace

// ---- settings ---------------------------------------------------------------

const TFormatSettings &FixedFormatSettings()
{
  // Built once on first use; C++ makes that first initialisation thread-safe.
  static const TFormatSettings settings = MakeFixedSettings();
  return settings;
}

namespace
{

TFormatSettings MakeUserSettings(const QLocale &locale)
{
  // Starts from the fixed settings, so every field not set below keeps its fixed value.
  TFormatSettings fs = MakeFixedSettings();
  const QString dec = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  // Only the first character of each locale string is used; an empty group separator becomes a
  // null QChar, which both grouping writers read as no grouping.
  fs.DecimalSeparator = dec.isEmpty() ? QChar(u'.') : dec[0];
  fs.ThousandSeparator = group.isEmpty() ? QChar() : group[0];
  for (int i = 0; i < 12; ++i)
  {
    fs.ShortMonthNames[i] = locale.monthName(i + 1, QLocale::ShortFormat);
    fs.LongMonthNames[i] = locale.monthName(i + 1, QLocale::LongFormat);
  }
  for (int i = 0; i < 7; ++i)
  {
    // Index 0 is Sunday, matching DayOfWeek(value) - 1; indexes 1 to 6 are Monday to Saturday in
    // both counts.
    const int qtDay = i == 0 ? 7 : i; // Qt counts Monday as 1
    fs.ShortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat);
    fs.LongDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat);
  }
  fs.TimeAMString = locale.amText();
  fs.TimePMString = locale.pmText();
  return fs;
}

} // namespace

TFormatSettings UserFormatSettings()
{
  // The default locale: the system's unless the program chose another.
  // Building the names is not cheap, so the last result is kept per thread.
  const QLocale locale;
  thread_local QString cachedName;
  thread_local TFormatSettings cached;
  // The key pairs the locale name with both separators, so changing the default locale or its
  // separators rebuilds the names; otherwise the thread's copy is returned.
  const QString name = locale.bcp47Name() + u'|' + locale.decimalPoint() + locale.groupSeparator();
  if (name != cachedName)
  {
    cached = MakeUserSettings(locale);
    cachedName = name;
  }
  return cached;
}

QChar UserDecimalSeparator()
{
  return UserFormatSettings().DecimalSeparator;
}

// ---- integers ---------------------------------------------------------------

bool TryStrToInt(const QString &text, int &value)
{
  // 32-bit rules: decimal text must fit int, while hex up to $FFFFFFFF wraps into the negative
  // range.
  qint64 v;
  if (!ParseInteger(text, 32, v))
    return false;
  value = static_cast<int>(v);
  return true;
}

bool TryStrToInt64(const QString &text, qint64 &value)
{
  return ParseInteger(text, 64, value);
}

// A failed parse raises EConvertError quoting the text.
int StrToInt(const QString &text)
{
  int v;
  if (!TryStrToInt(text, v))
    RaiseInvalidInteger(text);
  return v;
}

qint64 StrToInt64(const QString &text)
{
  qint64 v;
  if (!TryStrToInt64(text, v))
    RaiseInvalidInteger(text);
  return v;
}

// The Def variants never throw; any failed parse yields the default.
int StrToIntDef(const QString &text, int defaultValue)
{
  int v;
  return TryStrToInt(text, v) ? v : defaultValue;
}

qint64 StrToInt64Def(const QString &text, qint64 defaultValue)
{
  qint64 v;
  return TryStrToInt64(text, v) ? v : defaultValue;
}

QString IntToStr(qint64 value)
{
  return QString::number(value);
}

// The value is read as unsigned 64 bits, so -1 gives "FFFFFFFFFFFFFFFF"; digits only pads and
// never cuts.
QString IntToHex(qint64 value, int digits)
{
  QString s = QString::number(static_cast<quint64>(value), 16).toUpper();
  if (s.size() < digits)
    s.prepend(QString(digits - s.size(), u'0'));
  return s;
}

// ---- floating values --------------------------------------------------------

bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings)
{
  const int n = text.size();
  int i = 0;
  while (i < n && text[i] == u' ')
    ++i;
  // An ASCII copy in the form std::from_chars reads: a leading '+' dropped, since from_chars does
  // not accept one, and the settings' separator replaced by '.'.
  std::string ascii;
  ascii.reserve(n + 2);
  if (i < n && (text[i] == u'-' || text[i] == u'+'))
  {
    if (text[i] == u'-')
      ascii += '-';
    ++i;
  }
  int mantissaDigits = 0;
  // Digits before and after the separator count together, so ".5" and "5." pass and "." alone
  // fails.
  while (i < n && text[i] >= u'0' && text[i] <= u'9')
  {
    ascii += static_cast<char>(text[i].unicode());
    ++mantissaDigits;
    ++i;
  }
  // Only the settings' separator is accepted; a '.' under a comma separator stops the scan and the
  // check at the end fails.
  if (i < n && text[i] == settings.DecimalSeparator)
  {
    ascii += '.';
    ++i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
    {
      ascii += static_cast<char>(text[i].unicode());
      ++mantissaDigits;
      ++i;
    }
  }
  if (mantissaDigits == 0)
    return false;
  bool negativeExponent = false;
  // An 'e' must be followed by exponent digits, so "1e" and "1e+" fail.
  if (i < n && (text[i] == u'e' || text[i] == u'E'))
  {
    ascii += 'e';
    ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
    {
      negativeExponent = text[i] == u'-';
      if (negativeExponent)
        ascii += '-';
      ++i;
    }
    int expDigits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
    {
      ascii += static_cast<char>(text[i].unicode());
      ++expDigits;
      ++i;
    }
    if (expDigits == 0)
      return false;
  }
  // Trailing spaces are allowed; anything else after the number fails.
  while (i < n && text[i] == u' ')
    ++i;
  if (i != n)
    return false;
  double v = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  // A range error with a negative exponent is read as underflow and gives zero; any other range
  // error fails.
  if (result.ec == std::errc::result_out_of_range)
  {
    if (!negativeExponent)
      return false;
    v = 0; // too small to hold: zero
  }
  else if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size())
  {
    return false;
  }
  value = v;
  return true;
}

double StrToFloat(const QString &text, const TFormatSettings &settings)
{
  double v;
  if (!TryStrToFloat(text, v, settings))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return v;
}

double StrToFloatDef(const QString &text, double defaultValue, const TFormatSettings &settings)
{
  double v;
  return TryStrToFloat(text, v, settings) ? v : defaultValue;
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings &fs)
{
  // Precision is kept between 1 and 18 significant digits for every form.
  precision = std::clamp(precision, 1, MaxDigits);
  switch (format)
  {
  case TFloatFormat::General:
  {
    // 9999 decimals means only the precision limits the digits.
    const TFloatRec rec = FloatToDecimal(value, precision, 9999);
    if (rec.Special != TFloatRec::Finite)
      return SpecialText(rec);
    if (rec.Count == 0)
      return QStringLiteral("0");
    // More integer digits than the precision, or a value below 0.0001, switches to exponent form:
    // 0.0001 (Exponent -3) stays "0.0001", while 0.00001 (Exponent -4) with digits 0 becomes
    // "1E-5", with no plus sign for positive exponents.
    if (rec.Exponent > precision || rec.Exponent < -3)
      return ExponentForm(rec, precision, false, false, digits, fs);
    QString s;
    if (rec.Negative)
      s += u'-';
    const QString intPart = IntegerDigits(rec);
    s += intPart.isEmpty() ? QStringLiteral("0") : intPart;
    const QString frac = FractionDigits(rec);
    if (!frac.isEmpty())
    {
      s += fs.DecimalSeparator;
      s += frac;
    }
    return s;
  }
  case TFloatFormat::Exponent:
  {
    const TFloatRec rec = FloatToDecimal(value, precision, 9999);
    if (rec.Special != TFloatRec::Finite)
      return SpecialText(rec);
    // Always signed and padded: 1234.5 with precision 4 and digits 2 keeps 1235 and prints
    // "1.235E+03".
    return ExponentForm(rec, precision, true, true, digits, fs);
  }
  case TFloatFormat::Fixed:
  case TFloatFormat::Number:
  {
    digits = std::clamp(digits, 0, MaxDigits);
    // Up to 18 significant digits, cut at `digits` places after the point.
    const TFloatRec rec = FloatToDecimal(value, MaxDigits, digits);
    if (rec.Special != TFloatRec::Finite)
      return SpecialText(rec);
    // More integer digits than the precision fall back to the general exponent form with the
    // shortest exponent; Format's %f and %n pass 18, so for them this needs more than 18 integer
    // digits.
    if (rec.Exponent > precision)
      return ExponentForm(FloatToDecimal(value, precision, 9999), precision, false, false, 0, fs);
    // Number differs from Fixed only by grouping the integer part.
    return FixedForm(rec, digits, format == TFloatFormat::Number, fs);
  }
  }
  return QString();
}

// Fifteen significant digits hide the last binary noise: 0.1+0.2 has the 18 digits
// 300000000000000044, keeps 3 followed by fourteen zeros with no round up, and prints "0.3".
QString FloatToStr(double value, const TFormatSettings &settings)
{
  return FloatToStrF(value, TFloatFormat::General, 15, 0, settings);
}

namespace
{

// The sections of a mask ("positive;negative;zero"), quotes respected.
QStringList SplitSections(const QString &mask)
{
  // Quote characters stay in the section text for the later scans; an unclosed quote runs to the
  // end. "0;;0" gives three sections with an empty middle, and the result always has at least one
  // section.
  QStringList sections;
  QString current;
  QChar quote;
  for (const QChar c : mask)
  {
    if (!quote.isNull())
    {
      if (c == quote)
        quote = QChar();
      current += c;
      continue;
    }
    if (c == u'"' || c == u'\'')
    {
      quote = c;
      current += c;
    }
    else if (c == u';')
    {
      sections << current;
      current.clear();
    }
    else
    {
      current += c;
    }
  }
  sections << current;
  return sections;
}

// DigitCount counts the '0' and '#' placeholders; DecimalIndex is how many of them stand before
// the first point. For "#,##0.00": DigitCount 6, DecimalIndex 4, ForcedIntegers 1, ForcedDecimals
// 2, Thousands true.
struct TMaskInfo
{
  int DigitCount = 0;
  int DecimalIndex = -1;
  int ForcedIntegers = 0; // integer places from the first '0' to the point
  int ForcedDecimals = 0; // decimal places up to the last '0'
  bool Thousands = false;
  bool Scientific = false;
};

TMaskInfo ScanSection(const QString &section)
{
  TMaskInfo info;
  int firstZero = -1;
  int lastZeroEnd = 0;
  const int n = section.size();
  for (int i = 0; i < n; ++i)
  {
    const QChar c = section[i];
    if (c == u'"' || c == u'\'')
    {
      // Quoted text holds no placeholders; an unclosed quote hides the rest of the section.
      const int end = section.indexOf(c, i + 1);
      i = end < 0 ? n : end;
    }
    else if (c == u'0' || c == u'#')
    {
      if (c == u'0')
      {
        if (firstZero < 0)
          firstZero = info.DigitCount;
        lastZeroEnd = info.DigitCount + 1;
      }
      ++info.DigitCount;
    }
    else if (c == u'.')
    {
      // Only the first point counts.
      if (info.DecimalIndex < 0)
        info.DecimalIndex = info.DigitCount;
    }
    else if (c == u',')
    {
      info.Thousands = true;
    }
    else if ((c == u'E' || c == u'e') && i + 1 < n && (section[i + 1] == u'+' || section[i + 1] == u'-'))
    {
      info.Scientific = true;
      i += 1;
      while (i + 1 < n && section[i + 1] == u'0')
        ++i;
    }
  }
  // Without a point every placeholder is an integer place.
  if (info.DecimalIndex < 0)
    info.DecimalIndex = info.DigitCount;
  // A first '0' after the point gives no forced integer places.
  info.ForcedIntegers = firstZero >= 0 ? std::max(0, info.DecimalIndex - firstZero) : 0;
  info.ForcedDecimals = std::max(0, lastZeroEnd - info.DecimalIndex);
  return info;
}

// Walks the section again, counting placeholders in k. Integer placeholders map to positions p
// counted leftward from the units place (p 0), and the first integer placeholder also writes any
// leading digits the mask has no room for.
QString ApplySection(const QString &section, const TMaskInfo &info, const TFloatRec &rec, bool writeMinus,
                     const TFormatSettings &fs)
{
  QString out;
  if (writeMinus)
    out += u'-';

  QString intDigits;
  QString fracDigits;
  int exponent = 0;
  if (info.Scientific)
  {
    // Mantissa: the first DecimalIndex digits are the integer part.
    QString all;
    for (int i = 0; i < rec.Count; ++i)
      all += QLatin1Char(rec.Digits[i]);
    if (rec.Count > 0)
    {
      // The first DecimalIndex digits form the integer part and the exponent shrinks to match:
      // 123.45 under "0.00E+00" is rounded to 123, giving int "1", frac "23" and exponent 2, so
      // "1.23E+02".
      exponent = rec.Exponent - info.DecimalIndex;
      intDigits = all.left(info.DecimalIndex);
      // Short records are padded: 5 under "00.0E+0" gives int "50" and exponent -1.
      if (intDigits.size() < info.DecimalIndex)
        intDigits += QString(info.DecimalIndex - intDigits.size(), u'0');
      fracDigits = all.mid(info.DecimalIndex);
    }
  }
  else
  {
    intDigits = IntegerDigits(rec);
    fracDigits = FractionDigits(rec);
  }
  const int intLen = intDigits.size();
  // The point is written only when fraction digits exist or the mask forces decimals, so "#.##"
  // turns 5 into "5".
  const bool writePoint = !fracDigits.isEmpty() || info.ForcedDecimals > 0;

  // Writes positions high down to low: a digit where the value has one, a '0' where the mask
  // forces one, nothing otherwise; a separator follows positions 3, 6 and so on.
  auto writeIntegerPositions = [&](int high, int low)
  {
    for (int p = high; p >= low; --p)
    {
      if (p < intLen)
        out += intDigits[intLen - 1 - p];
      else if (p < info.ForcedIntegers)
        out += u'0';
      else
        continue;
      // Scientific masks are never grouped.
      if (info.Thousands && !info.Scientific && p > 0 && p % 3 == 0 && !fs.ThousandSeparator.isNull())
        out += fs.ThousandSeparator;
    }
  };

  int k = 0;
  bool pointSeen = false;
  const int n = section.size();
  for (int i = 0; i < n; ++i)
  {
    const QChar c = section[i];
    if (c == u'"' || c == u'\'')
    {
      const int end = section.indexOf(c, i + 1);
      const int stop = end < 0 ? n : end;
      out += section.mid(i + 1, stop - i - 1);
      i = stop;
    }
    else if (c == u'0' || c == u'#')
    {
      if (k < info.DecimalIndex)
      {
        const int p = info.DecimalIndex - 1 - k;
        // Under "#,##0", 1234567 has 7 integer digits and DecimalIndex 4, so the first placeholder
        // writes positions 6 to 3 ("1,234,") and the next three write 5, 6 and 7, giving
        // "1,234,567".
        writeIntegerPositions(k == 0 ? std::max(intLen - 1, p) : p, p);
      }
      else
      {
        // A fraction placeholder writes a digit, a forced zero, or nothing.
        const int q = k - info.DecimalIndex;
        if (q < fracDigits.size())
          out += fracDigits[q];
        else if (q < info.ForcedDecimals)
          out += u'0';
      }
      ++k;
    }
    else if (c == u'.')
    {
      if (!pointSeen)
      {
        pointSeen = true;
        // Without integer places the integer digits stand before the point.
        if (info.DecimalIndex == 0)
          writeIntegerPositions(intLen - 1, 0);
        // Under ".00", 12.5 writes "12" before the point and then "50".
        if (writePoint)
          out += fs.DecimalSeparator;
      }
    }
    else if (c == u',')
    {
      // thousand separator switch, written by the digits
    }
    else if ((c == u'E' || c == u'e') && i + 1 < n && (section[i + 1] == u'+' || section[i + 1] == u'-'))
    {
      // The mask's zero count sets the minimum exponent digits (at most four); a minus is always
      // written, a plus only for "E+".
      const bool plus = section[i + 1] == u'+';
      i += 1;
      int zeros = 0;
      while (i + 1 < n && section[i + 1] == u'0')
      {
        ++i;
        ++zeros;
      }
      out += c;
      if (exponent < 0)
        out += u'-';
      else if (plus)
        out += u'+';
      out += ExponentDigits(exponent, zeros);
    }
    else
    {
      // Every other character, including a '-' in a negative section, is copied as it stands.
      out += c;
    }
  }
  return out;
}

} // namespace

QString FormatFloat(const QString &mask, double value, const TFormatSettings &fs)
{
  // NaN and infinities ignore the mask.
  if (std::isnan(value) || std::isinf(value))
    return FloatToStr(value, fs);
  const QStringList sections = SplitSections(mask);
  // An empty mask or empty first section falls back to FloatToStr.
  if (mask.isEmpty() || sections[0].isEmpty())
    return FloatToStr(value, fs);
  // A section counts only if it exists and is not empty.
  auto present = [&](int index) { return index < sections.size() && !sections[index].isEmpty(); };

  // Zero uses the third section, else the first; a negative value uses the second if present,
  // which writes no minus of its own, else the first with a minus.
  int section = 0;
  if (value == 0)
    section = present(2) ? 2 : 0;
  else if (value < 0 && present(1))
    section = 1;

  // Scientific masks round to DigitCount significant digits; others round to the number of
  // placeholders after the point.
  auto decimal = [&](const TMaskInfo &info)
  {
    return info.Scientific ? FloatToDecimal(value, std::max(info.DigitCount, 1), 9999)
                           : FloatToDecimal(value, MaxDigits, info.DigitCount - info.DecimalIndex);
  };
  TMaskInfo info = ScanSection(sections[section]);
  TFloatRec rec = decimal(info);
  // A non-zero value that rounds to nothing takes the zero section: 0.01 under "0.0;-0.0;'zero'"
  // prints "zero".
  if (rec.Count == 0 && value != 0 && present(2))
  {
    // Rounds to zero: the zero section applies.
    section = 2;
    info = ScanSection(sections[section]);
    rec = decimal(info);
  }
  // Only the first section gets a minus, and only for a non-zero rounded value: -0.001 under
  // "0.00" prints "0.00".
  const bool writeMinus = rec.Negative && rec.Count > 0 && section == 0;
  return ApplySection(sections[section], info, rec, writeMinus, fs);
}

// ---- Format -----------------------------------------------------------------

namespace
{

[[noreturn]] void RaiseFormatError(const QString &format)
{
  throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

bool IsFloatVariant(const QVariant &v)
{
  // Doubles, floats and whatever VarIsOrdinal accepts are written by the float codes.
  return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || VarIsOrdinal(v);
}

} // namespace

namespace
{

// "%[-][width][.precision]d" and nothing else, with one whole number: the
// shape sort keys are built from shot by shot. Written here directly, as
// the general way below writes it; false leaves every other shape (and
// every error) to the general way.
bool FormatOneInteger(const QString &format, const QVariant &arg, QString &out)
{
  const qsizetype n = format.size();
  const QChar *f = format.constData();
  qsizetype i = 0;
  // Requiring two characters lets f[1] be read below without a bound check.
  if (n < 2 || f[i++] != u'%')
    return false;
  bool left = false;
  if (f[i] == u'-')
  {
    left = true;
    ++i;
  }
  int width = -1;
  if (i < n && f[i].unicode() >= u'0' && f[i].unicode() <= u'9')
  {
    width = 0;
    for (; i < n && f[i].unicode() >= u'0' && f[i].unicode() <= u'9'; ++i)
      width = width * 10 + (f[i].unicode() - u'0');
  }
  int precision = -1;
  if (i < n && f[i] == u'.')
  {
    ++i;
    precision = 0;
    for (; i < n && f[i].unicode() >= u'0' && f[i].unicode() <= u'9'; ++i)
      precision = precision * 10 + (f[i].unicode() - u'0');
  }
  // The spec must end at the last character with 'd'; widths and precisions over 64 go the general
  // way, which keeps the buffer below large enough. "%-5.3d" with 7 gives "007  ".
  if (i != n - 1 || (f[i] != u'd' && f[i] != u'D') || width > 64 || precision > 64 || !VarIsOrdinal(arg))
    return false;
  const qint64 v = arg.toLongLong();
  const bool negative = v < 0;
  // Unsigned negation gives the magnitude even for the qint64 minimum, 9223372036854775808.
  quint64 u = negative ? -static_cast<quint64>(v) : static_cast<quint64>(v);
  char16_t digits[24];
  int count = 0;
  // Digits are stored lowest first and read back in reverse below.
  do
  {
    digits[count++] = static_cast<char16_t>(u'0' + u % 10);
    u /= 10;
  } while (u != 0);
  const int zeros = precision > count ? precision - count : 0;
  const int length = (negative ? 1 : 0) + zeros + count;
  const int pad = width > length ? width - length : 0;
  // Width and precision are at most 64 each, the digits at most 20.
  char16_t text[64 + 1 + 64 + 24];
  int at = 0;
  if (!left)
    for (int k = 0; k < pad; ++k)
      text[at++] = u' ';
  if (negative)
    text[at++] = u'-';
  for (int k = 0; k < zeros; ++k)
    text[at++] = u'0';
  while (count > 0)
    text[at++] = digits[--count];
  if (left)
    for (int k = 0; k < pad; ++k)
      text[at++] = u' ';
  out = QString(reinterpret_cast<const QChar *>(text), at);
  return true;
}

} // namespace

QString Format(const QString &format, std::initializer_list<QVariant> args, const TFormatSettings &settings)
{
  // A single argument tries the direct integer path first; anything it refuses goes through the
  // general formatter.
  if (args.size() == 1)
  {
    QString text;
    if (FormatOneInteger(format, *args.begin(), text))
      return text;
  }
  return Format(format, QVariantList(args), settings);
}

QString Format(const QString &format, const QVariantList &args, const TFormatSettings &fs)
{
  QString out;
  int argIndex = 0;
  const int n = format.size();
  // Reading past the last argument raises the format error.
  auto nextArg = [&]() -> const QVariant &
  {
    if (argIndex >= args.size())
      RaiseFormatError(format);
    return args[argIndex++];
  };
  // '*' takes the number from the next argument, which must be ordinal; otherwise decimal digits
  // are read, and false means neither was there.
  auto readNumber = [&](int &i, int &value) -> bool
  {
    if (i < n && format[i] == u'*')
    {
      const QVariant &a = nextArg();
      if (!VarIsOrdinal(a))
        RaiseFormatError(format);
      value = a.toInt();
      ++i;
      return true;
    }
    if (i < n && format[i].isDigit())
    {
      value = 0;
      while (i < n && format[i].isDigit())
      {
        value = value * 10 + (format[i].unicode() - u'0');
        ++i;
      }
      return true;
    }
    return false;
  };

  for (int i = 0; i < n; ++i)
  {
    const QChar c = format[i];
    if (c != u'%')
    {
      out += c;
      continue;
    }
    ++i;
    if (i >= n)
      RaiseFormatError(format);
    // "%%" writes one percent sign and takes no argument.
    if (format[i] == u'%')
    {
      out += u'%';
      continue;
    }
    // optional "index:"
    {
      // Digits followed by ':' select the argument; later specs continue from the one after it. j
      // is a scratch index, so digits without ':' are read again below as the width.
      int j = i;
      int index;
      if (j < n && format[j].isDigit() && readNumber(j, index) && j < n && format[j] == u':')
      {
        argIndex = index;
        i = j + 1;
      }
    }
    bool left = false;
    if (i < n && format[i] == u'-')
    {
      left = true;
      ++i;
    }
    int width = -1;
    readNumber(i, width);
    int precision = -1;
    if (i < n && format[i] == u'.')
    {
      ++i;
      precision = 0;
      readNumber(i, precision);
    }
    // A spec with no type character raises the error.
    if (i >= n)
      RaiseFormatError(format);
    // Type letters are case-insensitive.
    const QChar type = format[i].toLower();
    const QVariant &arg = nextArg();
    QString text;
    switch (type.unicode())
    {
    case u'd':
    case u'u':
    case u'x':
    {
      if (!VarIsOrdinal(arg))
        RaiseFormatError(format);
      qint64 v = arg.toLongLong();
      bool negative = false;
      QString digits;
      if (type == u'd')
      {
        // The sign is kept apart so the precision pads only the digits: "%.4d" with -5 gives
        // "-0005".
        negative = v < 0;
        digits = QString::number(negative ? -static_cast<quint64>(v) : static_cast<quint64>(v));
      }
      else
      {
        quint64 u = static_cast<quint64>(v);
        // A negative argument that is not a LongLong is read as 32 bits unsigned: -1 as int gives
        // "FFFFFFFF" for %x, while as LongLong it gives sixteen F's.
        if (v < 0 && arg.typeId() != QMetaType::LongLong)
          u = static_cast<quint32>(v);
        digits = type == u'x' ? QString::number(u, 16).toUpper() : QString::number(u);
      }
      if (precision > digits.size())
        digits.prepend(QString(precision - digits.size(), u'0'));
      text = negative ? QStringLiteral("-") + digits : digits;
      break;
    }
    case u's':
    {
      // Only strings, byte arrays and single characters are accepted; the precision cuts the text
      // to that length.
      if (arg.typeId() != QMetaType::QString && arg.typeId() != QMetaType::QByteArray &&
          arg.typeId() != QMetaType::QChar)
        RaiseFormatError(format);
      text = arg.toString();
      if (precision >= 0 && precision < text.size())
        text.truncate(precision);
      break;
    }
    case u'f':
    case u'n':
    case u'e':
    case u'g':
    {
      if (!IsFloatVariant(arg))
        RaiseFormatError(format);
      const double v = arg.toDouble();
      // %f and %n default to 2 decimals; %e and %g default to 15 significant digits with at least
      // 3 exponent digits.
      if (type == u'f')
        text = FloatToStrF(v, TFloatFormat::Fixed, MaxDigits, precision < 0 ? 2 : precision, fs);
      else if (type == u'n')
        text = FloatToStrF(v, TFloatFormat::Number, MaxDigits, precision < 0 ? 2 : precision, fs);
      else if (type == u'e')
        text = FloatToStrF(v, TFloatFormat::Exponent, precision < 0 ? 15 : precision, 3, fs);
      else
        text = FloatToStrF(v, TFloatFormat::General, precision < 0 ? 15 : precision, 3, fs);
      break;
    }
    default:
      RaiseFormatError(format);
    }
    // The width pads with spaces and never cuts; '-' puts the padding on the right.
    if (width > text.size())
    {
      const QString pad(width - text.size(), u' ');
      text = left ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

// ---- rounding -----------------------------------------------------------------

qint64 Round(double value)
{
  // The negated test also rejects NaN, since every comparison with it is false.
  if (!(value > -9.2233720368547758e18 && value < 9.2233720368547758e18))
    throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
  const double floor = std::floor(value);
  const double diff = value - floor;
  qint64 r = static_cast<qint64>(floor);
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
  if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0)))
    ++r;
  return r;
}

qint64 Trunc(double value)
{
  if (!(value > -9.2233720368547758e18 && value < 9.2233720368547758e18))
    throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
  // The cast truncates toward zero.
  return static_cast<qint64>(value);
}

qint64 RoundExtended(long double value)
{
  // The same half-to-even rule as Round on a long double; the bound is the exact power of two
  // 2^63.
  if (!(value > -9223372036854775808.0L && value < 9223372036854775808.0L))
    throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
  // Exact in extended precision: the fraction has no more digits than the value.
  const long double floor = std::floor(value);
  const long double diff = value - floor;
  qint64 r = static_cast<qint64>(floor);
  if (diff > 0.5L || (diff == 0.5L && (r % 2 != 0)))
    ++r;
  return r;
}

qint64 RoundTimes10(double value)
{
  // A half is decided on the decimal value, not on its binary form: 48.55
  // is held a hair below the half (48.5499999...), yet it is the half tenth
  // that the shooter earned and goes to the even neighbour like 48.65 does.
  // The product (exact in extended precision) is first brought to whole
  // millionths, far finer than any value the system stores and far coarser
  // than the error a double carries at these sizes; that decimal value is
  // then rounded half to even.
  constexpr qint64 Millionths = 1000000;
  const long double product = static_cast<long double>(value) * 10.0L;
  const long double scaled = product * static_cast<long double>(Millionths);
  // Beyond this a double holds no fraction worth deciding on.
  if (!(std::fabs(scaled) < 9.2e18L))
    return RoundExtended(product);
  const qint64 fine = RoundExtended(scaled);
  // A fine of 485500000 splits into whole 485 and rest 500000, an exact half with an odd whole, so
  // the result is 486.
  qint64 whole = fine / Millionths;
  qint64 rest = fine % Millionths;
  // Division truncates toward zero, so a negative rest is moved into 0..999999 with whole floored:
  // fine -2500000 gives whole -3 and rest 500000, a half with an odd whole, so -2.
  if (rest < 0)
  {
    --whole;
    rest += Millionths;
  }
  if (rest > Millionths / 2 || (rest == Millionths / 2 && whole % 2 != 0))
    ++whole;
  return whole;
}

qint64 TruncGuarded(double value)
{
  // 0.0001 as an extended constant, as the platform's literal is.
  const long double sum = static_cast<long double>(value) + 0.0001L;
  // The lower bound lets sums down to the qint64 minimum through.
  if (!(sum > -9223372036854775809.0L && sum < 9223372036854775808.0L))
    throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
  // The guard lifts values held just below a whole number: 2.99995 becomes 3.00005 and truncates
  // to 3, while -2.5 becomes -2.4999 and truncates toward zero to -2.
  return static_cast<qint64>(sum);
}

double Int(double value)
{
  return std::trunc(value);
}

double Frac(double value)
{
  // The sign is kept: -1.25 gives -0.25.
  return value - std::trunc(value);
}

// ---- dates ----------------------------------------------------------------------

bool IsLeapYear(int year)
{
  // Gregorian rule: 1900 is not a leap year, 2000 is.
  return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0));
}

int DaysInMonth(int year, int month)
{
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An invalid month gives 0 days, so TryEncodeDate refuses any day for it.
  if (month < 1 || month > 12)
    return 0;
  return days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime &value)
{
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  // Days from the base: 31 December 1899 gives 1, 1 January 1900 gives 2.
  value = static_cast<double>(QDate(year, month, day).toJulianDay() - BaseJulianDay);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &value)
{
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || msec < 0 ||
      msec >= 1000)
    return false;
  // 12:00 gives 0.5.
  value = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
  TDateTime v;
  if (!TryEncodeDate(year, month, day, v))
    throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  return v;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
  TDateTime v;
  if (!TryEncodeTime(hour, minute, second, msec, v))
    throw EConvertError(QStringLiteral("Invalid argument to time encode"));
  return v;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
  // 29 December 1899 at 06:00 is date -1 and time 0.25, so -1.25.
  const TDateTime date = EncodeDate(year, month, day);
  const TDateTime time = EncodeTime(hour, minute, second, msec);
  // Before the base day the time still counts forward within the day.
  return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
  qint64 days, msecs;
  // Decoding uses the rounded split, so a value within half a millisecond of midnight decodes as
  // the next day, matching what DecodeTime gives.
  SplitDateTime(value, days, msecs);
  const QDate d = QDate::fromJulianDay(BaseJulianDay + days);
  year = d.year();
  month = d.month();
  day = d.day();
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
  qint64 days, msecs;
  SplitDateTime(value, days, msecs);
  hour = static_cast<int>(msecs / 3600000);
  minute = static_cast<int>(msecs / 60000 % 60);
  second = static_cast<int>(msecs / 1000 % 60);
  msec = static_cast<int>(msecs % 1000);
}

void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute, int &second,
                    int &msec)
{
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
}

int DayOfWeek(TDateTime value)
{
  qint64 days, msecs;
  SplitDateTime(value, days, msecs);
  const int qtDay = QDate::fromJulianDay(BaseJulianDay + days).dayOfWeek(); // 1 Monday .. 7 Sunday
  // Qt's 1 Monday..7 Sunday becomes 1 Sunday..7 Saturday: Sunday 7 % 7 + 1 = 1, Monday 2.
  return qtDay % 7 + 1;
}

TDateTime DateOf(TDateTime value)
{
  qint64 days, msecs;
  SplitDateTime(value, days, msecs);
  // The whole day of the split, so -1.25 gives -1.
  return static_cast<double>(days);
}

TDateTime TimeOf(TDateTime value)
{
  qint64 days, msecs;
  SplitDateTime(value, days, msecs);
  // Always in 0..1, even for values before the base.
  return static_cast<double>(msecs) / MSecsPerDay;
}

TDateTime Now()
{
  // Local time as Qt reports it.
  return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Today()
{
  return QDateToDateTime(QDate::currentDate());
}

TDateTime QDateToDateTime(const QDate &value)
{
  // An invalid QDate gives 0, the base day itself.
  if (!value.isValid())
    return 0;
  return static_cast<double>(value.toJulianDay() - BaseJulianDay);
}

TDateTime QTimeToDateTime(const QTime &value)
{
  if (!value.isValid())
    return 0;
  return value.msecsSinceStartOfDay() / MSecsPerDay;
}

TDateTime QDateTimeToDateTime(const QDateTime &value)
{
  if (!value.isValid())
    return 0;
  const TDateTime date = QDateToDateTime(value.date());
  const TDateTime time = QTimeToDateTime(value.time());
  // The same sign rule as EncodeDateTime.
  return date < 0 ? date - time : date + time;
}

QDate DateTimeToQDate(TDateTime value)
{
  qint64 days, msecs;
  SplitDateTime(value, days, msecs);
  return QDate::fromJulianDay(BaseJulianDay + days);
}

QTime DateTimeToQTime(TDateTime value)
{
  qint64 days, msecs;
  SplitDateTime(value, days, msecs);
  // Milliseconds of a day are below 86400000, so the int cast keeps them.
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
  return QDateTime(DateTimeToQDate(value), DateTimeToQTime(value));
}

void DateTimeToFbTimestamp(TDateTime value, qint32 &fbDate, quint32 &fbTime)
{
  qint64 days, msecs;
  SplitDateTime(value, days, msecs);
  // The day count is moved by FbDateOfDayZero; the time is stored in tenths of a millisecond.
  fbDate = static_cast<qint32>(days + FbDateOfDayZero);
  fbTime = static_cast<quint32>(msecs) * 10;
}

TDateTime FbTimestampToDateTime(qint32 fbDate, quint32 fbTime)
{
  const TDateTime date = static_cast<double>(static_cast<qint64>(fbDate) - FbDateOfDayZero);
  // Whole milliseconds read back as the very value EncodeTime gives.
  const TDateTime time = fbTime % 10 == 0 ? (fbTime / 10) / MSecsPerDay : fbTime / double(FbTimeUnitsPerDay);
  return date < 0 ? date - time : date + time;
}

namespace
{

void AppendDateTime(QString &out, const QString &format, TDateTime value, const TFormatSettings &fs,
                    int depth)
{
  // Named formats can lead into each other through c, t and ddddd; past depth 2 nothing more is
  // written, which ends any loop between them.
  if (depth > 2)
    return;
  int year, month, day, hour, minute, second, msec;
  DecodeDateTime(value, year, month, day, hour, minute, second, msec);
  const QString lower = format.toLower();
  // Twelve-hour hours apply to the whole format whenever any am/pm marker appears anywhere in it.
  const bool twelveHour = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p")) ||
                          lower.contains(QLatin1String("ampm"));
  QChar lastToken;
  const int n = format.size();
  int i = 0;
  auto runLength = [&](QChar upper)
  {
    int count = 1;
    while (i + count < n && format[i + count].toUpper() == upper)
      ++count;
    return count;
  };
  while (i < n)
  {
    const QChar c = format[i];
    QChar token = c.toUpper();
    if (token >= u'A' && token <= u'Z')
    {
      // An M after an H is minutes: in "hh:mm" the ':' is no letter and leaves lastToken at H.
      if (token == u'M' && lastToken == u'H')
        token = u'N';
      lastToken = token;
    }
    switch (token.unicode())
    {
    case u'Y':
    {
      const int count = runLength(u'Y');
      // One or two y's give two digits; three or more give four.
      out += count <= 2 ? Pad(year % 100, 2) : Pad(year, 4);
      i += count;
      break;
    }
    case u'M':
    {
      const int count = runLength(u'M');
      if (count == 1)
        out += QString::number(month);
      else if (count == 2)
        out += Pad(month, 2);
      else if (count == 3)
        out += fs.ShortMonthNames[month - 1];
      else
        out += fs.LongMonthNames[month - 1];
      i += count;
      break;
    }
    case u'D':
    {
      const int count = runLength(u'D');
      // Index 0 is Sunday, matching the name arrays.
      const int dow = DayOfWeek(value) - 1;
      if (count == 1)
        out += QString::number(day);
      else if (count == 2)
        out += Pad(day, 2);
      else if (count == 3)
        out += fs.ShortDayNames[dow];
      else if (count == 4)
        out += fs.LongDayNames[dow];
      else if (count == 5)
        AppendDateTime(out, fs.ShortDateFormat, value, fs, depth + 1);
      else
        AppendDateTime(out, fs.LongDateFormat, value, fs, depth + 1);
      i += count;
      break;
    }
    case u'H':
    {
      const int count = runLength(u'H');
      int h = hour;
      if (twelveHour)
      {
        h = hour % 12;
        if (h == 0)
          h = 12;
      }
      out += count == 1 ? QString::number(h) : Pad(h, 2);
      i += count;
      break;
    }
    case u'N':
    {
      // a minute token may be written with m (after an hour) or n
      int count = 1;
      // The run counts the letter actually written, so "mm" after an hour and "nn" both work.
      while (i + count < n && (format[i + count].toUpper() == c.toUpper()))
        ++count;
      out += count == 1 ? QString::number(minute) : Pad(minute, 2);
      i += count;
      break;
    }
    case u'S':
    {
      const int count = runLength(u'S');
      out += count == 1 ? QString::number(second) : Pad(second, 2);
      i += count;
      break;
    }
    case u'Z':
    {
      const int count = runLength(u'Z');
      // One or two z's give the milliseconds unpadded; three or more pad to three digits.
      out += count < 3 ? QString::number(msec) : Pad(msec, 3);
      i += count;
      break;
    }
    case u'T':
    {
      const int count = runLength(u'T');
      AppendDateTime(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, fs, depth + 1);
      i += count;
      break;
    }
    case u'C':
    {
      AppendDateTime(out, fs.ShortDateFormat, value, fs, depth + 1);
      // The time follows the short date only when it is not exactly midnight.
      if (hour != 0 || minute != 0 || second != 0 || msec != 0)
      {
        out += u' ';
        AppendDateTime(out, fs.LongTimeFormat, value, fs, depth + 1);
      }
      ++i;
      break;
    }
    case u'A':
    {
      const QString rest = format.mid(i);
      const bool pm = hour >= 12;
      // The case of the first letter decides the case of "am/pm" and "a/p"; "ampm" writes the
      // settings' strings, and any other 'a' is a literal.
      if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive))
      {
        QString t = pm ? QStringLiteral("pm") : QStringLiteral("am");
        out += rest.at(0).isUpper() ? t.toUpper() : t;
        i += 5;
      }
      else if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive))
      {
        QChar t = pm ? u'p' : u'a';
        out += rest.at(0).isUpper() ? t.toUpper() : t;
        i += 3;
      }
      else if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive))
      {
        out += pm ? fs.TimePMString : fs.TimeAMString;
        i += 4;
      }
      else
      {
        out += c;
        ++i;
      }
      break;
    }
    case u'/':
      out += fs.DateSeparator;
      ++i;
      break;
    case u':':
      out += fs.TimeSeparator;
      ++i;
      break;
    case u'"':
    case u'\'':
    {
      // Quoted text is copied without its quotes; an unclosed quote runs to the end of the format.
      const int end = format.indexOf(c, i + 1);
      const int stop = end < 0 ? n : end;
      out += format.mid(i + 1, stop - i - 1);
      i = stop + 1;
      break;
    }
    default:
      // Unknown characters, including letters without a meaning here, are copied as they stand.
      out += c;
      ++i;
      break;
    }
  }
}

} // namespace

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &settings)
{
  QString out;
  // Formatting starts at depth 0, so named formats inside it may nest two levels deep.
  AppendDateTime(out, format, value, settings, 0);
  return out;
}
