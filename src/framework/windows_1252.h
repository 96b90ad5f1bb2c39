#pragma once

// The 8-bit text of the files other programs read on Windows machines (result
// files, tabular exports): Windows-1252, which is Latin-1 except for 0x80 to
// 0x9F, where it holds the euro sign, typographic quotes, dashes and a few
// letters. Qt has no codec of its own for it, so this small table is the one
// every 8-bit file writer and reader shares.

#include <QByteArray>
#include <QString>

// A character that Windows-1252 cannot hold becomes "?" (one per character,
// also for a character outside the basic plane).
QByteArray ToWindows1252(const QString &text);
// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves
// undefined, read as the control characters of the same number.
QString FromWindows1252(const QByteArray &bytes);

// Why a file with a byte-order mark has no 8-bit text: the reader words it
// in the interface language.
struct TEightBitProblem
{
  // The line, from 1.
  int Line = 0;
  // The encoding the mark names: "UTF-8" or "UTF-16".
  QString Encoding;
  // The first character without a Windows-1252 form; 0 when the bytes are
  // no text of the encoding.
  char32_t Character = 0;
};

// The text of a file that is 8-bit by design. A file that starts with a
// UTF-8 or UTF-16 byte-order mark says unambiguously what it is (a
// spreadsheet's "CSV UTF-8"): it is read in that encoding, without the
// mark, and every character must have a Windows-1252 form. Any other file
// is read as Windows-1252. False, with the line and the character in
// `problem`, for a marked file with a character that has no 8-bit form or
// with bytes that are no text of its encoding.
bool DecodeEightBitFile(const QByteArray &bytes, QString &text, TEightBitProblem &problem);
// Whether Windows-1252 holds the character.
bool HasWindows1252Form(char32_t code);
