#pragma once

#include <memory>

#include "entry/ui/shot_entry_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TfrmShotViewer;
class TParticipantResult;
class TResultEntry;
class TShotItem;
struct TTargetReaderShot;

// The shots of one participant's total as a grid of one row per series,
// with the series subtotals and the personal and team totals. Shots are
// typed, marked as inner tens, emptied, copied from another total, moved on
// the shot picture or read from the target-card reader. OK stores the
// total with its shots and recalculates the participant in one
// transaction; in live mode every shot is stored as the cursor moves on.
class TfrmResultEdit : public TShotCellEntryDialog
{
  Q_OBJECT

public:
  TfrmResultEdit();
  // Without the reader the form neither opens nor listens to the
  // target-card reader; the form name keys its stored placement and values.
  TfrmResultEdit(bool useReader, const QString &formName);
  ~TfrmResultEdit() override;

  // Prepares the form for the result (its ParticipantID and TotalNumber
  // set, its rows loaded; not owned) and shows it modally. True when a
  // store closed it; false after Cancel, and false without showing anything
  // (after a warning) when the layout has no shots.
  static bool Execute(TParticipantResult &result, bool live);

  // Everything before the form shows; false (after the warning) when the
  // layout has no shots.
  bool Prepare(TParticipantResult &result, bool live);

  TResultEntry &Entry() const { return *FEntry; }
  QTableWidget *Grid() const { return FSgShots; }

  void StoreResult() override;
  void btnOptionsClick();
  void btnCopyResultsClick();
  void btnCancelClick();

protected:
  void showEvent(QShowEvent *event) override;
  void reject() override;

  // The clay-target form keeps this form's grid, stores and live mode and
  // changes the keys and the figures.
  void UpdateSubtotals() override;

  QTableWidget *EntryGrid() const override { return FSgShots; }
  bool IsShotCell(int column, int row) const override;
  int LastShotNumber() const override;
  // Live mode stores every shot the cursor leaves.
  void CursorLeavesShot() override;

private:
  void CreateControls();
  void ApplyLayout();
  void ShotViewerShotChanged(int shotNumber, const TShotItem &shot);

  QString FMessageLiveShotsStored;
  TResultEntry *FEntry;
  int FBaseGridWidth = 0;
  int FBaseGridHeight = 0;

protected:
  QLabel *FLblCommentText;
  QLabel *FLblShotsPersonal;
  QLabel *FLblClassPersonal;
  QLabel *FLblShotsTeam;
  QLabel *FLblClassTeam;
  QLabel *FLblUnlimitedSeries;
  QLabel *FLblPersonalUnlimitedSeries;
  QLabel *FLblDivisor;
  QLabel *FLblPersonalDivisorSeries;
  QTableWidget *FSgShots;
  QLabel *FStSubTotal[10];
  QLabel *FStSubTotalTenth[10];
  QLabel *FStTotalPersonal;
  QLabel *FStTotalPersonalTenth;
  QLabel *FStTotalTeam;
  QLabel *FStTotalTeamTenth;
};
