#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
// The small questions of the lane-link windows: the first lane of an
// import, the lane range of the dummies, and the new lane of a moved link.
// Their number edits take digits and control keys only.

class TfrmAskLaneForMove : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAskLaneForMove(QWidget *parent = nullptr);
  // On OK: the new lane and the start shot number (1 when no number).
  static bool Execute(int currentLane, int &newLane, int &startShotNr);

  // Refuses a new lane below 1 (the dialog stays open).
  void btnOkClick();
  QLineEdit *edCurrentLane() const { return FEdCurrentLane; }
  QLineEdit *edNewLane() const { return FEdNewLane; }
  QLineEdit *edStartAtShotNr() const { return FEdStartAtShotNr; }
  QPushButton *btnOk() const { return FBtnOk; }

private:
  QLineEdit *FEdCurrentLane;
  QLineEdit *FEdNewLane;
  QLineEdit *FEdStartAtShotNr;
  QPushButton *FBtnOk;
};
