#pragma once

// The cards finalists wear on their back: name, position in the final and
// club licence, one landscape A4 page per finalist. Reads the stored
// finalists of the final, never a window's unsaved ones.

#include <QString>

#include <memory>

class QVariant;
class TCvCustomReport;
class TFinalBO;
class TFwCustomSQLTransaction;
class TFwQuery;

class TPrintFinalBackNumber
{
public:
  TPrintFinalBackNumber();
  virtual ~TPrintFinalBackNumber();
  TPrintFinalBackNumber(const TPrintFinalBackNumber &) = delete;
  TPrintFinalBackNumber &operator=(const TPrintFinalBackNumber &) = delete;

  // The card of finalist position finalNumber, or of every finalist when it
  // is -1, as the job "Program list", read in the caller's transaction. An
  // unknown final prints nothing. Failures reach the caller.
  void Print(TFwCustomSQLTransaction &transaction, int finalID, int finalNumber);
  // Loads the final and lays the cards out into the report's prepared
  // pages, without output. False (and nothing laid out) when there is no
  // such final; a failing read reaches the caller.
  bool Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int finalID, int finalNumber);

  // The value of a field of the dataset "FinalBackNumber" for the current
  // row (the field name in any case).
  QVariant GetValue(const QString &fieldName) const;

private:
  void RegisterDataset();
  void BuildLayout(TCvCustomReport &report);
  void Move(bool first, bool &hasRecord);

  int FCompetitionID = 0;
  int FFinalID = 0;
  int FFinalNumber = -1;
  std::unique_ptr<TFinalBO> FFinal;
  // Made of the caller's transaction for one Build.
  std::unique_ptr<TFwQuery> FQuery;
};
