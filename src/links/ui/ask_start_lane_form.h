#pragma once

#include <QDialog>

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
