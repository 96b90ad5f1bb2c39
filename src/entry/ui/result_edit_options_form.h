#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TTotalsBO;

// The flags and extra values of one total: printed, completed,
// disqualified, shoot-off value and remarks. Changes only the total in
// memory; the caller stores it.
class TfrmResultEditOptions : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmResultEditOptions(TTotalsBO &total, QWidget *parent = nullptr);

  // Shows the dialog on the total; on OK its values go into the total.
  static bool Execute(TTotalsBO &total);

  void btnOkClick();

private:
  TTotalsBO &FTotal;
  QCheckBox *FCbPrinted;
  QCheckBox *FCbCompleted;
  QCheckBox *FCbDisqualified;
  QLineEdit *FEdShootOff;
  QLineEdit *FEdRemarks;
};
