#pragma once

#include <QDialog>

#include <memory>

#include "masterdata/shooter_merge.h"

class QAction;
class QLabel;
class TCvClientDataset;
class TCvDBGrid;

// Folds duplicate shooters into one base shooter: the base is shown above,
// the shooters merged into it in the grid below. OK asks, then merges in one
// transaction.
class TfrmShooterMerge : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmShooterMerge(int baseShooterID, QWidget *parent = nullptr);
  ~TfrmShooterMerge() override;

  void ShooterMergeAddClick();
  void ShooterMergeDeleteClick();
  void ShooterMergeSetAsBaseClick();
  void btnOkClick();

  int BaseShooterID() const { return FBaseShooterID; }
  const TShooterMergeList &MergeList() const { return FMergeList; }
  TCvDBGrid *grdShooters() const { return FGrid; }
  TCvClientDataset &cdsShooters() const { return *FDataSet; }
  // The id list of the grid's query: the merged shooters other than the
  // base, or "0".
  QString MergedIDs() const;

private:
  void ShowBase();
  void LoadGrid();
  int CurrentShooterID() const;

  int FBaseShooterID;
  TShooterMergeList FMergeList;
  std::unique_ptr<TCvClientDataset> FDataSet;
  TCvDBGrid *FGrid;
  QLabel *FBaseValues[9];
  QString FAreYouSureToMerge;
  QString FManText;
  QString FWomanText;
};

// Merges other shooters into the given base shooter. True when merged.
bool MergeShooters(int shooterID);
