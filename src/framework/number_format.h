#pragma once

// Number and date texts: the one place that turns numbers and date-times into
// text and back. Everything the system stores, compares or prints goes
// through these routines, so a text never depends on the user's locale unless
// the caller passes the user's settings on purpose (UserFormatSettings()).
//
// Rounding rules (they follow the Windows platform the data was made on):
// - Round(): half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// - Variant conversion of a floating value to an integer: as Round().
// - FloatToStr, FloatToStrF, FormatFloat, Format("%f"/"%n"/"%e"/"%g"): the
//   value is first written with 18 significant digits (correctly rounded from
//   the binary value), and that digit string is then cut to the digits asked
//   for with half away from zero ("#0.0" of 0.25 is "0.3", of -0.25 "-0.3";
//   0.15 is 0.1499999999999999944... in binary and gives "0.1").
// - Trunc(): towards zero.
// - EncodeTime/DecodeTime and the date-time conversions: to the nearest
//   millisecond.

#include <QChar>
#include <QString>
#include <QVariant>

#include <array>
#include <initializer_list>

class QDate;
class QDateTime;
class QTime;

// A point in time as days since 30 December 1899 00:00; the time of day is the
// fraction. Negative values count back from that day with a positive time
// fraction (-1.25 is 29 December 1899 06:00).
using TDateTime = double;

inline constexpr double MSecsPerDay = 86400000.0;
inline constexpr int SecsPerDay = 86400;

// Separators and names used when numbers and dates become text.
struct TFormatSettings
{
  QChar DecimalSeparator = u'.';
  QChar ThousandSeparator = u','; // a null QChar writes no separator
  QChar DateSeparator = u'-';
  QChar TimeSeparator = u':';
  QString ShortDateFormat = QStringLiteral("dd-mm-yyyy");
  QString LongDateFormat = QStringLiteral("d mmmm yyyy");
  QString ShortTimeFormat = QStringLiteral("hh:nn");
  QString LongTimeFormat = QStringLiteral("hh:nn:ss");
  QString TimeAMString = QStringLiteral("AM");
  QString TimePMString = QStringLiteral("PM");
  std::array<QString, 12> ShortMonthNames;
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 7> ShortDayNames; // [0] is Sunday
  std::array<QString, 7> LongDayNames;
};

// '.' decimal, ',' thousands, '-' and ':' date and time separators, English
// names: the settings of every stored or exchanged text.
const TFormatSettings &FixedFormatSettings();
// The separators and names of the user's locale (QLocale's default), for texts
// shown to the user.
TFormatSettings UserFormatSettings();
// The decimal separator of UserFormatSettings(): what the user types and
// reads in numbers.
QChar UserDecimalSeparator();

// ---- integers -------------------------------------------------------------

// Strict parse: leading blanks, an optional sign, decimal digits or a hex
// number ("$1F", "0x1F"); nothing may follow. Failure raises EConvertError
// "'<text>' is not a valid integer value".
int StrToInt(const QString &text);
qint64 StrToInt64(const QString &text);
bool TryStrToInt(const QString &text, int &value);
bool TryStrToInt64(const QString &text, qint64 &value);
int StrToIntDef(const QString &text, int defaultValue);
qint64 StrToInt64Def(const QString &text, qint64 defaultValue);
QString IntToStr(qint64 value);
QString IntToHex(qint64 value, int digits);

// ---- floating values ------------------------------------------------------

// Blanks around the number are allowed, then an optional sign, digits with the
// settings' decimal separator and an optional exponent ("1.5E-3"). Thousand
// separators are not accepted. Failure raises EConvertError
// "'<text>' is not a valid floating point value".
double StrToFloat(const QString &text, const TFormatSettings &settings = FixedFormatSettings());
bool TryStrToFloat(const QString &text, double &value,
                   const TFormatSettings &settings = FixedFormatSettings());
double StrToFloatDef(const QString &text, double defaultValue,
                     const TFormatSettings &settings = FixedFormatSettings());

enum class TFloatFormat
{
  General,  // shortest of fixed and scientific, up to Precision digits
  Exponent, // d.dddE+dd with Precision digits, at least Digits exponent digits
  Fixed,    // ddd.dd with Digits decimals
  Number,   // d,ddd.dd with Digits decimals
};

// The general form with up to 15 significant digits: 10.5 -> "10.5",
// 1E20 -> "1E20", 0.0001 -> "0.0001", 0.00001 -> "1E-5", 1E15 -> "1E15".
QString FloatToStr(double value, const TFormatSettings &settings = FixedFormatSettings());
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &settings = FixedFormatSettings());

// Mask formatting: '0' a digit that is always written, '#' a digit written
// only when significant, the first '.' the decimal separator, any ',' before
// it switches thousand separators on, "E+00"/"E-00" scientific, text in
// quotes literal, up to three sections "positive;negative;zero". The
// separators come from `settings`, so callers choose '.' or the user's.
QString FormatFloat(const QString &mask, double value,
                    const TFormatSettings &settings = FixedFormatSettings());

// printf-like formatting with the platform's directives:
// "%" ["-"] [width] ["." precision] type, type one of d u x s f e g n; width
// and precision may be "*" (taken from the arguments). "%d" with a precision
// pads with zeros ("%-5.5d" of 42 is "00042", of -42 "-00042"); "%s" with a
// precision cuts the text; "%f" and "%n" default to 2 decimals. A directive
// that does not fit its argument raises EConvertError
// "Format '<format>' invalid or incompatible with argument".
QString Format(const QString &format, std::initializer_list<QVariant> args,
               const TFormatSettings &settings = FixedFormatSettings());
QString Format(const QString &format, const QVariantList &args,
               const TFormatSettings &settings = FixedFormatSettings());

// Half to the even neighbour; raises EInvalidOp outside the 64-bit range.
qint64 Round(double value);
// Towards zero; raises EInvalidOp outside the 64-bit range.
qint64 Trunc(double value);
// The integer part (towards zero) and the fractional part as doubles.
double Int(double value);
double Frac(double value);

// ---- scoring values in extended precision ----------------------------------
//
// Sort keys and whole points are computed the way the platform computes them:
// intermediate results stay in the x87 extended format (64-bit mantissa,
// `long double` here) and are rounded to an integer from there, never first
// to a double. Keys built on one workstation are compared as text with keys
// built on another, so these must agree to the last digit. All three raise
// EInvalidOp outside the 64-bit range, as Round and Trunc do.

// Half to the even neighbour of an extended value (a product or quotient
// formed in extended precision by the caller).
qint64 RoundExtended(long double value);
// Round(value x 10), a value x 10 of the sort keys and the tenth of a shot:
// the product is brought to its decimal value (whole millionths) before a
// half goes to the even neighbour, so the decimal number decides and not the
// binary form it is held in. 48.55 (held as 48.5499999...) gives 486 like
// 48.65 gives 486; 123.45 gives 1234, 0.35 gives 4, 0.25 gives 2, 48.54
// gives 485; a value that is a whole number of tenths is unchanged.
qint64 RoundTimes10(double value);
// Whole points of a shot or total: Trunc(value + 0.0001) with the sum in
// extended precision, so a stored value a hair below the whole (9.9999999)
// still counts the whole, while 2.9999 stays 2 (its double sum would round
// up to 3).
qint64 TruncGuarded(double value);

// ---- date-times -----------------------------------------------------------

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Invalid parts raise EConvertError "Invalid argument to date encode" or
// "Invalid argument to time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime &value);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &value);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);
void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute, int &second,
                    int &msec);
// 1 Sunday .. 7 Saturday.
int DayOfWeek(TDateTime value);
// The date part (midnight) and the time part (the fraction) of a value.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
TDateTime Now();
TDateTime Today();

// Conversions to and from Qt's types (local time, no time zone shift). An
// invalid QDate/QDateTime/QTime gives 0.
TDateTime QDateTimeToDateTime(const QDateTime &value);
TDateTime QDateToDateTime(const QDate &value);
TDateTime QTimeToDateTime(const QTime &value);
QDateTime DateTimeToQDateTime(TDateTime value);
QDate DateTimeToQDate(TDateTime value);
QTime DateTimeToQTime(TDateTime value);

// Conversions to and from Firebird's DATE, TIME and TIMESTAMP: a date is the
// number of days since 17 November 1858, a time of day counts 1/10000 s.
// Writing keeps the nearest millisecond (as the date-time conversions do);
// reading keeps what the database holds. A DATE reads as midnight of its
// day, a TIME as a time on day 0 (30 December 1899).
inline constexpr int FbDateOfDayZero = 15018; // 30 December 1899
inline constexpr quint32 FbTimeUnitsPerDay = 864000000;
void DateTimeToFbTimestamp(TDateTime value, qint32 &fbDate, quint32 &fbTime);
TDateTime FbTimestampToDateTime(qint32 fbDate, quint32 fbTime);

// Date-time pattern formatting: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (m
// and mm right after an hour mean minutes), yy yyyy, h hh, n nn, s ss, z zzz,
// t tt, c, am/pm a/p ampm, '/' and ':' as the settings' separators, quoted
// text literal; other characters are copied.
QString FormatDateTime(const QString &format, TDateTime value,
                       const TFormatSettings &settings = FixedFormatSettings());
