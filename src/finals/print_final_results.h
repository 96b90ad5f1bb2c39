#pragma once

// The standings of one final on a landscape A4 page: position, start
// number, name and club, lane, the shots or the stage sums of the final's
// type, shoot-off, final and qualification totals and the total. A mixed
// team final prints its teams; the graphical page shows every finalist in a
// cell of its own with the target and the shots drawn in. Ranks and texts
// come ready from the result-list builder; this class only lays them out.

#include <QString>
#include <QVariant>

#include <memory>

class TCvCustomReport;
class TCvReportBand;
class TCvReportPage;
class TDisciplines;
class TFinalBO;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TPersonalList;
class TScoreFormSettings;
class TTargets;
class TTeamList;

// The print's captions, looked up at construction in the output language
// ("reports.FinalResults").
struct TFinalResultsTexts
{
  QString Position;
  QString Participant;
  QString Lane;
  QString Final;
  QString Qualification;
  QString Total;
  QString Signature;
  QString Startnumber;
  QString Teamname;
};

class TPrintFinalResults
{
public:
  static constexpr double PrintableWidth = 279.0;
  // The square the target pictures are drawn in, whatever their size.
  static constexpr int TargetUnits = 23622;

  TPrintFinalResults();
  virtual ~TPrintFinalResults();
  TPrintFinalResults(const TPrintFinalResults &) = delete;
  TPrintFinalResults &operator=(const TPrintFinalResults &) = delete;

  // The finals window's print action: creates a print object, prints the
  // final in a read-only transaction of the connection, frees it. Failures
  // reach the caller.
  static void PrintFinal(TFwCustomSQLConnection &connection, int finalID, bool graphical);

  // Prints the final as the job "Final results", read in the caller's
  // transaction. An unknown final prints nothing. Failures reach the caller.
  void Print(TFwCustomSQLTransaction &transaction, int finalID, bool graphical);
  // The same laid out into the report's prepared pages, without output;
  // false (nothing laid out) when there is no such final. A failing read
  // reaches the caller with nothing laid out.
  bool Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int finalID, bool graphical);

  // The datasets' handlers; both share one row index.
  void MovePersonal(bool first, bool &hasRecord);
  void MoveTeam(bool first, bool &hasRecord);
  void GetPersonalValue(const QString &fieldName, QVariant &value) const;
  void GetTeamValue(const QString &fieldName, QVariant &value) const;

  const TFinalResultsTexts &GetTexts() const { return FTexts; }
  TPersonalList &GetPersonalList() const { return *FPersonalList; }
  TTeamList &GetTeamList() const { return *FTeamList; }
  const TFinalBO &GetFinal() const { return *FFinal; }

private:
  void LoadTexts();
  void HookDatasets();
  void AddDatasets(TCvCustomReport &report);
  TCvReportPage *AddPage(TCvCustomReport &report);
  void AddTitleBand(TCvReportPage &page);
  void AddFooterBand(TCvReportPage &page);
  void BuildPersonalPage(TCvReportPage &page);
  void BuildTeamPage(TCvReportPage &page);
  void BuildGraphicalPage(TCvReportPage &page, TFwCustomSQLTransaction &transaction);
  void AddFinalistCell(TFwCustomSQLTransaction &transaction, TCvReportBand &band, int index, double x0,
                       double y, double s, int k);
  int FinalType() const;

  std::unique_ptr<TPersonalList> FPersonalList;
  std::unique_ptr<TTeamList> FTeamList;
  std::unique_ptr<TFinalBO> FFinal;
  std::unique_ptr<TScoreFormSettings> FScoreFormSettings;
  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TTargets> FTargets;
  int FRowIndex = 0;
  TFinalResultsTexts FTexts;
};
