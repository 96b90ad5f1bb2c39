#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The messages both lane links receive: a two-character code ("20" a shot,
// "22" a total) followed by fields, each ended by ";".

// A received shot, as the link managers raise it.
struct TLinkShot
{
  int ShotNumber = 0;
  double Value = 0;
  // Millimetres; upward is positive here (the installation sends it negative).
  double X = 0;
  double Y = 0;
  // Seconds.
  int Time = 0;
  // False for a sighter.
  bool IsMatch = false;
};

// The text after the first two characters, split at ";": every ";" ends a
// field, and a rest after the last ";" is a field when it is not empty.
QStringList LinkMessageFields(const QString &message);

// A number field as the installations write it: an optional "-", digits, and
// after a "," or "." the fraction. Reading stops at any other character, so a
// text that is no number reads as 0; a trailing separator is ignored.
double LinkFieldToFloat(const QString &field);

// A "20" message with at least 20 fields; false (and the shot untouched) otherwise.
bool ReadLinkShot(const QString &message, TLinkShot &shot);
// A "22" message with at least 12 fields; false otherwise.
bool ReadLinkTotal(const QString &message, double &total);

// A text for a field of a message to an installation, which separates its
// fields by ";" and encloses the whole message in double quotes: ";" becomes
// ",", and double quotes and control characters are left out, so no name can
// shift the fields that follow it.
QString LinkSafeField(const QString &text);

// Both installations read and write their texts in the Windows-1252 code
// page; Latin-1 stands in where the converter is missing.
QByteArray EncodeLinkText(const QString &text);
QString DecodeLinkText(const QByteArray &data);

// Milliseconds of the steady clock, for the lanes' waits and pauses.
qint64 LinkSteadyNow();
