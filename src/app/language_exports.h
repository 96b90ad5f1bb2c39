#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One listed key of the language editor.
struct TLanguageExportRow
{
  QString Key;
  QString Text;
  // The compare language's text (links not followed); empty without one.
  QString CompareText;
};

// "#" + key + ":  " + text + "=" per row, 8-bit text with CRLF line ends.
QByteArray LanguageTextExport(const std::vector<TLanguageExportRow> &rows);
// ";"-separated, text fields quoted: a header line ("Language", the code and,
// with a compare language, its code), then per row one line per line of its
// text: key, line number from 1, the line (and the compare text's line, the
// shorter text padded with empty lines). A key with an empty text gives no
// line.
QByteArray LanguageCsvExport(const QString &languageCode, const QString &compareLanguageCode,
                             const std::vector<TLanguageExportRow> &rows);
