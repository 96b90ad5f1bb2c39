#pragma once

// "results.txt": the result lists of one result view in fixed-width columns,
// for reading or printing. Created for one run: set the folder and the
// options, call Execute with the tree, free.

#include "exchange/result_list_file.h"

class TExportResultListsAsText : public TResultListFile
{
public:
  void Execute(const TDisciplineTypeList &tree);
  QString BuildText(const TDisciplineTypeList &tree);
  static QString FileName() { return QStringLiteral("results.txt"); }

  // A value padded to the width (left- or right-aligned), a longer one cut to
  // the width less 2 and "..", then one blank.
  static QString Column(const QString &value, int width, bool rightAligned);
  // The first 3 characters of the rank right-aligned, "*" in place of the
  // first for a prize winner, then one blank.
  static QString RankColumn(const QString &rank, bool prize);

  bool IncludingInnerTens = false;
  QString CompetitionTitle;

private:
  void Line(const QString &text);
  void WriteList(const TBaseDisciplineTypeList *list);
  void WritePersonalRow(const TPersonalItem &row);
  void WriteFinalLines(const TFinalItem &final);
  void WriteTeamRow(const TTeamItem &row);
  void SkippableColumn(QString &line, const QString &value, int width);

  QString FText;
};
