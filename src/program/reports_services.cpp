#include "program/layer_services.h"

#include "reports/print_individual_result.h"

namespace
{
// The prints of the reports layer.
const TLanguageKeyClassList &ReportsClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TPrintIndividualResult"), CreateAndFree<TPrintIndividualResult>()},
  };
  return classes;
}
} // namespace

void RegisterReportsServices()
{
  RegisterLanguageKeyClasses(ReportsClasses());
}

void UnregisterReportsServices()
{
  UnregisterLanguageKeyClasses(ReportsClasses());
}
