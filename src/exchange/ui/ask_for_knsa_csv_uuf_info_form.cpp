/*
 * Dialog for the UUF.csv header: the organising club, the competition's name and dates shown
 * read-only, and the sender's name, licence, phone and e-mail. Five edits, the club licence and
 * the four sender fields, are remembered in form storage under their object name plus ".Text". The
 * constructor restores them and Execute saves them after the dialog closes. Execute fills club
 * name, place and competition from the info, shows the dates through CompetitionDateText, and
 * copies every field back into the info after OK and after Cancel.
 */
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.AskForKnsaCsvUUFInfo"));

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

// The group caption is looked up under name + ".Caption", with the given text as default.
QGroupBox *NewGroup(QWidget *parent, const QString &name, const QString &defaultText)
{
  auto *group = new QGroupBox(KTexts.GetText(name + QStringLiteral(".Caption"), defaultText), parent);
  group->setObjectName(name);
  return group;
}

// The label is created in parent, made the buddy of the edit and added as one row of the layout.
void AddRow(QFormLayout *layout, QWidget *parent, const QString &labelName, const QString &defaultText,
            QLineEdit *edit)
{
  auto *label = new QLabel(KTexts.GetText(labelName + QStringLiteral(".Caption"), defaultText), parent);
  label->setObjectName(labelName);
  label->setBuddy(edit);
  layout->addRow(label, edit);
}
} // namespace

TfrmAskForKnsaCsvUUFInfo::TfrmAskForKnsaCsvUUFInfo(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAskForKnsaCsvUUFInfo"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("KNSA export informatie")));

  FGbOrganisation = NewGroup(this, QStringLiteral("gbOrganisation"), QStringLiteral("Organisatie"));
  // The edits are children of the group box, and the group's own form layout places them.
  FEdClubLicense = NewEdit(FGbOrganisation, QStringLiteral("edClubLicense"), 8);
  FEdClubName = NewEdit(FGbOrganisation, QStringLiteral("edClubName"));
  FEdClubCity = NewEdit(FGbOrganisation, QStringLiteral("edClubCity"));
  auto *organisation = new QFormLayout(FGbOrganisation);
  AddRow(organisation, FGbOrganisation, QStringLiteral("lblClubLicense"),
         QStringLiteral("Verenigingslicentie"), FEdClubLicense);
  AddRow(organisation, FGbOrganisation, QStringLiteral("lblClubName"), QStringLiteral("Verenigingsnaam"),
         FEdClubName);
  AddRow(organisation, FGbOrganisation, QStringLiteral("lblClubCity"), QStringLiteral("Verenigingsplaats"),
         FEdClubCity);

  FGbCompetition = NewGroup(this, QStringLiteral("gbCompetition"), QStringLiteral("Competitie"));
  FEdCompetitionName = NewEdit(FGbCompetition, QStringLiteral("edCompetitionName"));
  // The competition fields are filled by Execute and cannot be edited, yet their text is still
  // copied back.
  FEdCompetitionName->setReadOnly(true);
  FEdCompetitionDate = NewEdit(FGbCompetition, QStringLiteral("edCompetitionDate"));
  FEdCompetitionDate->setReadOnly(true);
  auto *competition = new QFormLayout(FGbCompetition);
  AddRow(competition, FGbCompetition, QStringLiteral("lblCompetitionName"), QStringLiteral("Titel"),
         FEdCompetitionName);
  AddRow(competition, FGbCompetition, QStringLiteral("lblCompetitionDate"), QStringLiteral("Data"),
         FEdCompetitionDate);

  FGbSender = NewGroup(this, QStringLiteral("gbSender"), QStringLiteral("Verstuurder"));
  // Length limits: 50 for name and e-mail, 8 for the licence, 20 for the phone.
  FEdSenderName = NewEdit(FGbSender, QStringLiteral("edSenderName"), 50);
  FEdSenderLicense = NewEdit(FGbSender, QStringLiteral("edSenderLicense"), 8);
  FEdSenderPhone = NewEdit(FGbSender, QStringLiteral("edSenderPhone"), 20);
  FEdSenderEmail = NewEdit(FGbSender, QStringLiteral("edSenderEmail"), 50);
  auto *sender = new QFormLayout(FGbSender);
  AddRow(sender, FGbSender, QStringLiteral("lblSenderName"), QStringLiteral(">general.Name"), FEdSenderName);
  AddRow(sender, FGbSender, QStringLiteral("lblSenderLicense"), QStringLiteral(">general.License"),
         FEdSenderLicense);
  AddRow(sender, FGbSender, QStringLiteral("lblSenderPhone"), QStringLiteral(">general.Phone"),
         FEdSenderPhone);
  AddRow(sender, FGbSender, QStringLiteral("lblSenderEmail"), QStringLiteral(">general.Email"),
         FEdSenderEmail);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FGbOrganisation);
  layout->addWidget(FGbCompetition);
  layout->addWidget(FGbSender);
  layout->addLayout(NewOkCancelRow(*this, KTexts, [this] { accept(); }).Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // The remembered texts start empty until the user's own come back.
  for (QLineEdit *edit : {FEdClubLicense, FEdSenderName, FEdSenderLicense, FEdSenderPhone, FEdSenderEmail})
    FFormStorage->AddStoredValue(edit->objectName() + QStringLiteral(".Text"), QString());
  // Restored only after every key has been added, so each key gets its stored value or the empty
  // default.
  FFormStorage->RestoreStoredValues();
  // Example key: edSenderPhone is stored as "edSenderPhone.Text". SaveRemembered walks the same
  // five edits, so it writes to the keys read here.
  for (QLineEdit *edit : {FEdClubLicense, FEdSenderName, FEdSenderLicense, FEdSenderPhone, FEdSenderEmail})
    edit->setText(FFormStorage->StoredValue(edit->objectName() + QStringLiteral(".Text")).toString());
}

TfrmAskForKnsaCsvUUFInfo::~TfrmAskForKnsaCsvUUFInfo() = default;

QString TfrmAskForKnsaCsvUUFInfo::CompetitionDateText(TDateTime beginDate, TDateTime endDate)
{
  // The user's short date format is used for both dates.
  const TFormatSettings settings = UserFormatSettings();
  const QString begin = FormatDateTime(settings.ShortDateFormat, beginDate, settings);
  // Trunc compares whole days only. Example: 09:00 and 17:00 on the same day give one date, while
  // consecutive days give "begin ... end".
  if (Trunc(endDate) == Trunc(beginDate))
    return begin;
  return begin + QStringLiteral(" ... ") + FormatDateTime(settings.ShortDateFormat, endDate, settings);
}

void TfrmAskForKnsaCsvUUFInfo::SaveRemembered()
{
  for (QLineEdit *edit : {FEdClubLicense, FEdSenderName, FEdSenderLicense, FEdSenderPhone, FEdSenderEmail})
    FFormStorage->SetStoredValue(edit->objectName() + QStringLiteral(".Text"), edit->text());
  FFormStorage->SaveStoredValues();
}

bool TfrmAskForKnsaCsvUUFInfo::Execute(TKnsaCsvUUFInfo &info)
{
  FEdClubName->setText(info.ClubName);
  FEdClubCity->setText(info.ClubCity);
  FEdCompetitionName->setText(info.CompetitionName);
  // The date text is worked out again on every Execute from BeginDate and EndDate.
  FEdCompetitionDate->setText(CompetitionDateText(info.BeginDate, info.EndDate));
  const bool ok = exec() == QDialog::Accepted;
  info.ClubLicense = FEdClubLicense->text();
  info.ClubName = FEdClubName->text();
  info.ClubCity = FEdClubCity->text();
  info.CompetitionName = FEdCompetitionName->text();
  // CompetitionDate receives the text shown, so it holds the formatted dates.
  info.CompetitionDate = FEdCompetitionDate->text();
  info.SenderName = FEdSenderName->text();
  info.SenderLicense = FEdSenderLicense->text();
  info.SenderPhone = FEdSenderPhone->text();
  info.SenderEmail = FEdSenderEmail->text();
  // Saved after Cancel as well.
  SaveRemembered();
  return ok;
}

bool TfrmAskForKnsaCsvUUFInfo::Ask(TKnsaCsvUUFInfo &info)
{
  // The form lives on the stack and is destroyed when Ask returns.
  TfrmAskForKnsaCsvUUFInfo form(QApplication::activeWindow());
  return form.Execute(info);
}
