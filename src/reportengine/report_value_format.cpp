/*
 * Formats report values as text, using a process-wide set of regional settings. The settings come
 * from a function-local optional, filled from the user's settings on first read unless a caller
 * has set others; Reset empties it so the next read takes the user's settings again. The number
 * and date-time helpers take those settings by default. The text pattern helper expands only "%s"
 * and "%%".
 */
#include "reportengine/report_value_format.h"

#include "framework/variants.h"
#include "reportengine/report_error.h"

#include <optional>

namespace
{

// A function-local static, so one optional serves the whole process and is built on first use.
std::optional<TFormatSettings> &OverrideSettings()
{
  static std::optional<TFormatSettings> settings;
  return settings;
}

// Only A to Z are shifted, by 32: 'Q' (0x51) becomes 'q' (0x71). Accented capitals are left as
// they are, unlike QChar::toLower.
QChar AsciiLower(QChar c)
{
  return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
}

} // namespace

// The first read stores a copy of the user's settings, so later changes to them are not seen until
// ResetReportFormatSettings.
const TFormatSettings &ReportFormatSettings()
{
  std::optional<TFormatSettings> &settings = OverrideSettings();
  if (!settings)
    settings = UserFormatSettings();
  return *settings;
}

void SetReportFormatSettings(const TFormatSettings &settings)
{
  OverrideSettings() = settings;
}

void ResetReportFormatSettings()
{
  OverrideSettings().reset();
}

QString FormatNumberValue(const QString &pattern, bool zeroWhenNull, const QVariant &value,
                          const TFormatSettings &settings)
{
  if (VarIsNullOrEmpty(value))
    return zeroWhenNull ? FormatFloat(pattern, 0, settings) : QString();
  if (VarIsNumeric(value))
    return FormatFloat(pattern, value.toDouble(), settings);
  return QString();
}

QString ResolveDateTimeFormat(const QString &pattern, const TFormatSettings &settings)
{
  // The prefix test is case-sensitive, so "default shortdate" is used as a pattern as it stands.
  // Only the full names after it compare without regard to case, and an unknown "Default..." name
  // is also returned unchanged.
  if (!pattern.startsWith(QStringLiteral("Default")))
    return pattern;
  auto is = [&](const char *name) { return pattern.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  if (is("Default shortdate"))
    return settings.ShortDateFormat;
  if (is("Default longdate"))
    return settings.LongDateFormat;
  if (is("Default shorttime"))
    return settings.ShortTimeFormat;
  if (is("Default longtime"))
    return settings.LongTimeFormat;
  if (is("Default shortdatetime"))
    return settings.ShortDateFormat + u' ' + settings.ShortTimeFormat;
  if (is("Default longdatetime"))
    return settings.LongDateFormat + u' ' + settings.LongTimeFormat;
  return pattern;
}

// Example: pattern "%s kg" with text "12" gives "12 kg", and "%s%%" gives "12%". A lone "%" at the
// end sees a null QChar as its next character and raises the error.
QString ApplyTextFormat(const QString &pattern, const QString &text)
{
  QString result;
  result.reserve(pattern.size() + text.size());
  for (qsizetype i = 0; i < pattern.size(); ++i)
  {
    const QChar c = pattern[i];
    if (c != u'%')
    {
      result += c;
      continue;
    }
    const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
    if (next == u's' || next == u'S')
      result += text;
    else if (next == u'%')
      result += u'%';
    else
      throw ECvReportError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
    // Skips the directive character, so "%%s" yields a literal "%" followed by "s" rather than the
    // text.
    ++i;
  }
  return result;
}

bool SameTextAscii(const QString &a, const QString &b)
{
  // Texts of different lengths differ at once; equal lengths are compared character by character
  // after ASCII lowering.
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  return true;
}
