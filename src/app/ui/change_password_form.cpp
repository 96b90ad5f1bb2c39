#include "app/ui/change_password_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/database_services.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "framework/connection.h"
#include "framework/exceptions.h"
#include "framework/sql_connection.h"

namespace
{

const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ChangePassword"));

QLineEdit *PasswordEdit(const QString &name, QWidget *parent)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QLabel *Label(const QString &name, const QString &dutch, QLineEdit *buddy, QWidget *parent)
{
  auto *label = new QLabel(KTexts.GetText(name + QStringLiteral(".Caption"), dutch), parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}

} // namespace

TfrmChangePassword::TfrmChangePassword(TFwCustomConnection &connection, std::function<void()> afterChange,
                                       QWidget *parent)
    : QDialog(parent), FConnection(connection), FAfterChange(std::move(afterChange))
{
  setObjectName(QStringLiteral("frmChangePassword"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Wijzig wachtwoord")));

  FEdCurrentPassword = PasswordEdit(QStringLiteral("edCurrentPassword"), this);
  FEdNewPassword = PasswordEdit(QStringLiteral("edNewPassword"), this);
  FEdRetypeNewPassword = PasswordEdit(QStringLiteral("edRetypeNewPassword"), this);
  FLblCurrentPassword = Label(QStringLiteral("lblCurrentPassword"), QStringLiteral("Huidig wachtwoord"),
                              FEdCurrentPassword, this);
  FLblNewPassword =
      Label(QStringLiteral("lblNewPassword"), QStringLiteral("Nieuw wachtwoord"), FEdNewPassword, this);
  FLblRetypeNewPassword = Label(QStringLiteral("lblRetypeNewPassword"), QStringLiteral("Herhaal wachtwoord"),
                                FEdRetypeNewPassword, this);

  const TOkCancelRow okCancel = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); });
  FBtnOk = okCancel.Ok;
  FBtnCancel = okCancel.Cancel;
  QHBoxLayout *buttons = okCancel.Row;

  auto *fields = new QGridLayout;
  fields->addWidget(FLblCurrentPassword, 0, 0);
  fields->addWidget(FEdCurrentPassword, 0, 1);
  fields->addWidget(FLblNewPassword, 1, 0);
  fields->addWidget(FEdNewPassword, 1, 1);
  fields->addWidget(FLblRetypeNewPassword, 2, 0);
  fields->addWidget(FEdRetypeNewPassword, 2, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Nothing is ever filled in for the user.
  FEdCurrentPassword->clear();
  FEdNewPassword->clear();
  FEdRetypeNewPassword->clear();
  FEdCurrentPassword->setFocus();
}

void TfrmChangePassword::btnOkClick()
{
  const QString current = FEdCurrentPassword->text();
  const QString newPassword = FEdNewPassword->text();
  if (current != FConnection.GetPassword())
  {
    ShowWarningMessage(
        KTexts.GetText(QStringLiteral("MessageIncorrectPassword"), QStringLiteral("Onjuist wachtwoord")));
    return;
  }
  if (newPassword != FEdRetypeNewPassword->text())
  {
    ShowWarningMessage(KTexts.GetText(QStringLiteral("MessageRetypePasswordDoesNotMatch"),
                                      QStringLiteral("Herhaal wachtwoord komt niet overeen")));
    return;
  }
  if (newPassword.isEmpty())
  {
    ShowWarningMessage(KTexts.GetText(QStringLiteral("MessageEmptyPassword"),
                                      QStringLiteral("Het nieuwe wachtwoord mag niet leeg zijn")));
    return;
  }
  try
  {
    TVnDatabaseServices(FConnection).ChangePassword(current, newPassword);
  }
  catch (const Exception &e)
  {
    // The password stays as it was: the dialog reports that it did not
    // change it.
    ShowExceptionMessage(e);
    reject();
    return;
  }
  accept();
  if (FAfterChange)
  {
    try
    {
      FAfterChange();
    }
    catch (const Exception &e)
    {
      ShowExceptionMessage(e);
    }
  }
}

bool TfrmChangePassword::Execute()
{
  TVnDatabase &database = VnDatabase();
  return Execute(database.GetConnection(), [&database] { database.TryConnect(false); });
}

bool TfrmChangePassword::Execute(TFwCustomConnection &connection, std::function<void()> afterChange)
{
  TfrmChangePassword form(connection, std::move(afterChange), QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
