#pragma once

// How report values become text: numbers through the format masks of the
// number module, date-times through its date-time patterns with the
// "Default ..." names standing for the regional patterns, and the text
// patterns of fields and items ("%s" with literal text around it).

#include "framework/number_format.h"

#include <QString>
#include <QVariant>

// The separators and regional patterns reports print with: the user's
// settings unless a caller (a test) sets others.
const TFormatSettings &ReportFormatSettings();
void SetReportFormatSettings(const TFormatSettings &settings);
// Back to the user's settings.
void ResetReportFormatSettings();

// A number formatted with the mask; a null or unassigned value gives 0
// formatted with the mask when zeroWhenNull is set, else empty text; any
// value that is not a number (a text, a date, a Boolean) gives empty text.
QString FormatNumberValue(const QString &pattern, bool zeroWhenNull, const QVariant &value,
                          const TFormatSettings &settings = ReportFormatSettings());

// "Default shortdate", "Default longdate", "Default shorttime",
// "Default longtime", "Default shortdatetime" and "Default longdatetime"
// (the word Default written exactly so, the rest in any case) give the
// regional patterns; any other pattern is used as it stands.
QString ResolveDateTimeFormat(const QString &pattern,
                              const TFormatSettings &settings = ReportFormatSettings());

// The text pattern of a field or item with the value text as its one
// argument: "%s" stands for the text, "%%" for a percent sign. The pattern
// is never handed to a printf-style routine, so a translated caption cannot
// change what is read; any other directive raises ECvReportError.
QString ApplyTextFormat(const QString &pattern, const QString &text);

// Equality of two texts where only the ASCII letters A..Z and a..z are taken
// as the same in either case.
bool SameTextAscii(const QString &a, const QString &b);
