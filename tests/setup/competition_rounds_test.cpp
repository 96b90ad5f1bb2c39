// The rounds of a period competition: the proposal and generation of a
// range, the rounds list with its one-round dialog, against a real
// database.

#include "setup_fixture.h"

#include "support/event_handlers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/client_dataset.h"
#include "app/ui/db_grid.h"
#include "model/competition_rounds.h"
#include "setup/prepare_competition_rounds.h"
#include "setup/ui/competition_round_form.h"
#include "setup/ui/competition_rounds_form.h"
#include "setup/ui/prepare_competition_rounds_form.h"

namespace competition_rounds_test
{

namespace
{

// Fixture for the round tests. Each test inserts its own period competitions through
// InsertCompetition and reads the stored rounds back with plain SQL, so the checks depend on the
// database and not on any form's state.
class CompetitionRoundsTest : public SetupTest
{
protected:
  void TearDown() override
  {
    // Tests that load a competition through CompetitionManagement would leave it loaded; loading 0
    // before the base teardown keeps that state out of the next test.
    CompetitionManagement().LoadCompetition(0);
    SetupTest::TearDown();
  }

  int NewPeriodCompetition(const QString &title)
  {
    return InsertCompetition(title, ctPeriodCompetition);
  }

  // Stores rounds from to to inclusive in one Store call, all with the same mandatory flag; for
  // example, AddRounds(c, 3, 30) adds 28 rounds, and from greater than to adds none.
  void AddRounds(int competition, int from, int to, bool mandatory = false)
  {
    TCompetitionRounds rounds;
    rounds.SetCompetitionID(competition);
    for (int n = from; n <= to; ++n)
    {
      TCompetitionRoundBO *round = rounds.AddRound();
      round->SetTotalNumber(n);
      round->SetMandatory(mandatory);
    }
    // ASSERT_TRUE in a void helper only leaves the helper on failure, so the calling test goes on
    // after a failed store.
    ASSERT_TRUE(Store(rounds));
  }

  TPrepareCompetitionRounds Propose(int competition)
  {
    // Only the proposed values come back; the rounds list filled inside the transaction is thrown
    // away when Action ends.
    TPrepareCompetitionRounds values;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          TCompetitionRounds rounds;
          values = ProposeCompetitionRounds(t, competition, rounds);
        });
    return values;
  }

  // "number:mandatory" of every round, in round order.
  QStringList Rounds(int competition)
  {
    QStringList result;
    for (const QVariant &row :
         Column(QStringLiteral("SELECT TotalNumber || ':' || Mandatory FROM CompetitionRounds WHERE "
                               "CompetitionID = %1 ORDER BY TotalNumber")
                    .arg(competition)))
      result << row.toString();
    return result;
  }
};

// Traced: with no rounds anywhere, 1 to 10, not mandatory; after the first gets 3 to 30, the
// second copies that range; once the second has 1 to 12, it proposes a range of the same width as
// the default, 13 to 22.
TEST_F(CompetitionRoundsTest, TheProposalFollowsTheNearestCompetitionWithRounds)
{
  const int first = NewPeriodCompetition(QStringLiteral("Eerste"));
  EXPECT_EQ(Propose(first).RoundFrom, 1);
  EXPECT_EQ(Propose(first).RoundTo, 10);
  EXPECT_FALSE(Propose(first).Mandatory);

  AddRounds(first, 3, 30);
  const int second = NewPeriodCompetition(QStringLiteral("Tweede"));
  // None here: the earlier competition's range.
  EXPECT_EQ(Propose(second).RoundFrom, 3);
  EXPECT_EQ(Propose(second).RoundTo, 30);

  AddRounds(second, 1, 12);
  EXPECT_EQ(Propose(second).RoundFrom, 13);
  EXPECT_EQ(Propose(second).RoundTo, 22);
  // A later competition's rounds do not count for an earlier one.
  EXPECT_EQ(Propose(first).RoundFrom, 31);
}

// Rounds 1 to 6 exist and the range 5 to 8 is mandatory. So 7 and 8 are added, 5 and 6 become
// mandatory, and 1 to 4 keep their flag.
TEST_F(CompetitionRoundsTest, GenerationAddsTheMissingRoundsAndSetsMandatoryOnTheRange)
{
  const int competition = NewPeriodCompetition(QStringLiteral("Periode"));
  AddRounds(competition, 1, 6);
  TCompetitionRounds rounds;
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        ProposeCompetitionRounds(t, competition, rounds);
        // The braced values fill Mandatory, RoundFrom and RoundTo; the expected 5:1 to 8:1 below
        // shows that order.
        PrepareCompetitionRounds(t, rounds, {true, 5, 8});
      });
  EXPECT_EQ(Rounds(competition).join(QLatin1Char(' ')), QStringLiteral("1:0 2:0 3:0 4:0 5:1 6:1 7:1 8:1"));

  // A range running backwards adds nothing.
  TCompetitionRounds again;
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        ProposeCompetitionRounds(t, competition, again);
        // From 10 to 5: the count stays at the 8 rounds stored above.
        PrepareCompetitionRounds(t, again, {false, 10, 5});
      });
  EXPECT_EQ(Rounds(competition).size(), 8);
}

TEST_F(CompetitionRoundsTest, TheWeeksOfAYearComeFromItsLastWeek)
{
  const struct
  {
    int Year;
    int Weeks;
  } years[] = {{2015, 53}, {2026, 53}, {2020, 53}, {2021, 52}, {2024, 52}, {2023, 52}};
  for (const auto &year : years)
    EXPECT_EQ(IsoWeeksInYear(QDate(year.Year, 6, 1)), year.Weeks) << year.Year;
}

TEST_F(CompetitionRoundsTest, TheListGeneratesEditsAndDeletesRounds)
{
  const int competition = NewPeriodCompetition(QStringLiteral("Periode"));
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(competition));
  TfrmCompetitionRounds list;
  list.RefreshAndLocate();
  EXPECT_EQ(list.cdsData().RecordCount(), 0);

  // 2015 began on a Thursday: 53 weeks. A bound that is no number is
  // refused first and stores nothing.
  AnswerModal<TfrmPrepareCompetitionRounds>(
      [this](TfrmPrepareCompetitionRounds &dialog)
      {
        EXPECT_EQ(dialog.edRoundFrom()->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.edRoundTo()->text(), QStringLiteral("10"));
        // An empty RoundTo must be refused by OK: the dialog stays visible and exactly one message
        // is recorded.
        dialog.edRoundTo()->clear();
        ClickAsEvent(*dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Messages.size(), 1);
        // The fixed date makes btnWeeks independent of the real clock; it fills RoundTo with the
        // 53 weeks of 2015 and leaves RoundFrom at 1.
        dialog.SetToday([] { return QDate(2015, 3, 1); });
        ClickAsEvent(*dialog.btnWeeks());
        EXPECT_EQ(dialog.edRoundFrom()->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.edRoundTo()->text(), QStringLiteral("53"));
        dialog.cbMandatory()->setChecked(true);
        ClickAsEvent(*dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  // The action opens the prepare dialog modally; the handler registered just above answers it, and
  // the run stores 53 mandatory rounds.
  TriggerAsEvent(*list.actNew());
  ASSERT_EQ(Messages.size(), 1);
  // The only message is the refusal from the empty bound, so the generation itself reported
  // nothing.
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("geen getal"))) << Messages[0].toStdString();
  EXPECT_EQ(Rounds(competition).size(), 53);
  EXPECT_EQ(list.cdsData().RecordCount(), 53);
  TCvDBGrid &grid = *list.grdData();
  // The list hides the foreign key and shows TotalNumber under the title Ronde.
  EXPECT_FALSE(grid.ColumnVisible(grid.FindColumn(QStringLiteral("CompetitionID"))));
  EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("TotalNumber"))), QStringLiteral("Ronde"));

  // Cancel ends a run without storing.
  AnswerModal<TfrmPrepareCompetitionRounds>([](TfrmPrepareCompetitionRounds &dialog) { dialog.reject(); });
  // The handler rejects the dialog, so the count stays at the 53 rounds from the first run.
  TriggerAsEvent(*list.actNew());
  EXPECT_EQ(Rounds(competition).size(), 53);

  // Locating round 7 makes actEdit open that record; it was generated mandatory, which the dialog
  // check below relies on.
  ASSERT_TRUE(list.cdsData().Locate(QStringLiteral("TotalNumber"), {7}));
  AnswerModal<TfrmCompetitionRound>(
      [](TfrmCompetitionRound &dialog)
      {
        EXPECT_EQ(dialog.edTotalNumber()->text(), QStringLiteral("7"));
        EXPECT_TRUE(dialog.edTotalNumber()->isReadOnly());
        EXPECT_TRUE(dialog.cbMandatory()->isChecked());
        dialog.cbMandatory()->setChecked(false);
        ClickAsEvent(*dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*list.actEdit());
  // Reading the table directly shows the unchecked flag reached the database and not only the
  // dataset.
  EXPECT_EQ(Value(QStringLiteral("SELECT Mandatory FROM CompetitionRounds WHERE CompetitionID = %1 AND "
                                 "TotalNumber = 7")
                      .arg(competition))
                .toInt(),
            0);
  // After the edit the list refreshes and its cursor stays on round 7.
  EXPECT_EQ(list.cdsData().FieldByName(QStringLiteral("TotalNumber")).AsInteger(), 7);

  Messages.clear();
  // The confirmation is answered yes. Messages were cleared first, so the list holds only the
  // question.
  Answer = mrYes;
  TriggerAsEvent(*list.actDelete());
  ASSERT_EQ(Messages, QStringList{QStringLiteral("Weet u zeker dat deze ronde verwijderd mag worden?")});
  EXPECT_EQ(Rounds(competition).size(), 52);
  // Round 7 was made not mandatory by the edit, so "7:0" is the row that would remain if the
  // delete had failed.
  EXPECT_FALSE(Rounds(competition).contains(QStringLiteral("7:0")));
}

TEST_F(CompetitionRoundsTest, AFailingStoreKeepsTheRoundDialogOpenAndAFailingRunStoresNothing)
{
  const int competition = NewPeriodCompetition(QStringLiteral("Periode"));
  AddRounds(competition, 1, 2);
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(competition));
  // The trigger refuses any insert or update of rounds 2 and 4 by raising this exception, so
  // stores can be made to fail on demand.
  Exec(QStringLiteral("CREATE EXCEPTION ERoundRefused 'Ronde geweigerd'"));
  Exec(QStringLiteral("CREATE TRIGGER RoundsRefuseFour FOR CompetitionRounds BEFORE INSERT OR UPDATE AS "
                      "BEGIN IF (NEW.TotalNumber IN (2, 4)) THEN EXCEPTION ERoundRefused; END"));

  TCompetitionRoundBO round;
  round.SetCompetitionID(competition);
  round.SetTotalNumber(2);
  ASSERT_TRUE(Load(round));
  TfrmCompetitionRound dialog(round);
  dialog.show();
  dialog.cbMandatory()->setChecked(true);
  // Saving round 2 is refused by the trigger. The exception text reaches the message, the dialog
  // stays open without being accepted, and round 2 is still stored as not mandatory.
  ClickAsEvent(*dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("Ronde geweigerd"))) << Messages[0].toStdString();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Rounds(competition).join(QLatin1Char(' ')), QStringLiteral("1:0 2:0"));

  // Rounds 3 to 5: round 4 is refused, so 3 is not kept either.
  TfrmCompetitionRounds list;
  list.RefreshAndLocate();
  AnswerModal<TfrmPrepareCompetitionRounds>(
      [](TfrmPrepareCompetitionRounds &prepare)
      {
        // The proposal continues after the stored rounds 1 and 2.
        EXPECT_EQ(prepare.edRoundFrom()->text(), QStringLiteral("3"));
        prepare.edRoundTo()->setText(QStringLiteral("5"));
        ClickAsEvent(*prepare.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  Messages.clear();
  // Clearing first makes the count of one belong to this run alone.
  TriggerAsEvent(*list.actNew());
  EXPECT_EQ(Messages.size(), 1);
  // The rows match those from before the run, so round 3's insert did not stay once round 4 was
  // refused.
  EXPECT_EQ(Rounds(competition).join(QLatin1Char(' ')), QStringLiteral("1:0 2:0"));
}

} // namespace

} // namespace competition_rounds_test
