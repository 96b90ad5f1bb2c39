/*
 * Builds a tabbed dialog over five settings objects held by reference: the championship formulas,
 * unlimited series, the interval prize, the divisor and the four price packets. The constructor
 * first creates every page, and those builders assign the control members. It then loads the
 * objects into the controls with ShowValues and restores the tab shown last from form storage.
 * Closing the dialog by any route saves the current tab. OK runs btnOkClick, which test-parses
 * both formulas first; if either throws anything other than a math error, the exception is
 * rethrown and nothing is written. Otherwise every control is copied back into its object and the
 * dialog is accepted.
 */
#include "setup/ui/open_match_settings_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/exceptions.h"
#include "model/championship_setting_bo.h"
#include "model/divisor_settings.h"
#include "model/interval_settings.h"
#include "model/packet_setting.h"
#include "model/packet_settings.h"
#include "model/unlimited_series_settings.h"
#include "scoring/score_formula_parser.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
// Each lookup reads from its own form section, so the pages here use the same keys as the separate
// settings forms; the second GetText argument is the default text passed along.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.OpenMatchSettings"));
const TLanguageLazyValueLookup KChampionshipTexts(QStringLiteral("forms.ChampionshipSettings"));
const TLanguageLazyValueLookup KUnlimitedSerieTexts(QStringLiteral("forms.UnlimitedSerieSettings"));
const TLanguageLazyValueLookup KIntervalTexts(QStringLiteral("forms.IntervalSettings"));
const TLanguageLazyValueLookup KDivisorTexts(QStringLiteral("forms.DivisorSettings"));
const TLanguageLazyValueLookup KPacketTexts(QStringLiteral("forms.PacketSettings"));

// Key under which the form storage keeps the index of the tab shown last.
const QString KActivePage = QStringLiteral("ActivePage");

// The pages in order, with the help keyword each makes the form's.
const char *const KHelpKeywords[] = {"championship-settings", "unlimitedseries-settings", "interval-settings",
                                     "divisor-settings", "packet-settings"};

// The buddy ties the label to its control, so a mnemonic in the label text moves focus to that
// control.
QLabel *NewLabel(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
  auto *label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(buddy);
  return label;
}

QComboBox *NewCombo(QWidget *parent, const char *name)
{
  auto *combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  return combo;
}

// Lists "0" up to maximum, so each item's index equals its number; a maximum of 6 gives seven
// items, 0 through 6.
QComboBox *NewCountCombo(QWidget *parent, const QString &name, int maximum)
{
  auto *combo = new QComboBox(parent);
  combo->setObjectName(name);
  for (int i = 0; i <= maximum; ++i)
    combo->addItem(QString::number(i));
  return combo;
}

// The packet counts show the stored number when the combo lists it, else no
// selection (and then keep it).
void SelectCount(QComboBox *combo, int value)
{
  // findText gives -1 for a number that is not listed, and index -1 clears the selection; a stored
  // count of 8 in a 0..6 combo therefore shows blank.
  combo->setCurrentIndex(combo->findText(QString::number(value)));
}
} // namespace

TfrmOpenMatchSettings::TfrmOpenMatchSettings(TChampionshipSettingBO &championship,
                                             TUnlimitedSeriesSettings &unlimitedSeries,
                                             TPacketSettings &packets, TDivisorSettings &divisor,
                                             TIntervalSettings &interval, QWidget *parent)
    : QDialog(parent), FChampionship(championship), FUnlimitedSeries(unlimitedSeries), FPackets(packets),
      FDivisor(divisor), FInterval(interval)
{
  setObjectName(QStringLiteral("frmOpenMatchSettings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Open wedstrijd instellingen")));

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("pcOpenMatchSettings"));
  // Every page's tab stays in sight: the dialog is as wide as the tabs.
  FPages->tabBar()->setUsesScrollButtons(false);
  FPages->tabBar()->setExpanding(false);
  // The order of this table fixes the tab indexes. It must match KHelpKeywords, and CheckFormula
  // relies on the championship page being index 0. Each New...Page call here also assigns the
  // control members that ShowValues reads further down.
  const struct
  {
    QWidget *Page;
    const char *Name;
    const TLanguageLazyValueLookup &Texts;
    const char *Caption;
  } pages[] = {
      {NewChampionshipPage(), "tsChampionshipSettings", KChampionshipTexts, "Kampioenschap instellingen"},
      {NewUnlimitedSeriesPage(), "tsUnlimitedSerieSettings", KUnlimitedSerieTexts, "Vaste baan instellingen"},
      {NewIntervalPage(), "tsIntervalSettings", KIntervalTexts, "Interval instellingen"},
      {NewDivisorPage(), "tsDivisorSettings", KDivisorTexts, "Teiler instellingen"},
      {NewPacketsPage(), "tsPacketSettings", KPacketTexts, "Pakket instellingen"},
  };
  for (const auto &page : pages)
  {
    // The object names are set from the same table that supplies the tab captions, rather than
    // inside the page builders.
    page.Page->setObjectName(QLatin1String(page.Name));
    FPages->addTab(page.Page, page.Texts.GetText(QStringLiteral("Caption"), QString::fromUtf8(page.Caption)));
  }

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FPages, 1);
  // OK is wired to btnOkClick, so the dialog is accepted only through that method.
  layout->addLayout(AddOkCancel(*this, KTexts, [this] { btnOkClick(); }));

  // This must run after all five pages exist, because it writes into every control member those
  // pages created.
  ShowValues();

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Registering 0 as the default before restoring means a first opening shows the championship
  // page.
  FFormStorage->AddStoredValue(KActivePage, 0);
  FFormStorage->RestoreStoredValues();
  const int page = FFormStorage->StoredValue(KActivePage).toInt();
  // A stored index outside the tabs falls back to 0; for example, a stored 7 with five tabs shows
  // the first page.
  FPages->setCurrentIndex(page >= 0 && page < FPages->count() ? page : 0);
  // Called directly because the signal is connected only afterwards, and setCurrentIndex(0) on a
  // tab widget already at 0 emits nothing. Without this call, the first page shown would get no
  // help keyword.
  PageChanged(FPages->currentIndex());
  connect(FPages, &QTabWidget::currentChanged, this, &TfrmOpenMatchSettings::PageChanged);
  // finished fires on OK and on Cancel alike, so the last tab is saved either way.
  connect(this, &QDialog::finished, this,
          [this]
          {
            FFormStorage->SetStoredValue(KActivePage, FPages->currentIndex());
            FFormStorage->SaveStoredValues();
          });
}

TfrmOpenMatchSettings::~TfrmOpenMatchSettings() = default;

QWidget *TfrmOpenMatchSettings::NewChampionshipPage()
{
  // The page is created without a parent; addTab in the constructor reparents it to the tab
  // widget.
  auto *page = new QWidget;
  FEdFormula1 = new QLineEdit(page);
  FEdFormula1->setObjectName(QStringLiteral("edFormula1"));
  // Keeps room for long formulas; the second edit shares the same field column.
  FEdFormula1->setMinimumWidth(420);
  FEdFormula2 = new QLineEdit(page);
  FEdFormula2->setObjectName(QStringLiteral("edFormula2"));
  auto *layout = new QFormLayout(page);
  layout->addRow(NewLabel(page, "lblFormula1",
                          KChampionshipTexts.GetText(QStringLiteral("lblFormula1.Caption"),
                                                     QStringLiteral("1ste Formule")),
                          FEdFormula1),
                 FEdFormula1);
  layout->addRow(NewLabel(page, "lblFormula2",
                          KChampionshipTexts.GetText(QStringLiteral("lblFormula2.Caption"),
                                                     QStringLiteral("2de Formule")),
                          FEdFormula2),
                 FEdFormula2);
  return page;
}

QWidget *TfrmOpenMatchSettings::NewUnlimitedSeriesPage()
{
  auto *page = new QWidget;
  FCbShots = NewCombo(page, "cbShots");
  FCbShots->addItems({QStringLiteral("10"), QStringLiteral("15")});
  FCbCalculationType = NewCombo(page, "cbCalculationType");
  // Each item carries its enum value as item data, separate from the translated text it shows.
  FCbCalculationType->addItem(
      KUnlimitedSerieTexts.GetText(QStringLiteral("uctClass"), QStringLiteral(">general.Class")),
      static_cast<int>(uctClass));
  FCbCalculationType->addItem(
      KUnlimitedSerieTexts.GetText(QStringLiteral("uctCategory"), QStringLiteral(">general.Category")),
      static_cast<int>(uctCategory));
  FCbCalculationType->addItem(
      KUnlimitedSerieTexts.GetText(QStringLiteral("uctDiscipline"), QStringLiteral(">general.Discipline")),
      static_cast<int>(uctDiscipline));
  FEdMaximumSeries = NewNumberEdit(page, "edMaximumSeries", 3);
  auto *layout = new QFormLayout(page);
  const auto text = [](const char *key, const char *defaultText)
  { return KUnlimitedSerieTexts.GetText(QLatin1String(key), QString::fromUtf8(defaultText)); };
  layout->addRow(NewLabel(page, "lblShots", text("lblShots.Caption", ">general.Shots"), FCbShots), FCbShots);
  layout->addRow(NewLabel(page, "lblCalculationType", text("lblCalculationType.Caption", "Groepering per"),
                          FCbCalculationType),
                 FCbCalculationType);
  layout->addRow(NewLabel(page, "lblMaximumSeries", text("lblMaximumSeries.Caption", "Maximum vaste banen"),
                          FEdMaximumSeries),
                 FEdMaximumSeries);
  return page;
}

QWidget *TfrmOpenMatchSettings::NewIntervalPage()
{
  auto *page = new QWidget;
  FEdIntervalNumber = NewNumberEdit(page, "edIntervalNumber", 4);
  FCbIntervalPriceType = NewCombo(page, "cbIntervalPriceType");
  // The grouping words are the shared ones.
  FCbIntervalPriceType->addItem(
      LanguageManager().GetText(QStringLiteral("general.Class"), QStringLiteral("Klasse")),
      static_cast<int>(iptClass));
  FCbIntervalPriceType->addItem(
      LanguageManager().GetText(QStringLiteral("general.Category"), QStringLiteral("Categorie")),
      static_cast<int>(iptCategory));
  FCbIntervalPriceType->addItem(
      LanguageManager().GetText(QStringLiteral("general.Discipline"), QStringLiteral("Discipline")),
      static_cast<int>(iptDiscipline));
  FEdStartNumber = NewNumberEdit(page, "edStartNumber", 4);
  FCbMarkAlwaysFirst = new QCheckBox(page);
  FCbMarkAlwaysFirst->setObjectName(QStringLiteral("cbMarkAlwaysFirst"));
  FCbMarkAlwaysFirst->setText(KIntervalTexts.GetText(QStringLiteral("cbMarkAlwaysFirst"),
                                                     QStringLiteral("Markeer altijd eerste positie")));
  const auto text = [](const char *key, const char *defaultText)
  { return KIntervalTexts.GetText(QLatin1String(key), QString::fromUtf8(defaultText)); };
  auto *layout = new QFormLayout(page);
  layout->addRow(NewLabel(page, "lblIntervalNumber", text("lblIntervalNumber", "Interval (stap grootte)"),
                          FEdIntervalNumber),
                 FEdIntervalNumber);
  layout->addRow(NewLabel(page, "lblIntervalPriceType", text("lblIntervalPriceType", "Groepering per"),
                          FCbIntervalPriceType),
                 FCbIntervalPriceType);
  layout->addRow(
      NewLabel(page, "lblStartAtNumber", text("lblStartAtNumber", "Start vanaf nummer"), FEdStartNumber),
      FEdStartNumber);
  // The empty label puts the check box in the field column, lined up with the edits above it.
  layout->addRow(QString(), FCbMarkAlwaysFirst);
  return page;
}

QWidget *TfrmOpenMatchSettings::NewDivisorPage()
{
  auto *page = new QWidget;
  FCbDivisorShots = NewCombo(page, "cbDivisorShots");
  // The divisor offers 5 or 10 shots, where the unlimited series offers 10 or 15.
  FCbDivisorShots->addItems({QStringLiteral("5"), QStringLiteral("10")});
  FCbDivisorCalculationType = NewCombo(page, "cbDivisorCalculationType");
  FCbDivisorCalculationType->addItem(
      KDivisorTexts.GetText(QStringLiteral("dctClass"), QStringLiteral(">general.Class")),
      static_cast<int>(dctClass));
  FCbDivisorCalculationType->addItem(
      KDivisorTexts.GetText(QStringLiteral("dctCategory"), QStringLiteral(">general.Category")),
      static_cast<int>(dctCategory));
  FCbDivisorCalculationType->addItem(
      KDivisorTexts.GetText(QStringLiteral("dctDiscipline"), QStringLiteral(">general.Discipline")),
      static_cast<int>(dctDiscipline));
  FEdDivisorMaximumScore = NewNumberEdit(page, "edDivisorMaximumScore", 5);
  const auto text = [](const char *key, const char *defaultText)
  { return KDivisorTexts.GetText(QLatin1String(key), QString::fromUtf8(defaultText)); };
  auto *layout = new QFormLayout(page);
  layout->addRow(
      NewLabel(page, "lblDivisorShots", text("lblDivisorShots.Caption", ">general.Shots"), FCbDivisorShots),
      FCbDivisorShots);
  layout->addRow(NewLabel(page, "lblDivisorCalculationType",
                          text("lblDivisorCalculationType.Caption", "Groepering per"),
                          FCbDivisorCalculationType),
                 FCbDivisorCalculationType);
  layout->addRow(NewLabel(page, "lblDivisorMaximumScore",
                          text("lblDivisorMaximumScore.Caption", "Maximum Teiler"), FEdDivisorMaximumScore),
                 FEdDivisorMaximumScore);
  return page;
}

QWidget *TfrmOpenMatchSettings::NewPacketsPage()
{
  auto *page = new QWidget;
  auto *tabs = new QTabWidget(page);
  tabs->setObjectName(QStringLiteral("pcPackets"));
  const QString tabCaption =
      KPacketTexts.GetText(QStringLiteral("tsPacket.Caption"), QStringLiteral(">general.Packet"));
  const auto text = [](const char *key, const char *defaultText)
  { return KPacketTexts.GetText(QLatin1String(key), QString::fromUtf8(defaultText)); };
  // Builds one tab per packet. The suffix P1..P4 keeps object names unique; packet 2's personal
  // unlimited-series count, for example, is "cbPersonalUSP2".
  for (int n = 1; n <= 4; ++n)
  {
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsPacket%1").arg(n));
    const QString suffix = QStringLiteral("P%1").arg(n);
    // The controls for packet n go into slot n - 1.
    TPacketControls &controls = FPacketControls[static_cast<size_t>(n - 1)];
    // Personal counts run from 0 to 6 and extra counts from 0 to 10.
    controls.PersonalUS = NewCountCombo(tab, QStringLiteral("cbPersonalUS") + suffix, 6);
    controls.ExtraUS = NewCountCombo(tab, QStringLiteral("cbExtraUS") + suffix, 10);
    controls.PersonalDivisor = NewCountCombo(tab, QStringLiteral("cbPersonalDivisor") + suffix, 6);
    controls.ExtraDivisor = NewCountCombo(tab, QStringLiteral("cbExtraDivisor") + suffix, 10);
    // Captures suffix by reference; the lambda is only called inside this iteration, while suffix
    // is still alive.
    const auto box = [tab, &suffix](const char *name, const QString &caption)
    {
      auto *result = new QCheckBox(caption, tab);
      result->setObjectName(QLatin1String(name) + suffix);
      return result;
    };
    controls.Personal = box("cbPersonal", text("cbIndividual.Caption", ">general.Individual"));
    controls.RecMed = box("cbRecMed", text("cbRecordMedal.Caption", ">general.RecordMedal"));
    controls.Performance = box("cbPerformance", text("cbPerformance.Caption", ">general.Performance"));
    controls.Championship = box("cbChampionship", text("cbChampionship.Caption", ">general.Championship"));
    controls.Interval = box("cbInterval", text("cbInterval.Caption", ">general.Interval"));
    controls.Enabled = box("cbEnabled", text("cbEnabled.Caption", ">general.Enabled"));

    auto *counts = new QFormLayout;
    const struct
    {
      const char *Label;
      const char *Key;
      const char *Default;
      QComboBox *Combo;
    } rows[] = {
        {"lblNumberPersonalUS", "lblNumberPersonalUS.Caption", "Aantal vaste baan persoonlijk",
         controls.PersonalUS},
        {"lblNumberExtraUS", "lblNumberExtraUS.Caption", "Aantal vaste baan extra", controls.ExtraUS},
        {"lblNumberPersonalDivisor", "lblNumberPersonalDivisor.Caption", "Aantal teiler persoonlijk series",
         controls.PersonalDivisor},
        {"lblNumberExtraDivisor", "lblNumberExtraDivisor.Caption", "Aantal teiler extra series",
         controls.ExtraDivisor},
    };
    for (const auto &row : rows)
      counts->addRow(NewLabel(tab, row.Label, text(row.Key, row.Default), row.Combo), row.Combo);
    auto *switches = new QVBoxLayout;
    // Enabled is shown first on screen, even though it is created last.
    for (QCheckBox *check : {controls.Enabled, controls.Personal, controls.RecMed, controls.Performance,
                             controls.Championship, controls.Interval})
      switches->addWidget(check);
    switches->addStretch();
    auto *tabLayout = new QHBoxLayout(tab);
    tabLayout->addLayout(counts);
    tabLayout->addSpacing(16);
    tabLayout->addLayout(switches);
    // Each tab's caption is the packet text followed by its number, such as "... 3".
    tabs->addTab(tab, tabCaption + QStringLiteral(" %1").arg(n));
  }
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(tabs);
  return page;
}

void TfrmOpenMatchSettings::ShowValues()
{
  FEdFormula1->setText(FChampionship.GetFormula1());
  FEdFormula2->setText(FChampionship.GetFormula2());

  // Both shot combos are loaded through the shared helpers, which receive the stored number
  // directly.
  SelectNumberKeepingOthers(FCbShots, FUnlimitedSeries.GetShots());
  SelectByValue(FCbCalculationType, FUnlimitedSeries.GetCalculationType());
  FEdMaximumSeries->setText(QString::number(FUnlimitedSeries.GetMaximumSeries()));

  FEdIntervalNumber->setText(QString::number(FInterval.GetIntervalNumber()));
  SelectByValue(FCbIntervalPriceType, FInterval.GetIntervalPriceType());
  FEdStartNumber->setText(QString::number(FInterval.GetStartNumber()));
  FCbMarkAlwaysFirst->setChecked(FInterval.GetMarkAlwaysFirst());

  SelectNumberKeepingOthers(FCbDivisorShots, FDivisor.GetShots());
  SelectByValue(FCbDivisorCalculationType, FDivisor.GetCalculationType());
  const int maximum = FDivisor.GetMaximumScore();
  // A maximum of 0 or less shows as an empty edit, and btnOkClick turns an empty edit back into 0.
  // So 0 survives a round trip, while a stored -5 is saved as 0.
  FEdDivisorMaximumScore->setText(maximum > 0 ? QString::number(maximum) : QString());

  // Packets are addressed 1 to 4 while the control array is zero-based, hence n - 1.
  for (int n = 1; n <= 4; ++n)
    ShowPacket(*FPackets.GetPacket(n), FPacketControls[static_cast<size_t>(n - 1)]);
}

void TfrmOpenMatchSettings::ShowPacket(const TPacketSetting &packet, const TPacketControls &controls)
{
  SelectCount(controls.PersonalUS, packet.GetUSPersonal());
  SelectCount(controls.ExtraUS, packet.GetUSExtra());
  SelectCount(controls.PersonalDivisor, packet.GetDivisorPersonal());
  SelectCount(controls.ExtraDivisor, packet.GetDivisorExtra());
  controls.Personal->setChecked(packet.GetPersonal());
  controls.RecMed->setChecked(packet.GetRecMed());
  controls.Performance->setChecked(packet.GetPerformance());
  controls.Championship->setChecked(packet.GetChampionship());
  controls.Interval->setChecked(packet.GetInterval());
  controls.Enabled->setChecked(packet.GetEnabled());
}

void TfrmOpenMatchSettings::ReadPacket(TPacketSetting &packet, const TPacketControls &controls)
{
  // The stored count is passed along with each combo, so the old value is at hand when SelectCount
  // left that combo without a selection.
  packet.SetUSPersonal(SelectedNumber(controls.PersonalUS, packet.GetUSPersonal()));
  packet.SetUSExtra(SelectedNumber(controls.ExtraUS, packet.GetUSExtra()));
  packet.SetDivisorPersonal(SelectedNumber(controls.PersonalDivisor, packet.GetDivisorPersonal()));
  packet.SetDivisorExtra(SelectedNumber(controls.ExtraDivisor, packet.GetDivisorExtra()));
  packet.SetPersonal(controls.Personal->isChecked());
  packet.SetRecMed(controls.RecMed->isChecked());
  packet.SetPerformance(controls.Performance->isChecked());
  packet.SetChampionship(controls.Championship->isChecked());
  packet.SetInterval(controls.Interval->isChecked());
  packet.SetEnabled(controls.Enabled->isChecked());
}

void TfrmOpenMatchSettings::PageChanged(int index)
{
  // Indexes outside KHelpKeywords, such as -1 when there is no tab, leave the previous keyword in
  // place.
  if (index >= 0 && index < static_cast<int>(std::size(KHelpKeywords)))
    setProperty("HelpKeyword", QLatin1String(KHelpKeywords[index]));
}

void TfrmOpenMatchSettings::CheckFormula(QLineEdit *edit)
{
  // A fresh parser is used for each check, and only its Formula text is set before Calculate.
  TScoreFormulaParser parser;
  parser.Formula = edit->text();
  try
  {
    parser.Calculate();
  }
  catch (const EMathError &)
  {
    // Read fine; only the missing shots make it divide by zero.
  }
  catch (const Exception &)
  {
    // Every later recalculation would miss the championship totals: the
    // user corrects the formula here first.
    FPages->setCurrentIndex(0);
    // Focus goes to the edit that failed, so the user lands on the formula to correct.
    edit->setFocus();
    // Rethrowing leaves btnOkClick before any setter runs and before accept, so the dialog stays
    // open and every settings object is untouched.
    throw;
  }
}

void TfrmOpenMatchSettings::btnOkClick()
{
  // Both formulas are checked before anything is written, so a bad second formula keeps the first
  // one unsaved as well.
  CheckFormula(FEdFormula1);
  CheckFormula(FEdFormula2);

  FChampionship.SetFormula1(FEdFormula1->text());
  FChampionship.SetFormula2(FEdFormula2->text());

  FUnlimitedSeries.SetShots(SelectedNumber(FCbShots, FUnlimitedSeries.GetShots()));
  FUnlimitedSeries.SetCalculationType(
      SelectedValue(FCbCalculationType, FUnlimitedSeries.GetCalculationType()));
  FUnlimitedSeries.SetMaximumSeries(NumberOrCurrent(FEdMaximumSeries, FUnlimitedSeries.GetMaximumSeries()));

  FInterval.SetIntervalNumber(NumberOrCurrent(FEdIntervalNumber, FInterval.GetIntervalNumber()));
  FInterval.SetStartNumber(NumberOrCurrent(FEdStartNumber, FInterval.GetStartNumber()));
  FInterval.SetIntervalPriceType(SelectedValue(FCbIntervalPriceType, FInterval.GetIntervalPriceType()));
  FInterval.SetMarkAlwaysFirst(FCbMarkAlwaysFirst->isChecked());

  FDivisor.SetShots(SelectedNumber(FCbDivisorShots, FDivisor.GetShots()));
  FDivisor.SetCalculationType(SelectedValue(FCbDivisorCalculationType, FDivisor.GetCalculationType()));
  // A blank edit means 0, the same rule ShowValues uses. Any other text is read as a number, with
  // the stored maximum given as the fallback.
  FDivisor.SetMaximumScore(FEdDivisorMaximumScore->text().trimmed().isEmpty()
                               ? 0
                               : NumberOrCurrent(FEdDivisorMaximumScore, FDivisor.GetMaximumScore()));

  // Each packet object is modified in place through the pointer GetPacket returns.
  for (int n = 1; n <= 4; ++n)
    ReadPacket(*FPackets.GetPacket(n), FPacketControls[static_cast<size_t>(n - 1)]);
  // Accepts only after all five objects have been written.
  accept();
}

bool TfrmOpenMatchSettings::Execute(TChampionshipSettingBO &championship,
                                    TUnlimitedSeriesSettings &unlimitedSeries, TPacketSettings &packets,
                                    TDivisorSettings &divisor, TIntervalSettings &interval)
{
  // Runs the form modally on the stack, parented to the active window. The form is destroyed on
  // return, and the result is true only when the dialog is accepted through OK.
  TfrmOpenMatchSettings form(championship, unlimitedSeries, packets, divisor, interval,
                             QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
