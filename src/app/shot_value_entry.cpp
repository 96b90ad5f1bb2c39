#include "app/shot_value_entry.h"

#include "framework/number_format.h"

namespace
{
constexpr char16_t KBackspace = 8;
}

int ShotTextIntegerPart(const QString &text)
{
  return ShotTextIntegerPart(text, UserDecimalSeparator());
}

int ShotTextIntegerPart(const QString &text, QChar separator)
{
  const qsizetype at = text.indexOf(separator);
  bool ok = false;
  const int value = (at < 0 ? text : text.left(at)).toInt(&ok, 10);
  return ok ? value : 0;
}

double ShotTextToValue(const QString &text)
{
  return ShotTextToValue(text, UserDecimalSeparator());
}

double ShotTextToValue(const QString &text, QChar separator)
{
  double value = ShotTextIntegerPart(text, separator);
  const qsizetype at = text.indexOf(separator);
  if (at >= 0 && at + 1 < text.size() && text[at + 1].isDigit())
    value += text[at + 1].digitValue() / 10.0;
  return value;
}

TShotValueKeyResult ProcessShotValueKey(const QString &oldText, QChar key, int minimum, int maximum,
                                        bool decimalMode)
{
  return ProcessShotValueKey(oldText, key, minimum, maximum, decimalMode, UserDecimalSeparator());
}

TShotValueKeyResult ProcessShotValueKey(const QString &oldText, QChar key, int minimum, int maximum,
                                        bool decimalMode, QChar separator)
{
  const QChar s = separator;
  TShotValueKeyResult result{oldText, false};
  QString &text = result.NewText;
  const int oldValue = ShotTextIntegerPart(oldText, s);
  const int maxTens = maximum / 10;

  if (key == QLatin1Char(',') || key == QLatin1Char('.'))
  {
    if (decimalMode && !oldText.contains(s) && oldValue >= minimum && oldValue <= maximum)
      text += s;
  }
  else if (key == QLatin1Char('-'))
  {
    // The maximum ring shot with one key; in decimal mode its decimal digit follows.
    text = QStringLiteral("10");
    result.Complete = !decimalMode;
  }
  else if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
  {
    const int digit = key.digitValue();
    if (decimalMode)
    {
      const qsizetype at = oldText.indexOf(s);
      if (at >= 0)
      {
        // One digit after the separator: the value is whole, this digit starts a new one.
        if (oldText.size() - at - 1 == 1)
          text.clear();
      }
      else if (!oldText.isEmpty())
      {
        if (maximum <= 10 || oldValue <= 0 || oldValue > maxTens)
        {
          text += s;
          result.Complete = true;
        }
        // Otherwise a second integer digit is still possible.
      }
    }
    else if (maximum <= 10)
    {
      text.clear();
      result.Complete = true;
    }
    else if (oldValue >= 1 && oldValue <= maxTens)
      result.Complete = true; // the second digit
    else
    {
      text.clear();
      result.Complete = digit == 0 || digit > maxTens;
    }
    text += key;
  }
  else if (key == QChar(KBackspace))
  {
    text.chop(1);
    if (decimalMode && text.endsWith(s))
      text.chop(1);
  }

  const int newValue = ShotTextIntegerPart(text, s);
  if ((newValue < minimum || newValue > maximum) && newValue != 0)
  {
    text = oldText;
    result.Complete = false;
  }
  return result;
}
