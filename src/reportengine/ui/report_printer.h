#pragma once

// The printer the reports print on: the program's printer choice
// (Printers().PrinterName(), empty for the system's default printer).

#include "reportengine/report_print.h"

// A job on the chosen printer; ECvReportError when this system has no printer
// at all, so that a print never disappears without a word.
std::unique_ptr<ICvReportPrintJob> CreateReportPrinterJob(const QString &title);

// Makes the chosen printer the reports' printer (SetReportPrinter).
void RegisterReportPrinter();
void UnregisterReportPrinter();
