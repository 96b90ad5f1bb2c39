#pragma once

// The start list of the open competition on portrait pages, one line per
// participant: start number, name, club, lane, discipline, personal
// category and class, and team. The rows come from the participants panel's
// own dataset as it stands, so the list follows the panel's filter and sort
// order; of the database only team names are read.
//
// One object serves one print: create it, Print, free it.

#include <QString>
#include <QVariant>

#include <memory>

class TCvClientDataset;
class TCvCustomReport;
class TCvReportPage;
class TFwCustomSQLTransaction;
class TFwQuery;

// The list's captions, looked up at construction in the output language
// ("reports.ParticipantList").
struct TParticipantListTexts
{
  QString StartNumber;
  QString Name;
  QString Association;
  QString Lane;
  QString Discipline;
  QString Individual;
  QString Team;
};

class TPrintParticipantList
{
public:
  static constexpr double PrintableWidth = 192.0;

  TPrintParticipantList();
  virtual ~TPrintParticipantList();
  TPrintParticipantList(const TPrintParticipantList &) = delete;
  TPrintParticipantList &operator=(const TPrintParticipantList &) = delete;

  // Prints one line per record from the dataset's current record to its
  // end; the dataset is left at its end. Failures reach the caller.
  void Print(TCvClientDataset &dataset);
  // The same laid out into the report's prepared pages, without output.
  void Build(TCvCustomReport &report, TCvClientDataset &dataset);

  const TParticipantListTexts &GetTexts() const { return FTexts; }

  // The dataset's handlers, for the current record of the source.
  void MoveRecord(bool first, bool &hasRecord);
  void GetFieldValue(const QString &fieldName, QVariant &value);

private:
  void LoadTexts();
  void HookDataset();
  void BuildPage(TCvCustomReport &report);
  QString TeamName(int teamID);

  TCvClientDataset *FSource = nullptr;
  int FCompetitionID = 0;
  TFwCustomSQLTransaction *FTransaction = nullptr;
  std::unique_ptr<TFwQuery> FTeamQuery;
  TParticipantListTexts FTexts;
};
