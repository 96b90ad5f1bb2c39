#pragma once

// "UUF.csv": the federation's results form, an organisation and sender block
// over a fixed column header and one line per ranked personal row. Created
// for one run: set the folder, the options and the header texts, call Execute
// with the tree, free.

#include "exchange/result_list_file.h"

class TExportResultListsAsCsvUUF : public TResultListFile
{
public:
  void Execute(const TDisciplineTypeList &tree);
  QString BuildText(const TDisciplineTypeList &tree);
  static QString FileName() { return QStringLiteral("UUF.csv"); }

  QString Delimiter = QStringLiteral(";");
  bool IncludingInnerTens = true;
  bool IncludingStartNumber = false;
  bool IncludingLicense = true;
  bool IncludingPersonalPricePreference = false;
  // Only competitions of kind 0, 2 and 4 get rows.
  int CompetitionKind = 0;

  QString AssociationLicense;
  QString AssociationName;
  QString AssociationPlace;
  QString CompetitionName;
  QString CompetitionDate;
  QString SenderName;
  QString SenderLicense;
  QString SenderPhone;
  QString SenderEmail;

private:
  void Fields(std::initializer_list<QString> values);
  void WriteRow(const TDisciplineItem &discipline, const TCategoryClassItem *group, const TPersonalItem &row);

  TCsvLineBuffer FBuffer;
};
