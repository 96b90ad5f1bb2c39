#pragma once

// The result sheet of a league match on one landscape A4 page: both teams
// side by side, for every pairing position the two opposing shooters with
// licence, six series, total, shoot-off and match points, then per team its
// match points, total and average, and the signature lines. The match
// result and its texts come from the result-list builder.

#include <QString>
#include <QVariant>

#include <memory>

class TCvCustomReport;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TLigaResults;
class TLigaResultsParticipant;

// The sheet's captions, looked up at construction in the output language
// ("reports.ResultLiga").
struct TResultLigaTexts
{
  QString Signature;
  QString Points;
  QString Total;
  QString Average;
};

class TPrintResultLiga
{
public:
  static constexpr double PrintableWidth = 279.0;

  TPrintResultLiga();
  virtual ~TPrintResultLiga();
  TPrintResultLiga(const TPrintResultLiga &) = delete;
  TPrintResultLiga &operator=(const TPrintResultLiga &) = delete;

  // Creates a sheet object, prints the open competition's match read on
  // the connection, frees it.
  static void PrintLigaResults(TFwCustomSQLConnection &connection);

  // Prints the sheet of the open competition, read in one read-only
  // transaction of the connection. Failures reach the caller.
  void Print(TFwCustomSQLConnection &connection);
  // The sheet laid out into the report's prepared pages, without output,
  // read in the caller's transaction.
  void Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction);

  const TResultLigaTexts &GetTexts() const { return FTexts; }
  const TLigaResults &GetResults() const { return *FResults; }

  // The datasets' handlers.
  void MoveResults(bool first, bool &hasRecord);
  void GetResultsValue(const QString &fieldName, QVariant &value) const;
  void MoveParticipants(bool first, bool &hasRecord);
  void GetParticipantValue(const QString &fieldName, QVariant &value) const;

private:
  void LoadTexts();
  void HookDatasets();
  void BuildPage(TCvCustomReport &report);

  std::unique_ptr<TLigaResults> FResults;
  int FRowIndex = 0;
  TResultLigaTexts FTexts;
};
