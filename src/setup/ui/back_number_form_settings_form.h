#pragma once

#include <QDialog>

class QLineEdit;
class TBackNumberFormSettings;
class TVnFormStorage;

// The texts of the back-number form. Its second top text and its pictures
// are not edited here and keep their values.
class TfrmBackNumberFormSettings : public QDialog
{
  Q_OBJECT

public:
  TfrmBackNumberFormSettings(TBackNumberFormSettings &settings, QWidget *parent = nullptr);

  static bool Execute(TBackNumberFormSettings &settings);

  void btnOkClick();

private:
  TBackNumberFormSettings &FSettings;
  QLineEdit *FEdTopText1;
  QLineEdit *FEdBottomText1;
  QLineEdit *FEdBottomText2;
  TVnFormStorage *FFormStorage;
};
