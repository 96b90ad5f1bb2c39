#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TCvClientDataset;
class TCvDBGrid;
class TParticipantBO;
class TParticipantResult;
class TShotList;

// Finds another total (another discipline of the same shooter, another
// round, or anybody by name), shows its shots and hands a chosen range of
// them back as shots 1, 2, ... Reads only.
class TfrmParticipantCopyResults : public QDialog
{
  Q_OBJECT

public:
  // participant: null or without key lists by name only.
  TfrmParticipantCopyResults(const TParticipantBO *participant, TShotList &shots, QWidget *parent = nullptr);
  ~TfrmParticipantCopyResults() override;

  static bool Execute(const TParticipantBO *participant, TShotList &shots);

  void RefreshList();
  // Shows the total of the list's current row.
  void ShowCurrentTotal();
  void btnOkClick();

  // The chosen range (a left click on a cell sets the first shot, a right
  // click the last).
  int FromShot = 1;
  int ToShot = 1000;
  int ShooterFilter = -1;
  const TParticipantResult &ShownTotal() const { return *FShown; }
  TCvDBGrid *Grid() const { return FGrid; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ClearShownTotal();
  void FillShotGrid();
  void PaintRange();

  TShotList &FTarget;
  std::unique_ptr<TCvClientDataset> FDataSet;
  std::unique_ptr<TParticipantResult> FShown;
  QLineEdit *FEdParticipantName;
  TCvDBGrid *FGrid;
  QTableWidget *FSgShots;
  QPushButton *FBtnOk;
  QTimer *FTmrAutoRefresh;
};
