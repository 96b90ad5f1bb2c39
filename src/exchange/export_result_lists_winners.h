#pragma once

// "winners.csv": the prize winners of every result list, each with the postal,
// telephone and bank details of the participant's shooter, so that prizes can
// be sent or paid. The fields, quoting, structure and footer lines follow
// "results.csv". Created for one run in the caller's read (a read-only
// scope the caller opens and ends): set the folder and the options, call
// Execute with the tree, free.

#include <memory>

#include "exchange/result_list_file.h"

class TFwCustomSQLTransaction;
class TFwQuery;

class TExportResultListsWinnersAsCsv : public TResultListFile
{
public:
  // Reads the winner details in the caller's transaction.
  explicit TExportResultListsWinnersAsCsv(TFwCustomSQLTransaction &transaction);
  ~TExportResultListsWinnersAsCsv();

  // Reads all the details first and then writes the file once; a database
  // error leaves the file as it was (or none).
  void Execute(const TDisciplineTypeList &tree);
  QString BuildText(const TDisciplineTypeList &tree);
  static QString FileName() { return QStringLiteral("winners.csv"); }

  QString Delimiter = QStringLiteral(";");
  bool IncludingInnerTens = false;
  bool IncludingStartNumber = true;
  bool IncludingLicense = true;
  bool IncludingPersonalPricePreference = false;
  QString CompetitionTitle;
  int CompetitionKind = 0;

private:
  void WriteList(const TBaseDisciplineTypeList *list);
  void WriteFooter(const TBaseDisciplineTypeList &list);
  void WritePersonalRow(const TPersonalItem &row);
  void WritePeriodRow(const TPersonalItem &row);
  void WriteTeamRow(const TTeamItem &row);
  void WriteMember(const TTeamParticipantItem &member);
  void WritePerson(const QString &rank, const QString &startNumber, const QString &license,
                   const QString &name, const QString &clubLicense, const QString &club);
  void WritePricePreference(const QString &mark);
  void WriteSeries(const std::array<QString, 11> &series);
  void WriteWinnerFields(int participantID);

  TFwCustomSQLTransaction &FTransaction;
  TFwQuery *FQuery = nullptr;
  TCsvLineBuffer FBuffer;
  bool FClubColumns = true;
  bool FPeriodHeaderWritten = false;
};
