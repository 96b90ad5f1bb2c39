#include "scoring/championship_formula_errors.h"

namespace
{
TChampionshipFormulaErrorHandler &Handler()
{
  static TChampionshipFormulaErrorHandler handler;
  return handler;
}
} // namespace

void SetChampionshipFormulaErrorHandler(TChampionshipFormulaErrorHandler handler)
{
  Handler() = std::move(handler);
}

void ReportChampionshipFormulaError(int participantID, const QString &message)
{
  if (Handler())
    Handler()(participantID, message);
}
