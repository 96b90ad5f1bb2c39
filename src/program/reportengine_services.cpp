#include "program/layer_services.h"

#include "reportengine/ui/report_printer.h"

namespace
{
// The printer's texts: its file dialog and its messages.
const TLanguageKeyClassList &ReportEngineClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TReportPrinter"), [] { ReadReportPrinterTexts(); }},
  };
  return classes;
}
} // namespace

void RegisterReportEngineServices()
{
  // Every print goes to the printer of the program's printer choice.
  RegisterReportPrinter();
  RegisterLanguageKeyClasses(ReportEngineClasses());
}

void UnregisterReportEngineServices()
{
  UnregisterLanguageKeyClasses(ReportEngineClasses());
  UnregisterReportPrinter();
}
