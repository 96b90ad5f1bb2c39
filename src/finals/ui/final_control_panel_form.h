#pragma once

#include <QRecursiveMutex>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "framework/number_format.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;
class TFinalBO;
class TFinalDisplayBO;
class TVnFormStorage;

// The operator's small window that drives one final display row while a
// final is shot: what the monitors show, which finalist, shot and shoot-off
// shot, and the countdown. Every change of a control is stored at once in a
// short transaction of its own (only when a column changed), so the
// monitors on every workstation follow. Panels marked as linked copy their
// state into each other. A panel frees itself when it is closed.
class TfrmFinalControlPanel : public QWidget
{
  Q_OBJECT

public:
  // Registers the panel with the open panels.
  explicit TfrmFinalControlPanel(QWidget *parent = nullptr);
  ~TfrmFinalControlPanel() override;

  // Opens a panel on the display row for the final (its key and number of
  // finalists, as the finals list has them) and points the row at that
  // final. A display key of 0 or less, or a row that is gone, opens
  // nothing: nullptr. The parent is the window it is opened from (a modal
  // list): a window of its own, in front of that window and taking input
  // while that window is modal.
  static TfrmFinalControlPanel *OpenPanel(int finalDisplayID, int finalID, int participants,
                                          QWidget *parent = nullptr);

  const TFinalDisplayBO &Display() const { return *FDisplay; }
  TFinalDisplayBO &Display() { return *FDisplay; }
  const TFinalBO &Final() const { return *FFinal; }
  int MaxFinalNumber() const { return FMaxFinalNumber; }
  bool Linked() const { return FLinked; }

  // Fills the duration box with the row's lengths.
  void FillDurations();
  // Shows the row in the controls; nothing is stored meanwhile.
  void ShowValues();
  // The controls into the row.
  void ReadControls();
  // Reads the controls, stores the row when it changed and passes the
  // state on to the linked panels. Does nothing while the row is shown.
  void ApplyChange();
  // Stores the row when it changed (or waits for the server's time).
  void StoreRow();
  // Shows the row again after another panel copied its state into it.
  void RefreshFromRow();

  void btnStartClick();
  void btnStopClick();
  void ShotNumberStep(bool up);
  void ShootOffNumberStep(bool up);
  void tmrFinalNumberLoopTimer();

  // The clock of this workstation; tests set one that runs apart from the
  // database server's.
  void SetClock(std::function<TDateTime()> clock) { FClock = std::move(clock); }

  QRadioButton *DisplayTypeButton(int displayType) const;
  QSpinBox *seFinalNumber() const { return FSeFinalNumber; }
  QLineEdit *edShotNumber() const { return FEdShotNumber; }
  QLineEdit *edShootOffNumber() const { return FEdShootOffNumber; }
  QComboBox *cbCountdownDuration() const { return FCbCountdownDuration; }
  QCheckBox *cbShowCounter() const { return FCbShowCounter; }
  QCheckBox *cbLinked() const { return FCbLinked; }
  QCheckBox *cbAutoLoop() const { return FCbAutoLoop; }
  QPushButton *btnStart() const { return FBtnStart; }
  QPushButton *btnStop() const { return FBtnStop; }
  QTimer *tmrFinalNumberLoop() const { return FTmrFinalNumberLoop; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void DisplayTypeClick();
  void edShotNumberChange();
  void EnableControls();
  int CheckedDisplayType() const;
  // The number in the edit, or the fallback when it holds none.
  static int EditNumber(const QLineEdit *edit, int fallback);

  std::unique_ptr<TFinalBO> FFinal;
  std::unique_ptr<TFinalDisplayBO> FDisplay;
  int FMaxFinalNumber = 0;
  QString FCaption;
  bool FLinked = false;
  bool FUpdating = false;
  bool FTypeClicking = false;
  // How far before the server's time the waiting countdown start lies: 0
  // for a start, the length plus a minute for a stop.
  int FPendingSecondsBefore = 0;
  std::function<TDateTime()> FClock;

  QGroupBox *FGbDisplayType;
  QButtonGroup *FDisplayTypes;
  QGroupBox *FGbZoomType;
  QRadioButton *FRbPerParticipant;
  QRadioButton *FRbAllParticipants;
  QLabel *FLblParticipant;
  QSpinBox *FSeFinalNumber;
  QCheckBox *FCbAutoLoop;
  QTimer *FTmrFinalNumberLoop;
  QLabel *FLblShotNumber;
  QLineEdit *FEdShotNumber;
  QToolButton *FBtnShotNumberUp;
  QToolButton *FBtnShotNumberDown;
  QLabel *FLblShootOffNumber;
  QLineEdit *FEdShootOffNumber;
  QToolButton *FBtnShootOffNumberUp;
  QToolButton *FBtnShootOffNumberDown;
  QCheckBox *FCbShowCounter;
  QLabel *FLblCountdownDuration;
  QComboBox *FCbCountdownDuration;
  QPushButton *FBtnStart;
  QPushButton *FBtnStop;
  QCheckBox *FCbLinked;
  QLabel *FPnlShotColorMax;
  QLabel *FPnlShotColorBeforeMax;
  QLabel *FPnlShotColorNormal;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
};

// The open control panels of the process, guarded by a lock: a panel joins
// when it is made and leaves when it goes.
class TFinalControlPanels
{
public:
  void Add(TfrmFinalControlPanel *panel);
  // Takes out the last entry of the panel.
  void Remove(TfrmFinalControlPanel *panel);
  // Every other linked panel takes the sender's display state, stores its
  // row when that changed it and shows it; shoot-off shot, final and preset
  // lengths stay each panel's own.
  void PropagateLinked(TfrmFinalControlPanel *sender);
  int Count() const;
  bool Contains(const TfrmFinalControlPanel *panel) const;

private:
  // Refers to an open panel; the panel owns itself.
  struct TFinalControlPanelItem
  {
    TfrmFinalControlPanel *Panel;
  };

  mutable QRecursiveMutex FLock;
  std::vector<TFinalControlPanelItem> FItems;
};

// The process-wide register of open panels, made on first use.
TFinalControlPanels &FinalControlPanels();
