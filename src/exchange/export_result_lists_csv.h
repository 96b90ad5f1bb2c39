#pragma once

// "results.csv": the result lists of one result view as a delimited file, one
// line per ranked row, with structure lines, final detail lines, team members
// and footer texts. Created for one run: set the folder and the options, call
// Execute with the tree, free.

#include "exchange/result_list_file.h"

class TExportResultListsAsCsv : public TResultListFile
{
public:
  TExportResultListsAsCsv();

  // Builds the whole file in memory and writes it once.
  void Execute(const TDisciplineTypeList &tree);
  // The file text of the tree, as Execute writes it (without the folder).
  QString BuildText(const TDisciplineTypeList &tree);
  static QString FileName() { return QStringLiteral("results.csv"); }

  QString Delimiter = QStringLiteral(";");
  bool IncludingInnerTens = false;
  bool IncludingStartNumber = true;
  bool IncludingLicense = true;
  bool IncludingPersonalPricePreference = false;
  bool ExportSeriesFromStages = false;
  // The open competition's title and kind (1 is a period competition).
  QString CompetitionTitle;
  int CompetitionKind = 0;

private:
  void WriteList(const TBaseDisciplineTypeList *list);
  void WriteFooter(const TBaseDisciplineTypeList &list);
  void WritePersonalRow(const TPersonalItem &row);
  void WritePeriodHeader(const TPersonalItem &row);
  void WritePeriodRow(const TPersonalItem &row);
  void WriteFinalLines(const TFinalItem &final);
  void WriteTeamRow(const TTeamItem &row);
  void WriteTeamMember(const TTeamParticipantItem &member);
  void WriteUnlimitedSerieRow(const TUnlimitedSerieItem &row);
  void WriteChampionshipRow(const TChampionshipItem &row);
  void WriteIntervalRow(const TIntervalItem &row);
  void WriteDivisorRow(const TDivisorItem &row);
  // Rank, [sn], [lic] licence, name, [lic] club licence, club.
  void WriteRankAndPerson(const QString &rank, const QString &startNumber, const QString &license,
                          const QString &name, const QString &clubLicense, const QString &club);
  void WriteLeadingEmpties();
  QString PrizeMark(bool prize, int pricePreference, bool personal) const;

  TCsvLineBuffer FBuffer;
  bool FClubColumns = true;
  bool FPeriodHeaderWritten = false;
};
