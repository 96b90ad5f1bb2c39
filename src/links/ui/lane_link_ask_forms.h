#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The small questions of the lane-link windows: the first lane of an
// import, the lane range of the dummies, and the new lane of a moved link.
// Their number edits take digits and control keys only.

class TfrmAskStartLane : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAskStartLane(QWidget *parent = nullptr);
  // On OK lane is the entered number.
  static bool Execute(int &lane);

  // Refuses a lane below 1 (the dialog stays open).
  void btnOkClick();
  QLineEdit *edLane() const { return FEdLane; }
  QPushButton *btnOk() const { return FBtnOk; }

private:
  QLineEdit *FEdLane;
  QPushButton *FBtnOk;
};

class TfrmAskLanesToSet : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAskLanesToSet(QWidget *parent = nullptr);
  // On OK: the first lane (1 when no number), the last (-1 when no number)
  // and the state of the check box.
  static bool Execute(int &fromLane, int &toLane, bool &onlyInsertNotUsedLanes);

  QLineEdit *edFromLane() const { return FEdFromLane; }
  QLineEdit *edToLane() const { return FEdToLane; }
  QCheckBox *cbOnlyInsertNotUsedLanes() const { return FCbOnlyInsertNotUsedLanes; }
  QPushButton *btnOk() const { return FBtnOk; }

private:
  QLineEdit *FEdFromLane;
  QLineEdit *FEdToLane;
  QCheckBox *FCbOnlyInsertNotUsedLanes;
  QPushButton *FBtnOk;
};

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
