#pragma once

// Writing the prepared pages of a report to a PDF file instead of a printer.

#include <QString>

class QPdfWriter;
class TCvCustomReport;
struct TFwFileWriteFailure;

// The fixed creator the exported documents name.
extern const char *const ReportPDFCreator;

// Writes every prepared page of the report, in order, to fileName as A4
// pages in each page's orientation; title becomes the document's title and
// subject, author and keywords stay empty. The file appears only when the
// whole document was written: an exception leaves no file behind and an
// existing file as it was. A report without prepared pages raises
// ECvReportError and writes nothing.
void ExportReportToPDF(TCvCustomReport &report, const QString &fileName, const QString &title);

// Sets up a writer for a report document: A4 without margins, the
// resolution the pages are drawn at, title, subject and creator.
void SetUpReportPDFWriter(QPdfWriter &writer, const QString &title);

// Raises ECvReportError for a report file that could not be written, in the
// interface language.
[[noreturn]] void RaiseReportFileError(const TFwFileWriteFailure &failure);
