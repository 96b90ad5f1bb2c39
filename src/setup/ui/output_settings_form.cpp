/*
 * Builds a dialog that edits one output-settings object held by reference: the sort method,
 * whether the final is included, the presentation language, a short competition title and three
 * shot colours. The constructor builds the controls, fills the language list and then loads the
 * stored values. OK copies every control back without any check and accepts. The language combo
 * shows display names but keeps codes as item data; a stored code not in the list is added so that
 * it can be kept.
 */
#include "setup/ui/output_settings_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_collection.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "model/output_settings.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.OutputSettings"));

QLabel *NewLabel(QWidget *parent, const char *name, const QString &defaultCaption, QWidget *buddy)
{
  auto *label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  ReadCaption(KTexts, label, defaultCaption);
  label->setBuddy(buddy);
  return label;
}
} // namespace

TfrmOutputSettings::TfrmOutputSettings(TOutputSettings &settings, QWidget *parent)
    : QDialog(parent), FSettings(settings)
{
  setObjectName(QStringLiteral("frmOutputSettings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Uitvoer instellingen")));

  FCbSortingsType = new QComboBox(this);
  FCbSortingsType->setObjectName(QStringLiteral("cbSortingsType"));
  // Each sort item carries its enum value as data, separate from the translated text.
  FCbSortingsType->addItem(
      KTexts.GetText(QStringLiteral("ISSFAllNumbered"), QStringLiteral("Alles op score")),
      static_cast<int>(ISSFAllNumbered));
  FCbSortingsType->addItem(KTexts.GetText(QStringLiteral("ISSFEqualsNotNumbered"),
                                          QStringLiteral("ISSF oud (eerste 8 op score rest op naam)")),
                           static_cast<int>(ISSFEqualsNotNumbered));
  FCbIncludingFinal = new QCheckBox(this);
  FCbIncludingFinal->setObjectName(QStringLiteral("cbIncludingFinal"));
  ReadCaption(KTexts, FCbIncludingFinal, QStringLiteral("Inclusief finale"));
  FCbPresentationLanguage = new QComboBox(this);
  FCbPresentationLanguage->setObjectName(QStringLiteral("cbPresentationLanguage"));
  FEdShortTitle = new QLineEdit(this);
  FEdShortTitle->setObjectName(QStringLiteral("edCompetitionShortTitle"));
  // The short title is limited to 60 characters at entry.
  FEdShortTitle->setMaxLength(60);
  FEdShortTitle->setMinimumWidth(280);

  // The panel captions name the shot scores whose colour each panel sets: 10, 9, and 8 or below.
  const auto panel = [this](const char *name, const QString &caption)
  {
    auto *result = new TVnColorPanel(this);
    result->setObjectName(QLatin1String(name));
    result->setText(caption);
    return result;
  };
  FPnlMax = panel("pnlShotColorMax", QStringLiteral("10"));
  FPnlBeforeMax = panel("pnlShotColorBeforeMax", QStringLiteral("9"));
  FPnlNormal = panel("pnlShotColorNormal", QStringLiteral("<= 8"));

  auto *fields = new QFormLayout;
  fields->addRow(NewLabel(this, "lblSortingsType", QStringLiteral("Sorteer methode"), FCbSortingsType),
                 FCbSortingsType);
  fields->addRow(QString(), FCbIncludingFinal);
  fields->addRow(
      NewLabel(this, "lblPresentationLanguage", QStringLiteral("Presentatie taal"), FCbPresentationLanguage),
      FCbPresentationLanguage);
  fields->addRow(
      NewLabel(this, "lblCompetitionShortTitle", QStringLiteral("Competitie korte titel"), FEdShortTitle),
      FEdShortTitle);
  auto *colors = new QHBoxLayout;
  colors->addWidget(FPnlMax);
  colors->addWidget(FPnlBeforeMax);
  colors->addWidget(FPnlNormal);
  colors->addStretch();

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(colors);
  layout->addLayout(AddOkCancel(*this, KTexts, [this] { btnOkClick(); }));
  // The dialog takes the size of its layout and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Must run before ShowValues, which searches these items for the stored code.
  FillLanguages();
  ShowValues();
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

void TfrmOutputSettings::FillLanguages()
{
  TLanguageCollection &collection = LanguageCollection();
  for (int i = 0; i < collection.GetCount(); ++i)
  {
    const TLanguageList *list = collection.GetList(i);
    // The display name is shown; the code is kept as item data, which ShowValues matches and
    // btnOkClick saves.
    FCbPresentationLanguage->addItem(list->GetDisplayName(), list->Code());
  }
}

void TfrmOutputSettings::ShowValues()
{
  SelectByValue(FCbSortingsType, FSettings.GetSortingType());
  FCbIncludingFinal->setChecked(FSettings.GetIncludingFinal());

  const QString code = FSettings.GetPresentationLanguageCode();
  int index = -1;
  // The match ignores case; a stored "NL" selects the item with code "nl", and OK then saves "nl".
  for (int i = 0; i < FCbPresentationLanguage->count(); ++i)
    if (FCbPresentationLanguage->itemData(i).toString().compare(code, Qt::CaseInsensitive) == 0)
    {
      index = i;
      break;
    }
  if (index < 0 && !code.isEmpty())
  {
    // A language whose file this workstation lacks stays chosen: other
    // workstations may have it.
    FCbPresentationLanguage->addItem(code, code);
    // The added item is last in the list, so that is the index selected.
    index = FCbPresentationLanguage->count() - 1;
  }
  // With an empty code and no match, the index stays -1, which leaves no language selected.
  FCbPresentationLanguage->setCurrentIndex(index);

  FEdShortTitle->setText(FSettings.GetCompetitionShortTitle());
  FPnlMax->SetColor(FSettings.GetShotColorMax());
  FPnlBeforeMax->SetColor(FSettings.GetShotColorBeforeMax());
  FPnlNormal->SetColor(FSettings.GetShotColorNormal());
}

void TfrmOutputSettings::btnOkClick()
{
  FSettings.SetSortingType(SelectedValue(FCbSortingsType, FSettings.GetSortingType()));
  FSettings.SetIncludingFinal(FCbIncludingFinal->isChecked());
  // With no selection an empty code is saved, so an empty stored code stays empty.
  FSettings.SetPresentationLanguageCode(FCbPresentationLanguage->currentIndex() >= 0
                                            ? FCbPresentationLanguage->currentData().toString()
                                            : QString());
  FSettings.SetCompetitionShortTitle(FEdShortTitle->text());
  FSettings.SetShotColorMax(FPnlMax->Color());
  FSettings.SetShotColorBeforeMax(FPnlBeforeMax->Color());
  FSettings.SetShotColorNormal(FPnlNormal->Color());
  accept();
}

bool TfrmOutputSettings::Execute(TOutputSettings &settings, TCompetitionType)
{
  // The form runs modally on the stack, parented to the active window; only OK returns true.
  TfrmOutputSettings form(settings, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
