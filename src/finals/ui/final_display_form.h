#pragma once

#include <QDialog>

class QCheckBox;
class QColorDialog;
class QFrame;
class QLineEdit;
class TFinalDisplayBO;
class TVnFormStorage;

// The settings of one final display row: its name, the preset countdown
// lengths the control panel offers, the shot colours and the counter
// switch. OK refuses an empty name, then stores the row in a transaction of
// its own; a failed store keeps the dialog open with what was entered.
class TfrmFinalDisplay : public QDialog
{
  Q_OBJECT

public:
  // The row is the caller's; the dialog only changes and stores it.
  explicit TfrmFinalDisplay(TFinalDisplayBO &display, QWidget *parent = nullptr);
  ~TfrmFinalDisplay() override;

  // Shows the row modally; true when confirmed (the row then stored).
  static bool Execute(TFinalDisplayBO &display);

  void ShowDisplay();
  void btnOkClick();
  // Opens the colour dialog on the panel; OK there sets the panel's colour
  // (stored with the row on OK).
  void EditColor(QFrame *panel);
  // The colour a panel shows, as a stored colour integer.
  static int PanelColor(const QFrame *panel);

  QLineEdit *edDescription() const { return FEdDescription; }
  QLineEdit *edCountdownDurationPreparation() const { return FEdPreparation; }
  QLineEdit *edCountdownDurationSighters() const { return FEdSighters; }
  QLineEdit *edCountdownDurationSighters2() const { return FEdSighters2; }
  QLineEdit *edCountdownDurationSighters3() const { return FEdSighters3; }
  QLineEdit *edCountdownDurationSeries() const { return FEdSeries; }
  QLineEdit *edCountdownDurationShot() const { return FEdShot; }
  QFrame *pnlShotColorMax() const { return FPnlMax; }
  QFrame *pnlShotColorBeforeMax() const { return FPnlBeforeMax; }
  QFrame *pnlShotColorNormal() const { return FPnlNormal; }
  QCheckBox *cbShowCounter() const { return FCbShowCounter; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  static void SetPanelColor(QFrame *panel, int color);

  TFinalDisplayBO &FDisplay;
  QString FDescriptionIsRequired;
  QLineEdit *FEdDescription;
  QLineEdit *FEdPreparation;
  QLineEdit *FEdSighters;
  QLineEdit *FEdSighters2;
  QLineEdit *FEdSighters3;
  QLineEdit *FEdSeries;
  QLineEdit *FEdShot;
  QFrame *FPnlMax;
  QFrame *FPnlBeforeMax;
  QFrame *FPnlNormal;
  QCheckBox *FCbShowCounter;
  TVnFormStorage *FFormStorage;
};
