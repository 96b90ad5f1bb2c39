#include "reportengine/ui/report_printer.h"

#include "app/language_lazy_value_lookup.h"
#include "app/ui/printers.h"
#include "framework/number_format.h"
#include "reportengine/report_error.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace
{

class TPrinterJob : public ICvReportPrintJob
{
public:
  explicit TPrinterJob(const QPrinterInfo &info, const QString &title)
      : FPrinter(info, QPrinter::HighResolution)
  {
    FPrinter.setDocName(title);
  }

  QPagedPaintDevice &GetDevice() override { return FPrinter; }
  // The printer sent the job when its painter ended.
  void Commit() override {}

private:
  QPrinter FPrinter;
};

} // namespace

std::unique_ptr<ICvReportPrintJob> CreateReportPrinterJob(const QString &title)
{
  const TLanguageLazyValueLookup messages(QStringLiteral("messages"));
  if (QPrinterInfo::availablePrinterNames().isEmpty())
    throw ECvReportError(
        Format(messages.GetText(QStringLiteral("NoPrinterInstalled"),
                                QStringLiteral("Er is geen printer geïnstalleerd: \"%s\" kan niet "
                                               "worden afgedrukt.")),
               {title}));
  const QString name = Printers().PrinterName();
  QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
  // Printers without a default one: the first of them.
  if (name.isEmpty() && info.isNull())
    info = QPrinterInfo::availablePrinters().constFirst();
  if (info.isNull())
    throw ECvReportError(Format(
        messages.GetText(QStringLiteral("PrinterNotAvailable"),
                         QStringLiteral("De printer \"%s\" is niet beschikbaar: \"%s\" kan niet worden "
                                        "afgedrukt.")),
        {name.isEmpty() ? messages.GetText(QStringLiteral("DefaultPrinter"), QStringLiteral("(standaard)"))
                        : name,
         title}));
  return std::make_unique<TPrinterJob>(info, title);
}

void RegisterReportPrinter()
{
  SetReportPrinter(CreateReportPrinterJob);
}

void UnregisterReportPrinter()
{
  SetReportPrinter(nullptr);
}
