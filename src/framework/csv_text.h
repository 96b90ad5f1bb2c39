#pragma once

// The one writer and the one reader of every CSV file the program makes or
// reads (result files, tabular exports, language exports, start lists,
// classification lists). A field is quoted when it holds the delimiter, the
// quote character or a line break, with each quote inside doubled, so a
// value never splits its row; the reader takes such quoted fields over
// several lines and keeps their line breaks.

#include <QString>
#include <QStringList>

#include <vector>

// The value as one field: between quotes when it holds the delimiter, the
// quote character, CR or LF (or always when alwaysQuote), quotes doubled.
QString CsvQuoted(const QString &value, const QString &delimiter, QChar quote = u'"',
                  bool alwaysQuote = false);
// The cells joined by the delimiter, each quoted by CsvQuoted; no line end.
QString CsvLine(const QStringList &cells, const QString &delimiter, QChar quote = u'"');

// One record of a CSV text and the line (from 1) it starts on.
struct TCsvRecord
{
  QStringList Cells;
  int Line = 0;
};

// Splits the text into records. Outside quotes CR LF, LF or CR ends a
// record; inside quotes they belong to the field. A quote character opens
// quoting anywhere in a cell; two of them inside quotes give one. A last
// line break adds no empty record. Returns 0, or the line on which a
// record starts whose quote is never closed (the records before it are
// kept).
int ParseCsvRecords(const QString &text, QChar delimiter, QChar quote, std::vector<TCsvRecord> &records);
// One line (no line breaks expected) into its cells; false when a quote is
// left open.
bool ParseCsvCells(const QString &line, QChar delimiter, QChar quote, QStringList &cells);
