#pragma once

#include <QDialog>
#include <QSet>

#include <functional>
#include <utility>

class QCheckBox;
class QPushButton;
class QTimer;
class QTreeWidget;
class TVnFormStorage;

// Prints the open competition's results as they are completed, on any
// workstation of the same database: while started, every 2500 ms each
// completed, not yet printed total gets its personal result card, a text
// copy for the scoring office when chosen, and the team result form of the
// participant's team. Every print is logged, newest first; failures in red,
// to be tried again in the next pass. One window per process, on top.
class TfrmAutoPrintResults : public QDialog
{
  Q_OBJECT

public:
  static constexpr int PrintInterval = 2500;

  explicit TfrmAutoPrintResults(QWidget *parent = nullptr);
  ~TfrmAutoPrintResults() override;

  // Updates the controls to the running flag and shows the window.
  void ShowWindow();
  void SetRunning(bool running);
  bool IsRunning() const { return FRunning; }
  void UpdateControls();
  // One pass over the pending totals.
  void PrintPending();
  void AddLogLine(const QString &licence, const QString &name, const QString &error);

  // One timer tick: a pass, the timer stopped while it runs.
  void PrintTimerTimer();

  void btnStartClick() { SetRunning(true); }
  void btnStopClick() { SetRunning(false); }

  // The prints a pass makes, the program's own unless a test puts others.
  struct TPrints
  {
    std::function<void(int participantID, bool textOnly, int totalNumber)> IndividualResult;
    std::function<void(int participantID)> TeamResultForParticipant;
    // Called once per pass that has rows, before the first row: the print
    // objects of the pass are made then.
    std::function<void()> BeginPass;
    std::function<void()> EndPass;
  };
  void SetPrints(TPrints prints) { FTestPrints = std::move(prints); }

  QCheckBox *cbParticipantForm() const { return FCbParticipantForm; }
  QCheckBox *cbTeamForm() const { return FCbTeamForm; }
  QCheckBox *cbTextCopyForm() const { return FCbTextCopyForm; }
  QTreeWidget *lvProgress() const { return FLvProgress; }
  QPushButton *btnStart() const { return FBtnStart; }
  QPushButton *btnStop() const { return FBtnStop; }
  QPushButton *btnClose() const { return FBtnClose; }
  QTimer *PrintTimer() const { return FPrintTimer; }

  // The log line's error text (empty for a successful print).
  static QString LogLineError(int index, const QTreeWidget &list);

public slots:
  void reject() override;

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void SaveChoices();
  void PrintPass(const TPrints &prints);

  bool FRunning = false;
  bool FParticipantForm = true;
  bool FTeamForm = true;
  bool FTextCopyForm = false;
  // The totals (participant, total number) whose team form this run printed
  // without a card: nothing marks such a total printed, so it comes back
  // every pass and would be printed again.
  QSet<std::pair<int, int>> FTeamFormsPrinted;
  TPrints FTestPrints;

  QCheckBox *FCbParticipantForm;
  QCheckBox *FCbTeamForm;
  QCheckBox *FCbTextCopyForm;
  QTreeWidget *FLvProgress;
  QPushButton *FBtnStart;
  QPushButton *FBtnStop;
  QPushButton *FBtnClose;
  QTimer *FPrintTimer;
  TVnFormStorage *FFormStorage;
};

// The process's window, made on the first call; freed with the program.
TfrmAutoPrintResults &AutoPrintResults();
// Frees the process's window, when there is one.
void FreeAutoPrintResults();
