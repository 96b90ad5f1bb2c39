// The rebuild of a participant's derived rows in an open match against a real
// database: personal totals with series and keys, team participant and team
// totals, derived unlimited and divisor series with their totals,
// championship and history totals, and that every rebuild can run again.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "recalculation_fixture.h"

#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"
#include "model/championship_setting_bo.h"
#include "model/divisor_settings.h"
#include "model/input_settings.h"
#include "model/unlimited_series_settings.h"
#include "scoring/championship_formula_errors.h"
#include "scoring/open_match_participant_totals.h"
#include "scoring/sortkey_manager.h"
#include "scoring/team_calculate_totals.h"

namespace open_match_totals_test
{

namespace
{

// Tests that rebuild a participant's derived rows through the fixture's Recalculate against a real
// database, then read the stored rows back with plain SQL. Each test first shapes the category,
// discipline or competition settings, then creates participants, enters shots and recalculates,
// and only then queries. Expected sort keys are built with the same TSortkeyManager the rebuild
// uses, so a test checks which values go into a key rather than the key's text. Many tests
// recalculate twice to show that a rebuild first removes its own earlier rows. The
// ChampionshipTotals fixture adds helpers that set the championship formulas and the championship
// switch.
class OpenMatchTotals : public RecalculationTest
{
protected:
  // 40 shots: series of ten with the values 10, 9, 8, 7 (whole points).
  static std::vector<TTestShot> FourSeries()
  {
    // Ten copies of each value, so the four series of ten sum to 100, 90, 80 and 70, and the total
    // is 340.
    std::vector<double> values;
    for (double v : {10.0, 9.0, 8.0, 7.0})
      values.insert(values.end(), 10, v);
    return Shots(values);
  }

  // The key a manager builds from these shots with the fixture category's
  // values (series of ten, whole points, tie-breaking method 0).
  static QString ExpectedKey(const std::vector<TTestShot> &shots, int count)
  {
    // SerieSize must match the fixture category's series of ten, or the series parts of the key
    // would differ from the stored key.
    TSortkeyManager manager;
    manager.SerieSize = 10;
    // Only the first count shots are fed. A negative value marks an empty shot, and std::max
    // clamps it to 0 so it adds nothing.
    for (int i = 0; i < count; ++i)
      manager.AddShot(shots[static_cast<size_t>(i)].InnerTen,
                      std::max(shots[static_cast<size_t>(i)].Value, 0.0));
    return manager.BuildSortkey();
  }

  int CountRows(const QString &table, int participant)
  {
    // The table name goes straight into the FROM clause, so callers pass only fixed table names.
    return Count(QStringLiteral("FROM %1 WHERE ParticipantID = %2").arg(table).arg(participant));
  }
};

TEST_F(OpenMatchTotals, PersonalTotalWithSeriesAndKeyIsRebuiltTheSameEveryTime)
{
  const int participant = NewClassParticipant();
  std::vector<TTestShot> shots = FourSeries();
  // An inner ten changes only the key, not the 340 total.
  shots[0].InnerTen = true;
  EnterShots(participant, shots);

  Recalculate(participant);
  EXPECT_EQ(PersonalTotal(participant).toDouble(), 340.0);
  EXPECT_EQ(PersonalSeries(participant), (QVariantList{100.0, 90.0, 80.0, 70.0}));
  const QString key =
      Value(QStringLiteral("SELECT SortKey FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
          .toString();
  EXPECT_EQ(key, ExpectedKey(shots, 40));
  // The personal total of an open match is stored under total number 0.
  EXPECT_EQ(
      Value(
          QStringLiteral("SELECT TotalNumber FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
          .toInt(),
      0);

  // A second rebuild finds the old rows gone and writes the same ones.
  const QStringList before =
      Rows(QStringLiteral("SELECT * FROM PersonalSeries WHERE ParticipantID = %1 ORDER BY "
                          "SerieNumber")
               .arg(participant));
  // The second rebuild must delete the first rebuild's series rows before writing. Otherwise the
  // row list would hold duplicates and differ from before.
  Recalculate(participant);
  EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM PersonalSeries WHERE ParticipantID = %1 ORDER BY SerieNumber")
                     .arg(participant)),
            before);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT SortKey FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
          .toString(),
      key);

  // Changed shots change the rebuilt rows.
  shots[39].Value = 10.0;
  // Shot 40 goes from 7 to 10, which adds 3 to both the total (343) and the last series (73).
  EnterShots(participant, shots);
  Recalculate(participant);
  EXPECT_EQ(PersonalTotal(participant).toDouble(), 343.0);
  EXPECT_EQ(PersonalSeries(participant).last().toDouble(), 73.0);
}

TEST_F(OpenMatchTotals, DisqualifiedAndShootOffGoIntoThePersonalKey)
{
  const int participant = NewClassParticipant();
  const std::vector<TTestShot> shots = FourSeries();
  // The shots are entered with a disqualified status. The shoot-off value is then set on the
  // Totals row before the rebuild, so both must reach the key.
  EnterShots(participant, shots, false, 0, tstDisqualified);
  Exec(QStringLiteral("UPDATE Totals SET ShootOff = 10.4 WHERE ParticipantID = %1").arg(participant));
  Recalculate(participant);

  // No shot here is negative, so the shots are added without the clamping that ExpectedKey does.
  TSortkeyManager manager;
  manager.SerieSize = 10;
  manager.Disqualified = true;
  manager.ShootOff = 10.4;
  for (const TTestShot &shot : shots)
    manager.AddShot(shot.InnerTen, shot.Value);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT SortKey FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
          .toString(),
      manager.BuildSortkey());
}

TEST_F(OpenMatchTotals, WithoutClassEveryDerivedRowGoesAndNoneComesBack)
{
  const int team = NewTeam();
  const int participant = NewClassParticipant();
  // The participant joins a team and asks for two unlimited series, one divisor series, the
  // championship and the record medal, so every kind of derived row gets built.
  UpdateParticipant(participant,
                    QStringLiteral("TeamID = %1, PersonalUnlimitedSeries = 2, "
                                   "PersonalDivisorSeries = 1, UseChampionship = 1, UseRecMed = 1")
                        .arg(team));
  // With both switches adjustable, the participant's own UseChampionship and UseRecMed flags
  // decide.
  ChangeSettings(
      [](TOpenMatchCompetitionSettings &s)
      {
        s.GetInputSettings().SetChampionShip(tssAdjustable);
        s.GetInputSettings().SetRecMed(tssAdjustable);
      });
  std::vector<TTestShot> shots = FourSeries();
  // Every shot gets a position so that divisors can be computed for the divisor series and totals.
  for (TTestShot &shot : shots)
    shot.Position = std::make_pair(1.0, 0.5);
  // The shots are entered as completed, which the championship and history totals need.
  EnterShots(participant, shots, true);
  Recalculate(participant);
  for (const char *table : {"PersonalTotals", "PersonalSeries", "TeamParticipantTotals",
                            "TeamParticipantSeries", "UnlimitedSeries", "UnlimitedSerieTotals",
                            "ChampionshipTotals", "HistoryTotals", "DivisorSeries", "DivisorTotals"})
    EXPECT_GT(CountRows(QString::fromLatin1(table), participant), 0) << table;

  // Without a class, the rebuild removes every row it once wrote and writes none again.
  UpdateParticipant(participant, QStringLiteral("ClassID = NULL"));
  Recalculate(participant);
  for (const char *table : {"PersonalTotals", "PersonalSeries", "TeamParticipantTotals",
                            "TeamParticipantSeries", "UnlimitedSeries", "UnlimitedSerieTotals",
                            "ChampionshipTotals", "HistoryTotals", "DivisorSeries", "DivisorTotals"})
    EXPECT_EQ(CountRows(QString::fromLatin1(table), participant), 0) << table;
}

TEST_F(OpenMatchTotals, TheWorstShotsAreLeftOutAndTheSeriesAreCutFromTheCountedShots)
{
  // With two worst shots excluded, the 6 and the 5 drop out, and the 38 remaining tens give 380.
  UpdateCategory(QStringLiteral("ExcludeWorstShots = 2"));
  const int participant = NewClassParticipant();
  std::vector<TTestShot> shots = Same(40, 10.0);
  shots[4].Value = 6.0;
  shots[22].Value = 5.0;
  EnterShots(participant, shots);
  Recalculate(participant);
  EXPECT_EQ(PersonalTotal(participant).toDouble(), 380.0);
  // Three series of ten counted shots; the last eight form no series.
  EXPECT_EQ(PersonalSeries(participant), (QVariantList{100.0, 100.0, 100.0}));
}

TEST_F(OpenMatchTotals, AMultiDisciplineCountsThePersonalShotsOfEveryDiscipline)
{
  // 540 is 60 × 9, so with these settings all 60 entered shots count, in six series of ten.
  UpdateCategory(QStringLiteral("PersonalShots = 20"));
  UpdateDiscipline(QStringLiteral("MultiDiscipline = 2"));
  const int participant = NewClassParticipant();
  EnterShots(participant, Same(60, 9.0));
  Recalculate(participant);
  EXPECT_EQ(PersonalTotal(participant).toDouble(), 540.0);
  EXPECT_EQ(PersonalSeries(participant).size(), 6);
}

TEST_F(OpenMatchTotals, MissingShotsDecideByCompletedWhichTotalsAreBuiltAndWhatTheyCount)
{
  const int team = NewTeam();
  // The record medal is always on, so history totals are built whenever the shots allow it.
  ChangeSettings([](TOpenMatchCompetitionSettings &s) { s.GetInputSettings().SetRecMed(tssAlwaysOn); });
  const int participant = NewClassParticipant();
  UpdateParticipant(participant, QStringLiteral("TeamID = %1").arg(team));
  const QString history =
      QStringLiteral("SELECT Total FROM HistoryTotals WHERE ParticipantID = %1").arg(participant);

  struct TCase
  {
    const char *Name;
    int Missing; // shot number without a shot
    bool Completed;
    std::optional<double> Personal;
    std::optional<double> History;
  };
  // Shot n has the value n mod 10 + 1 (2, 3, .. 10, 1 in every series of
  // ten, 55 a series, 220 in all), so which shots count shows in the sums.
  const TCase cases[] = {
      {"39 of 40, open", 40, false, std::nullopt, std::nullopt},
      {"39 of 40, completed, the last missing", 40, true, 219.0, 219.0},
      // Positions 1 to 39 count (the empty shot 10 adds 0, shot 40 is left
      // out); the record medal skips the hole and counts shot 40.
      {"39 of 40, completed, shot 10 missing", 10, true, 218.0, 219.0},
  };
  // The cases share one participant. Each case enters its shots again before the rebuild, so the
  // result of an earlier case cannot carry over.
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    std::vector<double> values;
    // For example, n = 1 gives 2, n = 9 gives 10 and n = 10 gives 1. A missing shot is entered as
    // -1.
    for (int n = 1; n <= 40; ++n)
      values.push_back(n == c.Missing ? -1.0 : (n % 10) + 1.0);
    EnterShots(participant, Shots(values), c.Completed);
    Recalculate(participant);
    // The team participant total must carry the same sum as the personal total. Where no personal
    // total is expected, neither row may exist.
    if (c.Personal)
    {
      EXPECT_EQ(PersonalTotal(participant).toDouble(), *c.Personal);
      EXPECT_EQ(Value(QStringLiteral("SELECT Total FROM TeamParticipantTotals WHERE ParticipantID = %1")
                          .arg(participant))
                    .toDouble(),
                *c.Personal);
    }
    else
    {
      EXPECT_EQ(CountRows(QStringLiteral("PersonalTotals"), participant), 0);
      EXPECT_EQ(CountRows(QStringLiteral("TeamParticipantTotals"), participant), 0);
    }
    if (c.History)
      EXPECT_EQ(Value(history).toDouble(), *c.History);
    else
      EXPECT_EQ(CountRows(QStringLiteral("HistoryTotals"), participant), 0);
  }
  // The hole keeps its place in its series: the first series misses shot 10.
  EXPECT_EQ(PersonalSeries(participant).first().toDouble(), 54.0);
}

TEST_F(OpenMatchTotals, DerivedUnlimitedSeriesTakeTheShotsAgainFromTheFirstWhenTheyRunOut)
{
  // Each derived unlimited series takes ten shots.
  ChangeSettings([](TOpenMatchCompetitionSettings &s) { s.GetUnlimitedSeriesSettings().SetShots(10); });
  const int participant = NewClassParticipant();
  UpdateParticipant(participant, QStringLiteral("PersonalUnlimitedSeries = 3"));
  std::vector<double> values;
  for (int n = 1; n <= 25; ++n)
    values.push_back(n <= 10 ? 10.0 : (n <= 20 ? 9.0 : 8.0));
  EnterShots(participant, Shots(values));
  // An extra series (number 100 and up) stays and ranks with the others.
  Exec(QStringLiteral("INSERT INTO UnlimitedSeries (ParticipantID, SerieNumber, Serie, DerivedSerie) "
                      "VALUES (%1, 100, 95, 0)")
           .arg(participant));
  // The second rebuild must replace only the derived series and keep the hand-made series 100.
  Recalculate(participant);
  Recalculate(participant);
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT SerieNumber, Serie, DerivedSerie FROM UnlimitedSeries WHERE ParticipantID "
                          "= %1 ORDER BY SerieNumber")
               .arg(participant)),
      (QStringList{"1|100|1", "2|90|1", "3|90|1", "100|95|0"}));
  // Series 3: shots 21-25 (8 each) and shots 1-5 (10 each).

  TSortkeyManager manager;
  manager.LastSerieFirst = false;
  manager.MaxValue = -1;
  manager.Total = 100.0;
  manager.GetSerie(0).SetValue(95.0);
  manager.GetSerie(1).SetValue(90.0);
  manager.GetSerie(2).SetValue(90.0);
  manager.GetSerie(3).Clear();
  EXPECT_EQ(Rows(QStringLiteral("SELECT Total, SortKey FROM UnlimitedSerieTotals WHERE ParticipantID = %1")
                     .arg(participant)),
            QStringList{QStringLiteral("100|") + manager.BuildSortkey()});
}

TEST_F(OpenMatchTotals, AnUnlimitedSerieSizeBelowOneBuildsNoSeriesInsteadOfLoopingForever)
{
  // A series size of 0 must still let the rebuild finish: no unlimited series, but the personal
  // total is written as usual.
  ChangeSettings([](TOpenMatchCompetitionSettings &s) { s.GetUnlimitedSeriesSettings().SetShots(0); });
  const int participant = NewClassParticipant();
  UpdateParticipant(participant, QStringLiteral("PersonalUnlimitedSeries = 3"));
  EnterShots(participant, FourSeries());
  Recalculate(participant);
  EXPECT_EQ(CountRows(QStringLiteral("UnlimitedSeries"), participant), 0);
  EXPECT_EQ(PersonalTotal(participant).toDouble(), 340.0);
}

TEST_F(OpenMatchTotals, DivisorScoresAreReadThroughTheParticipantsSeries)
{
  // Every participant's recalculation runs this query: a plan that reads
  // the divisor shots in natural order reads those of the whole database.
  TFbTransaction transaction(FConnection->GetDatabase());
  // The statement is only prepared, to read its plan; nothing is executed.
  transaction.Start();
  TFbStatement statement(FConnection->GetDatabase());
  statement.Prepare(transaction, TOpenMatchParticipantTotals::DivisorScoresSQL());
  const QString plan = statement.Plan();
  transaction.Commit();
  EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << plan.toStdString();
  // The divisor series must be found through the participant foreign-key index, and their shots
  // through some index.
  EXPECT_TRUE(plan.contains(QLatin1String("DS INDEX (FK_DIVISORSERI_PARTICIPANTS)"))) << plan.toStdString();
  EXPECT_TRUE(plan.contains(QLatin1String("DSS INDEX ("))) << plan.toStdString();
}

TEST_F(OpenMatchTotals, DerivedDivisorSeriesAndTheDivisorTotalOfTheSmallestDivisors)
{
  // Each derived divisor series takes ten shots, and the participant asks for two.
  ChangeSettings([](TOpenMatchCompetitionSettings &s) { s.GetDivisorSettings().SetShots(10); });
  const int participant = NewClassParticipant();
  UpdateParticipant(participant, QStringLiteral("PersonalDivisorSeries = 2"));
  // 15 shots; shot n lies n/10 mm right of the centre (divisor 10 x n), shot
  // 7 has no position.
  std::vector<TTestShot> shots = Same(15, 10.0);
  for (int n = 1; n <= 15; ++n)
    if (n != 7)
      shots[static_cast<size_t>(n) - 1].Position = std::make_pair(n / 10.0, 0.0);
  EnterShots(participant, shots);
  // The rebuild runs twice to show that the derived divisor series and their shot rows are
  // replaced, not added to.
  Recalculate(participant);
  Recalculate(participant);
  // Series 1 holds shots 1 to 10: total 100, best divisor 10, ten shot rows. Series 2 holds shots
  // 11 to 15: total 50, best divisor 110, five rows.
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT ds.DerivedSerie, ds.Total, ds.BestDivisorScore, (SELECT COUNT(*) FROM "
                          "DivisorSerieShots dss WHERE dss.DivisorSerieID = ds.DivisorSerieID) FROM "
                          "DivisorSeries ds WHERE ds.ParticipantID = %1 ORDER BY ds.DivisorSerieID")
               .arg(participant)),
      (QStringList{"1|100|10|10", "1|50|110|5"}));

  // The ten smallest divisors over both series: 10 .. 60 and 80 .. 110.
  const QStringList total =
      Rows(QStringLiteral("SELECT DivisorScore, DivisorScore2, DivisorScore3, DivisorScore4, "
                          "DivisorScore5 FROM DivisorTotals WHERE ParticipantID = %1")
               .arg(participant));
  // Only the first five divisor columns are read, and they hold the five smallest divisors, in
  // ascending order.
  EXPECT_EQ(total, QStringList{"10|20|30|40|50"});
}

TEST_F(OpenMatchTotals, TheDisciplinesFactorAndMaximumDecideTheDivisors)
{
  const int participant = NewClassParticipant();
  UpdateParticipant(participant, QStringLiteral("PersonalDivisorSeries = 1"));
  // Shot n lies n/10 mm from the centre: divisor 10 x n before the factor.
  std::vector<TTestShot> shots = Same(10, 10.0);
  for (int n = 1; n <= 10; ++n)
    shots[static_cast<size_t>(n) - 1].Position = std::make_pair(0.0, n / 10.0);
  EnterShots(participant, shots);
  struct TCase
  {
    const char *Name;
    int SettingMaximum;
    const char *Discipline;
    const char *Scores; // the divisors that count, smallest first
  };
  // With factor 2, the divisors become 20 to 200. A maximum of 100 still admits 100. The
  // discipline's maximum of 50 replaces the competition's 100 and admits only 20 and 40, and the
  // unused columns stay NULL.
  const TCase cases[] = {
      {"no maximum", 0, "DivisorFactor = NULL, DivisorMaximumScore = NULL", "10|20|30|40|50"},
      {"factor 2, the competition's maximum", 100, "DivisorFactor = 2, DivisorMaximumScore = NULL",
       "20|40|60|80|100"},
      {"the discipline's maximum wins", 100, "DivisorFactor = 2, DivisorMaximumScore = 50",
       "20|40|NULL|NULL|NULL"},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // The lambda captures c by reference and runs within the loop iteration, while c is still
    // alive.
    ChangeSettings([&](TOpenMatchCompetitionSettings &s)
                   { s.GetDivisorSettings().SetMaximumScore(c.SettingMaximum); });
    // Each case sets both discipline fields, so nothing from an earlier case remains.
    UpdateDiscipline(QString::fromLatin1(c.Discipline));
    Recalculate(participant);
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT DivisorScore, DivisorScore2, DivisorScore3, DivisorScore4, DivisorScore5 "
                            "FROM DivisorTotals WHERE ParticipantID = %1")
                 .arg(participant)),
        QStringList{QString::fromLatin1(c.Scores)});
  }
}

TEST_F(OpenMatchTotals, ADivisorTotalOfThreeDivisorsHasTwoSeriesAndOneClearedSeries)
{
  const int participant = NewClassParticipant();
  EnterShots(participant, FourSeries());
  // This hand-made series has DerivedSerie 0. The participant asks for no divisor series, so no
  // derived series are built and this series alone supplies the divisors.
  Exec(QStringLiteral("INSERT INTO DivisorSeries (DivisorSerieID, ParticipantID, DerivedSerie, Total) "
                      "VALUES (900, %1, 0, 30)")
           .arg(participant));
  int n = 0;
  for (double divisor : {321.5, 87.2, 140.0})
    Exec(QStringLiteral(
             "INSERT INTO DivisorSerieShots (DivisorSerieID, ShotNumber, Shot, InnerTen, DivisorScore) "
             "VALUES (900, %1, 10, 0, %2)")
             .arg(++n)
             .arg(divisor));
  Recalculate(participant);
  // Extra series (not derived) stay.
  EXPECT_EQ(CountRows(QStringLiteral("DivisorSeries"), participant), 1);
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT DivisorScore, DivisorScore2, DivisorScore3, DivisorScore4, DivisorScore5 "
                          "FROM DivisorTotals WHERE ParticipantID = %1")
               .arg(participant)),
      QStringList{"87.2|140|321.5|NULL|NULL"});
  // For divisors, smaller is better. The key therefore ascends, uses six digits and decimals,
  // takes the smallest divisor 87.2 as its total, puts 140 and 321.5 in the series slots and
  // clears the third slot.
  TSortkeyManager manager;
  manager.Descending = false;
  manager.SixDigits = true;
  manager.LastSerieFirst = false;
  manager.MaxValue = -1;
  manager.SetDecimal(true);
  manager.Total = 87.2;
  manager.GetSerie(0).SetValue(140.0);
  manager.GetSerie(1).SetValue(321.5);
  manager.GetSerie(2).Clear();
  EXPECT_EQ(
      Value(QStringLiteral("SELECT SortKey FROM DivisorTotals WHERE ParticipantID = %1").arg(participant))
          .toString(),
      manager.BuildSortkey());
}

class ChampionshipTotals : public OpenMatchTotals
{
protected:
  // Points the championship settings at this competition, stores both formulas and sets the
  // championship switch. The switch defaults to always on.
  void SetFormulas(const QString &formula1, const QString &formula2, int championShip = tssAlwaysOn)
  {
    ChangeSettings(
        [&](TOpenMatchCompetitionSettings &s)
        {
          s.GetChampionshipSettings().SetCompetitionID(FCompetition);
          s.GetChampionshipSettings().SetFormula1(formula1);
          s.GetChampionshipSettings().SetFormula2(formula2);
          s.GetInputSettings().SetChampionShip(championShip);
        });
  }

  // Each row is returned as "Total|SortKey".
  QStringList Championship(int participant)
  {
    return Rows(QStringLiteral("SELECT Total, SortKey FROM ChampionshipTotals WHERE ParticipantID = %1")
                    .arg(participant));
  }

  // This builds the expected championship key: the winning formula's value as the total and, if
  // there is one, the other formula's value as the only series.
  static QString Key(double total, std::optional<double> serie)
  {
    TSortkeyManager manager;
    manager.MaxValue = 0;
    manager.LastSerieFirst = false;
    manager.Total = total;
    if (serie)
      manager.GetSerie(0).SetValue(*serie);
    return manager.BuildSortkey();
  }
};

TEST_F(ChampionshipTotals, TheBetterFormulaIsTheTotalAndTheOtherItsSerie)
{
  const int participant = NewClassParticipant();
  EnterShots(participant, FourSeries(), true);

  struct TCase
  {
    const char *Formula1;
    const char *Formula2;
    double Total;
    std::optional<double> Serie;
  };
  // With FourSeries, shot n is 10 for n ≤ 10, 9 for n ≤ 20, and so on. So S1+S2 = 20 and S11*3 =
  // 27; the larger value becomes the total and the smaller one the series. An empty or blank
  // formula yields no value, so the other formula stands alone.
  const TCase cases[] = {
      {"S1+S2", "S11*3", 27.0, 20.0},
      {"S1+S2", "", 20.0, std::nullopt},
      {"S1+S11", "S2+S12", 19.0, 19.0},
      {"  ", "S31", 7.0, std::nullopt},
  };
  for (const TCase &c : cases)
  {
    // The trace shows the two formulas, so a failure names its case.
    SCOPED_TRACE(std::string(c.Formula1) + " / " + c.Formula2);
    SetFormulas(QString::fromLatin1(c.Formula1), QString::fromLatin1(c.Formula2));
    Recalculate(participant);
    EXPECT_EQ(Championship(participant),
              QStringList{QStringLiteral("%1|").arg(c.Total) + Key(c.Total, c.Serie)});
  }
}

TEST_F(ChampionshipTotals, OnlyCompletedTotalsOfParticipantsItAppliesToGetOne)
{
  // The switch is adjustable, so the participant's UseChampionship flag decides, and it starts
  // off.
  SetFormulas(QStringLiteral("S1"), QString(), tssAdjustable);
  const int participant = NewClassParticipant();
  EnterShots(participant, FourSeries(), true);
  Recalculate(participant);
  EXPECT_TRUE(Championship(participant).isEmpty()) << "adjustable, participant not taking part";

  UpdateParticipant(participant, QStringLiteral("UseChampionship = 1"));
  Recalculate(participant);
  EXPECT_EQ(Championship(participant).size(), 1);

  // The same shots, entered as not completed, remove the championship total again.
  EnterShots(participant, FourSeries(), false);
  Recalculate(participant);
  EXPECT_TRUE(Championship(participant).isEmpty()) << "not completed";

  // With the switch always off, even completed shots of a taking-part participant build no
  // championship total.
  SetFormulas(QStringLiteral("S1"), QString(), tssAlwaysOff);
  EnterShots(participant, FourSeries(), true);
  Recalculate(participant);
  EXPECT_TRUE(Championship(participant).isEmpty()) << "switched off";
}

TEST_F(ChampionshipTotals, AFormulaThatFailsLeavesOnlyTheChampionshipTotalOutAndIsReported)
{
  QStringList reported;
  // The handler collects every reported formula error as "participant id: message".
  SetChampionshipFormulaErrorHandler([&](int id, const QString &message)
                                     { reported.append(QStringLiteral("%1: %2").arg(id).arg(message)); });
  // "S1+" cannot be parsed. The record medal is switched on so the history row can show that the
  // rest of the rebuild still ran.
  SetFormulas(QStringLiteral("S1+"), QStringLiteral("S2"));
  ChangeSettings([](TOpenMatchCompetitionSettings &s) { s.GetInputSettings().SetRecMed(tssAlwaysOn); });
  const int participant = NewClassParticipant();
  EnterShots(participant, FourSeries(), true);
  Recalculate(participant);
  // The handler is reset before the checks, so it cannot reach the next test.
  SetChampionshipFormulaErrorHandler({});

  EXPECT_EQ(Count(QStringLiteral("FROM Shots WHERE ParticipantID = %1").arg(participant)), 40);
  EXPECT_EQ(PersonalTotal(participant).toDouble(), 340.0);
  EXPECT_EQ(CountRows(QStringLiteral("HistoryTotals"), participant), 1);
  EXPECT_TRUE(Championship(participant).isEmpty());
  // The same message, prefixed with the participant id, must reach both the fixture's
  // FFormulaErrors list and the handler.
  const QString expected = QStringLiteral("%1: Value expected, but found \"+\"").arg(participant);
  EXPECT_EQ(FFormulaErrors, QStringList{expected});
  EXPECT_EQ(reported, QStringList{expected});
}

TEST_F(OpenMatchTotals, HistoryTotalsOfOtherYearsStayAndTheRecordMedalSwitchDecides)
{
  const int participant = NewClassParticipant();
  // The competition runs from 2023 into 2024. The history row written later is filed under 2023,
  // the year of the begin date.
  Exec(QStringLiteral("UPDATE Competitions SET BeginDate = '2023-05-01', EndDate = '2024-01-01' WHERE "
                      "CompetitionID = %1")
           .arg(FCompetition));
  // The competition is opened again so that the changed dates are read.
  OpenCompetition();
  // This hand-made history row for 2022 belongs to another year, and every rebuild must leave it
  // alone.
  Exec(QStringLiteral(
           "INSERT INTO HistoryTotals (HistoryTotalID, ParticipantID, HistoryYear, Total, Shots) VALUES "
           "(-5, %1, 2022, 350, 40)")
           .arg(participant));
  EnterShots(participant, FourSeries());
  Recalculate(participant);
  EXPECT_EQ(
      Column(
          QStringLiteral("SELECT HistoryYear FROM HistoryTotals WHERE ParticipantID = %1").arg(participant)),
      QVariantList{2022})
      << "record medal off by default for a participant";

  UpdateParticipant(participant, QStringLiteral("UseRecMed = 1"));
  ChangeSettings([](TOpenMatchCompetitionSettings &s) { s.GetInputSettings().SetRecMed(tssAdjustable); });
  // The second rebuild must replace the 2023 row, not add a second one.
  Recalculate(participant);
  Recalculate(participant);
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT HistoryYear, Total, Shots FROM HistoryTotals WHERE ParticipantID = %1 "
                          "ORDER BY HistoryYear")
               .arg(participant)),
      (QStringList{"2022|350|40", "2023|340|40"}));
}

// Two workstations store the two members of one team at the same time. The
// later transaction began before the earlier one committed, so it cannot
// see that member's total: it must fail with an update conflict rather
// than write a team total without it (or, the team looking incomplete,
// none). Run again, it sees both members.
TEST_F(OpenMatchTotals, ConcurrentStoresOfTwoTeamMembersKeepTheTeamTotal)
{
  UpdateCategory(QStringLiteral("ShootersInTeam = 2"));
  const int team = NewTeam();
  std::vector<int> members;
  for (double v : {9.0, 8.0})
  {
    const int participant = NewClassParticipant();
    UpdateParticipant(participant, QStringLiteral("TeamID = %1").arg(team));
    EnterShots(participant, Same(40, v));
    members.push_back(participant);
  }
  // The cache is refreshed so that both calculations see the four members and the team that were
  // just created.
  FCache->Refresh();
  // This transaction plays the later workstation. It comes from the action connection, apart from
  // the one Recalculate uses.
  auto later = ActionConnection().CreateTransaction();
  later->Start();
  {
    // Its snapshot is taken now, before the other store commits.
    const auto query = later->CreateQuery(QStringLiteral("SELECT COUNT(*) FROM Teams"));
    query->Open();
    query->Close();
  }
  // The earlier workstation stores member 0 and commits, after the later snapshot was taken.
  Recalculate(members[0]);
  bool conflict = false;
  try
  {
    TParticipantCalculateTotals calculation(&FHolder, FCache.get());
    // The later transaction must raise a Firebird update conflict rather than commit a team total
    // that lacks member 0.
    calculation.Execute(*later, members[1], 0);
    later->Commit();
  }
  catch (const EFirebirdError &e)
  {
    conflict = e.IsUpdateConflict();
    EXPECT_TRUE(conflict) << e.Message().toStdString();
    // The transaction is rolled back so that its uncommitted work is dropped before the store is
    // run again.
    later->Rollback();
  }
  EXPECT_TRUE(conflict) << "the later store went through without the other member";

  Recalculate(members[1]);
  // Run again, member 1's store sees member 0: 40 × 9 plus 40 × 8.
  EXPECT_EQ(Value(QStringLiteral("SELECT Total FROM TeamTotals WHERE TeamID = %1").arg(team)).toDouble(),
            360.0 + 320.0);
}

TEST_F(OpenMatchTotals, TheTeamTotalCountsItsBestMembersOnlyOnceItHasEnough)
{
  const int team = NewTeam();
  const QString teamRow = QStringLiteral("FROM TeamTotals WHERE TeamID = %1").arg(team);
  std::vector<int> members;
  const double values[] = {9.0, 10.0, 8.0, 7.0};
  // The member totals are 360, 400, 320 and 280.
  for (double v : values)
  {
    const int participant = NewClassParticipant();
    UpdateParticipant(participant, QStringLiteral("TeamID = %1").arg(team));
    EnterShots(participant, Same(40, v));
    members.push_back(participant);
  }
  Recalculate(members[0]);
  Recalculate(members[1]);
  // The category wants three member totals, so two are not enough for a team row.
  EXPECT_EQ(Count(teamRow), 0) << "two of the three member totals the category asks for";

  Recalculate(members[2]);
  Recalculate(members[3]);
  // Member 3's second rebuild must leave the team total unchanged and must not add a fourth member
  // to it.
  Recalculate(members[3]);
  // Only the best three count: 400, 360 and 320. The 280 of member 3 is left out.
  EXPECT_EQ(Value(QStringLiteral("SELECT Total ") + teamRow).toDouble(), 400.0 + 360.0 + 320.0);
  EXPECT_EQ(
      Column(QStringLiteral("SELECT ParticipantID FROM TeamTotalParticipants WHERE TeamID = %1 ORDER BY "
                            "ParticipantID")
                 .arg(team)),
      (QVariantList{members[0], members[1], members[2]}));
  // Each team series adds one series of ten from each counted member: 90 + 100 + 80 = 270.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT Serie FROM TeamSeries WHERE TeamID = %1 ORDER BY SerieNumber").arg(team)),
      (QVariantList{270.0, 270.0, 270.0, 270.0}));

  // The key is the members' keys added up.
  TSortkeyManager manager;
  QStringList keys;
  for (int i = 0; i < 3; ++i)
    keys.append(Value(QStringLiteral("SELECT SortKey FROM TeamParticipantTotals WHERE ParticipantID = %1")
                          .arg(members[static_cast<size_t>(i)]))
                    .toString());
  // The keys are sorted in descending order. The first is loaded, and each further one is parsed
  // into the manager, which adds it.
  std::sort(keys.begin(), keys.end(), std::greater<>());
  manager.LoadSortkey(keys[0]);
  manager.ParseSortkey(keys[1]);
  manager.ParseSortkey(keys[2]);
  EXPECT_EQ(Value(QStringLiteral("SELECT SortKey ") + teamRow).toString(), manager.BuildSortkey());

  // A member who leaves the team is not recalculated with it; a member
  // without class leaves the team one short: no team total.
  UpdateParticipant(members[3], QStringLiteral("TeamID = NULL"));
  // After leaving, member 3's rebuild no longer touches the team, which keeps its row.
  Recalculate(members[3]);
  EXPECT_EQ(Count(teamRow), 1);
  // Without a class, member 1 drops out, and only two counted members remain, so the team row and
  // team series go.
  UpdateParticipant(members[1], QStringLiteral("ClassID = NULL"));
  Recalculate(members[1]);
  EXPECT_EQ(Count(teamRow), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM TeamSeries WHERE TeamID = %1").arg(team)), 0);

  // Back to three members; then one member's contribution goes by hand and
  // the team alone is recalculated.
  UpdateParticipant(members[3], QStringLiteral("TeamID = %1").arg(team));
  // Back in the team, member 3 makes three again: 360 + 320 + 280.
  Recalculate(members[3]);
  EXPECT_EQ(Value(QStringLiteral("SELECT Total ") + teamRow).toDouble(), 360.0 + 320.0 + 280.0);
  Exec(QStringLiteral("DELETE FROM TeamParticipantTotals WHERE ParticipantID = %1").arg(members[3]));
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        // Only the team is recalculated, inside the fixture's action transaction. With member 3's
        // contribution deleted, two remain, so there is no team row.
        TTeamCalculateTotals calculation(&FHolder);
        calculation.Execute(t, team);
      });
  EXPECT_EQ(Count(teamRow), 0);
}

TEST_F(OpenMatchTotals, TheTeamContributionUsesTheTeamCategory)
{
  // The team's class is in a category of 20 team shots in series of 5 with
  // tenths, and excludes no shot where the participant's own excludes two.
  UpdateCategory(QStringLiteral("ExcludeWorstShots = 2"));
  const int teamCategory = NewCategory(FDiscipline);
  // The team category uses a series size of 5 and counts tenths. Its 20 team shots decide how many
  // shots the team contribution takes.
  UpdateCategory(QStringLiteral("TeamShots = 20, SerieSize = 5, TeamTenth = 1, ExcludeWorstShots = 0"),
                 teamCategory);
  const int team = NewTeam(NewClass(teamCategory));
  const int participant = NewClassParticipant();
  UpdateParticipant(participant, QStringLiteral("TeamID = %1").arg(team));
  std::vector<TTestShot> shots = Same(40, 10.5);
  shots[0].Value = 6.1;
  EnterShots(participant, shots);
  Recalculate(participant);
  // Personal points are whole here: 38 counted shots × 10, after the two worst shots are excluded.
  EXPECT_EQ(PersonalTotal(participant).toDouble(), 380.0);
  // With tenths and no exclusion, the first 20 shots give 6.1 + 19 × 10.5 = 205.6.
  EXPECT_DOUBLE_EQ(
      Value(
          QStringLiteral("SELECT Total FROM TeamParticipantTotals WHERE ParticipantID = %1").arg(participant))
          .toDouble(),
      205.6);
  // The first series of five is 6.1 + 4 × 10.5 = 48.1; each later one is 5 × 10.5 = 52.5.
  EXPECT_EQ(Column(QStringLiteral("SELECT Serie FROM TeamParticipantSeries WHERE ParticipantID = %1 ORDER BY "
                                  "SerieNumber")
                       .arg(participant)),
            (QVariantList{48.1, 52.5, 52.5, 52.5}));
}

} // namespace

} // namespace open_match_totals_test
