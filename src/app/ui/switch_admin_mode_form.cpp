/*
 * Builds the admin-mode password prompt and checks it on OK against the access code in the ini
 * file, counting wrong codes for each dialog. Execute builds the form on the stack, resets the
 * field and the count, runs it modally, and returns whether it ended accepted.
 */
#include "app/ui/switch_admin_mode_form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/ini_file.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.SwitchAdminMode"));
} // namespace

TfrmSwitchAdminMode::TfrmSwitchAdminMode(QString iniFileName, QWidget *parent)
    : QDialog(parent), FIniFileName(std::move(iniFileName))
{
  setObjectName(QStringLiteral("frmSwitchAdminMode"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Schakel naar admin mode")));

  FLblPassword =
      new QLabel(KTexts.GetText(QStringLiteral("lblPassword.Caption"), QStringLiteral("Wachtwoord")), this);
  FLblPassword->setObjectName(QStringLiteral("lblPassword"));
  FEdPassword = new QLineEdit(this);
  FEdPassword->setObjectName(QStringLiteral("edPassword"));
  FEdPassword->setEchoMode(QLineEdit::Password);
  FEdPassword->setMaxLength(20);
  FLblPassword->setBuddy(FEdPassword);

  TOkCancelOptions okCancelOptions;
  okCancelOptions.OkDefault = false;
  okCancelOptions.OkAutoDefault = false;
  okCancelOptions.CancelAutoDefault = false;
  const TOkCancelRow okCancel = NewOkCancelRow(
      *this, KTexts, [this] { btnOkClick(); }, okCancelOptions);
  FBtnOk = okCancel.Ok;
  FBtnCancel = okCancel.Cancel;
  QHBoxLayout *buttons = okCancel.Row;
  // Enter in the field presses OK.
  connect(FEdPassword, &QLineEdit::returnPressed, FBtnOk, &QPushButton::click);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FLblPassword);
  layout->addWidget(FEdPassword);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The fixed size follows the field: wide enough that the title bar shows
  // the whole caption beside its buttons, not "Scha... mode".
  QFont titleFont = font();
  titleFont.setBold(true);
  FEdPassword->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 120);
  FEdPassword->setFocus();
}

void TfrmSwitchAdminMode::btnOkClick()
{
  // The result is set to Rejected first, so it is never Accepted while the dialog stays open after
  // a wrong code.
  setResult(QDialog::Rejected);
  // The ini file is read again on each OK press, so a code changed while the dialog is open counts
  // at once.
  const QString code =
      TIniFile(FIniFileName)
          .ReadString(QStringLiteral("General"), QStringLiteral("AdminAccessCode"), QString());
  // An empty code never matches, not even an empty field; case is ignored, so "aBc" matches "ABC".
  if (!code.isEmpty() && FEdPassword->text().compare(code, Qt::CaseInsensitive) == 0)
  {
    done(QDialog::Accepted);
    return;
  }
  // A mistyped code may be typed again, but guessing ends with the prompt;
  // without a code in the ini file there is nothing to type.
  if (code.isEmpty() || ++FTries >= KMaxTries)
  {
    done(QDialog::Rejected);
    return;
  }
  // The field is emptied and refocused for the next try.
  FEdPassword->clear();
  FEdPassword->setFocus();
}

bool TfrmSwitchAdminMode::Execute()
{
  return Execute(VnDatabase().GetIniFileName());
}

bool TfrmSwitchAdminMode::Execute(const QString &iniFileName)
{
  // The parent is the active window, which is null when no window of the program is active.
  TfrmSwitchAdminMode form(iniFileName, QApplication::activeWindow());
  form.FEdPassword->clear();
  form.FTries = 0;
  // Only done(QDialog::Accepted) from btnOkClick makes exec return Accepted; every other way out
  // gives false.
  return form.exec() == QDialog::Accepted;
}
