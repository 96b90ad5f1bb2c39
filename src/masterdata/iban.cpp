#include "masterdata/iban.h"

namespace
{
// The decimal value of a text of digits only; false when it is not one.
bool DigitsValue(const QString &digits, qint64 &value)
{
  if (digits.isEmpty() || digits.size() > 18)
    return false;
  value = 0;
  for (const QChar ch : digits)
  {
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
      return false;
    value = value * 10 + (ch.unicode() - '0');
  }
  return true;
}
} // namespace

bool CheckElevenTest(qint64 number)
{
  if (number <= 0)
    return false;
  if (number < 10000000)
    return true;
  qint64 sum = 0;
  qint64 rest = number;
  for (int i = 1; i <= 9; ++i)
  {
    sum += i * (rest % 10);
    rest /= 10;
  }
  return sum % 11 == 0 && QString::number(number).size() == 9;
}

bool ValidateIBAN(const QString &text)
{
  const QString upper = text.toUpper();
  if (upper.left(2) == QLatin1String("NL"))
  {
    // The last nine positions of the ten-digit Dutch account number.
    bool ok = false;
    int account = upper.mid(9).toInt(&ok);
    if (!ok)
      account = 0;
    if (!CheckElevenTest(account))
      return false;
  }

  QString digits;
  for (const QChar ch : upper.mid(4) + upper.left(4))
  {
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
      digits += ch;
    else if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
      digits += QString::number(ch.unicode() - 'A' + 10);
    else
      return false;
  }

  // The remainder is carried through chunks of seven digits, so no value
  // grows beyond nine digits.
  qint64 remainder = 0;
  qint64 value = 0;
  while (digits.size() >= 7)
  {
    if (!DigitsValue(QString::number(remainder) + digits.left(7), value))
      return false;
    remainder = value % 97;
    digits.remove(0, 7);
  }
  if (!DigitsValue(QString::number(remainder) + digits, value))
    return false;
  return value % 97 == 1;
}

QString FormatIBAN(const QString &text)
{
  QString rest = text.toUpper();
  QString result;
  while (rest.size() >= 5)
  {
    result += rest.left(4) + QLatin1Char(' ');
    rest.remove(0, 4);
  }
  return result + rest;
}

QString StripIBAN(const QString &text)
{
  QString result = text;
  result.remove(QLatin1Char('\r'));
  result.remove(QLatin1Char('\n'));
  result.remove(QLatin1Char(' '));
  return result;
}
