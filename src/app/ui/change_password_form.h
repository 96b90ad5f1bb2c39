#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TFwCustomConnection;

// The "Wijzig wachtwoord" dialog: changes the password of the database
// connection's user on the server. Nothing is filled in for the user: the
// current password must be typed, and an empty new password is refused.
class TfrmChangePassword : public QDialog
{
  Q_OBJECT

public:
  // afterChange runs after a successful change (the database object's
  // connect attempt).
  explicit TfrmChangePassword(TFwCustomConnection &connection, std::function<void()> afterChange = {},
                              QWidget *parent = nullptr);

  // Shows the dialog modally with empty fields; true when the password was
  // changed.
  static bool Execute(TFwCustomConnection &connection, std::function<void()> afterChange = {});
  // The same for the program's database object: after a change its connect
  // attempt runs (which does nothing while the connection is open).
  static bool Execute();

private:
  void btnOkClick();

  TFwCustomConnection &FConnection;
  std::function<void()> FAfterChange;
  QLabel *FLblCurrentPassword;
  QLabel *FLblNewPassword;
  QLabel *FLblRetypeNewPassword;
  QLineEdit *FEdCurrentPassword;
  QLineEdit *FEdNewPassword;
  QLineEdit *FEdRetypeNewPassword;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
};
