#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "model/report_footer_class_bo.h"
#include "reports/print_individual_result.h"
#include "reports/ui/print_result_list_form.h"
#include "reports/ui/report_footer_class_form.h"
#include "reports/ui/report_footer_classes_form.h"

namespace
{
// The prints of the reports layer and their windows.
const TLanguageKeyClassList &ReportsClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TPrintIndividualResult"), CreateAndFree<TPrintIndividualResult>()},
      {QStringLiteral("TfrmPrintResultList"), CreateAndFree<TfrmPrintResultList>()},
      {QStringLiteral("TfrmReportFooterClasses"), CreateAndFreeList<TfrmReportFooterClasses>()},
      {QStringLiteral("TfrmReportFooterClass"),
       []
       {
         TReportFooterClassBO footer;
         TfrmReportFooterClass form(footer);
       }},
  };
  return classes;
}
} // namespace

void RegisterReportsServices()
{
  ReportServices().ExecutePrintResultList = [] { ExecutePrintResultList(); };
  ReportServices().ExecuteReportFooterClasses = [] { TfrmReportFooterClasses::Execute(); };
  RegisterLanguageKeyClasses(ReportsClasses());
}

void UnregisterReportsServices()
{
  ReportServices().ExecutePrintResultList = nullptr;
  ReportServices().ExecuteReportFooterClasses = nullptr;
  UnregisterLanguageKeyClasses(ReportsClasses());
}
