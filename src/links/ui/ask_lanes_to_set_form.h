#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
// The small questions of the lane-link windows: the first lane of an
// import, the lane range of the dummies, and the new lane of a moved link.
// Their number edits take digits and control keys only.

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
