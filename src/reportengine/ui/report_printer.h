#pragma once

// The printer the reports print on: the program's printer choice
// (Printers(): a system printer, the system's default printer, or the PDF
// file printer).

#include "reportengine/report_print.h"

// A job on the chosen printer. On the PDF file printer a print by hand asks
// for the file (no job when the user gives none) and an automatic print
// (TCvAutomaticPrints) goes to a dated file in AutomaticPrintFolder(), named
// in the program's log and, the first time, to the user. ECvReportError
// when the chosen system printer is gone.
std::unique_ptr<ICvReportPrintJob> CreateReportPrinterJob(const QString &title);

// The folder of the automatic prints on the PDF file printer: "Afdrukken"
// in the documents folder.
QString AutomaticPrintFolder();

// Makes the chosen printer the reports' printer (SetReportPrinter).
void RegisterReportPrinter();
void UnregisterReportPrinter();

// Reads every text of the printer's dialogs and messages, so that the
// language files list them before the first print needs one.
void ReadReportPrinterTexts();
