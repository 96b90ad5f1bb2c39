// League and team-match results against a real database: pairs by position
// and their match points, series and averages; team-match reserves,
// handicaps and the sum of each team's best totals.

#include <gtest/gtest.h>

#include "framework/number_format.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/liga_participants.h"
#include "model/liga_settings.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/team_competition_settings.h"
#include "model/team_match_participants.h"
#include "scoring/competition_result_list.h"
#include "scoring/liga_results.h"
#include "scoring/participant_result.h"
#include "scoring/team_competition_results.h"
#include "support/competition_test_database.h"
#include "support/qt_printers.h"

#include <vector>

namespace match_results_test
{

namespace
{

// Texts for the user as the builder writes them.
QString Shown(const char *mask, double value)
{
  // Formatting through FormatFloat with the user settings keeps the expectations independent of
  // the locale's decimal and thousand separators.
  return FormatFloat(QString::fromLatin1(mask), value, UserFormatSettings());
}

// Each test gets a team-match competition with one discipline and two categories: SEN with 40
// whole-point shots and DEC with 20 shots in tenths. Each category has one class, whose ID is kept
// in FWhole or FDecimal.
class MatchResults : public CompetitionTestDatabase
{
protected:
  void SetUp() override
  {
    CompetitionTestDatabase::SetUp();
    FCompetition.SetTitle(QStringLiteral("Wedstrijd"));
    FCompetition.SetCompetitionType(ctTeamMatch);
    ASSERT_TRUE(Store(FCompetition));
    TCompetitionDiscipline *discipline = FTree.AddDiscipline();
    discipline->SetCompetitionID(FCompetition.GetCompetitionID());
    discipline->SetDescription(QStringLiteral("Luchtgeweer"));
    discipline->SetDisciplineCode(QStringLiteral("LG"));
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(tbmSeriesCounts);
    for (const auto &[code, shots, tenth] : {std::tuple{"SEN", 40, false}, std::tuple{"DEC", 20, true}})
    {
      TCompetitionCategory *category = discipline->AddCategory();
      category->SetCategoryCode(QString::fromLatin1(code));
      category->SetDescription(QString::fromLatin1(code));
      category->SetPersonalShots(shots);
      category->SetSerieSize(10);
      category->SetPersonalTenth(tenth);
      TCompetitionClass *cls = category->AddClass();
      // Class codes are stored padded with spaces, while the team-match result expects the trimmed
      // SEN.
      cls->SetClassCode(QStringLiteral(" %1 ").arg(QString::fromLatin1(code)));
      cls->SetDescription(QString::fromLatin1(code));
    }
    FTree.SetCompetitionID(FCompetition.GetCompetitionID());
    ASSERT_TRUE(Store(FTree));
    // The IDs are read after Store, which fills them in.
    FWhole = FTree.GetDiscipline(0)->GetCategory(0)->GetClass(0)->GetClassID();
    FDecimal = FTree.GetDiscipline(0)->GetCategory(1)->GetClass(0)->GetClassID();
  }

  // A shooter of the class with a first total holding the shots (numbered
  // from 1); no total at all when `withTotal` is false.
  int Shooter(int classID, const std::vector<double> &shots, bool completed, bool withTotal = true)
  {
    const int id =
        NewParticipant(FCompetition.GetCompetitionID(), FTree.GetDiscipline(0)->GetCompetitionDisciplineID());
    Exec(QStringLiteral("UPDATE Shooters SET FirstName = 'Jan' WHERE ShooterID = %1").arg(FShooters));
    Exec(
        QStringLiteral("UPDATE Participants SET ClassID = %1 WHERE ParticipantID = %2").arg(classID).arg(id));
    if (!withTotal)
      return id;
    // The totals row uses TotalNumber 0 and stores Completed as 1 or 0. The shots that follow are
    // numbered from 1 and written with one decimal.
    Exec(QStringLiteral(
             "INSERT INTO Totals (ParticipantID, TotalNumber, Completed, Remarks) VALUES (%1, 0, %2, '')")
             .arg(id)
             .arg(completed ? 1 : 0));
    int n = 0;
    for (double shot : shots)
      Exec(QStringLiteral(
               "INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot) VALUES (%1, 0, %2, %3)")
               .arg(id)
               .arg(++n)
               .arg(shot, 0, 'f', 1));
    return id;
  }

  static std::vector<double> Shots(int count, double value) { return std::vector<double>(count, value); }

  std::unique_ptr<TCompetitionResultList> Builder()
  {
    // A new builder is made on each call, reading the database as it then stands, with default
    // long-competition settings.
    auto builder = std::make_unique<TCompetitionResultList>(*FConnection, FCompetition);
    const TLongCompetitionSettings longSettings;
    builder->LoadCompetitionSettings(FTree, FSettings, longSettings);
    return builder;
  }

  TCompetitionBO FCompetition;
  TCompetitionDisciplinesBO FTree;
  TOpenMatchCompetitionSettings FSettings;
  int FWhole = 0;
  int FDecimal = 0;
};

// ---- league match -----------------------------------------------------------

class LigaResults : public MatchResults
{
protected:
  // The stored league settings row is loaded and changed rather than created; a win gives 2
  // points, a draw 1 and a loss 0.
  void Settings(int pairs)
  {
    TLigaSettings settings;
    settings.SetCompetitionID(FCompetition.GetCompetitionID());
    ASSERT_TRUE(Load(settings));
    settings.SetParticipantNumber(pairs);
    settings.SetPointsByWin(2);
    settings.SetPointsByEqual(1);
    settings.SetPointsByLose(0);
    settings.SetTeamDescription1(QStringLiteral("Thuis"));
    settings.SetTeamDescription2(QStringLiteral("Uit"));
    ASSERT_TRUE(Store(settings));
  }

  // The home side is team 1 and the away side team 2. A participant of 0 leaves that side of the
  // position without a row, and a shoot-off is stored only when given, since a default QVariant is
  // invalid.
  void Pair(int position, int home, int away, const QVariant &shootOff1 = {}, const QVariant &shootOff2 = {})
  {
    for (const auto &[team, participant, shootOff] :
         {std::tuple{1, home, shootOff1}, std::tuple{2, away, shootOff2}})
    {
      if (participant == 0)
        continue;
      TLigaParticipantBO *row = FPairs.AddParticipant(position, team);
      row->SetParticipantID(participant);
      if (shootOff.isValid())
        row->SetShootOff(shootOff.toDouble());
    }
  }

  TLigaResults Calculate()
  {
    // The pairs are stored first because the builder reads them from the database.
    EXPECT_TRUE(Store(FPairs));
    TLigaResults results;
    Builder()->CalculateLigaResults(results);
    return results;
  }

  void SetUp() override
  {
    MatchResults::SetUp();
    FPairs.SetCompetitionID(FCompetition.GetCompetitionID());
  }

  TLigaParticipants FPairs;
};

TEST_F(LigaResults, CompletedPairsAreDecidedByScoreThenShootOff)
{
  Settings(3);
  // 378 each: the shoot-off decides.
  std::vector<double> s378 = Shots(40, 9.0);
  // 18 tens and 22 nines make 378, in series of 100, 98, 90 and 90.
  for (int i = 0; i < 18; ++i)
    s378[i] = 10.0;
  const int h1 = Shooter(FWhole, s378, true);
  const int a1 = Shooter(FWhole, s378, true);
  Pair(1, h1, a1, 10.2, 9.8);
  // Equal scores, no shoot-offs: a draw.
  const int h2 = Shooter(FWhole, s378, true);
  Pair(2, h2, Shooter(FWhole, s378, true));
  // The higher score wins whatever the shoot-off.
  const int h3 = Shooter(FWhole, Shots(40, 9.0), true);
  Pair(3, h3, Shooter(FWhole, s378, true), 10.9, 8.0);

  const TLigaResults r = Calculate();
  EXPECT_EQ(r.Team1.Description, "Thuis");
  EXPECT_EQ(r.Team2.Description, "Uit");
  ASSERT_EQ(r.Team1.Participants.GetCount(), 3);
  const TLigaResultsParticipant &home1 = *r.Team1.Participants.GetItem(0);
  EXPECT_EQ(home1.Position, 1);
  EXPECT_EQ(home1.Total, "378");
  EXPECT_EQ(home1.ShootOff, Shown("##0.0", 10.2));
  EXPECT_EQ(home1.Points, 2);
  EXPECT_EQ(r.Team2.Participants.GetItem(0)->Points, 0);
  EXPECT_EQ(r.Team1.Participants.GetItem(1)->Points, 1);
  EXPECT_EQ(r.Team2.Participants.GetItem(1)->Points, 1);
  EXPECT_EQ(r.Team2.Participants.GetItem(1)->ShootOff, "");
  EXPECT_EQ(r.Team1.Participants.GetItem(2)->Points, 0);
  EXPECT_EQ(r.Team2.Participants.GetItem(2)->Points, 2);

  // Home scores 2 + 1 + 0 and away 0 + 1 + 2, so both teams have 3 points. MaxSeries is 40 shots
  // over series of 10.
  EXPECT_EQ(r.Team1.Points, 3);
  EXPECT_EQ(r.Team2.Points, 3);
  EXPECT_DOUBLE_EQ(r.Team1.Score, 378 + 378 + 360);
  EXPECT_EQ(r.Team1.Average, Shown("###0.0", (378 + 378 + 360) / 3.0));
  EXPECT_EQ(r.MaxSeries, 4);

  // Series of ten shots and the average per shot.
  EXPECT_EQ(home1.Series[1], "100");
  EXPECT_EQ(home1.Series[2], "98");
  EXPECT_EQ(home1.Series[3], "90");
  EXPECT_EQ(home1.Series[4], "90");
  EXPECT_EQ(home1.Series[5], "");
  EXPECT_EQ(home1.ShotCount, 40);
  EXPECT_EQ(home1.PersonalShots, 40);
  // 378 over 40 shots is 9.45 per shot.
  EXPECT_EQ(home1.Average, Shown("###0.0", 9.45));
  EXPECT_TRUE(home1.Completed);
  EXPECT_EQ(home1.GetName(), "Schutter 1, Jan");
}

TEST_F(LigaResults, DuringTheMatchTheBetterAverageLeads)
{
  Settings(1);
  // 280 after 30 shots (9.3) against 190 after 20 (9.5).
  std::vector<double> home = Shots(30, 9.0);
  for (int i = 0; i < 10; ++i)
    home[i] = 10.0;
  std::vector<double> away = Shots(20, 9.0);
  for (int i = 0; i < 10; ++i)
    away[i] = 10.0;
  const int homeID = Shooter(FWhole, home, false);
  Pair(1, homeID, Shooter(FWhole, away, false));
  const TLigaResults r = Calculate();
  const TLigaResultsParticipant &h = *r.Team1.Participants.GetItem(0);
  const TLigaResultsParticipant &a = *r.Team2.Participants.GetItem(0);
  // Neither shooter has finished, so the away side's 9.5 per shot beats home's 9.33 even though
  // 190 is below 280.
  EXPECT_EQ(h.Average, Shown("###0.0", 280.0 / 30));
  EXPECT_EQ(a.Average, Shown("###0.0", 9.5));
  EXPECT_EQ(h.Points, 0);
  EXPECT_EQ(a.Points, 2);
  EXPECT_EQ(h.Series[3], "90");
  EXPECT_EQ(h.Series[4], "");
  EXPECT_EQ(a.Series[3], "");
}

TEST_F(LigaResults, AMissingShooterLosesThePairOrDrawsAgainstNoShots)
{
  Settings(3);
  // The home side is empty at every position. Away with 10 shots wins the pair, away with no shots
  // draws it, and the third away shooter has no totals row at all.
  Pair(1, 0, Shooter(FWhole, Shots(10, 9.0), false));
  Pair(2, 0, Shooter(FWhole, {}, false));
  Pair(3, 0, Shooter(FWhole, {}, false, false));
  const TLigaResults r = Calculate();
  ASSERT_EQ(r.Team1.Participants.GetCount(), 3);
  const TLigaResultsParticipant &empty = *r.Team1.Participants.GetItem(0);
  EXPECT_EQ(empty.Position, 1);
  EXPECT_EQ(empty.Name, "");
  EXPECT_EQ(empty.Total, "");
  EXPECT_EQ(empty.Points, 0);
  EXPECT_EQ(r.Team2.Participants.GetItem(0)->Points, 2);
  EXPECT_EQ(r.Team1.Participants.GetItem(1)->Points, 1);
  EXPECT_EQ(r.Team2.Participants.GetItem(1)->Points, 1);
  // A shooter without a totals row keeps its name but no numbers.
  const TLigaResultsParticipant &noTotal = *r.Team2.Participants.GetItem(2);
  EXPECT_FALSE(noTotal.Name.isEmpty());
  EXPECT_EQ(noTotal.ShotCount, 0);
  EXPECT_EQ(noTotal.Average, "");
  // Team averages are taken over the positions: away has 90, 0 and 0, giving 30.0, and home has
  // nothing, giving 0.
  EXPECT_EQ(r.Team1.Average, Shown("###0.0", 0));
  EXPECT_EQ(r.Team2.Average, Shown("###0.0", 30.0));
}

TEST_F(LigaResults, SeriesColumnsFollowTheCategoryAndStopAtSix)
{
  Settings(1);
  // Raising SEN to 80 shots would give eight series of ten, but the columns stop at six.
  Exec(QStringLiteral("UPDATE Categories SET PersonalShots = 80 WHERE CategoryID = %1")
           .arg(FTree.GetDiscipline(0)->GetCategory(0)->GetCategoryID()));
  const int h = Shooter(FDecimal, Shots(20, 10.4), true);
  Pair(1, h, Shooter(FWhole, Shots(70, 9.0), false));
  const TLigaResults r = Calculate();
  EXPECT_EQ(r.MaxSeries, 6);
  // Shots beyond the category's count are not taken into account; league
  // scores are whole points.
  EXPECT_EQ(r.Team2.Participants.GetItem(0)->ShotCount, 70);
  // Each of the 20 shots of 10.4 counts as a whole 10, giving 200 rather than 208.
  EXPECT_EQ(r.Team1.Participants.GetItem(0)->Total, "200");

  TLigaResults fewer;
  // With team 2's rows gone, only the DEC shooter is left. Its 20 shots give two series, and it
  // wins the pair against an empty side.
  Exec(QStringLiteral("DELETE FROM LigaParticipants WHERE TeamNumber = 2"));
  Builder()->CalculateLigaResults(fewer);
  EXPECT_EQ(fewer.MaxSeries, 2);
  EXPECT_EQ(fewer.Team1.Participants.GetItem(0)->Points, 2);
}

TEST_F(LigaResults, NoPairsLeaveTheAveragesEmpty)
{
  Settings(0);
  // The results passed in already hold a participant and points, which the calculation must clear.
  TLigaResults r;
  r.Team1.Participants.Add();
  r.Team1.Points = 4;
  Builder()->CalculateLigaResults(r);
  EXPECT_EQ(r.Team1.Participants.GetCount(), 0);
  EXPECT_EQ(r.Team1.Points, 0);
  EXPECT_EQ(r.Team1.Average, "");
  EXPECT_EQ(r.MaxSeries, 0);
}

// ---- team match ---------------------------------------------------------------

class TeamMatchResults : public MatchResults
{
protected:
  void SetUp() override
  {
    MatchResults::SetUp();
    FMembers.SetCompetitionID(FCompetition.GetCompetitionID());
    TTeamCompetitionSettings settings;
    settings.SetCompetitionID(FCompetition.GetCompetitionID());
    ASSERT_TRUE(Load(settings));
    // At most four team participants are allowed and three count per team. Position 5 below is
    // therefore a reserve, and the best three totals make the team total.
    settings.SetMaxTeamParticipants(4);
    settings.SetParticipantsInTeam(3);
    settings.SetTeamDescription1(QStringLiteral("Noord"));
    settings.SetTeamDescription2(QStringLiteral("Zuid"));
    ASSERT_TRUE(Store(settings));
  }

  TTeamMatchParticipantBO *Member(int team, int position, int participant)
  {
    TTeamMatchParticipantBO *row = FMembers.Add(position, team);
    row->SetParticipantID(participant);
    return row;
  }

  TTeamCompetitionResults Calculate()
  {
    EXPECT_TRUE(Store(FMembers));
    TTeamCompetitionResults results;
    Builder()->CalculateTeamMatchResults(results);
    return results;
  }

  // Lists the TeamPosition of each counted member in list order.
  static QList<int> CountedPositions(const TTeamCompetitionTeamResult &team)
  {
    QList<int> positions;
    for (int i = 0; i < team.Participants.GetCount(); ++i)
      if (team.Participants.GetItem(i)->Counted)
        positions << team.Participants.GetItem(i)->TeamPosition;
    return positions;
  }

  TTeamMatchParticipants FMembers;
};

TEST_F(TeamMatchResults, ReservesNeverCountAndTheBestThreeFormTheTotal)
{
  // Positions 1 to 5 (5 is a reserve with the best score); 2 and 3 tie and
  // the lower position counts first.
  const std::vector<int> scores = {8, 9, 9, 7, 10};
  // Totals are 80, 90, 90, 70 and 100. The reserve's 100 never counts, so 90 + 90 + 80 = 260 from
  // positions 2, 3 and 1.
  for (int position = 1; position <= 5; ++position)
    Member(1, position, Shooter(FWhole, Shots(10, scores[position - 1]), true));
  Member(2, 1, Shooter(FWhole, Shots(10, 5.0), true));
  Member(3, 1, Shooter(FWhole, Shots(10, 10.0), true));

  const TTeamCompetitionResults r = Calculate();
  ASSERT_EQ(r.GetCount(), 2);
  const TTeamCompetitionTeamResult &team1 = *r.GetItem(0);
  EXPECT_EQ(team1.TeamNumber, 1);
  EXPECT_EQ(team1.Description, "Noord");
  ASSERT_EQ(team1.Participants.GetCount(), 5);
  EXPECT_TRUE(team1.Participants.GetItem(4)->Reserve);
  EXPECT_FALSE(team1.Participants.GetItem(3)->Reserve);
  EXPECT_EQ(CountedPositions(team1), (QList<int>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(team1.Total, 260);
  EXPECT_EQ(team1.TotalText, "260");
  EXPECT_EQ(team1.Participants.GetItem(0)->ScoreText, "80");
  EXPECT_EQ(team1.Participants.GetItem(0)->TotalNumber, 0);
  EXPECT_EQ(team1.Participants.GetItem(0)->ClassCode, "SEN");
  // The full result with its shots travels with the member: ten shots in the range 1 to 40.
  EXPECT_EQ(team1.Participants.GetItem(0)->Result->Shots.CountShots(1, 40), 10);

  // Team 2 has fewer counting shooters than a team needs; the row of team 3
  // is ignored.
  const TTeamCompetitionTeamResult &team2 = *r.GetItem(1);
  EXPECT_EQ(team2.Description, "Zuid");
  // Only team 2's single member is listed, and its 50 becomes the total although three members are
  // needed.
  ASSERT_EQ(team2.Participants.GetCount(), 1);
  EXPECT_EQ(team2.TotalText, "50");
}

TEST_F(TeamMatchResults, TieOrderAndZeroTotals)
{
  Member(1, 1, Shooter(FWhole, Shots(10, 9.0), true));
  Member(1, 2, Shooter(FWhole, Shots(10, 9.0), true));
  // Position 3 has a totals row but no shots, and position 4 has no totals row. The expected
  // counted positions are 1 and 2 alone, so a 0 total does not count even with room left.
  Member(1, 3, Shooter(FWhole, {}, false));
  Member(1, 4, Shooter(FWhole, {}, false, false));
  TTeamCompetitionResults results = Calculate();
  TTeamCompetitionTeamResult &team = *results.GetItem(0);
  EXPECT_EQ(CountedPositions(team), (QList<int>{1, 2}));
  EXPECT_EQ(team.Participants.GetItem(2)->ScoreText, "0");
  EXPECT_EQ(team.TotalText, "180");

  // Two equal totals and room for one: the earlier one counts.
  TCompetitionResultList::BestTeamTotal(team, 1);
  EXPECT_EQ(CountedPositions(team), (QList<int>{1}));
  EXPECT_DOUBLE_EQ(team.Total, 90);
}

TEST_F(TeamMatchResults, HandicapsAndDecimalTotalsKeepTheirTenths)
{
  // Ten shots of 9.5 are scored in whole points as 90 in SEN, and the 5.5 handicap brings the
  // member's total to 95.5.
  Member(1, 1, Shooter(FWhole, Shots(10, 9.5), true))->SetHandicapScore(5.5);
  // Decimal scores: 10 x 10.4 = 104, 10 x 9.7 = 97, and 90.5 with one
  // shot of 9.5.
  Member(2, 1, Shooter(FDecimal, Shots(10, 10.4), true));
  Member(2, 2, Shooter(FDecimal, Shots(10, 9.7), true));
  std::vector<double> third = Shots(10, 9.0);
  third[0] = 9.5;
  Member(2, 3, Shooter(FDecimal, third, true));

  const TTeamCompetitionResults r = Calculate();
  const TTeamCompetitionParticipantResult &handicapped = *r.GetItem(0)->Participants.GetItem(0);
  EXPECT_EQ(handicapped.ScoreText, "90");
  EXPECT_EQ(handicapped.HandicapText, Shown("#.#", 5.5));
  EXPECT_EQ(handicapped.TotalText, Shown("#.#", 95.5));
  EXPECT_DOUBLE_EQ(handicapped.Total, 95.5);
  EXPECT_EQ(r.GetItem(0)->TotalText, Shown("#.#", 95.5));

  const TTeamCompetitionTeamResult &decimal = *r.GetItem(1);
  EXPECT_EQ(decimal.Participants.GetItem(0)->ScoreText, "104");
  EXPECT_EQ(decimal.Participants.GetItem(2)->ScoreText, Shown("#.#", 90.5));
  EXPECT_EQ(decimal.Participants.GetItem(2)->HandicapText, "");
  // 104 + 97 + 90.5 = 291.5; the tolerance allows for summing decimal doubles.
  EXPECT_NEAR(decimal.Total, 291.5, 1e-9);
  // The team total shows its tenths; a thousand separator for large sums.
  EXPECT_EQ(decimal.TotalText, Shown("#,#.#", 291.5));
  EXPECT_TRUE(decimal.TotalText.endsWith(QStringLiteral("5")));
}

TEST(TeamMatchTotals, LargeWholeSumsGetThousandSeparators)
{
  TTeamCompetitionTeamResult team;
  // No database is used here: the totals are set directly and three may count.
  for (double total : {600.0, 590.0, 0.0})
    team.Participants.Add()->Total = total;
  TCompetitionResultList::BestTeamTotal(team, 3);
  EXPECT_EQ(team.TotalText, Shown("#,#", 1190));
  // A 0 total is left uncounted even with room for it, so the sum is 600 + 590 = 1190.
  EXPECT_FALSE(team.Participants.GetItem(2)->Counted);
}

TEST_F(TeamMatchResults, TheContainerKeepsItsFilterAndLoadsEveryRowWithoutOne)
{
  Member(1, 1, Shooter(FWhole, {}, false));
  ASSERT_TRUE(Store(FMembers));
  const int other = NewCompetition();
  // A row for another competition is inserted directly so that a filtered load can be told apart
  // from an unfiltered one.
  Exec(QStringLiteral("INSERT INTO TeamMatchParticipants (TeamMatchParticipantID, CompetitionID, TeamNumber, "
                      "TeamPosition, ParticipantID, ShootOffInnerTen) VALUES "
                      "(GEN_ID(GEN_TEAMMATCHPARTICIPANTID, 1), %1, 1, "
                      "1, %2, 0)")
           .arg(other)
           .arg(Shooter(FWhole, {}, false)));
  TTeamMatchParticipants same;
  same.SetCompetitionID(FCompetition.GetCompetitionID());
  ASSERT_TRUE(Load(same));
  // Loading twice into the same container with the same filter still gives one row, so Load
  // replaces the previous rows rather than appending.
  same.SetCompetitionID(FCompetition.GetCompetitionID());
  ASSERT_TRUE(Load(same));
  EXPECT_EQ(same.GetCount(), 1);
  TTeamMatchParticipants all;
  // With no competition ID set, Load reads the rows of both competitions.
  Load(all);
  EXPECT_EQ(all.GetCount(), 2);
}

} // namespace

} // namespace match_results_test
