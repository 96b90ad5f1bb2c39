#include "reportengine/ui/report_printer.h"

#include "app/ui/printers.h"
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
  if (QPrinterInfo::availablePrinterNames().isEmpty())
    throw ECvReportError(QStringLiteral("No printer is installed: \"%1\" cannot be printed").arg(title));
  const QString name = Printers().PrinterName();
  QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
  // Printers without a default one: the first of them.
  if (name.isEmpty() && info.isNull())
    info = QPrinterInfo::availablePrinters().constFirst();
  if (info.isNull())
    throw ECvReportError(QStringLiteral("The printer \"%1\" is not available: \"%2\" cannot be printed")
                             .arg(name.isEmpty() ? QStringLiteral("(default)") : name, title));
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
