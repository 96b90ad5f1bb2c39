/*
 * Parses typed date and date-time text into TDateTime. The text is split on the settings'
 * separators, each piece must be a short run of digits, and the pieces are mapped to day, month
 * and year in the order that PartOrder reads from the short date format. TryStrToDateTime parses
 * the date part through TryStrToDate, then parses the time, and adds the two encoded values. On
 * failure neither function touches the output.
 */
#include "framework/date_text_parse.h"

#include <QDate>
#include <QStringList>

namespace
{
// The order of day, month and year in a short date format: "dmy", "mdy" or
// "ymd"; letters other than d, m and y are ignored.
QString PartOrder(const QString &format)
{
  // Keeps the first occurrence of each letter, so "mm/dd/yyyy" gives "mdy".
  QString order;
  for (const QChar c : format.toLower())
    if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
      order += c;
  // Appends any missing letters so the result always holds all three, which keeps order[0..2] in
  // range for TryStrToDate. A format with no such letters gives "dmy".
  for (const QChar c : {u'd', u'm', u'y'})
    if (!order.contains(c))
      order += c;
  return order;
}

bool ToNumber(const QString &text, int &value)
{
  // Accepts one to four ASCII digits only, so signs, blanks and overflow are refused: "2008"
  // passes, while "20080" and "-1" fail.
  if (text.isEmpty() || text.size() > 4)
    return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9')
      return false;
  value = text.toInt();
  return true;
}

int ExpandYear(int year, qsizetype digits)
{
  // Three or more typed digits are taken literally, so "008" stays year 8.
  if (digits > 2)
    return year;
  // Within 50 years of this year, as the platform's century window does.
  const int current = QDate::currentDate().year();
  // With this year at 2024, "30" gives 2030, which is kept; "80" gives 2080, which is above 2074
  // and so becomes 1980.
  int century = current / 100 * 100 + year;
  if (century > current + 50)
    century -= 100;
  else if (century <= current - 50)
    century += 100;
  return century;
}
} // namespace

bool TryStrToDate(const QString &text, const TFormatSettings &settings, TDateTime &value)
{
  // With "-" as the separator, "15-03-2008" becomes three parts. Blanks around each part are
  // trimmed below.
  const QStringList parts = text.trimmed().split(settings.DateSeparator);
  if (parts.size() < 2 || parts.size() > 3)
    return false;
  const QString order = PartOrder(settings.ShortDateFormat);
  // With two parts the third slot stays zero and is never read.
  int numbers[3] = {0, 0, 0};
  for (qsizetype i = 0; i < parts.size(); ++i)
    if (!ToNumber(parts[i].trimmed(), numbers[i]))
      return false;
  int day = 0;
  int month = 0;
  int year = QDate::currentDate().year();
  if (parts.size() == 3)
  {
    for (int i = 0; i < 3; ++i)
    {
      if (order[i] == u'd')
        day = numbers[i];
      else if (order[i] == u'm')
        month = numbers[i];
      else
        year = ExpandYear(numbers[i], parts[i].trimmed().size());
    }
  }
  else
  {
    // Day and month in the format's order, the year left out.
    const QString dm = QString(order).remove(u'y');
    day = dm[0] == u'd' ? numbers[0] : numbers[1];
    month = dm[0] == u'd' ? numbers[1] : numbers[0];
  }
  TDateTime result = 0;
  // No range checks are made here; whether a day such as 31 in month 2 is refused rests on
  // TryEncodeDate's result.
  if (!TryEncodeDate(year, month, day, result))
    return false;
  value = result;
  return true;
}

bool TryStrToDateTime(const QString &text, const TFormatSettings &settings, TDateTime &value)
{
  const QString trimmed = text.trimmed();
  // Only the first blank separates date from time; extra blanks before the time are trimmed away
  // below.
  const qsizetype blank = trimmed.indexOf(u' ');
  const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
  TDateTime date = 0;
  if (!TryStrToDate(datePart, settings, date))
    return false;
  if (blank < 0)
  {
    value = date;
    return true;
  }
  // Parts are not trimmed one by one, so "10: 30" fails because ToNumber refuses the blank.
  const QStringList parts = trimmed.mid(blank + 1).trimmed().split(settings.TimeSeparator);
  if (parts.size() < 2 || parts.size() > 3)
    return false;
  int numbers[3] = {0, 0, 0};
  for (qsizetype i = 0; i < parts.size(); ++i)
    if (!ToNumber(parts[i], numbers[i]))
      return false;
  TDateTime time = 0;
  // Seconds are zero when only hh:nn is given, and milliseconds are always zero.
  if (!TryEncodeTime(numbers[0], numbers[1], numbers[2], 0, time))
    return false;
  value = date + time;
  return true;
}
