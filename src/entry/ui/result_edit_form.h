#pragma once

#include <QDialog>

#include <memory>

#include "entry/ui/form_reader_connection.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TfrmShotViewer;
class TParticipantResult;
class TResultEntry;
class TShotItem;
class TVnFormStorage;
struct TTargetReaderShot;

// The shots of one participant's total as a grid of one row per series,
// with the series subtotals and the personal and team totals. Shots are
// typed, marked as inner tens, emptied, copied from another total, moved on
// the shot picture or read from the target-card reader. OK stores the
// total with its shots and recalculates the participant in one
// transaction; in live mode every shot is stored as the cursor moves on.
class TfrmResultEdit : public QDialog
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
  TfrmShotViewer &ShotViewer() const { return *FShotViewer; }
  QTableWidget *Grid() const { return FSgShots; }
  bool ReaderActive() const { return FReader.Active(); }
  bool Asking() const { return FAsking; }
  // The shot number of the current cell (0 when none).
  int CurrentShotNumber() const;
  // Puts the cursor on the shot's cell.
  void SetCurrentShot(int shotNumber);

  void StoreResult();
  void ReaderShot(const TTargetReaderShot &shot);
  void btnShotViewClick();
  void btnTargetReaderInitClick();
  void btnOptionsClick();
  void btnCopyResultsClick();
  void btnOkClick();
  void btnCancelClick();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void reject() override;

  // The clay-target form keeps this form's grid, stores and live mode and
  // changes the keys and the figures.
  virtual bool GridKeyPress(QKeyEvent *key);
  virtual void UpdateSubtotals();
  void WriteCells();
  void WriteCell(int shotNumber);
  void RefreshShotViewer();
  void AdvanceCursor();

private:
  void CreateControls();
  void ApplyLayout();
  void InitTargetReader();
  void ShotViewerShotChanged(int shotNumber, const TShotItem &shot);
  void ShowHint(const QPoint &globalPosition);

  QString FMessageNoShots;
  QString FMessageReady;
  QString FMessageLiveShotsStored;
  std::unique_ptr<TResultEntry> FEntry;
  std::unique_ptr<TfrmShotViewer> FShotViewer;
  TVnFormStorage *FFormStorage;
  bool FAsking = false;
  TFormReaderConnection FReader;
  bool FShotViewVisible = false;
  QPoint FLastHintPosition{-10, -10};
  int FBaseGridWidth = 0;
  int FBaseGridHeight = 0;

protected:
  QLabel *FLblShooterName;
  QLabel *FLblDisciplineDescription;
  QLabel *FLblRegisterID;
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
  QCheckBox *FCbEditOnTenth;
  QPushButton *FBtnShotView;
  QPushButton *FBtnTargetReaderInit;
};
