// League and team-match participants: the pairing order, the lookups and the
// NULL shoot-off columns, stored in and loaded from a real database.

#include "support/qt_printers.h"
#include "vn_database_fixture.h"

#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/liga_participants.h"
#include "model/participant_bo.h"
#include "model/team_match_participants.h"

#include <map>
#include <set>

namespace match_participants_test
{

namespace
{

// Each test builds its own competitions, disciplines and participants through the fixture's Store
// and Exec helpers.
class MatchParticipants : public VnDatabaseTest
{
protected:
  // The competition type is set before the first store. The discipline's key is kept per
  // competition so NewParticipant can link participants to it.
  int NewCompetition(TCompetitionType type)
  {
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Competitie"));
    competition.SetCompetitionType(type);
    EXPECT_TRUE(Store(competition));
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(competition.GetCompetitionID());
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    EXPECT_TRUE(Store(discipline));
    FDisciplines[competition.GetCompetitionID()] = discipline.GetCompetitionDisciplineID();
    return competition.GetCompetitionID();
  }

  // One shooter counter serves every competition in a test, so shooter IDs never clash across
  // competitions.
  int NewParticipant(int competition)
  {
    const int shooter = ++FShooters;
    Exec(
        QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'Schutter %1')").arg(shooter));
    TParticipantBO participant;
    participant.SetCompetitionID(competition);
    participant.SetCompetitionDisciplineID(FDisciplines[competition]);
    participant.SetShooterID(shooter);
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  // Competition ID to the ID of its only discipline.
  std::map<int, int> FDisciplines;
  int FShooters = 0;
};

// Rows added out of pairing order, for two competitions.
TEST_F(MatchParticipants, LeagueRowsLoadPerCompetitionInPairingOrder)
{
  const int league = NewCompetition(ctLeagueMatch);
  const int other = NewCompetition(ctLeagueMatch);
  {
    TLigaParticipants rows;
    rows.SetCompetitionID(league);
    // Rows are added as {position, team} out of pairing order. A load must return them sorted by
    // position, then team.
    const int places[][2] = {{2, 2}, {1, 2}, {2, 1}, {1, 1}, {3, 2}};
    for (const auto &slot : places)
    {
      TLigaParticipantBO *row = rows.AddParticipant(slot[0], slot[1]);
      // A new row takes the list's competition ID.
      EXPECT_EQ(row->GetCompetitionID(), league);
      row->SetParticipantID(NewParticipant(league));
    }
    TLigaParticipants others;
    others.SetCompetitionID(other);
    others.AddParticipant(1, 1)->SetParticipantID(NewParticipant(other));
    ASSERT_TRUE(Store(rows));
    ASSERT_TRUE(Store(others));
  }

  TLigaParticipants rows;
  rows.SetCompetitionID(league);
  ASSERT_TRUE(Load(rows));
  ASSERT_EQ(rows.GetCount(), 5);
  // The expected order: position first, then team.
  const int order[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 2}};
  for (int i = 0; i < 5; ++i)
  {
    EXPECT_EQ(rows.GetParticipant(i)->GetTeamPosition(), order[i][0]) << i;
    EXPECT_EQ(rows.GetParticipant(i)->GetTeamNumber(), order[i][1]) << i;
    EXPECT_GT(rows.GetParticipant(i)->GetLigaParticipantID(), 0);
  }
  // FindByTeamPosition takes position, then team. (2, 1) is at index 2.
  EXPECT_EQ(rows.FindByTeamPosition(2, 1), rows.GetParticipant(2));
  // Position 3 is only filled for the away team.
  EXPECT_EQ(rows.FindByTeamPosition(3, 1), nullptr);
  EXPECT_EQ(rows.FindByTeamPosition(3, 2), rows.GetParticipant(4));

  // Competition 0 loads every row; setting the same key again keeps the filter.
  TLigaParticipants all;
  // A list with no competition set loads the 5 league rows plus the other competition's 1.
  ASSERT_TRUE(Load(all));
  EXPECT_EQ(all.GetCount(), 6);
  rows.SetCompetitionID(league);
  ASSERT_TRUE(Load(rows));
  EXPECT_EQ(rows.GetCount(), 5);
}

TEST_F(MatchParticipants, LeagueShootOffIsNullUntilShotAndNullAgainWhenCleared)
{
  const int league = NewCompetition(ctLeagueMatch);
  TLigaParticipants rows;
  rows.SetCompetitionID(league);
  TLigaParticipantBO *row = rows.AddParticipant(1, 1);
  row->SetParticipantID(NewParticipant(league));
  EXPECT_TRUE(row->IsShootOffNull());
  EXPECT_TRUE(row->IsShootOffXOffsetNull());
  EXPECT_TRUE(row->IsShootOffYOffsetNull());
  ASSERT_TRUE(Store(rows));
  const QString where =
      QStringLiteral(" FROM Ligaparticipants WHERE LigaParticipantID = %1").arg(row->GetLigaParticipantID());
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ShootOff") + where));

  // Setting the three values on the stored row makes this store an update.
  row->SetShootOff(9.7);
  row->SetShootOffXOffset(-1.25);
  row->SetShootOffYOffset(2.5);
  ASSERT_TRUE(Store(rows));
  TLigaParticipants loaded;
  loaded.SetCompetitionID(league);
  ASSERT_TRUE(Load(loaded));
  ASSERT_EQ(loaded.GetCount(), 1);
  EXPECT_FALSE(loaded.GetParticipant(0)->IsShootOffNull());
  EXPECT_DOUBLE_EQ(loaded.GetParticipant(0)->GetShootOff(), 9.7);
  EXPECT_DOUBLE_EQ(loaded.GetParticipant(0)->GetShootOffXOffset(), -1.25);
  EXPECT_DOUBLE_EQ(loaded.GetParticipant(0)->GetShootOffYOffset(), 2.5);

  // Each clear writes NULL. After a reload the getter reads 0.0 for the NULL shoot-off.
  loaded.GetParticipant(0)->ClearShootOff();
  loaded.GetParticipant(0)->ClearShootOffXOffset();
  loaded.GetParticipant(0)->ClearShootOffYOffset();
  ASSERT_TRUE(Store(loaded));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ShootOff") + where));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ShootOffXOffset") + where));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ShootOffYOffset") + where));
  ASSERT_TRUE(Load(loaded));
  EXPECT_TRUE(loaded.GetParticipant(0)->IsShootOffNull());
  EXPECT_EQ(loaded.GetParticipant(0)->GetShootOff(), 0.0);
}

// The competition copy: the source rows loaded, marked new without keys, moved
// to the copy with the copied participants and no shoot-off.
TEST_F(MatchParticipants, CopiedLeagueRowsAreInsertedWithNewKeysAndLeaveTheSourceAlone)
{
  const int source = NewCompetition(ctLeagueMatch);
  const int copy = NewCompetition(ctLeagueMatch);
  std::map<int, int> copies;
  {
    TLigaParticipants rows;
    rows.SetCompetitionID(source);
    for (int position = 1; position <= 2; ++position)
      for (int team = 1; team <= 2; ++team)
      {
        TLigaParticipantBO *row = rows.AddParticipant(position, team);
        row->SetParticipantID(NewParticipant(source));
        row->SetShootOff(10.0);
        copies[row->GetParticipantID()] = NewParticipant(copy);
      }
    ASSERT_TRUE(Store(rows));
  }
  // A string aggregate packs every source row's key, participant and shoot-off into one text.
  // Comparing it before and after shows whether the copy touched the source rows.
  const QString sourceRows =
      QStringLiteral("SELECT LIST(LigaParticipantID || ':' || ParticipantID || ':' || ShootOff) FROM "
                     "Ligaparticipants WHERE CompetitionID = %1")
          .arg(source);
  const QString before = Value(sourceRows).toString();

  TLigaParticipants rows;
  rows.SetCompetitionID(source);
  ASSERT_TRUE(Load(rows));
  std::set<int> sourceKeys;
  for (int i = 0; i < rows.GetCount(); ++i)
    sourceKeys.insert(rows.GetParticipant(i)->GetLigaParticipantID());
  // Marked new and with their keys cleared, the loaded rows are inserted under fresh keys by the
  // next store.
  rows.MarkAllNew();
  rows.ClearKeys();
  // The list and each row both get the copy's competition ID.
  rows.SetCompetitionID(copy);
  for (int i = 0; i < rows.GetCount(); ++i)
  {
    TLigaParticipantBO *row = rows.GetParticipant(i);
    EXPECT_TRUE(row->FieldByName(u"LigaParticipantID").IsNull());
    row->SetCompetitionID(copy);
    row->SetParticipantID(copies.at(row->GetParticipantID()));
    row->ClearShootOff();
  }
  ASSERT_TRUE(Store(rows));

  // The source rows are unchanged.
  EXPECT_EQ(Value(sourceRows).toString(), before);
  TLigaParticipants copied;
  copied.SetCompetitionID(copy);
  ASSERT_TRUE(Load(copied));
  ASSERT_EQ(copied.GetCount(), 4);
  std::set<int> copiedParticipants;
  for (int i = 0; i < copied.GetCount(); ++i)
  {
    const TLigaParticipantBO *row = copied.GetParticipant(i);
    // No copied row reuses a key of a source row.
    EXPECT_EQ(sourceKeys.count(row->GetLigaParticipantID()), 0u);
    EXPECT_TRUE(row->IsShootOffNull());
    copiedParticipants.insert(row->GetParticipantID());
  }
  std::set<int> expected;
  for (const auto &[from, to] : copies)
    expected.insert(to);
  EXPECT_EQ(copiedParticipants, expected);
}

TEST_F(MatchParticipants, TeamMatchRowsStartWithoutShootOffAndHandicapAndLoadInPairingOrder)
{
  TTeamMatchParticipantBO fresh;
  EXPECT_TRUE(fresh.IsHandicapScoreNull());
  EXPECT_TRUE(fresh.FieldByName(u"ShootOff").IsNull());
  EXPECT_TRUE(fresh.FieldByName(u"ShootOffXOffset").IsNull());
  EXPECT_TRUE(fresh.FieldByName(u"ShootOffYOffset").IsNull());
  // A new team-match row starts with the shoot-off inner ten as a non-NULL false. The other
  // shoot-off columns and the handicap start NULL.
  EXPECT_FALSE(fresh.FieldByName(u"ShootOffInnerTen").IsNull());
  EXPECT_FALSE(fresh.GetShootOffInnerTen());

  const int match = NewCompetition(ctTeamMatch);
  const int other = NewCompetition(ctTeamMatch);
  {
    TTeamMatchParticipants rows;
    rows.SetCompetitionID(match);
    // The {position, team} rows are added out of order. Only row (1, 2) gets a handicap.
    const int places[][2] = {{2, 2}, {2, 1}, {1, 2}, {1, 1}};
    for (const auto &slot : places)
      rows.Add(slot[0], slot[1])->SetParticipantID(NewParticipant(match));
    rows.Find(1, 2)->SetHandicapScore(5.5);
    TTeamMatchParticipants others;
    others.SetCompetitionID(other);
    others.Add(1, 1)->SetParticipantID(NewParticipant(other));
    ASSERT_TRUE(Store(rows));
    ASSERT_TRUE(Store(others));
  }
  // The shoot-off inner ten is a NOT NULL column: a new row must store it.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM TeamMatchParticipants WHERE ShootOffInnerTen = 0")).toInt(),
      5);

  TTeamMatchParticipants rows;
  rows.SetCompetitionID(match);
  ASSERT_TRUE(Load(rows));
  ASSERT_EQ(rows.GetCount(), 4);
  // Sorted by position, then team, so (1, 2) with its handicap lands at index 1.
  const int order[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_EQ(rows.GetItem(i)->GetTeamPosition(), order[i][0]) << i;
    EXPECT_EQ(rows.GetItem(i)->GetTeamNumber(), order[i][1]) << i;
    EXPECT_EQ(rows.GetItem(i)->IsHandicapScoreNull(), i != 1) << i;
  }
  EXPECT_DOUBLE_EQ(rows.GetItem(1)->GetHandicapScore(), 5.5);
  // Position 3 was never added.
  EXPECT_EQ(rows.Find(3, 1), nullptr);

  // Clearing the handicap stores NULL for that row.
  rows.GetItem(1)->ClearHandicapScore();
  ASSERT_TRUE(Store(rows));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT HandicapScore FROM TeamMatchParticipants WHERE "
                                    "TeamMatchParticipantID = %1")
                         .arg(rows.GetItem(1)->GetTeamMatchParticipantID())));

  // No competition set: the 4 match rows plus the other competition's 1.
  TTeamMatchParticipants all;
  ASSERT_TRUE(Load(all));
  EXPECT_EQ(all.GetCount(), 5);
}

} // namespace

} // namespace match_participants_test
