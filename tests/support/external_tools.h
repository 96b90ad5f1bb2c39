#pragma once

// The command-line tools the tests read printed output with (poppler's
// pdftotext and pdfinfo), run to their end.

#include <QString>
#include <QStringList>

// What the tool printed on standard output. A tool that does not finish in
// time or ends with an error is a test failure that names it and shows what
// it printed on standard error.
QString RunTool(const QString &program, const QStringList &arguments, int milliseconds = 60000);

// The text of a PDF file with its layout kept (pdftotext -layout): every
// page ends with a form feed, and runs of blanks stand for the gaps.
QString PdfText(const QString &file);

// The value of a "Name: value" line of pdfinfo; empty when there is none.
QString PdfInfo(const QString &file, const QString &entry);

// The page count that pdfinfo gives; 0 when it gives none.
int PdfPages(const QString &file);
