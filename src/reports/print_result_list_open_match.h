#pragma once

// The printed result list: the result-list tree of one result view laid out
// as nested bands (discipline type -> class list -> one detail band per list
// kind with its title, final, part and participant bands -> footer lines)
// and sent to the printer as one job titled "Results". The bands pull their
// records through thirteen application datasets whose move and value
// handlers walk the tree with the cursors below.

#include "scoring/result_list_model.h"

#include <QString>

#include <memory>

class TBaseDisciplineTypeList;
class TCategoryClassItem;
class TCvCustomReport;
class TCvCustomReportItem;
class TCvReportApplicationDataset;
class TCvReportApplicationField;
class TCvReportBand;
class TCvReportField;
class TCvReportText;
class TDisciplineItem;
class TDisciplineTypeItem;
class TFinalItem;
class TLongCompetitionSettings;
class TPersonalItem;
class TTeamItem;
class QVariant;

class TPrintResultListOpenMatch
{
public:
  // Only the captions are read here: the language editor creates one to
  // register its keys.
  TPrintResultListOpenMatch();
  virtual ~TPrintResultListOpenMatch();
  TPrintResultListOpenMatch(const TPrintResultListOpenMatch &) = delete;
  TPrintResultListOpenMatch &operator=(const TPrintResultListOpenMatch &) = delete;

  // Prepares the tree (which stays the caller's) and prints it as one job
  // titled "Results". Nothing is caught: the report is freed and the error
  // reaches the caller.
  void PrintResultList(TDisciplineTypeList &tree);
  // Everything PrintResultList does before the printer: the report built,
  // the handlers hooked and the pages prepared (a PDF export, tests).
  void PrepareResultList(TDisciplineTypeList &tree, TCvCustomReport &report);

  // Registers the thirteen datasets with the application provider (those
  // registered already are left as they are).
  static void RegisterResultListDatasets();
  void LoadResultListCaptions();

  // The layout (print_result_list_layout.cpp).
  void BuildResultListReport(TCvCustomReport &report);
  void StyleResultListItem(TCvCustomReport &report, TCvCustomReportItem &item);
  bool IsPrizeRow() const;
  bool IsStagedFinalRow() const;
  bool NeedsFinalistSeparator();

  bool NewPageByDisciplineType = false;
  bool NewPageByClass = false;
  bool DisplayTeamParticipants = true;
  QString FooterText;

  // Set by the print.
  TDisciplineTypeList *ResultTree = nullptr;
  bool HasTenths = false;
  std::unique_ptr<TLongCompetitionSettings> LongCompetitionSettings;
  TCvReportText *SeriesHeading = nullptr;

  QString RankCaption;
  QString NameCaption;
  QString StartnumberCaption;
  QString AssociationCaption;
  QString SeriesCaption;
  QString RoundsCaption;
  QString InnerTensCaption;
  QString TotalCaption;
  QString RemarksCaption;

  // The cursors into the tree; they live only while a report is prepared.
  int DisciplineTypeIndex = 0;
  int DisciplineIndex = 0;
  int ClassIndex = 0;
  int RowIndex = 0;
  int FinalRowNo = 0;
  int TeamParticipantIndex = 0;
  int StageNo = 0;

private:
  TDisciplineTypeItem *CurrentDisciplineType() const;
  TDisciplineItem *CurrentDiscipline() const;
  TCategoryClassItem *CurrentClass() const;
  // The current list when it is one of the six list kinds; nullptr else.
  TBaseDisciplineTypeList *CurrentList() const;
  TPersonalItem *CurrentPersonalRow() const;
  TTeamItem *CurrentTeamRow() const;
  bool IsCurrentKind(int kind) const;
  void HookDatasets();
  void MoveRows(int kind, bool first, bool &hasRecord);
  void MoveClass(bool first, bool &hasRecord);
  void RetextSeriesHeading();
  // The value of one field of a dataset on the current record.
  void GetValue(int dataset, const QString &field, QVariant &value);
  bool IsPeriodAverage() const;
  // Open competition, read once per print.
  int FCompetitionKind = 0;
};

// The print's place in the language editor's register.
void RegisterResultListPrint();
void UnregisterResultListPrint();
