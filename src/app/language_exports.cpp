#include "app/language_exports.h"

#include <QRegularExpression>

#include "framework/csv_text.h"

namespace
{
const QString KLineEnd = QStringLiteral("\r\n");

// Text fields are always quoted in this export.
QString Quoted(const QString &text)
{
  return CsvQuoted(text, QStringLiteral(";"), u'"', true);
}

QStringList Lines(const QString &text)
{
  if (text.isEmpty())
    return {};
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return text.split(breaks);
}
} // namespace

QByteArray LanguageTextExport(const std::vector<TLanguageExportRow> &rows)
{
  QString text;
  for (const TLanguageExportRow &row : rows)
    text += QLatin1Char('#') + row.Key + QStringLiteral(":  ") + row.Text + QLatin1Char('=') + KLineEnd;
  return text.toLatin1();
}

QByteArray LanguageCsvExport(const QString &languageCode, const QString &compareLanguageCode,
                             const std::vector<TLanguageExportRow> &rows)
{
  const bool compare = !compareLanguageCode.isEmpty();
  QString text = Quoted(QStringLiteral("Language")) + QLatin1Char(';') + Quoted(languageCode);
  if (compare)
    text += QLatin1Char(';') + Quoted(compareLanguageCode);
  text += KLineEnd;
  for (const TLanguageExportRow &row : rows)
  {
    if (row.Text.isEmpty())
      continue;
    QStringList lines = Lines(row.Text);
    QStringList compareLines = compare ? Lines(row.CompareText) : QStringList();
    if (compare)
    {
      while (compareLines.size() < lines.size())
        compareLines << QString();
      while (lines.size() < compareLines.size())
        lines << QString();
    }
    for (int i = 0; i < lines.size(); ++i)
    {
      text +=
          Quoted(row.Key) + QLatin1Char(';') + QString::number(i + 1) + QLatin1Char(';') + Quoted(lines[i]);
      if (compare)
        text += QLatin1Char(';') + Quoted(compareLines[i]);
      text += KLineEnd;
    }
  }
  return text.toLatin1();
}
