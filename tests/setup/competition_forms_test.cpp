// The competition list and editor driven as the user does, against a real
// database.

#include "setup_fixture.h"

#include "support/event_handlers.h"
#include "support/qt_printers.h"
#include "support/user_input.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/client_dataset.h"
#include "app/ui/nullable_date_edit.h"
#include "framework/exceptions.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/display_setting.h"
#include "model/vn_competition_cache.h"
#include "setup/competition_editor.h"
#include "setup/ui/competition_settings_form.h"
#include "setup/ui/competitions_form.h"
#include "support/input_events.h"

namespace competition_forms_test
{

namespace
{

// Fixture for the list and settings forms, driven through their widgets and events against the
// test database.
class CompetitionForms : public SetupTest
{
protected:
  // As in the editor tests, the copy routine is cleared because some lambdas capture a local
  // counter by reference.
  void TearDown() override
  {
    SetCompetitionCopyRoutine(nullptr);
    SetupTest::TearDown();
  }

  // The value of a settings key of the competition.
  QVariant Setting(int competition, const char *group, const char *name, const char *column = "ValueInt")
  {
    return Value(
        QStringLiteral("SELECT %1 FROM CompetitionSettings WHERE CompetitionID = %2 AND SettingGroup = "
                       "'%3' AND SettingName = '%4'")
            .arg(QLatin1String(column))
            .arg(competition)
            .arg(QLatin1String(group), QLatin1String(name)));
  }

  static QPushButton *Button(QWidget &form, const char *name)
  {
    // Looks the button up by object name; findChild returns null when no child has that name.
    return form.findChild<QPushButton *>(QLatin1String(name));
  }

  // Runs the list with the answer given while it shows; the answer closes it.
  bool RunList(const std::function<void(TfrmCompetitions &)> &answer, TCompetitionBO *competition = nullptr)
  {
    // The answer is registered before ExecuteList, so it runs once the list shows as a modal
    // dialog. If the answer leaves the list open, the list is rejected so ExecuteList returns.
    TfrmCompetitions form;
    AnswerModal<TfrmCompetitions>(
        [answer](TfrmCompetitions &shown)
        {
          answer(shown);
          if (shown.isVisible())
            shown.reject();
        });
    // The optional competition preselects a row and receives the one chosen. The return value says
    // whether a row was chosen.
    return form.ExecuteList(competition);
  }
};

TEST_F(CompetitionForms, NewCompetitionFromTheListStoresEveryGroupWithItsDefaults)
{
  int created = 0;
  RunList(
      [&](TfrmCompetitions &list)
      {
        // Registered before the New action, so it answers the settings dialog that the action
        // opens.
        AnswerModal<TfrmCompetitionSettings>(
            [](TfrmCompetitionSettings &editor)
            {
              // The defaults of a new competition: both dates today, the simple kind, KNSA as
              // licence type and the dialog's title.
              EXPECT_EQ(editor.deFromDate()->Date(), QDate::currentDate());
              EXPECT_EQ(editor.deToDate()->Date(), QDate::currentDate());
              EXPECT_EQ(editor.cbCompetitionType()->currentText(), QStringLiteral("Eenvoudige Wedstrijd"));
              EXPECT_EQ(editor.cbDefaultLicenseType()->currentText(), QStringLiteral("KNSA"));
              EXPECT_EQ(editor.windowTitle(), QStringLiteral("Competitie instellingen"));
              editor.edCompetitionTitle()->setText(QStringLiteral("Clubkampioenschap"));
              editor.edCompetitionOrganisation()->setText(QStringLiteral("SV De Roos"));
              // OK is delivered as an event, going the same way as a real click.
              ClickAsEvent(*Button(editor, "btnOk"));
            });
        // After the action the list has the new competition as its current row.
        TriggerAsEvent(*list.actNew());
        // The list shows and selects the new competition.
        created = list.CurrentCompetitionID();
      });
  // Messages collects what the forms showed; any message here means an error was reported.
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  ASSERT_GT(created, 0);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Title || '/' || Organisation || '/' || CompetitionType FROM Competitions "
                           "WHERE CompetitionID = %1 AND BeginDate = CURRENT_DATE AND EndDate = CURRENT_DATE")
                .arg(created))
          .toString(),
      QStringLiteral("Clubkampioenschap/SV De Roos/4"));
  EXPECT_FALSE(
      IsNull(QStringLiteral("SELECT Created FROM Competitions WHERE CompetitionID = %1").arg(created)));

  // Every group with its values; colours with blue in the high byte.
  EXPECT_EQ(Setting(created, "Output", "ShooterDisplayFormat", "ValueChar").toString(),
            QStringLiteral("[LASTNAME], [FIRSTNAME]"));
  // The short title of a new competition is ".".
  EXPECT_EQ(Setting(created, "Output", "CompetitionShortTitle", "ValueChar").toString(), QStringLiteral("."));
  EXPECT_EQ(Setting(created, "Liga", "ColorBackground").toInt(), 6291456);
  EXPECT_EQ(Setting(created, "Liga", "ColorAverage").toInt(), 8421504);
  EXPECT_EQ(Setting(created, "ScoreForm", "PrintLowColor").toInt(), 8421504);
  EXPECT_EQ(Setting(created, "Interval", "IntervalNumber").toInt(), 5);
  EXPECT_EQ(Setting(created, "UnlimitedSeries", "MaximumSeries").toInt(), 10);
  EXPECT_EQ(Setting(created, "Divisor", "CalculationType").toInt(), 2);
  EXPECT_EQ(Setting(created, "LongCompetition", "RoundDescription", "ValueChar").toString(),
            QStringLiteral("Ronde"));
  EXPECT_EQ(Setting(created, "TeamCompetition", "MaxTeamParticipants").toInt(), 4);
  EXPECT_EQ(Setting(created, "Input", "ChampionShip").toInt(), 2);
  // At least one row exists for these two groups; the exact keys are not checked.
  EXPECT_GT(
      Count(QStringLiteral("FROM CompetitionSettings WHERE CompetitionID = %1 AND SettingGroup = 'StartCard'")
                .arg(created)),
      0);
  EXPECT_GT(Count(QStringLiteral("FROM CompetitionSettings WHERE CompetitionID = %1 AND SettingGroup = "
                                 "'BackNumberForm'")
                      .arg(created)),
            0);
  // Exactly four setting groups start with "Packet".
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionSettings WHERE CompetitionID = %1 AND SettingGroup LIKE "
                                 "'Packet%'")
                      .arg(created)),
            4);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Formula1 FROM ChampionshipSettings WHERE CompetitionID = %1").arg(created))
          .toString(),
      QStringLiteral("S1 + S2 + S3 + S4 + S5 + S11 + S12 + S13 + S14 + S15 + S21 + S22 + S23 + S24 + S25"));
  // Six discipline types with these names, in key order.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT Description FROM CompetitionDisciplineTypes WHERE CompetitionID = %1 "
                            "ORDER BY DisciplineTypeID")
                 .arg(created)),
      (QVariantList{QStringLiteral("Persoonlijk"), QStringLiteral("Team"), QStringLiteral("Vaste baan"),
                    QStringLiteral("Kampioenschap"), QStringLiteral("Interval"), QStringLiteral("Teiler")}));
  // Trimmed before the comparison, so padding in the stored value does not matter.
  EXPECT_EQ(Value(QStringLiteral("SELECT LicenseType FROM CompetitionLicenseType WHERE CompetitionID = %1")
                      .arg(created))
                .toString()
                .trimmed(),
            QStringLiteral("KNSA"));

  // One final display, result view and display setting, each "Standaard".
  for (const char *table : {"FinalDisplays", "ResultViews", "DisplaySettings"})
  {
    SCOPED_TRACE(table);
    EXPECT_EQ(Column(QStringLiteral("SELECT Description FROM %1 WHERE CompetitionID = %2")
                         .arg(QLatin1String(table))
                         .arg(created)),
              QVariantList{QStringLiteral("Standaard")});
  }
  const int setting =
      Value(QStringLiteral("SELECT DisplaySettingID FROM DisplaySettings WHERE CompetitionID = %1")
                .arg(created))
          .toInt();
  // Four fonts in key order, two of them with colour 0.
  EXPECT_EQ(Column(QStringLiteral("SELECT FontColor FROM DisplayFonts WHERE DisplaySettingID = %1 ORDER BY "
                                  "DisplayFontID")
                       .arg(setting)),
            (QVariantList{0xFFFF00, 0, 0x00FF00, 0}));
  // The default display setting has one view with a delay of 6000.
  EXPECT_EQ(Column(QStringLiteral("SELECT Delay FROM DisplayViews WHERE DisplaySettingID = %1").arg(setting)),
            QVariantList{6000});
}

TEST_F(CompetitionForms, HiddenKnsaShowsTheFirstVisibleLicence)
{
  // The cache is refreshed after the direct update so the form sees KNSA hidden.
  Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 0 WHERE LicenseType = 'KNSA'"));
  VnCache().Refresh();
  TCompetitionBO competition;
  TfrmCompetitionSettings editor(competition, cemNew);
  editor.PrepareEdit();
  ASSERT_GT(editor.cbDefaultLicenseType()->count(), 0);
  EXPECT_EQ(editor.cbDefaultLicenseType()->findText(QStringLiteral("KNSA")), -1);
  EXPECT_EQ(editor.cbDefaultLicenseType()->currentIndex(), 0);
  // With KNSA hidden the combo falls back to its first entry, here NONE.
  EXPECT_EQ(editor.cbDefaultLicenseType()->currentText(), QStringLiteral("NONE"));
}

// The built-in licence types start hidden: with none visible the empty list
// says where to make one visible; with one visible the note goes.
TEST_F(CompetitionForms, NoVisibleLicenceTypeSaysWhereToMakeOneVisible)
{
  // Every licence type is hidden. The block destroys the first dialog before the second is built.
  Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 0"));
  VnCache().Refresh();
  {
    TCompetitionBO competition;
    TfrmCompetitionSettings editor(competition, cemNew);
    editor.PrepareEdit();
    // The dialog is shown and events processed, because isVisible of the label is only true inside
    // a shown window.
    editor.show();
    QApplication::processEvents();
    EXPECT_EQ(editor.cbDefaultLicenseType()->count(), 0);
    EXPECT_TRUE(editor.lblNoLicenseTypes()->isVisible());
    EXPECT_TRUE(
        editor.lblNoLicenseTypes()->text().contains(QStringLiteral("Stamgegevens, Licentie soorten")));
  }
  // Making KNSA visible again fills the combo with one entry and hides the note.
  Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 1 WHERE LicenseType = 'KNSA'"));
  VnCache().Refresh();
  TCompetitionBO competition;
  TfrmCompetitionSettings editor(competition, cemNew);
  editor.PrepareEdit();
  editor.show();
  QApplication::processEvents();
  EXPECT_EQ(editor.cbDefaultLicenseType()->count(), 1);
  EXPECT_FALSE(editor.lblNoLicenseTypes()->isVisible());
}

TEST_F(CompetitionForms, ButtonsFollowTheKind)
{
  TCompetitionBO competition;
  // The dialog is shown so the isVisible checks below reflect the buttons' real state.
  TfrmCompetitionSettings editor(competition, cemNew);
  editor.PrepareEdit();
  editor.show();
  // The input button is enabled for every kind but the period competition. The open-match button
  // is enabled only for the open match and hidden only for the period competition, which alone
  // shows the period button.
  const struct
  {
    TCompetitionType Kind;
    bool Input;
    bool OpenMatchVisible;
    bool OpenMatchEnabled;
    bool Period;
  } cases[] = {
      {ctOpenMatch, true, true, true, false},           {ctPeriodCompetition, false, false, false, true},
      {ctInternationalMatch, true, true, false, false}, {ctLeagueMatch, true, true, false, false},
      {ctSimpleMatch, true, true, false, false},        {ctTeamMatch, true, true, false, false},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Kind);
    // Each kind is selected by its enum value stored as item data, not by position.
    editor.cbCompetitionType()->setCurrentIndex(
        editor.cbCompetitionType()->findData(static_cast<int>(c.Kind)));
    EXPECT_EQ(editor.SelectedKind(), c.Kind);
    EXPECT_EQ(Button(editor, "btnInputSettings")->isEnabled(), c.Input);
    EXPECT_EQ(Button(editor, "btnOpenMatchSettings")->isVisible(), c.OpenMatchVisible);
    EXPECT_EQ(Button(editor, "btnOpenMatchSettings")->isEnabled(), c.OpenMatchEnabled);
    EXPECT_EQ(Button(editor, "btnPeriodSettings")->isVisible(), c.Period);
    // These six buttons stay enabled whatever the kind.
    for (const char *name : {"btnCompetitionDisciplineTypes", "btnClasses", "btnOutputSettings",
                             "btnScoreFormSettings", "btnStartCardSettings", "btnBackNumberSettings"})
      EXPECT_TRUE(Button(editor, name)->isEnabled()) << name;
  }
  // Kinds in the combo's order, with their texts.
  QStringList texts;
  for (int i = 0; i < editor.cbCompetitionType()->count(); ++i)
    texts << editor.cbCompetitionType()->itemText(i);
  EXPECT_EQ(texts, (QStringList{"Eenvoudige Wedstrijd", "GEB Wedstrijd", "Open Wedstrijd",
                                "Periode Competitie", "Internationale Wedstrijd", "LIGA Wedstrijd"}));
  // Reject closes the dialog without storing.
  editor.reject();
}

TEST_F(CompetitionForms, DatesKeepTheirOrderAndTheSpan)
{
  TCompetitionBO competition;
  TfrmCompetitionSettings editor(competition, cemNew);
  editor.PrepareEdit();
  editor.show();
  TVnNullableDateEdit &from = *editor.deFromDate();
  TVnNullableDateEdit &to = *editor.deToDate();
  from.SetDate(QDate(2027, 5, 1));
  to.SetDate(QDate(2027, 5, 3));
  // The span is taken when the from-date gets the focus.
  QFocusEvent focusIn(QEvent::FocusIn);
  // The focus-in takes the span, 1 to 3 May, which is 2 days. Moving the from-date to the 10th
  // then pushes the to-date to the 12th.
  QApplication::sendEvent(&from, &focusIn);
  from.SetDate(QDate(2027, 5, 10));
  emit from.editingFinished();
  EXPECT_EQ(to.Date(), QDate(2027, 5, 12));
  // A from-date before the to-date moves nothing.
  from.SetDate(QDate(2027, 5, 11));
  emit from.editingFinished();
  EXPECT_EQ(to.Date(), QDate(2027, 5, 12));
  // A to-date before the from-date pulls the from-date back.
  to.SetDate(QDate(2027, 5, 4));
  emit to.editingFinished();
  EXPECT_EQ(from.Date(), QDate(2027, 5, 4));

  // An emptied date stores no date.
  to.Clear();
  EXPECT_TRUE(to.IsNull());
  EXPECT_FALSE(to.Date().isValid());
  editor.edCompetitionTitle()->setText(QStringLiteral("Zonder einde"));
  ClickAsEvent(*Button(editor, "btnOk"));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions WHERE Title = 'Zonder einde' AND EndDate IS NULL")), 1);
}

// A competition without a title is not stored (it would be a blank row in
// every list); with a title and dates typed digit by digit it is.
TEST_F(CompetitionForms, ACompetitionNeedsATitleAndTakesTypedDates)
{
  TCompetitionBO competition;
  TfrmCompetitionSettings editor(competition, cemNew);
  editor.PrepareEdit();
  editor.show();
  QApplication::processEvents();
  editor.activateWindow();
  // A real mouse click on OK with no title shows one message and keeps the dialog open.
  MouseClick(Button(editor, "btnOk"));
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Titel is verplicht.")});
  EXPECT_TRUE(editor.isVisible());
  // No competition with a blank or null title was written.
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions WHERE TRIM(COALESCE(Title, '')) = ''")), 0);

  Messages.clear();
  MouseClick(editor.edCompetitionTitle());
  // A title of blanks only counts as empty and gets the same message.
  KeyClicks(editor.edCompetitionTitle(), QStringLiteral("   "));
  MouseClick(Button(editor, "btnOk"));
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Titel is verplicht.")});

  Messages.clear();
  editor.edCompetitionTitle()->clear();
  KeyClicks(editor.edCompetitionTitle(), QStringLiteral("Voorjaarswedstrijd"));
  // The user's own clicks and keys: the click on OK takes the focus from
  // the to-date, which completes its part-typed year there.
  EXPECT_TRUE(UserType(editor.deFromDate(), QStringLiteral("14032027")));
  EXPECT_TRUE(UserType(editor.deToDate(), QStringLiteral("1-4-27")));
  EXPECT_TRUE(UserClick(editor, "btnOk"));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions WHERE Title = 'Voorjaarswedstrijd' AND BeginDate = "
                                 "'2027-03-14' AND EndDate = '2027-04-01'")),
            1);
}

// OK on a new league match adds its default disciplines LG and LP before storing.
TEST_F(CompetitionForms, OkGivesALeagueMatchItsDefaultDisciplines)
{
  TCompetitionBO competition;
  TfrmCompetitionSettings editor(competition, cemNew);
  editor.PrepareEdit();
  editor.show();
  editor.cbCompetitionType()->setCurrentIndex(
      editor.cbCompetitionType()->findData(static_cast<int>(ctLeagueMatch)));
  editor.edCompetitionTitle()->setText(QStringLiteral("Liga"));
  ClickAsEvent(*Button(editor, "btnOk"));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  // The stored codes are trimmed and sorted, so padding and tree order do not affect the
  // comparison.
  EXPECT_EQ(Column(QStringLiteral(
                       "SELECT TRIM(DisciplineCode) FROM CompetitionDisciplines WHERE CompetitionID = %1 "
                       "ORDER BY DisciplineCode")
                       .arg(competition.GetCompetitionID())),
            (QVariantList{QStringLiteral("LG"), QStringLiteral("LP")}));
}

TEST_F(CompetitionForms, EditingTheOpenCompetitionRefreshesTheCache)
{
  const int id = InsertCompetition(QStringLiteral("Open"));
  // Loading the competition makes it the open one, whose data the cache holds.
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(id));
  VnCompetitionCache().Refresh();
  TCompetitionBO competition;
  competition.SetCompetitionID(id);
  ASSERT_TRUE(Load(competition));
  TfrmCompetitionSettings editor(competition, cemEdit);
  editor.PrepareEdit();
  editor.show();
  editor.cbDefaultLicenseType()->setCurrentIndex(
      editor.cbDefaultLicenseType()->findText(QStringLiteral("NKB")));
  // OK stores the change; the check below reads the cache without refreshing it first.
  ClickAsEvent(*Button(editor, "btnOk"));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(VnCompetitionCache().GetCompetitionLicenseType().GetLicenseType().trimmed(),
            QStringLiteral("NKB"));
  // The open competition is unloaded and the cache refreshed so later tests start without it.
  CompetitionManagement().LoadCompetition(0);
  VnCompetitionCache().Refresh();
}

TEST_F(CompetitionForms, ClassesButtonAddsTheDefaultDisciplinesOfTheKind)
{
  TCompetitionBO competition;
  TfrmCompetitionSettings editor(competition, cemNew);
  editor.PrepareEdit();
  int seenDisciplines = -1;
  // The disciplines dialog is replaced by a lambda that records the tree size at the moment it
  // would open.
  CompetitionSettingsDialogs().Disciplines =
      [&seenDisciplines](TCompetitionEditor &core, TCompetitionType, const QString &)
  { seenDisciplines = core.GetCompetitionDisciplines().GetCount(); };
  editor.cbCompetitionType()->setCurrentIndex(
      editor.cbCompetitionType()->findData(static_cast<int>(ctTeamMatch)));
  ClickAsEvent(*Button(editor, "btnClasses"));
  // The hook is global, so it is cleared here before other code can run it.
  CompetitionSettingsDialogs().Disciplines = nullptr;
  // One discipline was already in the tree when the dialog opened, so the defaults are added
  // before it.
  EXPECT_EQ(seenDisciplines, 1);
  EXPECT_EQ(editor.Editor().GetCompetitionDisciplines().GetDiscipline(0)->GetDisciplineCode(),
            QStringLiteral("LGS"));
  // A second press finds the tree filled.
  ClickAsEvent(*Button(editor, "btnClasses"));
  // A second press adds nothing, as the tree is no longer empty.
  EXPECT_EQ(editor.Editor().GetCompetitionDisciplines().GetCount(), 1);
}

TEST_F(CompetitionForms, FailedStoreKeepsTheDialogOpenAndASecondOkStores)
{
  // The source runs 1 to 2 May 2021. The copy dialog shows today and tomorrow, keeping the one-day
  // span.
  const int source = InsertCompetition(QStringLiteral("Bron"), ctSimpleMatch, EncodeDate(2021, 5, 1),
                                       EncodeDate(2021, 5, 2));
  int calls = 0;
  SetCompetitionCopyRoutine(
      [&calls](TFwCustomSQLTransaction &, TCompetitionEditor &)
      {
        // The first call throws, failing the first OK; the second call succeeds.
        if (++calls == 1)
          throw Exception(QStringLiteral("Schijf vol"));
        return true;
      });
  TCompetitionBO competition;
  competition.SetCompetitionID(source);
  ASSERT_TRUE(Load(competition));
  TfrmCompetitionSettings editor(competition, cemCopy);
  editor.PrepareEdit();
  EXPECT_EQ(editor.deFromDate()->Date(), QDate::currentDate());
  EXPECT_EQ(editor.deToDate()->Date(), QDate::currentDate().addDays(1));
  editor.show();
  editor.edCompetitionTitle()->setText(QStringLiteral("Kopie"));
  const int before = Count(QStringLiteral("FROM Competitions"));

  // The first OK reports the exception as a message. The dialog stays open, rejected, with the
  // typed title kept, and no row is added.
  ClickAsEvent(*Button(editor, "btnOk"));
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Schijf vol")});
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  EXPECT_EQ(editor.edCompetitionTitle()->text(), QStringLiteral("Kopie"));
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions")), before);

  // The second OK shows no new message, closes the dialog accepted and stores the copy. The source
  // row is still there.
  ClickAsEvent(*Button(editor, "btnOk"));
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions WHERE Title = 'Kopie' AND BeginDate = CURRENT_DATE")), 1);
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions WHERE Title = 'Bron'")), 1);
}

TEST_F(CompetitionForms, AnErrorAfterTheCommitClosesTheDialogConfirmed)
{
  TCompetitionBO competition;
  TfrmCompetitionSettings editor(competition, cemNew);
  editor.PrepareEdit();
  editor.show();
  editor.edCompetitionTitle()->setText(QStringLiteral("Eenmalig"));
  // This handler throws after the store has committed.
  editor.Editor().OnCompetitionStored = [](int) { throw Exception(QStringLiteral("Cache niet bereikbaar")); };
  ClickAsEvent(*Button(editor, "btnOk"));
  // The error is shown, yet the dialog closes accepted and the competition is stored once.
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Cache niet bereikbaar")});
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions WHERE Title = 'Eenmalig'")), 1);
}

TEST_F(CompetitionForms, ListShowsFromItsDateAndKeepsTheDateAcrossOpenings)
{
  // One competition 400 days old, one 10 days old and one without dates.
  const int old = InsertCompetition(QStringLiteral("Oud"), ctSimpleMatch, Today() - 400, Today() - 400);
  const int recent = InsertCompetition(QStringLiteral("Recent"), ctSimpleMatch, Today() - 10, Today() - 10);
  const int undated = InsertCompetition(QStringLiteral("Zonder datum"));
  const auto listed = [](TfrmCompetitions &list)
  {
    // The list's rows are walked by 1-based record number, and the keys are sorted so the list's
    // own order does not matter.
    QList<int> ids;
    TCvClientDataset &data = list.cdsData();
    for (int i = 0; i < data.RecordCount(); ++i)
    {
      data.SetRecNo(i + 1);
      ids << data.FieldByName(QStringLiteral("CompetitionID")).AsInteger();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  };

  // First opening: a year back; the undated one always shows.
  RunList(
      [&](TfrmCompetitions &list)
      {
        // The first opening shows a year back, 365 days: the 400-day-old one is left out and the
        // undated one is shown.
        EXPECT_EQ(list.dtpFromDate()->Date(), QDate::currentDate().addDays(-365));
        EXPECT_EQ(listed(list), (QList<int>{recent, undated}));
        // With the from-date 5 days back and a refresh, the 10-day-old competition drops out too.
        list.dtpFromDate()->SetDate(QDate::currentDate().addDays(-5));
        TriggerAsEvent(*list.actRefresh());
        EXPECT_EQ(listed(list), (QList<int>{undated}));
      });
  // The next opening starts where the last one ended; a preselected
  // competition shows whatever its date.
  TCompetitionBO preselected;
  preselected.SetCompetitionID(old);
  const bool chosen = RunList(
      [&](TfrmCompetitions &list)
      {
        // The second opening starts from the date the first one ended with. The preselected old
        // competition shows although it is older than that date.
        EXPECT_EQ(list.dtpFromDate()->Date(), QDate::currentDate().addDays(-5));
        EXPECT_EQ(listed(list), (QList<int>{old, undated}));
        list.cdsData().Locate(QStringLiteral("CompetitionID"), {old});
        EXPECT_EQ(list.CurrentCompetitionID(), old);
        // Enter chooses the row.
        list.DefaultAction();
      },
      &preselected);
  // The default action chose the row. The preselected object now holds the chosen competition,
  // loaded with its title.
  EXPECT_TRUE(chosen);
  EXPECT_EQ(preselected.GetCompetitionID(), old);
  EXPECT_EQ(preselected.GetTitle(), QStringLiteral("Oud"));
}

TEST_F(CompetitionForms, DeleteRemovesEveryDependentRowAndSelectsTheNeighbour)
{
  // Two competitions made by the editor, with all their rows.
  QList<int> ids;
  // Two team-match competitions are made by the editor, so each has default settings, disciplines,
  // classes and displays.
  for (const char *title : {"Eerste", "Tweede"})
  {
    TCompetitionBO competition;
    TCompetitionEditor editor(competition, cemNew, VnDatabase().GetConnection());
    editor.Start(Now());
    competition.SetTitle(QLatin1String(title));
    editor.AddDefaultDisciplines(ctTeamMatch, QStringLiteral("nl-NL"));
    competition.SetCompetitionType(ctTeamMatch);
    ASSERT_TRUE(editor.Store());
    ids << competition.GetCompetitionID();
  }
  // Sums the competition's rows in eight tables keyed by CompetitionID.
  const auto rows = [this](int id)
  {
    int total = 0;
    for (const char *table : {"CompetitionSettings", "ChampionshipSettings", "CompetitionDisciplineTypes",
                              "CompetitionLicenseType", "CompetitionDisciplines", "FinalDisplays",
                              "ResultViews", "DisplaySettings"})
      total += Count(QStringLiteral("FROM %1 WHERE CompetitionID = %2").arg(QLatin1String(table)).arg(id));
    return total;
  };
  ASSERT_GT(rows(ids[1]), 0);
  // Classes and display fonts are counted over the whole table, as they are not queried by
  // competition.
  const int classes = Count(QStringLiteral("FROM Classes"));
  const int fonts = Count(QStringLiteral("FROM DisplayFonts"));

  RunList(
      [&](TfrmCompetitions &list)
      {
        list.cdsData().Locate(QStringLiteral("CompetitionID"), {ids[1]});
        const int position = list.cdsData().RecNo();
        // The delete first asks for confirmation; the question is recorded in Messages.
        TriggerAsEvent(*list.actDelete());
        EXPECT_EQ(Messages,
                  QStringList{QStringLiteral("Weet u zeker dat deze competitie verwijderd moet worden?")});
        // The row before it, as the deleted one was the last.
        EXPECT_EQ(list.cdsData().RecNo(), position - 1);
        // The deleted competition is no longer the current row.
        EXPECT_NE(list.CurrentCompetitionID(), ids[1]);
      });
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions WHERE CompetitionID = %1").arg(ids[1])), 0);
  EXPECT_EQ(rows(ids[1]), 0);
  // Seven classes go, those of the team match's default category, and four fonts, those of its one
  // display setting.
  EXPECT_EQ(Count(QStringLiteral("FROM Classes")), classes - 7);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts")), fonts - 4);
  // The other competition keeps its rows.
  EXPECT_GT(rows(ids[0]), 0);
}

TEST_F(CompetitionForms, OpenCompetitionIsNotDeleted)
{
  const int id = InsertCompetition(QStringLiteral("Open"));
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(id));
  RunList(
      [&](TfrmCompetitions &list)
      {
        list.cdsData().Locate(QStringLiteral("CompetitionID"), {id});
        // Deleting the open competition shows one message and leaves the row in place.
        TriggerAsEvent(*list.actDelete());
      });
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("Open eerst een andere competitie")))
      << Messages[0].toStdString();
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions WHERE CompetitionID = %1").arg(id)), 1);
}

TEST_F(CompetitionForms, EditAndCopyOnAnEmptyListDoNothing)
{
  // With every competition gone the list opens empty.
  Exec(QStringLiteral("DELETE FROM Competitions"));
  bool editorShown = false;
  RunList(
      [&](TfrmCompetitions &list)
      {
        ASSERT_EQ(list.cdsData().RecordCount(), 0);
        // The copy action is hidden on an empty list.
        EXPECT_FALSE(list.actCopy()->isVisible());
        TriggerAsEvent(*list.actEdit());
        list.CopyRecord();
        list.DefaultAction();
        // If any of these actions had opened the settings dialog, it would be the active modal
        // widget instead of the list.
        editorShown = QApplication::activeModalWidget() != &list;
      });
  EXPECT_FALSE(editorShown);
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CompetitionForms, EditMakesTheHiddenLicenceTypeVisibleFirst)
{
  const int id = InsertCompetition(QStringLiteral("NKB wedstrijd"));
  // The competition's licence type is stored in lower case with a trailing blank.
  Exec(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'nkb ')")
           .arg(id));
  // The cache is refreshed so the forms see NKB hidden.
  Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 0 WHERE LicenseType = 'NKB'"));
  VnCache().Refresh();
  QString shownLicence;
  RunList(
      [&](TfrmCompetitions &list)
      {
        list.cdsData().Locate(QStringLiteral("CompetitionID"), {id});
        AnswerModal<TfrmCompetitionSettings>(
            [&shownLicence](TfrmCompetitionSettings &editor)
            {
              shownLicence = editor.cbDefaultLicenseType()->currentText();
              // The dialog is rejected, yet the licence type stays visible afterwards, so it was
              // made visible before the dialog was shown.
              editor.reject();
            });
        TriggerAsEvent(*list.actEdit());
      });
  // "nkb " is matched to NKB, so the lookup ignores case and the trailing blank.
  EXPECT_EQ(shownLicence, QStringLiteral("NKB"));
  EXPECT_EQ(Value(QStringLiteral("SELECT IsVisible FROM LicenseTypes WHERE LicenseType = 'NKB'")).toInt(), 1);
}

} // namespace

} // namespace competition_forms_test
