/*
 * Keeps one printer list and one choice for the whole program. SetPrinters rebuilds the list with
 * the PDF file printer always last and drops the choice. The queries work from the index, where -1
 * stands for the default printer.
 */
#include "app/ui/printers.h"

#include <QPrinterInfo>

const QString &TVnPrinters::PDFFilePrinterName()
{
  static const QString name = QStringLiteral("Vinter PDF");
  return name;
}

TVnPrinters::TVnPrinters()
{
  Refresh();
}

void TVnPrinters::SetPrinters(const QStringList &names)
{
  FPrinters.clear();
  for (const QString &name : names)
    if (name.compare(PDFFilePrinterName(), Qt::CaseInsensitive) != 0)
      FPrinters << name;
  FPrinters << PDFFilePrinterName();
  FPrinterIndex = -1;
}

void TVnPrinters::Refresh()
{
  SetPrinters(QPrinterInfo::availablePrinterNames());
}

void TVnPrinters::SetPrinterIndex(int index)
{
  FPrinterIndex = index >= 0 && index < FPrinters.size() ? index : -1;
}

int TVnPrinters::IndexOf(const QString &name) const
{
  for (int i = 0; i < FPrinters.size(); ++i)
    if (FPrinters.at(i).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString TVnPrinters::PrinterName() const
{
  return FPrinterIndex >= 0 ? FPrinters.at(FPrinterIndex) : QString();
}

bool TVnPrinters::PrintsToPDFFile() const
{
  if (FPrinterIndex < 0)
    return SystemPrinterCount() == 0;
  return FPrinterIndex == FPrinters.size() - 1;
}

TVnPrinters &Printers()
{
  static TVnPrinters printers;
  return printers;
}
