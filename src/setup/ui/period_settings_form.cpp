/*
 * Edits a long competition's round settings in a fixed-size modal dialog. The constructor builds
 * the fields, labels them from one text section and fills them from the settings object it holds
 * by reference. btnOkClick checks the round counts and only then writes every field back and
 * accepts, so a cancelled or refused dialog leaves the settings untouched. Execute is the entry
 * point and reports whether OK went through.
 */
#include "setup/ui/period_settings_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "model/long_competition_settings.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
// Every caption and message of this form is looked up in this one section, each with a Dutch
// fallback text.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.PeriodSettings"));
} // namespace

TfrmPeriodSettings::TfrmPeriodSettings(TLongCompetitionSettings &settings, QWidget *parent)
    : QDialog(parent), FSettings(settings)
{
  setObjectName(QStringLiteral("frmPeriodSettings"));
  setWindowTitle(
      KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Periode competitie instellingen")));

  FEdRoundDescription = new QLineEdit(this);
  FEdRoundDescription->setObjectName(QStringLiteral("edRoundDescription"));
  // Forty characters at most; longer text cannot be typed into the description.
  FEdRoundDescription->setMaxLength(40);
  FEdRoundDescription->setMinimumWidth(220);
  FCbCalculationType = new QComboBox(this);
  FCbCalculationType->setObjectName(QStringLiteral("cbCalculationType"));
  // Each item carries its enum value as data, so SelectByValue and SelectedValue work by value and
  // not by position in the box.
  FCbCalculationType->addItem(KTexts.GetText(QStringLiteral("lcctTotal"), QStringLiteral(">general.Total")),
                              static_cast<int>(lcctTotal));
  FCbCalculationType->addItem(KTexts.GetText(QStringLiteral("lcctAverage"), QStringLiteral("Gemiddelde")),
                              static_cast<int>(lcctAverage));
  FCbRoundType = new QComboBox(this);
  FCbRoundType->setObjectName(QStringLiteral("cbRoundType"));
  FCbRoundType->addItem(KTexts.GetText(QStringLiteral("lcrtNumber"), QStringLiteral("Nummer")),
                        static_cast<int>(lcrtNumber));
  FCbRoundType->addItem(KTexts.GetText(QStringLiteral("lcrtWeekNumber"), QStringLiteral("Weeknummer")),
                        static_cast<int>(lcrtWeekNumber));
  FEdStartRound = NewNumberEdit(this, "edStartRound", 2);
  FEdMaximumRounds = NewNumberEdit(this, "edMaximumRounds", 2);
  FEdMinimumRounds = NewNumberEdit(this, "edMinimumRounds", 2);
  FEdCalculateRounds = NewNumberEdit(this, "edCalculateRounds", 2);

  auto *fields = new QFormLayout;
  // Label name, Dutch default caption and control of each row, in display order. Each label
  // becomes the buddy of its control, so its mnemonic moves focus there.
  const struct
  {
    const char *Label;
    const char *Default;
    QWidget *Control;
  } rows[] = {
      {"lblRoundDescription", "Ronde beschrijving", FEdRoundDescription},
      {"lblCalculationType", "Bereken methode", FCbCalculationType},
      {"lblRoundType", "Ronde vorm", FCbRoundType},
      {"lblStartRound", "Start ronde bij nummer", FEdStartRound},
      {"lblMaximumRounds", "Maximum aantal ronden", FEdMaximumRounds},
      {"lblMinimumRounds", "Minimum aantal ronden", FEdMinimumRounds},
      {"lblCalculateRounds", "Ronden voor berekening", FEdCalculateRounds},
  };
  for (const auto &row : rows)
  {
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(row.Label));
    ReadCaption(KTexts, label, QString::fromUtf8(row.Default));
    label->setBuddy(row.Control);
    fields->addRow(label, row.Control);
  }

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(AddOkCancel(*this, KTexts, [this] { btnOkClick(); }));
  // The dialog keeps its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Fields are filled from the current settings only after every control exists.
  FEdRoundDescription->setText(FSettings.GetRoundDescription());
  SelectByValue(FCbCalculationType, FSettings.GetCalculationType());
  SelectByValue(FCbRoundType, FSettings.GetRoundType());
  FEdStartRound->setText(QString::number(FSettings.GetStartRound()));
  FEdMaximumRounds->setText(QString::number(FSettings.GetMaximumRounds()));
  FEdMinimumRounds->setText(QString::number(FSettings.GetMinimumRounds()));
  FEdCalculateRounds->setText(QString::number(FSettings.GetCalculateRounds()));

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

void TfrmPeriodSettings::btnOkClick()
{
  // More rounds required than can be shot would leave no one complete.
  const int maximum = NumberOrCurrent(FEdMaximumRounds, FSettings.GetMaximumRounds());
  const int minimum = NumberOrCurrent(FEdMinimumRounds, FSettings.GetMinimumRounds());
  // A maximum of 0 or less skips the check, so any minimum passes with it. With maximum 10 and
  // minimum 12 the warning shows 12 and 10, focus moves to the minimum edit, and the dialog stays
  // open with nothing written.
  if (maximum > 0 && minimum > maximum)
  {
    ShowWarningMessage(
        Format(KTexts.GetText(QStringLiteral("MinimumAboveMaximum"),
                              QStringLiteral("Het minimum aantal ronden (%d) mag niet hoger zijn "
                                             "dan het maximum aantal ronden (%d).")),
               {minimum, maximum}));
    FEdMinimumRounds->setFocus();
    return;
  }
  // Past the check every field is written; each number is read again, with its stored value passed
  // as the alternative.
  FSettings.SetRoundDescription(FEdRoundDescription->text());
  FSettings.SetCalculationType(SelectedValue(FCbCalculationType, FSettings.GetCalculationType()));
  FSettings.SetRoundType(SelectedValue(FCbRoundType, FSettings.GetRoundType()));
  FSettings.SetStartRound(NumberOrCurrent(FEdStartRound, FSettings.GetStartRound()));
  FSettings.SetMaximumRounds(NumberOrCurrent(FEdMaximumRounds, FSettings.GetMaximumRounds()));
  FSettings.SetMinimumRounds(NumberOrCurrent(FEdMinimumRounds, FSettings.GetMinimumRounds()));
  FSettings.SetCalculateRounds(NumberOrCurrent(FEdCalculateRounds, FSettings.GetCalculateRounds()));
  accept();
}

// The form is parented to the active window. btnOkClick writes the settings before the dialog
// closes, so the result only tells whether that happened.
bool TfrmPeriodSettings::Execute(TLongCompetitionSettings &settings)
{
  TfrmPeriodSettings form(settings, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
