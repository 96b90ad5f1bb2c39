#pragma once

#include <QString>
#include <QStringList>

// The printers of this machine and the one the program prints on, one choice
// for the whole program. Without a choice the system's default printer is
// used.
class TVnPrinters
{
public:
  // Reads the names of the system's printers.
  TVnPrinters();

  const QStringList &Printers() const { return FPrinters; }
  // Replaces the list of names; the choice is dropped.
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

private:
  QStringList FPrinters;
  int FPrinterIndex = -1;
};

// The program's printers, read on first use.
TVnPrinters &Printers();
