/*
 * A modal dialog of checkboxes that chooses what a competition copy takes along. All boxes start
 * checked. The boxes under participants and the contacts box are enabled only while participants
 * or contact groups, respectively, are checked. UpdateEnabled runs on each toggle of those two
 * boxes and once after building. Execute fills the options through ReadOptions only when the
 * dialog is accepted.
 */
#include "setup/ui/competition_copy_options_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "setup/competition_copy.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.CompetitionCopyOptions"));
} // namespace

TfrmCompetitionCopyOptions::TfrmCompetitionCopyOptions(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmCompetitionCopyOptions"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Competitie kopieer opties")));

  // The caption key is the object name plus ".Caption", with the given text as the default. Every
  // box starts checked.
  const auto box = [this](const char *name, const char *text)
  {
    const QString objectName = QString::fromLatin1(name);
    auto *check =
        new QCheckBox(KTexts.GetText(objectName + QStringLiteral(".Caption"), QString::fromUtf8(text)), this);
    check->setObjectName(objectName);
    check->setChecked(true);
    return check;
  };
  FCbParticipants = box("cbParticipants", ">general.Participants");
  FGbPersonal = new QGroupBox(
      KTexts.GetText(QStringLiteral("gbPersonal.Caption"), QStringLiteral(">general.Individual")), this);
  FGbPersonal->setObjectName(QStringLiteral("gbPersonal"));
  FCbRegisterID = box("cbRegisterID", ">general.Startnumber");
  FCbPersonalClassInfo = box("cbPersonalClassInfo", "Persoonlijke klasse indeling");
  FCbHistory = box("cbHistory", "Historie");
  FCbTeams = box("cbTeams", "Teams");
  FCbPrograms = box("cbPrograms", ">general.Program");
  FCbContactGroups = box("cbContactGroups", "Contactgroepen");
  FCbContacts = box("cbContacts", "Contacten");

  auto *personal = new QVBoxLayout(FGbPersonal);
  personal->addWidget(FCbRegisterID);
  personal->addWidget(FCbPersonalClassInfo);
  personal->addWidget(FCbHistory);

  // The dependent boxes are indented under the one they need.
  const auto indented = [](QWidget *widget)
  {
    auto *row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(widget);
    return row;
  };
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FCbParticipants);
  layout->addLayout(indented(FGbPersonal));
  layout->addLayout(indented(FCbTeams));
  layout->addLayout(indented(FCbPrograms));
  layout->addWidget(FCbContactGroups);
  layout->addLayout(indented(FCbContacts));
  layout->addStretch();
  // OK only accepts the dialog. The choices are read afterwards by Execute.
  layout->addLayout(NewOkCancelRow(*this, KTexts, [this] { accept(); }).Row);

  connect(FCbParticipants, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(FCbContactGroups, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  // The initial call matches the enabled states to the boxes, which are all checked at the start.
  UpdateEnabled();
}

// Disabling a box does not change its checked state.
void TfrmCompetitionCopyOptions::UpdateEnabled()
{
  const bool participants = FCbParticipants->isChecked();
  FCbRegisterID->setEnabled(participants);
  FCbPersonalClassInfo->setEnabled(participants);
  FCbHistory->setEnabled(participants);
  FCbTeams->setEnabled(participants);
  FCbPrograms->setEnabled(participants);
  FCbContacts->setEnabled(FCbContactGroups->isChecked());
}

// Every box is read whatever its enabled state. For example, with participants unchecked, Teams
// can still come out true if it is checked.
void TfrmCompetitionCopyOptions::ReadOptions(TCompetitionCopyOptions &options) const
{
  options.Participants = FCbParticipants->isChecked();
  options.RegisterID = FCbRegisterID->isChecked();
  options.PersonalClassInfo = FCbPersonalClassInfo->isChecked();
  options.History = FCbHistory->isChecked();
  options.Teams = FCbTeams->isChecked();
  options.Programs = FCbPrograms->isChecked();
  options.ContactGroups = FCbContactGroups->isChecked();
  options.Contacts = FCbContacts->isChecked();
}

bool TfrmCompetitionCopyOptions::Execute(TCompetitionCopyOptions &options, QWidget *parent)
{
  TfrmCompetitionCopyOptions form(parent);
  // On cancel, options is left untouched.
  if (form.exec() != QDialog::Accepted)
    return false;
  form.ReadOptions(options);
  return true;
}
