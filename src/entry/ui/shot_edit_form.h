#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TShotItem;

// One shot's value, position and inner-ten mark. The number is shown and
// may be typed over, but it is not handed back.
class TfrmShotEdit : public QDialog
{
  Q_OBJECT

public:
  TfrmShotEdit(int shotNumber, TShotItem &shot, QWidget *parent = nullptr);

  static bool Execute(int shotNumber, TShotItem &shot);

  // Takes the fields into the shot only when every one of them is valid;
  // otherwise the dialog stays open and the shot keeps what it had.
  void btnOkClick();

private:
  TShotItem &FShot;
  QString FMessageInvalidNumber;
  QLineEdit *FEdNumber;
  QLineEdit *FEdScore;
  QLineEdit *FEdXOffset;
  QLineEdit *FEdYOffset;
  QCheckBox *FCbInnerTen;
};
