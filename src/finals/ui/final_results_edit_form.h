#pragma once

#include <QDialog>

#include <QPoint>

#include <functional>
#include <memory>
#include <random>

#include "entry/ui/form_reader_connection.h"
#include "finals/final_results_evaluation.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class TDisciplineBO;
class TFinalEdit;
class TFinalShootOffShotBO;
class TFinalShotBO;
class TFinalTotal;
class TVnFormStorage;

// The window in which the scoring office enters the shots of one final:
// one grid row per finalist position with the final shots, the shoot-off
// shots of the selected stage shot beside it and the totals. Not modal: the
// finals list keeps one per final. Changes are stored on OK, or after every
// change when automatic saving is on.
class TfrmFinalResultsEdit : public QDialog
{
  Q_OBJECT

public:
  using TCloseCallback = std::function<void(TfrmFinalResultsEdit *form)>;

  // The parent is the window it is opened from (the finals list, modal): a
  // window of its own in front of it that takes input while the list is open.
  explicit TfrmFinalResultsEdit(QWidget *parent = nullptr);
  ~TfrmFinalResultsEdit() override;

  // Loads the final, builds the grids and shows the window without waiting.
  // A loading failure is raised before anything shows. The callback hears
  // of the close; the window frees itself after it.
  void OpenFinal(int finalID, TCloseCallback onClose);

  void BuildGrid();
  void UpdateTotals();
  const FinalResultsEntry::TFinalParticipantCacheItem *GetCacheItem(int participantID, int totalNumber);
  // The shot of the selected shot cell, made when missing; none left of the
  // first shot column or without a finalist row.
  TFinalShotBO *CurrentShot();
  TFinalShootOffShotBO *CurrentShootOffShot();
  TFinalShotBO *ShotAt(int column, int row) const;
  void Store();
  void AutoSave();
  void AdvanceCell();
  void AdvanceShootOffCell();
  // The popup menu's actions for a position (1-based).
  void ChooseParticipant(int position);
  void ClearParticipant(int position);
  void ClearAllParticipants();
  void SwapPair(int position);
  // The back number of one finalist position, or of all with -1, read
  // from what is stored of the final.
  void PrintBackNumbers(int finalNumber);
  void SelectCell(int column, int row);

  // Fills the finalist positions from the qualification ranking of the
  // final's class after the user agrees; the elimination types then draw
  // the positions by lot. Stored with the next store.
  void AutoFillParticipants();
  // The generator of the draws; seeded once, a test gives its own.
  void SetRandomGenerator(const std::mt19937 &generator) { FRandom = generator; }

  // The target reader of this workstation, when one is configured.
  bool ReaderActive() const { return FReader.Active(); }
  void InitReader();
  void OnReaderShot(const TTargetReaderShot &shot);
  // The 2-point penalty on the current shot and its undo.
  void GivePenalty();
  void ClearPenalty();
  // The lines the hint shows for a shot.
  static QString ShotHintText(const TFinalShotBO &shot);
  // The hint of the shot cell under a point of the grid's viewport.
  void ShowShotHint(const QPoint &viewportPoint);
  QWidget *HintWindow() const { return FHintWindow; }

  TFinalEdit &Final() const { return *FFinal; }
  const FinalResultsEntry::TFinalEvaluation &Evaluation() const { return FEvaluation; }
  bool Swapped() const { return FSwapped; }
  int FirstShotColumn() const { return FFirstShotColumn; }
  int StageShot() const { return FStageShot; }
  QTableWidget *sgFinal() const { return FSgFinal; }
  QTableWidget *sgShootOff() const { return FSgShootOff; }
  QTableWidget *sgFinalTotal() const { return FSgFinalTotal; }
  QComboBox *cbEditDirection() const { return FCbEditDirection; }
  QCheckBox *cbAutoSaving() const { return FCbAutoSaving; }
  QMenu *pmFinal() const { return FPmFinal; }
  QAction *miParticipantGive2PointsPenalty() const { return FMiParticipantGive2PointsPenalty; }
  QAction *miParticipantClearPenalty() const { return FMiParticipantClearPenalty; }
  QPushButton *btnAutoFillParticipants() const { return FBtnAutoFillParticipants; }
  QPushButton *btnTargetReaderInit() const { return FBtnTargetReaderInit; }
  // 1 top to bottom, 2 left to right.
  int EditDirection() const;
  bool IsEliminatedCell(int column, int row) const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void done(int result) override;

private:
  void CreateControls();
  void LoadFinal();
  void ReadScoringData();
  void FillShootOffGrid();
  void WriteShotCell(int column, int row);
  void SelectFirstEmptyCell();
  bool FinalKeyPress(QKeyEvent *key);
  bool ShootOffKeyPress(QKeyEvent *key);
  // A shot for a position without a finalist is refused with a message.
  bool HasFinalist(int row);
  bool PositionHasShots(const TFinalTotal &total) const;
  void ShowPopup(const QPoint &point);
  void btnOkClick();
  void NotifyClosed();
  bool ClipboardKey(QKeyEvent *key, bool shootOff);
  void StoreReaderShot(double value, bool hasPosition, double x, double y);
  void StoreReaderShootOffShot(double value, bool hasPosition, double x, double y);
  void ApplyPenaltyChange(TFinalShotBO &shot);
  // Gives every finalist row the number of the shuffled list at its place;
  // its shots go with it, and the next store writes the rows anew.
  void DrawPositions();
  void DrawPairPositions();
  void RenumberFinalist(TFinalTotal &total, int number);

  std::unique_ptr<TFinalEdit> FFinal;
  std::unique_ptr<TDisciplineBO> FDiscipline;
  FinalResultsEntry::TFinalParticipantCache FCache;
  FinalResultsEntry::TFinalParticipantCellItems FItems;
  FinalResultsEntry::TFinalEvaluation FEvaluation;
  FinalResultsEntry::TFinalStageParameters FStage;
  TCloseCallback FOnClose;
  TFormReaderConnection FReader;
  std::mt19937 FRandom{std::random_device{}()};
  QPoint FLastHintPos{-100, -100};
  QWidget *FHintWindow = nullptr;
  class QLabel *FHintLabel = nullptr;
  QTimer *FHintTimer = nullptr;
  int FTargetReaderTargetID = 0;
  int FMinScore = 0;
  int FMaxScore = 10;
  int FFirstShotColumn = 3;
  bool FQualificationColumn = false;
  bool FLayoutE = false;
  bool FSwapped = false;
  bool FClosed = false;
  int FStageShot = 0;
  int FPopupRow = -1;
  int FPopupColumn = -1;

  QString FTitleParticipant;
  QString FTitleLast;
  QString FTitleFinal;
  QString FTitleTotal;
  QString FMessageAutoAssign;
  QString FMessageFinalNotFound;
  QString FMessageNoParticipant;
  QString FMessageClearParticipant;
  QString FMessageClearParticipants;
  QString FMessageTooFewForShootOff;
  QLabel *FLblFinalText;
  QComboBox *FCbEditDirection;
  QCheckBox *FCbAutoSaving;
  QTableWidget *FSgFinal;
  QTableWidget *FSgShootOff;
  QTableWidget *FSgFinalTotal;
  QMenu *FPmFinal;
  QAction *FMiParticipantEditPersonal;
  QAction *FMiParticipantClear;
  QAction *FMiParticipantGive2PointsPenalty;
  QAction *FMiParticipantClearPenalty;
  QAction *FMiParticipantPrintBackNumber;
  QAction *FMiMixedTeamSwapParticipants;
  QAction *FMiParticipantsClear;
  QAction *FMiParticipantsPrintBackNumbers;
  QPushButton *FBtnAutoFillParticipants;
  QPushButton *FBtnTargetReaderInit;
  TVnFormStorage *FFormStorage;
};
