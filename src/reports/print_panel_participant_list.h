#pragma once

// A plain portrait list of the open competition's participants, one line per
// participant, read from a participants panel's own dataset in the order the
// panel holds it; of the database only team names are read. The lists differ
// in their dataset name, job title, columns and captions.
//
// One object serves one print: create it, Print, free it.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TCvClientDataset;
class TCvCustomReport;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwQuery;

class TPrintPanelParticipantList
{
public:
  static constexpr double PrintableWidth = 192.0;

  virtual ~TPrintPanelParticipantList();
  TPrintPanelParticipantList(const TPrintPanelParticipantList &) = delete;
  TPrintPanelParticipantList &operator=(const TPrintPanelParticipantList &) = delete;

  // Prints one line per record from the dataset's current record to its
  // end, reading team names in the caller's transaction; the dataset is left
  // at its end. Failures reach the caller.
  void Print(TFwCustomSQLTransaction &transaction, TCvClientDataset &dataset);
  // The same laid out into the report's prepared pages, without output.
  void Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, TCvClientDataset &dataset);
  // The same as one action of its own: team names read in a read-only
  // transaction of the connection, held while the list is printed.
  void Print(TFwCustomSQLConnection &connection, TCvClientDataset &dataset);
  void Build(TCvCustomReport &report, TFwCustomSQLConnection &connection, TCvClientDataset &dataset);

  // The dataset's handlers, for the current record of the source.
  void MoveRecord(bool first, bool &hasRecord);
  void GetFieldValue(const QString &fieldName, QVariant &value);

  // A caption (Text) or a field of the dataset (Text is its name), placed in
  // millimetres.
  struct TColumn
  {
    QString Text;
    double Left;
    double Width;
    int Alignment;
  };
  struct TLayout
  {
    QString DatasetName;
    QStringList FieldNames;
    QString JobTitle;
    // The moment of printing below the title, else on the title's line.
    bool TimeBelowTitle;
    std::vector<TColumn> Fields;
  };

protected:
  explicit TPrintPanelParticipantList(TLayout layout);
  virtual std::vector<TColumn> CaptionColumns() const = 0;

private:
  void HookDataset();
  void BuildPage(TCvCustomReport &report);
  QString TeamName(int teamID);

  TLayout FLayout;
  TCvClientDataset *FSource = nullptr;
  // Made of the caller's transaction for one Build.
  std::unique_ptr<TFwQuery> FTeamQuery;
};
