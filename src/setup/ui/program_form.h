#pragma once

#include <QDialog>
#include <QTreeWidget>

#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QTimer;
class TLaneBO;
class TProgramEditBO;
class TVnFormStorage;
class TVnNullableDateEdit;
class TVnRandomSource;

// The lane list of the program editor: several rows selectable, rows dragged
// within the list only. A drop reports the lane number of the row under it
// (-1 below the last row); the editor moves the contents.
class TProgramLaneListView : public QTreeWidget
{
  Q_OBJECT

public:
  explicit TProgramLaneListView(QWidget *parent = nullptr);

  // The lane of a row (nullptr outside the rows).
  TLaneBO *LaneOf(const QTreeWidgetItem *item) const;

signals:
  void LanesDropped(int targetLaneNumber);
  // The drag is over the list again, or has ended.
  void DragInside();
  void DragEnded();

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  Qt::DropActions supportedDropActions() const override;
};

// Edits one program and its lanes in memory; OK stores the program with
// all its lanes in one transaction.
class TfrmProgram : public QDialog
{
  Q_OBJECT

public:
  TfrmProgram(TProgramEditBO &program, QWidget *parent = nullptr);
  ~TfrmProgram() override;

  // True when the dialog ended with OK (the program is then stored).
  static bool Execute(TProgramEditBO &program);

  // The random numbers of the automatic assignment (the process-wide
  // source unless set).
  void SetRandomSource(TVnRandomSource &random) { FRandom = &random; }

  // Fills the lane list from the program's live lanes, keeping the view on
  // the lane that was at the top.
  void FillLanes();
  // The lanes of the selected rows, in list order.
  std::vector<TLaneBO *> SelectedLanes() const;
  // Selects the rows of these lane numbers only.
  void SelectLanes(const QList<int> &laneNumbers);

  void LanesAdd();
  // Adds the lanes of the range (restoring lanes marked deleted).
  void AddLaneRange(int laneFrom, int laneTo);
  void LanesEdit();
  void LanesClear();
  void LanesDelete();
  void LanesAssign();
  void LanesAutoAssign();
  void LanesAutoAssignTeams();
  // Moves the contents of the selected rows to just before the row of the
  // target lane (to the end for -1); every lane keeps its number.
  void DropLanes(int targetLaneNumber);

  // The drag autoscroll: pos is the mouse in the list's coordinates.
  void UpdateDragScroll(const QPoint &pos);
  void StopDragScroll();
  void ScrollTimerTick();

  void btnOkClick();

  QLineEdit *edProgramDescription() const { return FEdProgramDescription; }
  QLineEdit *edProgramNumber() const { return FEdProgramNumber; }
  QLineEdit *edProgramCode() const { return FEdProgramCode; }
  TVnNullableDateEdit *deProgramDate() const { return FDeProgramDate; }
  QTimeEdit *dtpBeginTime() const { return FDtpBeginTime; }
  QTimeEdit *dtpEndTime() const { return FDtpEndTime; }
  TProgramLaneListView *lvLanes() const { return FLvLanes; }
  QTimer *tmrScroll() const { return FTmrScroll; }
  QAction *actLanesAdd() const { return FActLanesAdd; }
  QAction *actLanesEdit() const { return FActLanesEdit; }
  QAction *actLanesClear() const { return FActLanesClear; }
  QAction *actLanesDelete() const { return FActLanesDelete; }
  QAction *actLanesAutoAssign() const { return FActLanesAutoAssign; }
  QAction *actLanesAssign() const { return FActLanesAssign; }
  QAction *actLanesAutoAssignTeams() const { return FActLanesAutoAssignTeams; }
  QLabel *lblLanesHint() const { return FLblLanesHint; }

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ShowProgram();
  // The lane actions that need selected rows are enabled only with them, and
  // the hint below the list says what to do next.
  void UpdateLaneActions();
  void ReadControls();
  void UpdateTimePickers();

  TProgramEditBO &FProgram;
  TVnRandomSource *FRandom;
  QLineEdit *FEdProgramDescription;
  QLineEdit *FEdProgramNumber;
  QLineEdit *FEdProgramCode;
  TVnNullableDateEdit *FDeProgramDate;
  QTimeEdit *FDtpBeginTime;
  QTimeEdit *FDtpEndTime;
  TProgramLaneListView *FLvLanes;
  QTimer *FTmrScroll;
  int FScrollDirection = 0;
  QAction *FActLanesAdd;
  QAction *FActLanesEdit;
  QAction *FActLanesClear;
  QAction *FActLanesDelete;
  QAction *FActLanesAutoAssign;
  QAction *FActLanesAssign;
  QAction *FActLanesAutoAssignTeams;
  QLabel *FLblLanesHint;
  // What the last assignment did, shown until the selection changes.
  QString FAssignedText;
  bool FFillingLanes = false;
  TVnFormStorage *FFormStorage;
};
