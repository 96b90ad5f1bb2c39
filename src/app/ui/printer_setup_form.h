#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class TVnFormStorage;
class TVnPrinters;

// The printer set-up of the file menu: the user picks the printer every
// print of the program goes to, one of the system's printers or the PDF
// file printer.
class TfrmPrinterSetup : public QDialog
{
  Q_OBJECT

public:
  // The printers of the list, the chosen one preselected (without a choice
  // the system's default printer, else the PDF file printer).
  explicit TfrmPrinterSetup(TVnPrinters &printers, QWidget *parent = nullptr);

  // The position in the printers' list of the printer selected.
  int SelectedIndex() const;

  // Shows the dialog over the program's printers; OK chooses the printer
  // selected and keeps it in the local settings ("PrinterName"). True when
  // OK was pressed.
  static bool Execute(QWidget *parent);

private:
  QLabel *FLblPrinter;
  QComboBox *FCbPrinter;
  TVnFormStorage *FFormStorage;
};
