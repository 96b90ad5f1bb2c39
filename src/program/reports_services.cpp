#include "program/layer_services.h"

#include "app/main_window_services.h"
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
  // The personal result card: one card object per call, so nothing of an
  // earlier card stays; every failure reaches the calling panel or form.
  TVnResultPrintServices &prints = ResultPrintServices();
  prints.PrintIndividualResult = [](int participantID, bool textVariant, int totalNumber)
  {
    TPrintIndividualResult card;
    card.Print(participantID, textVariant, totalNumber);
  };
  prints.PrintIndividualResultToFile =
      [](int participantID, bool textVariant, int totalNumber, const QString &fileName)
  {
    TPrintIndividualResult card;
    card.SaveAsPDF(participantID, textVariant, totalNumber, fileName);
  };
}

void UnregisterReportsServices()
{
  TVnResultPrintServices &prints = ResultPrintServices();
  prints.PrintIndividualResult = nullptr;
  prints.PrintIndividualResultToFile = nullptr;
  UnregisterLanguageKeyClasses(ReportsClasses());
}
