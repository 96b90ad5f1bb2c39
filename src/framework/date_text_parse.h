#pragma once

// Reading a date (and time) typed in a file from outside, in the order of
// day, month and year that a short date format such as "dd-mm-yyyy" or
// "yyyy-mm-dd" gives, with the settings' date separator between the parts.
// The companion of FormatDateTime for texts that come in.

#include "framework/number_format.h"

// "15-03-2008" with "dd-mm-yyyy"; a two-digit year lies within 50 years of
// this year; with only two parts the year is this year. False (and value
// untouched) for anything that is no valid date.
bool TryStrToDate(const QString &text, const TFormatSettings &settings, TDateTime &value);
// A date as TryStrToDate, optionally followed by blanks and a time
// "hh:nn" or "hh:nn:ss" with the settings' time separator; a text with
// only a time is refused.
bool TryStrToDateTime(const QString &text, const TFormatSettings &settings, TDateTime &value);
