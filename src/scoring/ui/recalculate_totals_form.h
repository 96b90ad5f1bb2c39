#pragma once

#include <QDialog>

#include <memory>

class QProgressBar;
class QPushButton;
class TCalculateAllParticipantTotals;
class TCompetitionManagement;
class TFwCustomSQLConnection;
class TVnCompetitionCache;
class TVnFormStorage;

// Recalculates every participant of the open competition in one
// transaction, with a progress bar: either every participant is recalculated
// or nothing is stored. One dialog runs the recalculation at most once.
class TfrmRecalculateTotals : public QDialog
{
  Q_OBJECT

public:
  // holder, cache: as the calculation takes them (nullptr is the process-wide
  // one); connection: where the transaction comes from, nullptr is the
  // program database's.
  explicit TfrmRecalculateTotals(TCompetitionManagement *holder = nullptr,
                                 TVnCompetitionCache *cache = nullptr,
                                 TFwCustomSQLConnection *connection = nullptr, QWidget *parent = nullptr);
  ~TfrmRecalculateTotals() override;

  // Runs the whole recalculation in one transaction: committed on success,
  // rolled back and re-raised on an error.
  void btnStartClick();

  TCalculateAllParticipantTotals &Calculator() const { return *FCalculator; }
  QProgressBar *ProgressBar() const { return FProgressBar; }
  QPushButton *StartButton() const { return FBtnStart; }
  QPushButton *CloseButton() const { return FBtnClose; }

private:
  void ApplyLanguage();

  std::unique_ptr<TCalculateAllParticipantTotals> FCalculator;
  TFwCustomSQLConnection *FConnection;
  QProgressBar *FProgressBar;
  QPushButton *FBtnStart;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
};

// Creates the dialog, shows it modally and frees it; an error of the run is
// shown in the application's error box. Returns false.
bool ShowRecalculateTotals();
