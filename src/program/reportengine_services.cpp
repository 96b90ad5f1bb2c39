#include "program/layer_services.h"

#include "reportengine/ui/report_printer.h"

void RegisterReportEngineServices()
{
  // Every print goes to the printer of the program's printer choice.
  RegisterReportPrinter();
}

void UnregisterReportEngineServices()
{
  UnregisterReportPrinter();
}
