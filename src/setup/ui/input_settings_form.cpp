/*
 * Edits a TInputSettings in a modal dialog. It has six general check boxes and an advanced panel,
 * shown only for an open match, with four more check boxes and five switch groups of three radio
 * buttons each. ShowValues loads every control from the settings, and btnOkClick writes them back
 * before accepting; the switch groups are written only when the competition kind is not a simple
 * match. TSwitchGroup maps a setting to one checked button and back, and Execute reports whether
 * OK was chosen.
 */
#include "setup/ui/input_settings_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "model/input_settings.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.InputSettings"));
} // namespace

// The checked button's index is the setting value: index 1 returns 1 and index 2 returns 2. With
// the first button or none checked, the result is tssAdjustable. Radio buttons sharing one group
// box are exclusive, so at most one is checked.
int TfrmInputSettings::TSwitchGroup::Value() const
{
  for (int value = 1; value <= 2; ++value)
    if (Buttons[static_cast<size_t>(value)]->isChecked())
      return value;
  return tssAdjustable;
}

// The value itself indexes Buttons, so Value gives back the same number. A setting of 2 checks
// Buttons[2] and reads back as 2, while a setting of 5 checks the adjustable button and reads back
// as tssAdjustable.
void TfrmInputSettings::TSwitchGroup::SetValue(int value)
{
  // Anything but "always on" or "always off" is chosen per participant.
  Buttons[static_cast<size_t>(value == tssAlwaysOn || value == tssAlwaysOff ? value : tssAdjustable)]
      ->setChecked(true);
}

TfrmInputSettings::TfrmInputSettings(TInputSettings &settings, TCompetitionType kind, QWidget *parent)
    : QDialog(parent), FSettings(settings), FKind(kind)
{
  setObjectName(QStringLiteral("frmInputSettings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Invoer instellingen")));

  FCbCheckParticipantUniqueness =
      AddCheckBox(this, "cbCheckParticipantUniqueness",
                  QStringLiteral("Schutter mag maar 1 keer deelnemen per discipline"));
  FCbUseCardNumbers = AddCheckBox(this, "cbUseCardNumbers", QStringLiteral("Kaartnummers"));
  FCbUseRegisterID = AddCheckBox(this, "cbUseRegisterID", QStringLiteral(">general.Startnumber"));
  FCbUseRegisterCode =
      AddCheckBox(this, "cbUseRegisterCode", QStringLiteral("Codes als startnummer toestaan"));
  FCbUseLinkParticipants =
      AddCheckBox(this, "cbUseLinkParticipants", QStringLiteral("Discipline koppelingen gebruiken"));
  FCbUseWeaponInfo = AddCheckBox(this, "cbUseWeaponInfo", QStringLiteral("Wapeninformatie"));

  // The panel must exist before AddSwitchGroup, which parents its group boxes to it.
  FPnlAdvanced = new QWidget(this);
  FPnlAdvanced->setObjectName(QStringLiteral("pnlAdvancedInputSettings"));
  FCbUseUnlimitedSeries =
      AddCheckBox(FPnlAdvanced, "cbUseUnlimitedSeries", QStringLiteral("Vaste banen gebruiken"));
  FCbUseDivisor = AddCheckBox(FPnlAdvanced, "cbUseDivisor", QStringLiteral("Teiler gebruiken"));
  FCbUsePersonalPricePreference = AddCheckBox(FPnlAdvanced, "cbUsePersonalPricePreference",
                                              QStringLiteral("Voorkeur persoonlijke prijs opgeven"));
  FCbRecMedNeverOnTenth =
      AddCheckBox(FPnlAdvanced, "cbRecMedNeverOnTenth", QStringLiteral("Record Medaille nooit op tienden"));
  FPersonal = AddSwitchGroup(QStringLiteral("Personal"), QStringLiteral(">general.Individual"));
  FChampionship = AddSwitchGroup(QStringLiteral("Championship"), QStringLiteral(">general.Championship"));
  FRecMed = AddSwitchGroup(QStringLiteral("RecMed"), QStringLiteral(">general.RecordMedal"));
  FPerformance = AddSwitchGroup(QStringLiteral("Performance"), QStringLiteral(">general.Performance"));
  FInterval = AddSwitchGroup(QStringLiteral("Interval"), QStringLiteral(">general.Interval"));

  auto *advanced = new QVBoxLayout(FPnlAdvanced);
  advanced->setContentsMargins(0, 0, 0, 0);
  for (QCheckBox *box :
       {FCbUseUnlimitedSeries, FCbUseDivisor, FCbUsePersonalPricePreference, FCbRecMedNeverOnTenth})
    advanced->addWidget(box);
  auto *groups = new QGridLayout;
  const TSwitchGroup *switchGroups[] = {&FPersonal, &FChampionship, &FRecMed, &FPerformance, &FInterval};
  // Five groups on a three-column grid: i / 3 and i % 3 put the first three in row 0, and
  // Performance and Interval in row 1, columns 0 and 1.
  for (int i = 0; i < 5; ++i)
    groups->addWidget(switchGroups[i]->Box, i / 3, i % 3);
  advanced->addLayout(groups);

  auto *layout = new QVBoxLayout(this);
  for (QCheckBox *box : {FCbCheckParticipantUniqueness, FCbUseCardNumbers, FCbUseRegisterID,
                         FCbUseRegisterCode, FCbUseLinkParticipants, FCbUseWeaponInfo})
    layout->addWidget(box);
  layout->addWidget(FPnlAdvanced);
  layout->addStretch();
  // OK goes through btnOkClick, so the controls are copied into the settings before accept.
  layout->addLayout(AddOkCancel(*this, KTexts, [this] { btnOkClick(); }));

  // A fixed size that follows the content: without the panel (any kind but
  // an open match) the dialog loses the panel's height.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Values are loaded before the panel's visibility is set and the layout is activated, so the
  // fixed size is worked out from the final content before form storage is set up.
  ShowValues();
  FPnlAdvanced->setVisible(FKind == ctOpenMatch);
  layout->activate();
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

QCheckBox *TfrmInputSettings::AddCheckBox(QWidget *parent, const char *name, const QString &defaultCaption)
{
  auto *box = new QCheckBox(parent);
  box->setObjectName(QLatin1String(name));
  ReadCaption(KTexts, box, defaultCaption);
  return box;
}

TfrmInputSettings::TSwitchGroup TfrmInputSettings::AddSwitchGroup(const QString &name,
                                                                  const QString &defaultCaption)
{
  // Value-initialized, so Box and Buttons start null until they are filled below.
  TSwitchGroup group{};
  group.Box = new QGroupBox(FPnlAdvanced);
  group.Box->setObjectName(QStringLiteral("gb") + name);
  ReadCaption(KTexts, group.Box, defaultCaption);
  const struct
  {
    const char *Name;
    const char *Key;
    const char *Default;
  } buttons[] = {
      {"Choosable", "Adjustable", ">general.Adjustable"},
      {"OverRuleOn", "OverRuleOn", ">general.OverRuleOn"},
      {"OverRuleOff", "OverRuleOff", ">general.OverRuleOff"},
  };
  auto *layout = new QVBoxLayout(group.Box);
  for (size_t i = 0; i < 3; ++i)
  {
    auto *button = new QRadioButton(group.Box);
    // Object name and text key differ only for the first button: for Personal it is named
    // rbPersonalChoosable but captioned from rbPersonalAdjustable.Caption.
    button->setObjectName(QStringLiteral("rb") + name + QLatin1String(buttons[i].Name));
    button->setText(KTexts.GetText(QStringLiteral("rb") + name + QLatin1String(buttons[i].Key) +
                                       QStringLiteral(".Caption"),
                                   QLatin1String(buttons[i].Default)));
    layout->addWidget(button);
    // The Buttons index follows this loop (0 adjustable, 1 over-rule on, 2 over-rule off), and
    // TSwitchGroup relies on that order.
    group.Buttons[i] = button;
  }
  return group;
}

void TfrmInputSettings::ShowValues()
{
  FCbCheckParticipantUniqueness->setChecked(FSettings.GetCheckParticipantUniqueness());
  FCbUseCardNumbers->setChecked(FSettings.GetUseCardNumbers());
  FCbUseRegisterID->setChecked(FSettings.GetUseRegisterID());
  FCbUseRegisterCode->setChecked(FSettings.GetUseRegisterCode());
  FCbUseLinkParticipants->setChecked(FSettings.GetUseDisciplineLinks());
  FCbUseWeaponInfo->setChecked(FSettings.GetUseWeaponInfo());
  FCbUseUnlimitedSeries->setChecked(FSettings.GetUseUnlimitedSeries());
  FCbUseDivisor->setChecked(FSettings.GetUseDivisor());
  FCbUsePersonalPricePreference->setChecked(FSettings.GetUsePersonalPricePreference());
  FCbRecMedNeverOnTenth->setChecked(FSettings.GetRecMedNeverOnTenth());
  FPersonal.SetValue(FSettings.GetPersonal());
  FChampionship.SetValue(FSettings.GetChampionShip());
  FRecMed.SetValue(FSettings.GetRecMed());
  FPerformance.SetValue(FSettings.GetPerformance());
  FInterval.SetValue(FSettings.GetInterval());
}

void TfrmInputSettings::btnOkClick()
{
  FSettings.SetCheckParticipantUniqueness(FCbCheckParticipantUniqueness->isChecked());
  FSettings.SetUseCardNumbers(FCbUseCardNumbers->isChecked());
  FSettings.SetUseRegisterID(FCbUseRegisterID->isChecked());
  FSettings.SetUseRegisterCode(FCbUseRegisterCode->isChecked());
  FSettings.SetUseDisciplineLinks(FCbUseLinkParticipants->isChecked());
  FSettings.SetUseWeaponInfo(FCbUseWeaponInfo->isChecked());
  // Hidden switches go back with the values they were shown with.
  FSettings.SetUseUnlimitedSeries(FCbUseUnlimitedSeries->isChecked());
  FSettings.SetUseDivisor(FCbUseDivisor->isChecked());
  FSettings.SetUsePersonalPricePreference(FCbUsePersonalPricePreference->isChecked());
  FSettings.SetRecMedNeverOnTenth(FCbRecMedNeverOnTenth->isChecked());
  // For a simple match the five switch settings in FSettings keep their earlier values, whatever
  // the buttons show.
  if (FKind != ctSimpleMatch)
  {
    FSettings.SetPersonal(FPersonal.Value());
    FSettings.SetChampionShip(FChampionship.Value());
    FSettings.SetRecMed(FRecMed.Value());
    FSettings.SetPerformance(FPerformance.Value());
    FSettings.SetInterval(FInterval.Value());
  }
  accept();
}

// FSettings is written only on OK, and Execute then returns true.
bool TfrmInputSettings::Execute(TInputSettings &settings, TCompetitionType kind)
{
  TfrmInputSettings form(settings, kind, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
