#include "framework/csv_text.h"

QString CsvQuoted(const QString &value, const QString &delimiter, QChar quote, bool alwaysQuote)
{
  const bool needed = alwaysQuote || (!delimiter.isEmpty() && value.contains(delimiter)) ||
                      value.contains(quote) || value.contains(u'\r') || value.contains(u'\n');
  if (!needed)
    return value;
  QString doubled = value;
  doubled.replace(quote, QString(2, quote));
  return quote + doubled + quote;
}

QString CsvLine(const QStringList &cells, const QString &delimiter, QChar quote)
{
  QString line;
  for (qsizetype i = 0; i < cells.size(); ++i)
  {
    if (i > 0)
      line += delimiter;
    line += CsvQuoted(cells.at(i), delimiter, quote);
  }
  return line;
}

int ParseCsvRecords(const QString &text, QChar delimiter, QChar quote, std::vector<TCsvRecord> &records)
{
  const qsizetype size = text.size();
  qsizetype i = 0;
  int line = 1;
  while (i < size)
  {
    TCsvRecord record;
    record.Line = line;
    QString cell;
    bool inQuotes = false;
    for (; i < size; ++i)
    {
      const QChar ch = text.at(i);
      if (ch == quote)
      {
        if (inQuotes && i + 1 < size && text.at(i + 1) == quote)
        {
          cell.append(quote);
          ++i;
        }
        else
          inQuotes = !inQuotes;
      }
      else if (ch == u'\r' || ch == u'\n')
      {
        const bool pair = ch == u'\r' && i + 1 < size && text.at(i + 1) == u'\n';
        ++line;
        if (inQuotes)
        {
          cell.append(ch);
          if (pair)
            cell.append(text.at(++i));
          continue;
        }
        i += pair ? 2 : 1;
        break;
      }
      else if (ch == delimiter && !inQuotes)
      {
        record.Cells.append(cell);
        cell.clear();
      }
      else
        cell.append(ch);
    }
    if (inQuotes)
      return record.Line;
    record.Cells.append(cell);
    records.push_back(std::move(record));
  }
  return 0;
}

bool ParseCsvCells(const QString &line, QChar delimiter, QChar quote, QStringList &cells)
{
  cells.clear();
  std::vector<TCsvRecord> records;
  if (ParseCsvRecords(line, delimiter, quote, records) != 0)
    return false;
  // An empty line is one empty cell.
  if (records.empty())
    cells.append(QString());
  else
    cells = records.front().Cells;
  return true;
}
