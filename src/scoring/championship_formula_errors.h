#pragma once

// Where a championship formula that cannot be evaluated is reported. A bad
// formula must not stop a participant's shots and other totals from being
// stored, so the recalculation leaves the championship total out and reports
// the error here instead of raising it. The result-entry forms register the
// handler that shows the message at start-up; until one is registered the
// report goes nowhere but to the calculation's own callback.

#include <QString>

#include <functional>

using TChampionshipFormulaErrorHandler = std::function<void(int participantID, const QString &message)>;

// Replaces the process-wide handler (an empty one removes it).
void SetChampionshipFormulaErrorHandler(TChampionshipFormulaErrorHandler handler);
// Calls the process-wide handler when there is one.
void ReportChampionshipFormulaError(int participantID, const QString &message);
