// The competition settings dialogs and the open-match dialog on the editor's
// groups in memory, and through the competition editor against a real
// database.

#include "setup_fixture.h"

#include "support/event_handlers.h"
#include "support/qt_printers.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "app/folders.h"
#include "app/language_collection.h"
#include "model/back_number_form_settings.h"
#include "model/championship_setting_bo.h"
#include "model/colors.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_discipline_types.h"
#include "model/divisor_settings.h"
#include "model/input_settings.h"
#include "model/interval_settings.h"
#include "model/long_competition_settings.h"
#include "model/output_settings.h"
#include "model/packet_setting.h"
#include "model/packet_settings.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "model/setting_picture.h"
#include "model/start_card_settings.h"
#include "model/unlimited_series_settings.h"
#include "setup/competition_editor.h"
#include "setup/ui/back_number_form_settings_form.h"
#include "setup/ui/competition_discipline_types_form.h"
#include "setup/ui/competition_settings_dialogs.h"
#include "setup/ui/competition_settings_form.h"
#include "setup/ui/input_settings_form.h"
#include "setup/ui/open_match_settings_form.h"
#include "setup/ui/output_settings_form.h"
#include "setup/ui/period_settings_form.h"
#include "setup/ui/score_form_settings_form.h"
#include "setup/ui/settings_dialog_parts.h"
#include "setup/ui/start_card_settings_form.h"

namespace settings_dialogs_test
{

namespace
{

// Finds a named descendant of type T. A missing child records a non-fatal failure naming it and
// returns nullptr. Callers dereference the result directly, so that message is the only readable
// report of a misnamed control.
template <class T> T *Child(QWidget &form, const QString &name)
{
  T *child = form.findChild<T *>(name);
  EXPECT_NE(child, nullptr) << name.toStdString();
  return child;
}

// Typed shorthands over Child for the control kinds these tests touch most.
QCheckBox *Check(QWidget &form, const QString &name)
{
  return Child<QCheckBox>(form, name);
}

QLineEdit *Edit(QWidget &form, const QString &name)
{
  return Child<QLineEdit>(form, name);
}

QComboBox *Combo(QWidget &form, const QString &name)
{
  return Child<QComboBox>(form, name);
}

// Presses the dialog's button named btnOk through an event instead of a direct call, so the
// dialog's own OK handling runs, checks included.
void ClickOk(QWidget &form)
{
  ClickAsEvent(*Child<QPushButton>(form, QStringLiteral("btnOk")));
}

// Sends a left-button double click at local point (2, 2). This is the gesture that makes the
// colour panels below open their colour dialog.
void DoubleClick(QWidget &widget)
{
  QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

class SettingsDialogs : public SetupTest
{
protected:
  // Disconnects the editor's settings dialogs before the base teardown, so a connection made by
  // EditorDialogs does not reach the next test. Fixtures that never connected take the same path.
  void TearDown() override
  {
    DisconnectCompetitionSettingsDialogs();
    SetupTest::TearDown();
  }

  // Reads one column of the single CompetitionSettings row chosen by competition, group and name.
  // ValueInt is the default for numbers; callers pass ValueBool or ValueChar for switches and
  // text.
  QVariant Setting(int competition, const QString &group, const QString &name,
                   const char *column = "ValueInt")
  {
    return Value(
        QStringLiteral("SELECT %1 FROM CompetitionSettings WHERE CompetitionID = %2 AND SettingGroup = "
                       "'%3' AND SettingName = '%4'")
            .arg(QLatin1String(column))
            .arg(competition)
            .arg(group, name));
  }

  // Every settings row of the competition as "group.name=int/bool/char".
  QStringList SettingRows(int competition)
  {
    QStringList rows;
    // Group and name are trimmed, null values become empty, and rows are sorted by the whole
    // string. Two snapshots are therefore equal only if no row was added, dropped or changed.
    const QString sql = QStringLiteral(
        "SELECT TRIM(SettingGroup) || '.' || TRIM(SettingName) || '=' || COALESCE(CAST(ValueInt AS "
        "VARCHAR(20)), '') || '/' || COALESCE(CAST(ValueBool AS VARCHAR(20)), '') || '/' || "
        "COALESCE(ValueChar, "
        "'') FROM CompetitionSettings WHERE CompetitionID = %1 ORDER BY 1");
    for (const QVariant &row : Column(sql.arg(competition)))
      rows << row.toString();
    return rows;
  }
};

// --- input settings ---------------------------------------------------------

TEST_F(SettingsDialogs, InputSettingsOfASimpleMatchShowTheShortFormAndKeepTheSwitches)
{
  // Every advanced switch gets a distinct value, so the simple form must carry each one back
  // unchanged although it never shows them.
  TInputSettings settings;
  settings.SetPersonal(0);
  settings.SetChampionShip(1);
  settings.SetRecMed(7);
  settings.SetPerformance(1);
  settings.SetInterval(0);
  settings.SetUseDivisor(true);

  // Both forms edit the same settings object. The open-match form shows the advanced panel; the
  // simple-match form hides it and is shorter by at least that panel's height.
  TfrmInputSettings full(settings, ctOpenMatch);
  full.show();
  TfrmInputSettings simple(settings, ctSimpleMatch);
  simple.show();
  EXPECT_TRUE(full.pnlAdvancedInputSettings()->isVisible());
  EXPECT_FALSE(simple.pnlAdvancedInputSettings()->isVisible());
  EXPECT_LE(simple.height() + full.pnlAdvancedInputSettings()->height(), full.height());
  // The full form is rejected, so only the simple form writes back.
  full.reject();

  Check(simple, QStringLiteral("cbUseCardNumbers"))->setChecked(true);
  ClickOk(simple);
  EXPECT_EQ(simple.result(), QDialog::Accepted);
  EXPECT_TRUE(settings.GetUseCardNumbers());
  // The hidden switches go back as they were shown.
  EXPECT_TRUE(settings.GetUseDivisor());
  EXPECT_EQ(settings.GetPersonal(), 0);
  EXPECT_EQ(settings.GetChampionShip(), 1);
  EXPECT_EQ(settings.GetRecMed(), 7);
  EXPECT_EQ(settings.GetPerformance(), 1);
  EXPECT_EQ(settings.GetInterval(), 0);
}

TEST_F(SettingsDialogs, InputSettingsOfAnOpenMatchWriteTheThreeStateGroups)
{
  // Stored value -> the button shown; anything but 1 or 2 is "adjustable".
  const struct
  {
    int Stored;
    const char *Shown;
  } shown[] = {{0, "Choosable"}, {1, "OverRuleOn"}, {2, "OverRuleOff"}, {7, "Choosable"}, {-1, "Choosable"}};
  // Each stored interval value must open with its matching radio button checked. Both 7 and -1
  // fall back to Choosable.
  for (const auto &c : shown)
  {
    SCOPED_TRACE(c.Stored);
    TInputSettings settings;
    settings.SetInterval(c.Stored);
    TfrmInputSettings form(settings, ctOpenMatch);
    EXPECT_TRUE(
        Child<QRadioButton>(form, QStringLiteral("rbInterval") + QLatin1String(c.Shown))->isChecked());
  }

  // A fresh form gets one button clicked in each group and every box toggled, then OK. OverRuleOff
  // writes 2, OverRuleOn writes 1 and Choosable writes 0.
  TInputSettings settings;
  TfrmInputSettings form(settings, ctOpenMatch);
  const struct
  {
    const char *Group;
    const char *Button;
    int (TInputSettings::*Get)() const;
    int Expected;
  } clicks[] = {
      {"Personal", "OverRuleOff", &TInputSettings::GetPersonal, 2},
      {"Championship", "OverRuleOn", &TInputSettings::GetChampionShip, 1},
      {"RecMed", "Choosable", &TInputSettings::GetRecMed, 0},
      {"Performance", "OverRuleOn", &TInputSettings::GetPerformance, 1},
      {"Interval", "Choosable", &TInputSettings::GetInterval, 0},
  };
  // Button names are "rb", then the group, then the button, for example rbPersonalOverRuleOff.
  for (const auto &c : clicks)
    Child<QRadioButton>(form, QStringLiteral("rb") + QLatin1String(c.Group) + QLatin1String(c.Button))
        ->click();
  const struct
  {
    const char *Box;
    bool (TInputSettings::*Get)() const;
  } boxes[] = {
      {"cbCheckParticipantUniqueness", &TInputSettings::GetCheckParticipantUniqueness},
      {"cbUseCardNumbers", &TInputSettings::GetUseCardNumbers},
      {"cbUseRegisterID", &TInputSettings::GetUseRegisterID},
      {"cbUseRegisterCode", &TInputSettings::GetUseRegisterCode},
      {"cbUseLinkParticipants", &TInputSettings::GetUseDisciplineLinks},
      {"cbUseWeaponInfo", &TInputSettings::GetUseWeaponInfo},
      {"cbUseUnlimitedSeries", &TInputSettings::GetUseUnlimitedSeries},
      {"cbUseDivisor", &TInputSettings::GetUseDivisor},
      {"cbUsePersonalPricePreference", &TInputSettings::GetUsePersonalPricePreference},
      {"cbRecMedNeverOnTenth", &TInputSettings::GetRecMedNeverOnTenth},
  };
  // Each box is flipped from its default. Afterwards only cbCheckParticipantUniqueness reads
  // false, so it is the only box that opens checked on fresh settings.
  for (const auto &c : boxes)
    Check(form, QLatin1String(c.Box))->toggle();
  ClickOk(form);
  for (const auto &c : clicks)
    EXPECT_EQ((settings.*c.Get)(), c.Expected) << c.Group;
  EXPECT_FALSE(settings.GetCheckParticipantUniqueness());
  for (const auto &c : boxes)
  {
    if (QLatin1String(c.Box) != QLatin1String("cbCheckParticipantUniqueness"))
    {
      EXPECT_TRUE((settings.*c.Get)()) << c.Box;
    }
  }
  EXPECT_EQ(Child<QGroupBox>(form, QStringLiteral("gbRecMed"))->title(), QStringLiteral("Record Medaille"))
      << "the shared word behind the link";
}

// --- discipline types -------------------------------------------------------

TEST_F(SettingsDialogs, DisciplineTypesAddTheMissingKindsEvenWhenCancelled)
{
  TCompetitionDisciplineTypes types;
  // Kinds 1, 2, 3, 4 and 6 exist, and kind 5 is missing.
  for (int kind : {1, 2, 3, 4, 6})
  {
    TCompetitionDisciplineTypeBO *row = types.Add();
    row->SetDisciplineTypeID(kind);
    row->SetDescription(QStringLiteral("Soort %1").arg(kind));
  }
  // The interval text is overridden, so the form's edit for the missing kind 5 shows that text.
  // Edits for existing kinds show their row descriptions.
  TCompetitionEditorTexts texts = TCompetitionEditorTexts::Read();
  texts.DescriptionInterval = QStringLiteral("Intervalprijs");
  {
    TfrmCompetitionDisciplineTypes form(types, ctOpenMatch, texts);
    EXPECT_EQ(Edit(form, QStringLiteral("edIntervalDescription"))->text(), QStringLiteral("Intervalprijs"));
    EXPECT_EQ(Edit(form, QStringLiteral("edUnlimitedSerieDescription"))->text(), QStringLiteral("Soort 3"));
    Edit(form, QStringLiteral("edTeamDescription"))->setText(QStringLiteral("Niet bewaard"));
    // The typed team description is dropped on reject, yet kind 5 was already added with the
    // interval text. The count is therefore 6 even after a cancel.
    form.reject();
  }
  EXPECT_EQ(types.GetCount(), 6);
  ASSERT_NE(types.FindByDisciplineTypeID(5), nullptr);
  EXPECT_EQ(types.FindByDisciplineTypeID(5)->GetDescription(), QStringLiteral("Intervalprijs"));
  EXPECT_EQ(types.FindByDisciplineTypeID(2)->GetDescription(), QStringLiteral("Soort 2"));

  // Every edit writes the row of its kind; the open-match kinds show for an
  // open match only.
  TfrmCompetitionDisciplineTypes team(types, ctTeamMatch, texts);
  // A team match hides the advanced panel, but each of its edits still writes its kind on OK.
  team.show();
  EXPECT_FALSE(team.pnlAdvancedOptions()->isVisible());
  // Each edit name is paired with the DisciplineTypeID it writes.
  const std::pair<const char *, int> edits[] = {
      {"edPersonalDescription", 1},       {"edTeamDescription", 2},     {"edChampionshipDescription", 4},
      {"edUnlimitedSerieDescription", 3}, {"edIntervalDescription", 5}, {"edDivisorDescription", 6}};
  for (const auto &[name, kind] : edits)
    Edit(team, QLatin1String(name))->setText(QStringLiteral("Naam %1").arg(kind));
  EXPECT_EQ(Edit(team, QStringLiteral("edPersonalDescription"))->maxLength(), 50);
  ClickOk(team);
  for (const auto &[name, kind] : edits)
    EXPECT_EQ(types.FindByDisciplineTypeID(kind)->GetDescription(), QStringLiteral("Naam %1").arg(kind))
        << name;
}

// --- output settings --------------------------------------------------------

class OutputSettingsDialog : public SettingsDialogs
{
protected:
  void SetUp() override
  {
    SettingsDialogs::SetUp();
    // Two languages of this workstation, as per-user files.
    FFolder = GetAppDataFolder();
    // mkpath creates the per-user folder when it is missing, so the two language files can be
    // written into it.
    QDir().mkpath(FFolder);
    for (const auto &[code, name] : {std::pair{"en-GB", "English"}, std::pair{"de-DE", "Deutsch"}})
    {
      // Each file is named lang-<code>.xml and holds only the code and the display name.
      QFile file(QDir(FFolder).filePath(QStringLiteral("lang-%1.xml").arg(QLatin1String(code))));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QStringLiteral("<language><code>%1</code><name>%2</name></language>")
                     .arg(QLatin1String(code), QLatin1String(name))
                     .toUtf8());
    }
    // Called once the files exist, and again in TearDown after they are removed, so the two
    // languages are present for this fixture's tests only.
    ResetProcessLanguages();
  }

  void TearDown() override
  {
    for (const char *code : {"en-GB", "de-DE"})
      QFile::remove(QDir(FFolder).filePath(QStringLiteral("lang-%1.xml").arg(QLatin1String(code))));
    ResetProcessLanguages();
    SettingsDialogs::TearDown();
  }

  QString FFolder;
};

TEST_F(OutputSettingsDialog, ListsEveryLanguageAndKeepsOneThisWorkstationLacks)
{
  QStringList expected;
  // Expected items read "Name (Code)", in the collection's order.
  for (int i = 0; i < LanguageCollection().GetCount(); ++i)
    expected << LanguageCollection().GetList(i)->Name() + QStringLiteral(" (") +
                    LanguageCollection().GetList(i)->Code() + QLatin1Char(')');
  ASSERT_TRUE(expected.contains(QStringLiteral("English (en-GB)")));
  ASSERT_TRUE(expected.contains(QStringLiteral("Deutsch (de-DE)")));

  // A stored code matches case-insensitively: "EN-gb" shows English and OK writes the collection's
  // spelling "en-GB". An empty code shows nothing and stays empty. An unknown code adds one extra
  // item with the bare code and is written back unchanged.
  const struct
  {
    QString Stored;
    QString Shown;
    QString AfterOk;
    int ExtraItems;
  } cases[] = {
      {QStringLiteral("EN-gb"), QStringLiteral("English (en-GB)"), QStringLiteral("en-GB"), 0},
      {QString(), QString(), QString(), 0},
      // Another workstation's language stays chosen.
      {QStringLiteral("fr-FR"), QStringLiteral("fr-FR"), QStringLiteral("fr-FR"), 1},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Stored.toStdString());
    TOutputSettings settings;
    settings.SetPresentationLanguageCode(c.Stored);
    TfrmOutputSettings form(settings);
    QStringList items;
    for (int i = 0; i < form.cbPresentationLanguage()->count(); ++i)
      items << form.cbPresentationLanguage()->itemText(i);
    // The collection's languages always come first and in order; an unknown code only appends an
    // item after them.
    EXPECT_EQ(items.mid(0, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(items.size(), expected.size() + c.ExtraItems);
    EXPECT_EQ(form.cbPresentationLanguage()->currentText(), c.Shown);
    ClickOk(form);
    EXPECT_EQ(settings.GetPresentationLanguageCode(), c.AfterOk);
  }
}

TEST_F(OutputSettingsDialog, ColourPanelsRoundTripThroughTheColourDialog)
{
  TOutputSettings settings;
  TfrmOutputSettings form(settings);
  form.show();
  // Fresh settings show "." as the short title, the "Alles op score" sorting, and 0x00FF00 on the
  // max-shot panel.
  EXPECT_EQ(form.edCompetitionShortTitle()->text(), QStringLiteral("."));
  EXPECT_EQ(form.cbSortingsType()->currentText(), QStringLiteral("Alles op score"));
  EXPECT_EQ(form.pnlShotColorMax()->Color(), 0x00FF00);

  // Each panel opens the dialog at its own colour and takes the chosen one.
  const struct
  {
    TVnColorPanel *Panel;
    QColor Start;
    QColor Chosen;
  } panels[] = {
      {form.pnlShotColorMax(), QColor(0, 255, 0), QColor(0x12, 0x34, 0x56)},
      {form.pnlShotColorBeforeMax(), QColor(255, 255, 0), QColor(0xAB, 0xCD, 0xEF)},
      {form.pnlShotColorNormal(), QColor(255, 0, 0), QColor(1, 2, 3)},
  };
  for (const auto &c : panels)
  {
    QColor seen;
    // The handler answers the next colour dialog. It records the colour the dialog opened with and
    // accepts the chosen one.
    AnswerModal<QColorDialog>(
        [&seen, chosen = c.Chosen](QColorDialog &dialog)
        {
          seen = dialog.currentColor();
          dialog.setCurrentColor(chosen);
          dialog.accept();
        });
    DoubleClick(*c.Panel);
    EXPECT_EQ(seen, c.Start);
  }
  // A cancelled colour dialog keeps the colour.
  AnswerModal<QColorDialog>(
      [](QColorDialog &dialog)
      {
        dialog.setCurrentColor(Qt::white);
        dialog.reject();
      });
  // The dialog for the normal panel is cancelled. OK then still writes 0x030201, the colour chosen
  // before, not white.
  DoubleClick(*form.pnlShotColorNormal());

  form.cbSortingsType()->setCurrentIndex(1);
  form.cbIncludingFinal()->setChecked(false);
  form.edCompetitionShortTitle()->setText(QStringLiteral("Kort"));
  ClickOk(form);
  // Blue in the high byte.
  EXPECT_EQ(settings.GetShotColorMax(), 0x563412);
  EXPECT_EQ(settings.GetShotColorBeforeMax(), 0xEFCDAB);
  EXPECT_EQ(settings.GetShotColorNormal(), 0x030201);
  EXPECT_EQ(settings.GetSortingType(), 1);
  EXPECT_FALSE(settings.GetIncludingFinal());
  EXPECT_EQ(settings.GetCompetitionShortTitle(), QStringLiteral("Kort"));
}

// --- score form -------------------------------------------------------------

TEST_F(SettingsDialogs, ScoreFormGraphicSwitchDrivesThePictureControls)
{
  const struct
  {
    int ShotOutput;
    bool Checked;
  } cases[] = {{1, true}, {0, false}, {2, false}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.ShotOutput);
    TScoreFormSettings settings;
    settings.SetShotOutput(c.ShotOutput);
    TfrmScoreFormSettings form(settings, ctOpenMatch);
    QCheckBox *graphic = Check(form, QStringLiteral("cbGraphicPrint"));
    EXPECT_EQ(graphic->isChecked(), c.Checked);
    const QStringList dependent = {"cbHighResolution", "lblLowResolutionColor", "pnlLowResolutionColor",
                                   "lblZoomType", "cbZoomType"};
    for (const QString &name : dependent)
      EXPECT_EQ(Child<QWidget>(form, name)->isEnabled(), c.Checked) << name.toStdString();
    // One click flips the enabled state of every dependent control, and a second click restores
    // it. The box is back in its original state when OK writes it.
    graphic->click();
    for (const QString &name : dependent)
      EXPECT_EQ(Child<QWidget>(form, name)->isEnabled(), !c.Checked) << name.toStdString();
    graphic->click();
    ClickOk(form);
    EXPECT_EQ(settings.GetShotOutput(), c.Checked ? 1 : 0);
  }
}

TEST_F(SettingsDialogs, ScoreFormWritesEveryControlAndKeepsAnEmptyMaxZoom)
{
  // Only an open match enables the open-match controls. An international match shows them
  // disabled.
  for (TCompetitionType kind : {ctOpenMatch, ctInternationalMatch})
  {
    SCOPED_TRACE(kind);
    TScoreFormSettings settings;
    // A max zoom of 4 shows as "4". Clearing the edit later leaves 4 in the settings, because an
    // empty edit is not written.
    settings.SetMaxZoom(4);
    TfrmScoreFormSettings form(settings, kind);
    const QStringList openMatchOnly = {
        "cbShowUnlimitedSerie", "cbShowChampionship",       "cbShowPerformance",       "cbShowRecMed",
        "cbShowDivisor",        "lblTopTextUnlimitedSerie", "edTopTextUnlimitedSerie", "lblTopTextDivisor",
        "edTopTextDivisor"};
    for (const QString &name : openMatchOnly)
      EXPECT_EQ(Child<QWidget>(form, name)->isEnabled(), kind == ctOpenMatch) << name.toStdString();
    EXPECT_EQ(Edit(form, QStringLiteral("edMaxZoom"))->text(), QStringLiteral("4"));

    // Disabled or not, every switch is written back.
    const struct
    {
      const char *Box;
      bool (TScoreFormSettings::*Get)() const;
    } boxes[] = {
        {"cbAutoPrintShooter", &TScoreFormSettings::GetAutoPrintShooter},
        {"cbAutoPrintTeam", &TScoreFormSettings::GetAutoPrintTeam},
        {"cbAutoPrintTelburo", &TScoreFormSettings::GetAutoPrintTelburo},
        {"cbShowUnlimitedSerie", &TScoreFormSettings::GetShowUS},
        {"cbShowChampionship", &TScoreFormSettings::GetShowChampionship},
        {"cbShowPerformance", &TScoreFormSettings::GetShowPerformance},
        {"cbShowRecMed", &TScoreFormSettings::GetShowRecMed},
        {"cbShowDivisor", &TScoreFormSettings::GetShowDivisor},
        {"cbShowSignature", &TScoreFormSettings::GetShowSign},
        {"cbShowYearResults", &TScoreFormSettings::GetShowYearResults},
        {"cbHighResolution", &TScoreFormSettings::GetPrintHighGraphic},
    };
    // Each value is recorded before its box is toggled. After OK, every value must differ from its
    // recorded one, disabled boxes included.
    std::vector<bool> before;
    for (const auto &c : boxes)
    {
      before.push_back((settings.*c.Get)());
      Check(form, QLatin1String(c.Box))->toggle();
    }
    const struct
    {
      const char *Edit;
      QString (TScoreFormSettings::*Get)() const;
    } edits[] = {
        {"edTopTextPersonal", &TScoreFormSettings::GetTopTextPersonal},
        {"edTopTextTeam", &TScoreFormSettings::GetTopTextTeam},
        {"edTopTextUnlimitedSerie", &TScoreFormSettings::GetTopTextUS},
        {"edTopTextDivisor", &TScoreFormSettings::GetTopTextDivisor},
        {"edTopTextAll", &TScoreFormSettings::GetTopTextAll},
        {"edBottomText1", &TScoreFormSettings::GetBottomText1},
        {"edBottomText2", &TScoreFormSettings::GetBottomText2},
        {"feRightPicture", &TScoreFormSettings::GetDesignImage},
    };
    for (const auto &c : edits)
      Edit(form, QLatin1String(c.Edit))->setText(QLatin1String(c.Edit));
    // Item 2 of cbZoomType is written as ztPer10Serie.
    Combo(form, QStringLiteral("cbZoomType"))->setCurrentIndex(2);
    Edit(form, QStringLiteral("edMaxZoom"))->clear();
    ClickOk(form);
    for (size_t i = 0; i < std::size(boxes); ++i)
      EXPECT_NE((settings.*boxes[i].Get)(), before[i]) << boxes[i].Box;
    for (const auto &c : edits)
      EXPECT_EQ((settings.*c.Get)(), QLatin1String(c.Edit));
    EXPECT_EQ(settings.GetZoomType(), ztPer10Serie);
    EXPECT_EQ(settings.GetMaxZoom(), 4);
  }
}

TEST_F(SettingsDialogs, LowResolutionColourDialogOffersTheStoredAndTheCurrentColour)
{
  TScoreFormSettings settings;
  // 0x112233 is stored, so in the same byte order as above the dialog's custom colour reads as
  // QColor(0x33, 0x22, 0x11).
  settings.SetPrintLowColor(0x112233);
  TfrmScoreFormSettings form(settings, ctOpenMatch);
  form.show();
  auto *panel = Child<TVnColorPanel>(form, QStringLiteral("pnlLowResolutionColor"));
  EXPECT_EQ(panel->text(), QStringLiteral("dubbelklik"));
  const QColor chosen(0x44, 0x55, 0x66);
  // First pick: both custom colours are the stored one.
  AnswerModal<QColorDialog>(
      [chosen](QColorDialog &dialog)
      {
        EXPECT_EQ(QColorDialog::customColor(0), QColor(0x33, 0x22, 0x11));
        EXPECT_EQ(QColorDialog::customColor(1), QColor(0x33, 0x22, 0x11));
        dialog.setCurrentColor(chosen);
        dialog.accept();
      });
  DoubleClick(*panel);
  // The chosen QColor(0x44, 0x55, 0x66) lands on the panel as 0x665544.
  EXPECT_EQ(panel->Color(), 0x665544);
  // Second pick: the stored one and the panel's new one.
  AnswerModal<QColorDialog>(
      [chosen](QColorDialog &dialog)
      {
        EXPECT_EQ(QColorDialog::customColor(0), QColor(0x33, 0x22, 0x11));
        EXPECT_EQ(QColorDialog::customColor(1), chosen);
        EXPECT_EQ(dialog.currentColor(), chosen);
        // The second dialog is rejected, so the panel keeps 0x665544, and OK writes that value.
        dialog.reject();
      });
  DoubleClick(*panel);
  ClickOk(form);
  EXPECT_EQ(settings.GetPrintLowColor(), 0x665544);
}

// --- period, start card, back number ----------------------------------------

TEST_F(SettingsDialogs, PeriodSettingsWriteEveryControlAndKeepUnreadableNumbers)
{
  TLongCompetitionSettings settings;
  // Starts from the defaults with start round 3 and minimum rounds 2.
  settings.SetDefaults();
  settings.SetStartRound(3);
  settings.SetMinimumRounds(2);
  TfrmPeriodSettings form(settings);
  EXPECT_EQ(form.edStartRound()->text(), QStringLiteral("3"));
  EXPECT_EQ(form.edStartRound()->maxLength(), 2);
  // Number edits take digits and control keys only.
  for (const auto &[key, text] : {std::pair{Qt::Key_X, "x"}, std::pair{Qt::Key_Minus, "-"},
                                  std::pair{Qt::Key_Backspace, ""}, std::pair{Qt::Key_5, "5"}})
  {
    // Starting from the shown "2", the x and minus keys are dropped, backspace and 5 get through,
    // and the edit ends as exactly "5".
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QLatin1String(text));
    QApplication::sendEvent(form.edMinimumRounds(), &press);
  }
  EXPECT_EQ(form.edMinimumRounds()->text(), QStringLiteral("5"));
  form.edRoundDescription()->setText(QStringLiteral("Week"));
  // Both combos are set by item data, which holds the enum value as an int.
  form.cbCalculationType()->setCurrentIndex(
      form.cbCalculationType()->findData(static_cast<int>(lcctAverage)));
  form.cbRoundType()->setCurrentIndex(form.cbRoundType()->findData(static_cast<int>(lcrtWeekNumber)));
  // An empty start round cannot be read, so OK keeps the stored 3.
  form.edStartRound()->clear();
  form.edMaximumRounds()->setText(QStringLiteral("12"));
  form.edMinimumRounds()->setText(QStringLiteral("4"));
  form.edCalculateRounds()->setText(QStringLiteral("10"));
  ClickOk(form);
  EXPECT_EQ(settings.GetRoundDescription(), QStringLiteral("Week"));
  EXPECT_EQ(settings.GetCalculationType(), lcctAverage);
  EXPECT_EQ(settings.GetRoundType(), lcrtWeekNumber);
  EXPECT_EQ(settings.GetStartRound(), 3);
  EXPECT_EQ(settings.GetMaximumRounds(), 12);
  EXPECT_EQ(settings.GetMinimumRounds(), 4);
  EXPECT_EQ(settings.GetCalculateRounds(), 10);
}

// More rounds required than can be shot is refused with the two numbers,
// the dialog open and the settings untouched; a minimum within the maximum
// is stored.
TEST_F(SettingsDialogs, PeriodSettingsRefuseAMinimumAboveTheMaximum)
{
  TLongCompetitionSettings settings;
  settings.SetDefaults();
  settings.SetMaximumRounds(5);
  settings.SetMinimumRounds(2);
  TfrmPeriodSettings form(settings);
  form.show();
  // Pending events are handled so the shown form is ready before the simulated typing and
  // clicking.
  QApplication::processEvents();
  EXPECT_TRUE(UserType(form.edMinimumRounds(), QStringLiteral("6")));
  EXPECT_TRUE(UserClick(form, "btnOk"));
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages.first().contains(QStringLiteral("(6)")) &&
              Messages.first().contains(QStringLiteral("(5)")))
      << Messages.first().toStdString();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(settings.GetMinimumRounds(), 2);
  // A minimum equal to the maximum of 5 is accepted: only a minimum above the maximum is refused.
  EXPECT_TRUE(UserType(form.edMinimumRounds(), QStringLiteral("5")));
  EXPECT_TRUE(UserClick(form, "btnOk"));
  // The message count is still 1, so the second OK adds no message.
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(settings.GetMinimumRounds(), 5);
}

TEST_F(SettingsDialogs, StartCardSettingsWriteEveryControl)
{
  TStartCardSettings settings;
  // The stored CRLF pair shows as a single newline in the memo. On OK, newlines typed in the memo
  // are written back as CRLF.
  settings.SetExtraText(QStringLiteral("Eerste\r\nTweede"));
  TfrmStartCardSettings form(settings);
  auto *memo = Child<QPlainTextEdit>(form, QStringLiteral("memoExtraText"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Eerste\nTweede"));
  const struct
  {
    const char *Box;
    bool (TStartCardSettings::*Get)() const;
  } boxes[] = {
      {"cbAutoPrint", &TStartCardSettings::GetAutoPrint},
      {"cbShowAddress", &TStartCardSettings::GetShowAddress},
      {"cbShowPostalCodeCity", &TStartCardSettings::GetShowZipCodePlace},
      {"cbShowPhone", &TStartCardSettings::GetShowPhone},
      {"cbShowBankAccount", &TStartCardSettings::GetShowBankAccount},
      {"cbShowUnlimitedSerie", &TStartCardSettings::GetShowUS},
      {"cbShowChampionship", &TStartCardSettings::GetShowChampionship},
      {"cbShowPerformance", &TStartCardSettings::GetShowPerformance},
      {"cbShowRecMed", &TStartCardSettings::GetShowRecMed},
      {"cbShowLane", &TStartCardSettings::GetShowLane},
      {"cbShowProgram", &TStartCardSettings::GetShowSerie},
      {"cbShowSignature", &TStartCardSettings::GetShowSign},
  };
  for (const auto &c : boxes)
    Check(form, QLatin1String(c.Box))->setChecked(true);
  const struct
  {
    const char *Edit;
    QString (TStartCardSettings::*Get)() const;
  } edits[] = {
      {"edTopText1", &TStartCardSettings::GetTopText1},
      {"edTopText2", &TStartCardSettings::GetTopText2},
      {"edBottomText1", &TStartCardSettings::GetBottomText1},
      {"edBottomText2", &TStartCardSettings::GetBottomText2},
  };
  for (const auto &c : edits)
  {
    // Every text edit here is limited to 50 characters.
    EXPECT_EQ(Edit(form, QLatin1String(c.Edit))->maxLength(), 50);
    Edit(form, QLatin1String(c.Edit))->setText(QLatin1String(c.Edit));
  }
  memo->setPlainText(QStringLiteral("Een\nTwee\nDrie"));
  ClickOk(form);
  for (const auto &c : boxes)
    EXPECT_TRUE((settings.*c.Get)()) << c.Box;
  for (const auto &c : edits)
    EXPECT_EQ((settings.*c.Get)(), QLatin1String(c.Edit));
  EXPECT_EQ(settings.GetExtraText(), QStringLiteral("Een\r\nTwee\r\nDrie"));
}

TEST_F(SettingsDialogs, BackNumberSettingsWriteTheirTextsAndLeaveTheRestAlone)
{
  // A new group holds the keys the dialog does not edit.
  TBackNumberFormSettings settings;
  settings.SetStringValue(u"TopText2", QStringLiteral("Blijft"));
  // Snapshots the keys the dialog does not edit. Each entry is the ValueChar of an existing row,
  // or "-" when the key has no row.
  const auto untouched = [&settings]
  {
    QStringList values;
    for (const char *key : {"TopText2", "PictureLeft", "PictureRight"})
    {
      const TCompetitionSettingBO *row = settings.FindSetting(QString::fromLatin1(key));
      values << (row ? row->FieldByName(u"ValueChar").GetAsString() : QStringLiteral("-"));
    }
    return values;
  };
  const QStringList before = untouched();
  const int rows = settings.GetCount();
  TfrmBackNumberFormSettings form(settings);
  // The label text is checked against the wording "Tekst onderaan 2".
  EXPECT_EQ(Child<QLabel>(form, QStringLiteral("lblTopText2"))->text(), QStringLiteral("Tekst onderaan 2"));
  Edit(form, QStringLiteral("edTopText1"))->setText(QStringLiteral("Boven"));
  Edit(form, QStringLiteral("edBottomText1"))->setText(QStringLiteral("Onder 1"));
  Edit(form, QStringLiteral("edBottomText2"))->setText(QStringLiteral("Onder 2"));
  // The back-number text edits allow 100 characters, twice the start card's limit.
  EXPECT_EQ(Edit(form, QStringLiteral("edTopText1"))->maxLength(), 100);
  ClickOk(form);
  EXPECT_EQ(settings.GetTopText1(), QStringLiteral("Boven"));
  EXPECT_EQ(settings.GetBottomText1(), QStringLiteral("Onder 1"));
  EXPECT_EQ(settings.GetBottomText2(), QStringLiteral("Onder 2"));
  // OK adds no rows, so the three edited keys were already in the group.
  EXPECT_EQ(settings.GetCount(), rows);
  EXPECT_EQ(untouched(), before);
  EXPECT_EQ(before.first(), QStringLiteral("Blijft"));
}

// --- open-match settings ----------------------------------------------------

class OpenMatchDialog : public SettingsDialogs
{
protected:
  // The five groups the open-match form edits. Each NewForm call binds a fresh form to these same
  // objects, so a reopened form sees the previous form's writes.
  TChampionshipSettingBO Championship;
  TUnlimitedSeriesSettings UnlimitedSeries;
  TPacketSettings Packets;
  TDivisorSettings Divisor;
  TIntervalSettings Interval;

  std::unique_ptr<TfrmOpenMatchSettings> NewForm()
  {
    return std::make_unique<TfrmOpenMatchSettings>(Championship, UnlimitedSeries, Packets, Divisor, Interval);
  }
};

TEST_F(OpenMatchDialog, ShowsAndWritesEveryPage)
{
  // A max score of 0 shows as an empty edit. Later, 900 shows as "900", and a blank edit stores 0.
  Divisor.SetMaximumScore(0);
  // Packet 2's USExtra value of 12 selects no combo item (index -1). The combo is not touched, so
  // OK leaves 12 in place.
  Packets.GetPacket(2)->SetUSExtra(12);
  Packets.GetPacket(3)->SetDivisorPersonal(4);
  UnlimitedSeries.SetShots(20);
  // Calculation type 9 has no item, so item 0 is shown. After OK the settings read uctClass, the
  // value of that first item.
  UnlimitedSeries.SetCalculationType(9);
  auto form = NewForm();
  TfrmOpenMatchSettings &f = *form;
  EXPECT_EQ(Edit(f, QStringLiteral("edFormula1"))->text(), TChampionshipSettingBO::DefaultFormula1());
  EXPECT_EQ(Edit(f, QStringLiteral("edDivisorMaximumScore"))->text(), QString());
  EXPECT_EQ(Combo(f, QStringLiteral("cbExtraUSP2"))->currentIndex(), -1);
  EXPECT_EQ(Combo(f, QStringLiteral("cbPersonalDivisorP3"))->currentText(), QStringLiteral("4"));
  // A shot count the combo does not list is shown as it is.
  EXPECT_EQ(Combo(f, QStringLiteral("cbShots"))->currentText(), QStringLiteral("20"));
  // A calculation type without item shows the first item.
  EXPECT_EQ(Combo(f, QStringLiteral("cbCalculationType"))->currentIndex(), 0);
  EXPECT_EQ(Combo(f, QStringLiteral("cbIntervalPriceType"))->currentText(), QStringLiteral("Discipline"));
  EXPECT_EQ(Combo(f, QStringLiteral("cbDivisorShots"))->currentText(), QStringLiteral("10"));

  Edit(f, QStringLiteral("edFormula2"))->setText(QStringLiteral("S1 * 2"));
  Edit(f, QStringLiteral("edMaximumSeries"))->setText(QStringLiteral("25"));
  // "abc" cannot be read, so OK keeps the interval number it had before, 5 here.
  Edit(f, QStringLiteral("edIntervalNumber"))->setText(QStringLiteral("abc"));
  Edit(f, QStringLiteral("edStartNumber"))->setText(QStringLiteral("3"));
  Check(f, QStringLiteral("cbMarkAlwaysFirst"))->setChecked(false);
  // Item 0 of the price type writes iptClass, replacing the "Discipline" item shown first.
  Combo(f, QStringLiteral("cbIntervalPriceType"))->setCurrentIndex(0);
  // Item 0 of the divisor shots writes 5, replacing the 10 shown at first.
  Combo(f, QStringLiteral("cbDivisorShots"))->setCurrentIndex(0);
  Combo(f, QStringLiteral("cbDivisorCalculationType"))->setCurrentIndex(1);
  Edit(f, QStringLiteral("edDivisorMaximumScore"))->setText(QStringLiteral("900"));
  // Item 6 of packet 4's personal combo writes 6.
  Combo(f, QStringLiteral("cbPersonalUSP4"))->setCurrentIndex(6);
  for (const char *name :
       {"cbPersonalP4", "cbRecMedP4", "cbPerformanceP4", "cbChampionshipP4", "cbIntervalP4", "cbEnabledP4"})
    Check(f, QLatin1String(name))->setChecked(true);
  ClickOk(f);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(f.result(), QDialog::Accepted);

  EXPECT_EQ(Championship.GetFormula2(), QStringLiteral("S1 * 2"));
  EXPECT_EQ(UnlimitedSeries.GetShots(), 20);
  EXPECT_EQ(UnlimitedSeries.GetCalculationType(), uctClass);
  EXPECT_EQ(UnlimitedSeries.GetMaximumSeries(), 25);
  EXPECT_EQ(Interval.GetIntervalNumber(), 5) << "an unreadable number keeps the value";
  EXPECT_EQ(Interval.GetStartNumber(), 3);
  EXPECT_FALSE(Interval.GetMarkAlwaysFirst());
  EXPECT_EQ(Interval.GetIntervalPriceType(), iptClass);
  EXPECT_EQ(Divisor.GetShots(), 5);
  EXPECT_EQ(Divisor.GetCalculationType(), dctCategory);
  EXPECT_EQ(Divisor.GetMaximumScore(), 900);
  EXPECT_EQ(Packets.GetPacket(2)->GetUSExtra(), 12);
  EXPECT_EQ(Packets.GetPacket(3)->GetDivisorPersonal(), 4);
  const TPacketSetting &fourth = *Packets.GetPacket(4);
  EXPECT_EQ(fourth.GetUSPersonal(), 6);
  EXPECT_TRUE(fourth.GetPersonal() && fourth.GetRecMed() && fourth.GetPerformance() &&
              fourth.GetChampionship() && fourth.GetInterval() && fourth.GetEnabled());
  // Packet 1 was not touched and stays disabled.
  EXPECT_FALSE(Packets.GetPacket(1)->GetEnabled());

  // Reopened: 900 shows, clearing it stores 0; another shot count replaces 20.
  auto second = NewForm();
  EXPECT_EQ(Edit(*second, QStringLiteral("edDivisorMaximumScore"))->text(), QStringLiteral("900"));
  Edit(*second, QStringLiteral("edDivisorMaximumScore"))->setText(QStringLiteral("  "));
  // Item 1 of cbShots is 15, which replaces the unlisted 20.
  Combo(*second, QStringLiteral("cbShots"))->setCurrentIndex(1);
  ClickOk(*second);
  EXPECT_EQ(Divisor.GetMaximumScore(), 0);
  EXPECT_EQ(UnlimitedSeries.GetShots(), 15);
}

TEST_F(OpenMatchDialog, ReopensOnTheLastPageAndEachPageSetsItsHelpKeyword)
{
  const char *keywords[] = {"championship-settings", "unlimitedseries-settings", "interval-settings",
                            "divisor-settings", "packet-settings"};
  {
    auto form = NewForm();
    // Five pages. Selecting each page sets the form's HelpKeyword property to that page's keyword,
    // in the order of the list.
    EXPECT_EQ(form->pcOpenMatchSettings()->count(), 5);
    for (int i = 0; i < 5; ++i)
    {
      form->pcOpenMatchSettings()->setCurrentIndex(i);
      EXPECT_EQ(form->property("HelpKeyword").toString(), QLatin1String(keywords[i]));
    }
    // The form is left on page 3 and rejected. The next form opens on page 3, so the page is kept
    // outside the form instance and survives a cancel.
    form->pcOpenMatchSettings()->setCurrentIndex(3);
    form->reject();
  }
  auto form = NewForm();
  EXPECT_EQ(form->pcOpenMatchSettings()->currentIndex(), 3);
  EXPECT_EQ(form->property("HelpKeyword").toString(), QStringLiteral("divisor-settings"));
  EXPECT_EQ(form->pcOpenMatchSettings()->tabText(4), QStringLiteral("Pakket instellingen"));
  // The form is returned to page 0 before closing, so later forms in this process open on the
  // first page.
  form->pcOpenMatchSettings()->setCurrentIndex(0);
  form->reject();
}

TEST_F(OpenMatchDialog, RefusesAChampionshipFormulaTheParserCannotRead)
{
  const struct
  {
    const char *Edit;
    QString Formula;
    QString Message;
  } cases[] = {
      {"edFormula1", QStringLiteral("S1 + X2"), QStringLiteral("Unknown identifier \"X2\".")},
      {"edFormula2", QStringLiteral("(S1 + S2"), QStringLiteral("Missing closing parenthesis.")},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Edit);
    Messages.clear();
    auto form = NewForm();
    form->show();
    // The form is on page 2 when OK is pressed. After the refusal it switches to page 0, where the
    // formulas are, and writes nothing back, not even the valid start number 77.
    form->pcOpenMatchSettings()->setCurrentIndex(2);
    Edit(*form, QLatin1String(c.Edit))->setText(c.Formula);
    Edit(*form, QStringLiteral("edStartNumber"))->setText(QStringLiteral("77"));
    ClickOk(*form);
    EXPECT_EQ(Messages, QStringList{c.Message});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pcOpenMatchSettings()->currentIndex(), 0);
    // Nothing was written back.
    EXPECT_EQ(Championship.GetFormula1(), TChampionshipSettingBO::DefaultFormula1());
    EXPECT_EQ(Championship.GetFormula2(), QString());
    // Start number 1 is the value before the form, so the typed 77 was not stored.
    EXPECT_EQ(Interval.GetStartNumber(), 1);
    form->reject();
  }
  // A formula that only divides by a missing shot is readable.
  Messages.clear();
  auto form = NewForm();
  // Dividing by a shot that may be missing is not a parse error, so the formula is accepted and
  // stored.
  Edit(*form, QStringLiteral("edFormula2"))->setText(QStringLiteral("S1 / S2"));
  ClickOk(*form);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Championship.GetFormula2(), QStringLiteral("S1 / S2"));
}

// --- through the competition editor -----------------------------------------

class EditorDialogs : public SettingsDialogs
{
protected:
  void SetUp() override
  {
    SettingsDialogs::SetUp();
    // Connects the editor's buttons to their settings dialogs. SettingsDialogs::TearDown
    // disconnects them again.
    ConnectCompetitionSettingsDialogs();
  }

  // Returns nullptr for a missing button without recording a failure, so callers that must find
  // the button assert first.
  static QPushButton *Button(QWidget &form, const char *name)
  {
    return form.findChild<QPushButton *>(QLatin1String(name));
  }

  // Opens the dialog behind the editor's button and answers it.
  template <class T>
  void Open(TfrmCompetitionSettings &editor, const char *button, std::function<void(T &)> answer)
  {
    // The flag shows that the button opened a dialog of type T; a dialog of any other type leaves
    // it false. A dialog still visible after the answer is rejected, so an answer without OK
    // counts as a cancel and the modal dialog closes.
    bool answered = false;
    AnswerModal<T>(
        [&answered, answer](T &dialog)
        {
          answered = true;
          answer(dialog);
          if (dialog.isVisible())
            dialog.reject();
        });
    ClickAsEvent(*Button(editor, button));
    EXPECT_TRUE(answered) << button;
  }
};

TEST_F(EditorDialogs, EveryButtonOpensItsDialogAndOkStoresTheChangedKeys)
{
  const int id = InsertCompetition(QStringLiteral("Open"), ctOpenMatch);
  TCompetitionBO competition;
  competition.SetCompetitionID(id);
  ASSERT_TRUE(Load(competition));
  TfrmCompetitionSettings editor(competition, cemEdit);
  // PrepareEdit runs before show, as in every editor test here.
  editor.PrepareEdit();
  editor.show();
  // For an open match, the start card and back number buttons exist and are enabled.
  for (const char *name : {"btnStartCardSettings", "btnBackNumberSettings"})
  {
    ASSERT_NE(Button(editor, name), nullptr) << name;
    EXPECT_TRUE(Button(editor, name)->isEnabled()) << name;
  }
  // The settings rows before any dialog, compared again after the dialogs and before the editor's
  // OK.
  const QStringList before = SettingRows(id);

  Open<TfrmInputSettings>(editor, "btnInputSettings",
                          [](TfrmInputSettings &d)
                          {
                            Check(d, QStringLiteral("cbUseWeaponInfo"))->setChecked(true);
                            Child<QRadioButton>(d, QStringLiteral("rbPersonalOverRuleOff"))->click();
                            ClickOk(d);
                          });
  Open<TfrmOutputSettings>(editor, "btnOutputSettings",
                           [](TfrmOutputSettings &d)
                           {
                             d.edCompetitionShortTitle()->setText(QStringLiteral("OK 2027"));
                             ClickOk(d);
                           });
  Open<TfrmScoreFormSettings>(editor, "btnScoreFormSettings",
                              [](TfrmScoreFormSettings &d)
                              {
                                Edit(d, QStringLiteral("edBottomText1"))->setText(QStringLiteral("Onderaan"));
                                ClickOk(d);
                              });
  Open<TfrmStartCardSettings>(editor, "btnStartCardSettings",
                              [](TfrmStartCardSettings &d)
                              {
                                Edit(d, QStringLiteral("edTopText1"))->setText(QStringLiteral("Startkaart"));
                                ClickOk(d);
                              });
  Open<TfrmBackNumberFormSettings>(editor, "btnBackNumberSettings",
                                   [](TfrmBackNumberFormSettings &d)
                                   {
                                     Edit(d, QStringLiteral("edTopText1"))->setText(QStringLiteral("Rug"));
                                     ClickOk(d);
                                   });
  Open<TfrmOpenMatchSettings>(editor, "btnOpenMatchSettings",
                              [](TfrmOpenMatchSettings &d)
                              {
                                Edit(d, QStringLiteral("edFormula2"))->setText(QStringLiteral("S1"));
                                Edit(d, QStringLiteral("edIntervalNumber"))->setText(QStringLiteral("7"));
                                Check(d, QStringLiteral("cbEnabledP3"))->setChecked(true);
                                ClickOk(d);
                              });
  Open<TfrmCompetitionDisciplineTypes>(
      editor, "btnCompetitionDisciplineTypes",
      [](TfrmCompetitionDisciplineTypes &d)
      {
        Edit(d, QStringLiteral("edDivisorDescription"))->setText(QStringLiteral("Teilerprijs"));
        ClickOk(d);
      });
  // A cancelled dialog changes nothing.
  Open<TfrmScoreFormSettings>(editor, "btnScoreFormSettings",
                              [](TfrmScoreFormSettings &d)
                              { Edit(d, QStringLiteral("edBottomText2"))->setText(QStringLiteral("Weg")); });
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  // Nothing is stored before the editor's OK.
  EXPECT_EQ(SettingRows(id), before);

  ClickAsEvent(*Button(editor, "btnOk"));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  // Switches are read from ValueBool as 1. Personal reads 2 because rbPersonalOverRuleOff was
  // clicked.
  const struct
  {
    const char *Group;
    const char *Name;
    QVariant Expected;
    const char *Column;
  } rows[] = {
      {"Input", "UseWeaponInfo", 1, "ValueBool"},
      {"Input", "Personal", 2, "ValueInt"},
      {"Output", "CompetitionShortTitle", QStringLiteral("OK 2027"), "ValueChar"},
      {"ScoreForm", "BottomText1", QStringLiteral("Onderaan"), "ValueChar"},
      {"StartCard", "TopText1", QStringLiteral("Startkaart"), "ValueChar"},
      {"BackNumberForm", "TopText1", QStringLiteral("Rug"), "ValueChar"},
      {"Interval", "IntervalNumber", 7, "ValueInt"},
      {"Packet3", "Enabled", 1, "ValueBool"},
  };
  for (const auto &c : rows)
  {
    const QVariant stored = Setting(id, QLatin1String(c.Group), QLatin1String(c.Name), c.Column);
    // Text columns are compared as strings, and numbers and switches as ints.
    if (QLatin1String(c.Column) == QLatin1String("ValueChar"))
      EXPECT_EQ(stored.toString(), c.Expected.toString()) << c.Group << "." << c.Name;
    else
      EXPECT_EQ(stored.toInt(), c.Expected.toInt()) << c.Group << "." << c.Name;
  }
  // The query only matches a row whose ValueChar is 'Weg', so a null result means the cancelled
  // text was never stored.
  EXPECT_TRUE(IsNull(
      QStringLiteral("SELECT ValueChar FROM CompetitionSettings WHERE CompetitionID = %1 AND SettingGroup = "
                     "'ScoreForm' AND SettingName = 'BottomText2' AND ValueChar = 'Weg'")
          .arg(id)));
  // The formula from the open-match dialog is stored in ChampionshipSettings, not in
  // CompetitionSettings.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Formula2 FROM ChampionshipSettings WHERE CompetitionID = %1").arg(id))
          .toString(),
      QStringLiteral("S1"));
  // Kind 6 is the divisor description typed in the discipline-types dialog. The stored value is
  // trimmed before the comparison.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Description FROM CompetitionDisciplineTypes WHERE CompetitionID = %1 "
                           "AND DisciplineTypeID = 6")
                .arg(id))
          .toString()
          .trimmed(),
      QStringLiteral("Teilerprijs"));
}

// Two sub-dialogs accept changes, but the editor itself is cancelled. The result is Rejected, and
// the settings rows match the snapshot taken before.
TEST_F(EditorDialogs, CancelledEditorStoresNothing)
{
  const int id = InsertCompetition(QStringLiteral("Open"), ctOpenMatch);
  TCompetitionBO competition;
  competition.SetCompetitionID(id);
  ASSERT_TRUE(Load(competition));
  const QStringList before = SettingRows(id);
  TfrmCompetitionSettings editor(competition, cemEdit);
  editor.PrepareEdit();
  editor.show();
  Open<TfrmOutputSettings>(editor, "btnOutputSettings",
                           [](TfrmOutputSettings &d)
                           {
                             d.cbIncludingFinal()->setChecked(false);
                             ClickOk(d);
                           });
  Open<TfrmInputSettings>(editor, "btnInputSettings",
                          [](TfrmInputSettings &d)
                          {
                            Check(d, QStringLiteral("cbUseCardNumbers"))->setChecked(true);
                            ClickOk(d);
                          });
  ClickAsEvent(*Button(editor, "btnCancel"));
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  EXPECT_EQ(SettingRows(id), before);
}

TEST_F(EditorDialogs, ChangedPeriodSettingsRecalculateThePeriodCompetition)
{
  // A period competition with one discipline and one participant, so a recalculation has a
  // PeriodTotals row to write.
  const int id = InsertCompetition(QStringLiteral("Winter"), ctPeriodCompetition);
  TCompetitionDisciplineBO discipline;
  discipline.SetCompetitionID(id);
  discipline.SetDescription(QStringLiteral("Luchtgeweer"));
  discipline.SetDescriptionDiscipline1(QString());
  discipline.SetDescriptionDiscipline2(QString());
  discipline.SetDescriptionDiscipline3(QString());
  discipline.SetForceTenth(false);
  discipline.SetTieBreakingMethod(4);
  ASSERT_TRUE(Store(discipline));
  // The shooter is inserted directly so the participant can refer to shooter 901.
  Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (901, 'Jansen')"));
  TParticipantBO participant;
  participant.SetCompetitionID(id);
  participant.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
  participant.SetShooterID(901);
  ASSERT_TRUE(Store(participant));
  const QString periodRows =
      QStringLiteral("FROM PeriodTotals WHERE ParticipantID = %1").arg(participant.GetParticipantID());

  // Each call loads the competition again and opens a new editor. It runs the change inside the
  // period dialog, presses the editor's OK and expects no message.
  const auto edit = [this, id](const std::function<void(TfrmPeriodSettings &)> &change)
  {
    TCompetitionBO competition;
    competition.SetCompetitionID(id);
    ASSERT_TRUE(Load(competition));
    TfrmCompetitionSettings editor(competition, cemEdit);
    editor.PrepareEdit();
    editor.show();
    Open<TfrmPeriodSettings>(editor, "btnPeriodSettings", change);
    ClickAsEvent(*Button(editor, "btnOk"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  };
  // The first store writes the group's rows.
  edit([](TfrmPeriodSettings &d) { ClickOk(d); });
  // The period totals are cleared after the first store, so any row seen later comes from a later
  // recalculation.
  Exec(QStringLiteral("DELETE ") + periodRows);
  // OK without a change: no recalculation.
  edit([](TfrmPeriodSettings &d) { ClickOk(d); });
  // No row appears, so an OK without a change does not recalculate.
  EXPECT_EQ(Count(periodRows), 0);
  // Changing the minimum rounds to 3 stores the new value and recalculates, which writes one
  // PeriodTotals row for the participant.
  edit(
      [](TfrmPeriodSettings &d)
      {
        d.edMinimumRounds()->setText(QStringLiteral("3"));
        ClickOk(d);
      });
  EXPECT_EQ(Setting(id, QStringLiteral("LongCompetition"), QStringLiteral("MinimumRounds")).toInt(), 3);
  EXPECT_EQ(Count(periodRows), 1);
}

} // namespace

} // namespace settings_dialogs_test
