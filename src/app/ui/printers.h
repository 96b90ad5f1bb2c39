#pragma once

#include <QString>
#include <QStringList>

// The printers of this machine and the one the program prints on, one choice
// for the whole program. The list holds the system's printers and, last, the
// PDF file printer, which every machine has: a print on it becomes a PDF file.
// Without a choice the system's default printer is used, or the PDF file
// printer on a machine without a system printer.
class TVnPrinters
{
public:
  // The name under which the PDF file printer is listed and kept.
  static const QString &PDFFilePrinterName();

  // Reads the names of the system's printers.
  TVnPrinters();

  // The system's printers and, last, the PDF file printer.
  const QStringList &Printers() const { return FPrinters; }
  // Replaces the system's printers by these names (the PDF file printer is
  // added); the choice is dropped.
  void SetPrinters(const QStringList &names);
  // Reads the system's printers again.
  void Refresh();

  // The position of the chosen printer in the list; -1: the default printer.
  int PrinterIndex() const { return FPrinterIndex; }
  // An index outside the list chooses the default printer.
  void SetPrinterIndex(int index);
  // The position of a printer name, compared without regard to case; -1 when
  // there is no such printer.
  int IndexOf(const QString &name) const;
  // The chosen printer's name; empty for the default printer.
  QString PrinterName() const;
  // True when prints go to the PDF file printer: chosen, or the default on
  // a machine without a system printer.
  bool PrintsToPDFFile() const;
  // The number of system printers in the list.
  int SystemPrinterCount() const { return static_cast<int>(FPrinters.size()) - 1; }

private:
  QStringList FPrinters;
  int FPrinterIndex = -1;
};

// The program's printers, read on first use.
TVnPrinters &Printers();
