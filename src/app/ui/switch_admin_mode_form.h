#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The "Schakel naar admin mode" dialog: admin mode needs the access code of
// the program's ini file (section "General", key "AdminAccessCode"),
// compared without regard to case. The program holds no code of its own:
// without one in the ini file admin mode is refused (the dialog closes at
// once). A wrong code empties the field without a message; the third wrong
// code of one prompt closes it.
class TfrmSwitchAdminMode : public QDialog
{
  Q_OBJECT

public:
  // iniFileName: the program's ini file, read when OK is pressed.
  explicit TfrmSwitchAdminMode(QString iniFileName, QWidget *parent = nullptr);

  // Shows the dialog with an empty field; true when the right access code
  // was entered.
  static bool Execute(const QString &iniFileName);
  // The same with the ini file of the program's database object.
  static bool Execute();

  // Wrong codes one prompt takes before it closes.
  static constexpr int KMaxTries = 3;

private:
  void btnOkClick();

  QString FIniFileName;
  int FTries = 0;
  QLabel *FLblPassword;
  QLineEdit *FEdPassword;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
};
