#pragma once

// Printing the prepared pages of a report: one job per report, each page in
// its own orientation, no preview. The printer itself is a seam: the program
// fills it at start-up with the printer of its printer choice; a print-target
// folder, when set, sends every job to a PDF file there instead (tests read
// those files back).

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class TCvCustomReport;

// One job on a paged device. The engine sets each page's orientation before
// it starts the page, opens the device with the first whole page and ends it
// after the last; nothing reaches the device while no page is drawn whole.
class ICvReportPrintJob
{
public:
  virtual ~ICvReportPrintJob() = default;
  virtual QPagedPaintDevice &GetDevice() = 0;
  // After the device was ended with at least one page on it: the job is
  // complete and goes to its target.
  virtual void Commit() = 0;
  // The report's paper (empty: A4) for a target without paper of its own,
  // such as a file; a printer keeps the paper it is set up with. Called
  // before the first page.
  virtual void UsePaper(const QSizeF &paper) { (void)paper; }
};

// Makes the job for a title; raises ECvReportError when there is no printer
// to print on, and returns no job when the user cancelled the print (asked
// for a file and gave none).
using TCvReportPrinter = std::function<std::unique_ptr<ICvReportPrintJob>(const QString &title)>;

// The program's printer; none by default (PrintReport then raises an error).
void SetReportPrinter(TCvReportPrinter printer);

// A folder every job goes to as a PDF file named after the job title
// ("<title>.pdf", then "<title> (2).pdf", ... when the title printed
// before); empty (the default) prints on the printer. The file's paper is
// A4, or the size of the report's first page when that is not A4 (a card);
// a printer keeps the paper it is set up with.
void SetReportPrintTargetFolder(const QString &folder);
QString ReportPrintTargetFolder();

// A job that writes a PDF file, the same file the print-target folder
// makes: A4 unless the report's paper differs; the file appears only when
// the job is complete.
std::unique_ptr<ICvReportPrintJob> CreateReportPDFFileJob(const QString &fileName, const QString &title);
// The next free file for a job title in a folder: "<title>.pdf", then
// "<title> (2).pdf", ...; characters a file name cannot hold become "_".
QString ReportPrintFileName(const QString &folder, const QString &title);

// Marks the prints made while it lives as automatic (nobody waits at the
// screen for them): a printer that would ask for something takes its
// default instead. Nests.
class TCvAutomaticPrints
{
public:
  TCvAutomaticPrints();
  ~TCvAutomaticPrints();
  TCvAutomaticPrints(const TCvAutomaticPrints &) = delete;
  TCvAutomaticPrints &operator=(const TCvAutomaticPrints &) = delete;
};
// True inside a TCvAutomaticPrints.
bool ReportPrintsAutomatic();

// Prints every prepared page of the report, in order, as one job named
// title. A report without prepared pages starts no job. An exception while
// drawing a page ends the job with the pages drawn whole before it (none:
// no job at all) and reaches the caller. False when nothing was printed: no
// pages, or the user cancelled the job.
bool PrintReport(TCvCustomReport &report, const QString &title);

// 0 portrait, 1 landscape for the next page that starts on the device; any
// other value leaves the orientation as it is.
void SetPrinterOrientation(QPagedPaintDevice &device, int orientation);

// Draws the prepared pages on the device as one document. With wholePages
// each page is first drawn where nothing is kept, so a page that fails to
// draw never reaches the device (a printer must not get half a page);
// without, each page goes straight to the device, for a caller that drops
// the whole document on failure. pagesDrawn counts the pages drawn whole;
// an exception passes after the device was ended (a device that got no page
// was never opened).
void DrawReportPages(TCvCustomReport &report, QPagedPaintDevice &device, int &pagesDrawn, bool wholePages);
