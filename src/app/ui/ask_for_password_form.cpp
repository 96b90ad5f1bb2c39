#include "app/ui/ask_for_password_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.AskForPassword"));
} // namespace

TfrmAskForPassword::TfrmAskForPassword(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAskForPassword"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Login")));

  FLblPassword =
      new QLabel(KTexts.GetText(QStringLiteral("lblPassword.Caption"), QStringLiteral("Wachtwoord")), this);
  FLblPassword->setObjectName(QStringLiteral("lblPassword"));
  FEdPassword = new QLineEdit(this);
  FEdPassword->setObjectName(QStringLiteral("edPassword"));
  FEdPassword->setEchoMode(QLineEdit::Password);
  FLblPassword->setBuddy(FEdPassword);

  const TOkCancelRow okCancel = NewOkCancelRow(*this, KTexts, [this] { OkClick(); });
  FBtnOk = okCancel.Ok;
  FBtnCancel = okCancel.Cancel;
  QHBoxLayout *buttons = okCancel.Row;

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FLblPassword);
  layout->addWidget(FEdPassword);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FEdPassword->setFocus();
}

void TfrmAskForPassword::SetPassword(const QString &password)
{
  FPassword = password;
  FEdPassword->setText(password);
}

void TfrmAskForPassword::OkClick()
{
  FPassword = FEdPassword->text();
  accept();
}

bool TfrmAskForPassword::Execute(QString &password, QWidget *parent)
{
  TfrmAskForPassword form(parent ? parent : QApplication::activeWindow());
  form.SetPassword(password);
  if (form.exec() != QDialog::Accepted)
    return false;
  password = form.Password();
  return true;
}

bool AskForPassword(QString &password)
{
  return TfrmAskForPassword::Execute(password);
}
