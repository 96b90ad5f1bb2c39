#pragma once

// "knsa.csv": the personal results for the national federation, a semicolon
// file with a block of key/value header lines. Created for one run: set the
// folder and the header texts, call Execute with the tree, free.

#include <QStringList>

#include "exchange/result_list_file.h"
#include "framework/number_format.h"

class TExportResultListsAsCsvKNSA : public TResultListFile
{
public:
  void Execute(const TDisciplineTypeList &tree);
  QString BuildText(const TDisciplineTypeList &tree);
  static QString FileName() { return QStringLiteral("knsa.csv"); }

  // The organising club: its licence number, name and town.
  QString AssociationLicense;
  QString AssociationName;
  QString AssociationPlace;
  QStringList CommentLines;
  // The moment written as "Datum" and "Tijd"; 0 means the time of the run.
  TDateTime ExportTime = 0;

private:
  void HeaderLine(const QString &name, const QString &value);
  void WriteList(const TDisciplineItem &discipline, const QString &classText,
                 const TBaseDisciplineTypeList *list);

  TCsvLineBuffer FBuffer{QStringLiteral(";")};
};
