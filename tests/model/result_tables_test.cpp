// The personal, team, championship and history tables: key generation,
// stamps, defaults, edit trees with their series, and the record-medal count
// of improvements.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/championship_total_bo.h"
#include "model/history_total_bo.h"
#include "model/participant_history_totals.h"
#include "model/personal_result.h"
#include "model/team_bo.h"
#include "model/team_participant_serie_bo.h"
#include "model/team_participant_total_bo.h"
#include "model/team_result.h"
#include "model/unlimited_serie_total_bo.h"
#include "support/competition_test_database.h"

namespace result_tables_test
{

namespace
{

class ResultTablesDatabase : public CompetitionTestDatabase
{
protected:
  // History rows stored in the given order: (year, total, shots).
  int ParticipantWithHistory(const std::vector<std::tuple<int, double, int>> &years)
  {
    const int participant = NewParticipant();
    for (const auto &[year, total, shots] : years)
    {
      THistoryTotalBO row;
      row.SetParticipantID(participant);
      row.SetHistoryYear(year);
      row.SetHistoryDatetime(EncodeDate(year, 6, 1));
      row.SetTotal(total);
      row.SetShots(shots);
      EXPECT_TRUE(Store(row));
    }
    return participant;
  }

  int CountImprovements(int participant, int year)
  {
    TParticipantHistoryTotals history;
    history.SetParticipantID(participant);
    Load(history);
    return history.CountImprovements(year);
  }
};

TEST_F(ResultTablesDatabase, ANewTeamGetsAGeneratedKeyAndBothStamps)
{
  const int competition = NewCompetition();
  TTeamBO team;
  team.SetCompetitionID(competition);
  team.SetTeamNumber(1);
  team.SetTeamName(QStringLiteral("SV Willem Tell 1"));
  EXPECT_TRUE(team.IsClubIDNull());
  const TDateTime before = Now();
  ASSERT_TRUE(Store(team));
  EXPECT_GT(team.GetTeamID(), 0);
  EXPECT_GE(team.GetCreated(), before - 1.0 / 86400);
  EXPECT_EQ(team.GetModified(), team.GetCreated());
  const QString row = QStringLiteral(" FROM Teams WHERE TeamID = %1").arg(team.GetTeamID());
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Created") + row));
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Modified") + row));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ClubID") + row));

  // A store without a change leaves Modified alone; a copy gets a new key.
  const QVariant modified = Value(QStringLiteral("SELECT Modified") + row);
  ASSERT_TRUE(Store(team));
  EXPECT_EQ(Value(QStringLiteral("SELECT Modified") + row), modified);
  const int first = team.GetTeamID();
  team.ClearTeamID();
  team.MarkNew();
  ASSERT_TRUE(Store(team));
  EXPECT_GT(team.GetTeamID(), first);
}

TEST_F(ResultTablesDatabase, ANewTeamTotalHasNoModifiedFieldButStoresItsEmptyRemarks)
{
  TTeamTotalBO fresh;
  EXPECT_FALSE(fresh.IsModified());
  EXPECT_FALSE(fresh.FieldByName(u"Remarks").IsNull());
  EXPECT_EQ(fresh.GetRemarks(), QString());

  const int competition = NewCompetition();
  TTeamBO team;
  team.SetCompetitionID(competition);
  team.SetTeamName(QStringLiteral("Team A"));
  ASSERT_TRUE(Store(team));
  const int participant = NewParticipant(competition, NewCompetitionDiscipline(competition));

  TTeamResult result;
  result.SetTeamID(team.GetTeamID());
  result.SetTotal(1145.0);
  result.SetSortkey(QStringLiteral("11450"));
  for (int n : {2, 1})
  {
    TTeamSerieBO *serie = result.AddSerie();
    serie->SetTeamID(team.GetTeamID());
    serie->SetSerieNumber(n);
    serie->SetSerie(280.0 + n);
  }
  TTeamTotalParticipantBO *member = result.AddParticipant();
  member->SetTeamID(team.GetTeamID());
  member->SetParticipantID(participant);
  ASSERT_TRUE(Store(result));
  const QString row = QStringLiteral(" FROM TeamTotals WHERE TeamID = %1").arg(team.GetTeamID());
  EXPECT_EQ(Value(QStringLiteral("SELECT Remarks") + row).toString(), QString());
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Remarks") + row));

  TTeamResult loaded;
  loaded.SetTeamID(team.GetTeamID());
  ASSERT_TRUE(Load(loaded));
  EXPECT_DOUBLE_EQ(loaded.GetTotal(), 1145.0);
  ASSERT_EQ(loaded.GetSerieCount(), 2);
  EXPECT_EQ(loaded.GetSerie(0)->GetSerieNumber(), 1);
  EXPECT_DOUBLE_EQ(loaded.GetSerie(1)->GetSerie(), 282.0);
  ASSERT_EQ(loaded.GetParticipantCount(), 1);
  EXPECT_EQ(loaded.GetParticipant(0)->GetParticipantID(), participant);

  // Deleting the team deletes its totals, series and counted members.
  Exec(QStringLiteral("DELETE FROM Teams WHERE TeamID = %1").arg(team.GetTeamID()));
  EXPECT_EQ(Count(QStringLiteral("FROM TeamSeries WHERE TeamID = %1").arg(team.GetTeamID())), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM TeamTotalParticipants WHERE TeamID = %1").arg(team.GetTeamID())), 0);
}

TEST_F(ResultTablesDatabase, PersonalTeamMemberAndChampionshipRowsRoundTrip)
{
  const int competition = NewCompetition();
  const int participant = NewParticipant(competition, NewCompetitionDiscipline(competition));

  TPersonalResult personal;
  personal.SetParticipantID(participant);
  personal.SetTotalNumber(0);
  personal.SetTotal(391.4);
  personal.SetSortkey(QStringLiteral("03914"));
  for (int n : {3, 1, 2})
  {
    TPersonalSerieBO *serie = personal.AddSerie();
    serie->SetParticipantID(participant);
    serie->SetSerieNumber(n);
    serie->SetSerie(97.5 + n);
  }
  ASSERT_TRUE(Store(personal));
  TPersonalResult loaded;
  loaded.SetParticipantID(participant);
  ASSERT_TRUE(Load(loaded));
  EXPECT_DOUBLE_EQ(loaded.GetTotal(), 391.4);
  EXPECT_EQ(loaded.GetSortkey(), QStringLiteral("03914"));
  ASSERT_EQ(loaded.GetSerieCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(loaded.GetSerie(i)->GetSerieNumber(), i + 1);
  EXPECT_DOUBLE_EQ(loaded.GetSerie(0)->GetSerie(), 98.5);

  TTeamBO team;
  team.SetCompetitionID(competition);
  team.SetTeamName(QStringLiteral("Team B"));
  ASSERT_TRUE(Store(team));
  TTeamParticipantTotalBO memberTotal;
  memberTotal.SetTeamID(team.GetTeamID());
  memberTotal.SetParticipantID(participant);
  memberTotal.SetTotal(290.0);
  memberTotal.SetSortkey(QStringLiteral("2900"));
  ASSERT_TRUE(Store(memberTotal));
  TTeamParticipantSerieBO memberSerie;
  memberSerie.SetTeamID(team.GetTeamID());
  memberSerie.SetParticipantID(participant);
  memberSerie.SetSerieNumber(1);
  memberSerie.SetSerie(97.0);
  ASSERT_TRUE(Store(memberSerie));

  TChampionshipTotalBO championship;
  championship.SetParticipantID(participant);
  championship.SetTotal(487.2);
  championship.SetSortkey(QStringLiteral("4872"));
  ASSERT_TRUE(Store(championship));

  TUnlimitedSerieTotalBO unlimited;
  unlimited.SetParticipantID(participant);
  unlimited.SetTotal(99.0);
  unlimited.SetSortkey(QStringLiteral("0990"));
  ASSERT_TRUE(Store(unlimited));

  // Deleting the participant removes every row derived from it.
  Exec(QStringLiteral("DELETE FROM Participants WHERE ParticipantID = %1").arg(participant));
  for (const char *table : {"PersonalTotals", "PersonalSeries", "TeamParticipantTotals",
                            "TeamParticipantSeries", "ChampionshipTotals", "UnlimitedSerieTotals"})
    EXPECT_EQ(
        Count(QStringLiteral("FROM %1 WHERE ParticipantID = %2").arg(QLatin1String(table)).arg(participant)),
        0)
        << table;
}

TEST_F(ResultTablesDatabase, ImprovementsCountTheYearsThatBeatEveryEarlierYear)
{
  // Averages 9.0, 9.2, 9.1 and 9.5 over 40 shots, stored out of order.
  const int participant =
      ParticipantWithHistory({{2003, 364.0, 40}, {2001, 360.0, 40}, {2004, 380.0, 40}, {2002, 368.0, 40}});
  TParticipantHistoryTotals history;
  history.SetParticipantID(participant);
  Load(history);
  ASSERT_EQ(history.GetCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(history.GetHistoryTotal(i)->GetHistoryYear(), 2001 + i);
  EXPECT_EQ(history.GetLastYear(), 2004);

  const struct
  {
    int year;
    int improvements;
  } cases[] = {
      {2002, 1}, {2003, 0}, {2004, 2}, {2005, 2}, // a year without row counts every improvement held
      {2001, 0},                                  // the first year has nothing to improve on
  };
  for (const auto &c : cases)
    EXPECT_EQ(history.CountImprovements(c.year), c.improvements) << c.year;

  // Another participant's rows are not loaded.
  const int other = ParticipantWithHistory({{2001, 100.0, 10}});
  EXPECT_EQ(CountImprovements(other, 2001), 0);
  EXPECT_EQ(CountImprovements(participant, 2004), 2);
}

TEST_F(ResultTablesDatabase, ASingleYearNoYearOrAYearWithoutShotsCountsNoImprovement)
{
  TParticipantHistoryTotals empty;
  EXPECT_EQ(empty.GetLastYear(), -1);
  EXPECT_EQ(empty.CountImprovements(2004), 0);

  const int single = ParticipantWithHistory({{2004, 380.0, 40}});
  EXPECT_EQ(CountImprovements(single, 2004), 0);
  EXPECT_EQ(CountImprovements(single, 2005), 0);

  // A year without shots has no average: passed over, and 0 for itself.
  const int gap = ParticipantWithHistory({{2001, 360.0, 40}, {2002, 0.0, 0}, {2003, 368.0, 40}});
  EXPECT_EQ(CountImprovements(gap, 2002), 0);
  EXPECT_EQ(CountImprovements(gap, 2003), 1);
  const int firstWithoutShots =
      ParticipantWithHistory({{2001, 0.0, 0}, {2002, 360.0, 40}, {2003, 368.0, 40}});
  EXPECT_EQ(CountImprovements(firstWithoutShots, 2003), 1);

  // Equal averages of other totals and shot counts are no improvement.
  const int equal = ParticipantWithHistory({{2001, 91.8, 10}, {2002, 367.2, 40}});
  EXPECT_EQ(CountImprovements(equal, 2002), 0);
}

} // namespace

} // namespace result_tables_test
