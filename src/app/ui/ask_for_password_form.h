#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The "Login" dialog: asks for the database password when the server refused
// the one tried.
class TfrmAskForPassword : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAskForPassword(QWidget *parent = nullptr);

  // The password in the field; after OK the text entered.
  const QString &Password() const { return FPassword; }
  void SetPassword(const QString &password);

  // Shows the dialog modally with the password in the field (masked). On OK
  // the entered text replaces the password and the result is true; on Cancel
  // the password is left as it was. Without a parent it centres on the active
  // window.
  static bool Execute(QString &password, QWidget *parent = nullptr);

private:
  void OkClick();

  QLabel *FLblPassword;
  QLineEdit *FEdPassword;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  QString FPassword;
};

// TfrmAskForPassword::Execute for the main window's login loop.
bool AskForPassword(QString &password);
