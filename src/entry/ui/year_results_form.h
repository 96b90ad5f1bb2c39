#pragma once

#include <QDialog>

#include "app/ui/base_search_form.h"

class QComboBox;
class QLineEdit;
class THistoryTotalBO;

// The year results of one participant (rows of HistoryTotals), maintained by
// hand beside the ones the recalculation writes.
class TfrmYearResults : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmYearResults(int participantID, QWidget *parent = nullptr);

  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void InitNewObject(TFwCustomObject &object) override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;

  int ParticipantID() const { return FParticipantID; }

private:
  int FParticipantID;
};

// One year result: year, total and shot count.
class TfrmYearResult : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmYearResult(THistoryTotalBO &historyTotal, QWidget *parent = nullptr);

  // Takes the fields into the row and stores it in a transaction of its own;
  // on an error the error is shown, nothing is stored and the dialog stays.
  void Confirm();

  QLineEdit *edYear() const { return FEdYear; }
  QLineEdit *edTotal() const { return FEdTotal; }
  QComboBox *cbShots() const { return FCbShots; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  THistoryTotalBO &FHistoryTotal;
  QLineEdit *FEdYear;
  QLineEdit *FEdTotal;
  QComboBox *FCbShots;
};

// The year results of the participant, as a browse list.
void ShowYearResults(int participantID);
// True when the user confirmed and the row was stored.
bool EditYearResult(THistoryTotalBO &historyTotal);
