/*
 * Edits a TStartCardSettings through two tables of member-function pointers. The constructor
 * builds a check box for each bool setting and a line edit for each text setting. It records each
 * control with its getter and setter in FSwitches or FTexts, then loads every value through the
 * getters. btnOkClick walks the same vectors with the setters, so a new setting needs only a table
 * row. The multi-line extra text is stored with "\r\n" breaks and converted to and from the
 * editor's "\n".
 */
#include "setup/ui/start_card_settings_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "model/start_card_settings.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.StartCardSettings"));

// The text keeps Windows line breaks, whatever the edit uses.
const QString KLineBreak = QStringLiteral("\r\n");
} // namespace

TfrmStartCardSettings::TfrmStartCardSettings(TStartCardSettings &settings, QWidget *parent)
    : QDialog(parent), FSettings(settings)
{
  setObjectName(QStringLiteral("frmStartCardSettings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Start formulier instellingen")));

  auto *autoPrint = new QCheckBox(this);
  autoPrint->setObjectName(QStringLiteral("cbAutoPrint"));
  ReadCaption(KTexts, autoPrint, QStringLiteral("Automatisch afdrukken"));
  // Auto print is recorded as a switch like the others, but it sits above the group instead of
  // inside it.
  FSwitches.push_back({autoPrint, &TStartCardSettings::GetAutoPrint, &TStartCardSettings::SetAutoPrint});

  auto *printItems = new QGroupBox(this);
  printItems->setObjectName(QStringLiteral("gbPrintItems"));
  ReadCaption(KTexts, printItems, QStringLiteral("Volgende onderwerpen afdrukken"));
  // In each row, Name is both the object name and the caption key, and Default is the caption used
  // when no text is found.
  const struct
  {
    const char *Name;
    const char *Default;
    bool (TStartCardSettings::*Get)() const;
    void (TStartCardSettings::*Set)(bool);
  } switches[] = {
      {"cbShowAddress", ">general.Address", &TStartCardSettings::GetShowAddress,
       &TStartCardSettings::SetShowAddress},
      {"cbShowPostalCodeCity", "Postcode, woonplaats", &TStartCardSettings::GetShowZipCodePlace,
       &TStartCardSettings::SetShowZipCodePlace},
      {"cbShowPhone", ">general.Phone", &TStartCardSettings::GetShowPhone, &TStartCardSettings::SetShowPhone},
      {"cbShowBankAccount", ">general.BankAccount", &TStartCardSettings::GetShowBankAccount,
       &TStartCardSettings::SetShowBankAccount},
      {"cbShowUnlimitedSerie", ">general.US", &TStartCardSettings::GetShowUS, &TStartCardSettings::SetShowUS},
      {"cbShowChampionship", ">general.Championship", &TStartCardSettings::GetShowChampionship,
       &TStartCardSettings::SetShowChampionship},
      {"cbShowPerformance", ">general.Performance", &TStartCardSettings::GetShowPerformance,
       &TStartCardSettings::SetShowPerformance},
      {"cbShowRecMed", ">general.RecordMedal", &TStartCardSettings::GetShowRecMed,
       &TStartCardSettings::SetShowRecMed},
      {"cbShowLane", ">general.Lane", &TStartCardSettings::GetShowLane, &TStartCardSettings::SetShowLane},
      {"cbShowProgram", ">general.Program", &TStartCardSettings::GetShowSerie,
       &TStartCardSettings::SetShowSerie},
      {"cbShowSignature", "Handtekeningen", &TStartCardSettings::GetShowSign,
       &TStartCardSettings::SetShowSign},
  };
  auto *itemsLayout = new QGridLayout(printItems);
  int index = 0;
  for (const auto &entry : switches)
  {
    auto *box = new QCheckBox(printItems);
    box->setObjectName(QLatin1String(entry.Name));
    ReadCaption(KTexts, box, QString::fromUtf8(entry.Default));
    // The boxes fill six rows per column. The 11 entries put six in column 0 and five in column 1;
    // index 7, cbShowRecMed, goes to row 1, column 1.
    itemsLayout->addWidget(box, index % 6, index / 6);
    ++index;
    FSwitches.push_back({box, entry.Get, entry.Set});
  }

  const struct
  {
    const char *Edit;
    const char *Label;
    const char *Default;
    QString (TStartCardSettings::*Get)() const;
    void (TStartCardSettings::*Set)(const QString &);
  } texts[] = {
      {"edTopText1", "lblTopText1", "Tekst bovenaan 1", &TStartCardSettings::GetTopText1,
       &TStartCardSettings::SetTopText1},
      {"edTopText2", "lblTopText2", "Tekst bovenaan 2", &TStartCardSettings::GetTopText2,
       &TStartCardSettings::SetTopText2},
      {"edBottomText1", "lblBottomText1", "Tekst onderaan 1", &TStartCardSettings::GetBottomText1,
       &TStartCardSettings::SetBottomText1},
      {"edBottomText2", "lblBottomText2", "Tekst onderaan 2", &TStartCardSettings::GetBottomText2,
       &TStartCardSettings::SetBottomText2},
  };
  auto *fields = new QFormLayout;
  for (const auto &entry : texts)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(entry.Edit));
    // Each of these texts is limited to 50 characters.
    edit->setMaxLength(50);
    edit->setMinimumWidth(300);
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(entry.Label));
    ReadCaption(KTexts, label, QString::fromUtf8(entry.Default));
    label->setBuddy(edit);
    fields->addRow(label, edit);
    FTexts.push_back({edit, entry.Get, entry.Set});
  }
  FMemoExtraText = new QPlainTextEdit(this);
  FMemoExtraText->setObjectName(QStringLiteral("memoExtraText"));
  // Tab moves focus out of the memo instead of inserting a tab character.
  FMemoExtraText->setTabChangesFocus(true);
  FMemoExtraText->setMinimumHeight(80);
  auto *extraLabel = new QLabel(this);
  extraLabel->setObjectName(QStringLiteral("lblExtraText"));
  ReadCaption(KTexts, extraLabel, QStringLiteral("Extra tekst"));
  extraLabel->setBuddy(FMemoExtraText);
  fields->addRow(extraLabel, FMemoExtraText);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(autoPrint);
  layout->addWidget(printItems);
  layout->addLayout(fields, 1);
  layout->addLayout(AddOkCancel(*this, KTexts, [this] { btnOkClick(); }));

  // Values are loaded only after every row exists, so every recorded control receives its setting.
  for (const TSwitch &entry : FSwitches)
    entry.Box->setChecked((FSettings.*entry.Get)());
  for (const TText &entry : FTexts)
    entry.Edit->setText((FSettings.*entry.Get)());
  QString extra = FSettings.GetExtraText();
  // A stored "A\r\nB" shows as "A\nB". A lone "\r" is left as it is.
  extra.replace(KLineBreak, QStringLiteral("\n"));
  FMemoExtraText->setPlainText(extra);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

void TfrmStartCardSettings::btnOkClick()
{
  for (const TSwitch &entry : FSwitches)
    (FSettings.*entry.Set)(entry.Box->isChecked());
  for (const TText &entry : FTexts)
    (FSettings.*entry.Set)(entry.Edit->text());
  QString extra = FMemoExtraText->toPlainText();
  // Every "\n" becomes "\r\n", so "A\nB" is saved as "A\r\nB".
  extra.replace(QLatin1Char('\n'), KLineBreak);
  FSettings.SetExtraText(extra);
  accept();
}

// The dialog is modal and parented to the active window. It returns true only when accepted;
// btnOkClick writes the settings before it accepts.
bool TfrmStartCardSettings::Execute(TStartCardSettings &settings)
{
  TfrmStartCardSettings form(settings, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
