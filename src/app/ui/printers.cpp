#include "app/ui/printers.h"

#include <QPrinterInfo>

TVnPrinters::TVnPrinters()
{
  Refresh();
}

void TVnPrinters::SetPrinters(const QStringList &names)
{
  FPrinters = names;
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

TVnPrinters &Printers()
{
  static TVnPrinters printers;
  return printers;
}
