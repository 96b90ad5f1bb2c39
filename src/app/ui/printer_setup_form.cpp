#include "app/ui/printer_setup_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/printers.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.PrinterSetup"));
} // namespace

TfrmPrinterSetup::TfrmPrinterSetup(TVnPrinters &printers, QWidget *parent) : QDialog(parent)
{
  // The name the main window's component had: its language keys and tests
  // find the dialog by it.
  setObjectName(QStringLiteral("PrinterSetupDialog"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Printer kiezen")));

  FCbPrinter = new QComboBox(this);
  FCbPrinter->setObjectName(QStringLiteral("cbPrinter"));
  FCbPrinter->setMinimumWidth(300);
  FLblPrinter =
      new QLabel(KTexts.GetText(QStringLiteral("lblPrinter.Caption"), QStringLiteral("Printer")), this);
  FLblPrinter->setObjectName(QStringLiteral("lblPrinter"));
  FLblPrinter->setBuddy(FCbPrinter);
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { accept(); }).Row;

  auto *printer = new QHBoxLayout;
  printer->addWidget(FLblPrinter);
  printer->addWidget(FCbPrinter, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(printer);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const QString pdfText = KTexts.GetText(QStringLiteral("PDFFilePrinter"),
                                         QStringLiteral("PDF-bestand (afdrukken naar een bestand)"));
  const int pdfIndex = printers.Printers().size() - 1;
  for (int i = 0; i < printers.Printers().size(); ++i)
    FCbPrinter->addItem(i == pdfIndex ? pdfText : printers.Printers().at(i));
  int selected = printers.PrinterIndex();
  if (selected < 0)
    selected = printers.PrintsToPDFFile() ? pdfIndex : printers.IndexOf(QPrinterInfo::defaultPrinterName());
  FCbPrinter->setCurrentIndex(selected < 0 ? 0 : selected);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

int TfrmPrinterSetup::SelectedIndex() const
{
  return FCbPrinter->currentIndex();
}

bool TfrmPrinterSetup::Execute(QWidget *parent)
{
  TVnPrinters &printers = Printers();
  TfrmPrinterSetup form(printers, parent);
  if (form.exec() != QDialog::Accepted)
    return false;
  printers.SetPrinterIndex(form.SelectedIndex());
  // Kept at once: a print of another window reads the choice from here, and
  // an ending that never reaches the main window's close keeps it too.
  TVinterLocalSettings &settings = VinterLocalSettings();
  settings.PrinterName = printers.PrinterName();
  settings.Save();
  return true;
}
