/*
 * Dialog that asks the club licence, name, place and comment lines for the KNSA CSV header. The
 * constructor builds the labelled fields and restores the licence last saved in form storage.
 * Execute fills the other fields from the caller's info, runs the dialog modally, copies every
 * field back and saves the licence again, after OK or Cancel alike. Ask runs this with the active
 * window as parent.
 */
#include "exchange/ui/ask_for_knsa_csv_info_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.AskForKnsaCsvInfo"));
const QString KClubLicenseValue = QStringLiteral("edClubLicense.Text");

// The label text is looked up under name + ".Caption", with the given default. The buddy lets the
// label's mnemonic move focus to the field.
QLabel *NewLabel(QWidget *parent, const QString &name, const QString &defaultText, QWidget *buddy)
{
  auto *label = new QLabel(KTexts.GetText(name + QStringLiteral(".Caption"), defaultText), parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}

// A maxLength of 0 leaves QLineEdit's own limit in place.
QLineEdit *NewEdit(QWidget *parent, const QString &name, int maxLength = 0)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (maxLength > 0)
    edit->setMaxLength(maxLength);
  edit->setMinimumWidth(260);
  return edit;
}
} // namespace

TfrmAskForKnsaCsvInfo::TfrmAskForKnsaCsvInfo(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAskForKnsaCsvInfo"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("KNSA export informatie")));

  // The licence field takes at most 8 characters.
  FEdClubLicense = NewEdit(this, QStringLiteral("edClubLicense"), 8);
  FEdClubName = NewEdit(this, QStringLiteral("edClubName"));
  FEdClubCity = NewEdit(this, QStringLiteral("edClubCity"));
  FMemoComment = new QPlainTextEdit(this);
  FMemoComment->setObjectName(QStringLiteral("memoComment"));
  FMemoComment->setMinimumHeight(100);
  FLblClubLicense =
      NewLabel(this, QStringLiteral("lblClubLicense"), QStringLiteral("Verenigingslicentie"), FEdClubLicense);
  FLblClubName =
      NewLabel(this, QStringLiteral("lblClubName"), QStringLiteral("Verenigingsnaam"), FEdClubName);
  FLblClubCity =
      NewLabel(this, QStringLiteral("lblClubCity"), QStringLiteral("Verenigingsplaats"), FEdClubCity);
  FLblComment =
      NewLabel(this, QStringLiteral("lblComment"), QStringLiteral(">general.Comment"), FMemoComment);

  auto *fields = new QFormLayout;
  fields->addRow(FLblClubLicense, FEdClubLicense);
  fields->addRow(FLblClubName, FEdClubName);
  fields->addRow(FLblClubCity, FEdClubCity);
  fields->addRow(FLblComment, FMemoComment);
  // The form layout has no parent of its own; addLayout takes it into this layout.
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(NewOkCancelRow(*this, KTexts, [this] { accept(); }).Row);
  // SetFixedSize keeps the dialog at its layout's size hint.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // The remembered licence starts empty until the user's own comes back.
  FFormStorage->AddStoredValue(KClubLicenseValue, QString());
  FFormStorage->RestoreStoredValues();
  FEdClubLicense->setText(FFormStorage->StoredValue(KClubLicenseValue).toString());
}

TfrmAskForKnsaCsvInfo::~TfrmAskForKnsaCsvInfo() = default;

void TfrmAskForKnsaCsvInfo::SaveRemembered()
{
  FFormStorage->SetStoredValue(KClubLicenseValue, FEdClubLicense->text());
  FFormStorage->SaveStoredValues();
}

bool TfrmAskForKnsaCsvInfo::Execute(TKnsaCsvInfo &info)
{
  // The licence is not taken from the info, so the field keeps the remembered value.
  FEdClubName->setText(info.ClubName);
  FEdClubCity->setText(info.ClubCity);
  FMemoComment->setPlainText(info.Comment.join(u'\n'));
  const bool ok = exec() == QDialog::Accepted;
  info.ClubLicense = FEdClubLicense->text();
  info.ClubName = FEdClubName->text();
  info.ClubCity = FEdClubCity->text();
  const QString comment = FMemoComment->toPlainText();
  // An empty memo gives an empty list; split on an empty text would give a list of one empty
  // string.
  info.Comment = comment.isEmpty() ? QStringList() : comment.split(u'\n');
  // Saved after Cancel as well.
  SaveRemembered();
  return ok;
}

bool TfrmAskForKnsaCsvInfo::Ask(TKnsaCsvInfo &info)
{
  TfrmAskForKnsaCsvInfo form(QApplication::activeWindow());
  return form.Execute(info);
}
