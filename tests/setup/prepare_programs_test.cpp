// Bulk preparation of programs and the woman-first rule of team placing,
// against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/container.h"
#include "framework/exceptions.h"
#include "framework/sql_transaction.h"
#include "setup/prepare_programs.h"
#include "setup/program_edit_bo.h"
#include "setup/program_teams.h"
#include "support/competition_test_database.h"

namespace prepare_programs_test
{

namespace
{

// Database fixture that builds programs and reads them back as short strings, so whole results can
// be compared in one expectation.
class PrepareProgramsDatabase : public CompetitionTestDatabase
{
protected:
  // A program of the competition with lanes first..last (none when last is
  // below first).
  void AddProgram(int competition, int number, int first, int last)
  {
    TProgramEditBO program;
    program.SetCompetitionID(competition);
    program.SetProgramNumber(number);
    // When last is below first the loop never runs, and the program is stored without lanes.
    for (int lane = first; lane <= last; ++lane)
      program.AddLane()->SetLaneNumber(lane);
    ASSERT_TRUE(Store(program));
  }

  QString Propose(int competition)
  {
    TPrepareProgramsSettings settings;
    // The proposal is made inside a transaction and returned as
    // "ProgramFrom-ProgramTo/LaneFrom-LaneTo".
    Action([&](TFwCustomSQLTransaction &t) { settings = ProposePreparePrograms(t, competition); });
    return QStringLiteral("%1-%2/%3-%4")
        .arg(settings.ProgramFrom)
        .arg(settings.ProgramTo)
        .arg(settings.LaneFrom)
        .arg(settings.LaneTo);
  }

  // "number:lanes" per program of the competition, by number then key.
  QString Programs(int competition)
  {
    QStringList rows;
    // Each row reads number:code:description:lane count:date state. NULL code or description show
    // as NULL, and the date state is '-' when date, begin and end are all NULL, 'dated' otherwise.
    for (const QVariant &row :
         Column(QStringLiteral("SELECT p.ProgramNumber || ':' || COALESCE(p.ProgramCode, 'NULL') || ':' || "
                               "COALESCE(p.Description, 'NULL') || ':' || "
                               "(SELECT COUNT(*) FROM Lanes l WHERE l.ProgramID = p.ProgramID) || ':' || "
                               "IIF(p.ProgramDate IS NULL AND p.BeginTime IS NULL AND p.EndTime IS NULL, "
                               "'-', 'dated') FROM Programs p WHERE p.CompetitionID = %1 "
                               "ORDER BY p.ProgramNumber, p.ProgramID")
                    .arg(competition)))
      rows << row.toString().trimmed();
    return rows.join(u' ');
  }
};

TEST_F(PrepareProgramsDatabase, TheProposalFollowsTheHighestProgram)
{
  const int empty = NewCompetition();
  // With no programs, the expected proposal is programs 1 to 3 on lanes 1 to 20.
  EXPECT_EQ(Propose(empty), QStringLiteral("1-3/1-20"));

  const int withLanes = NewCompetition();
  AddProgram(withLanes, 2, 1, 5);
  AddProgram(withLanes, 4, 11, 30);
  // The highest program number is 4 with lanes 11 to 30, so the proposal expects programs 5 to 6
  // on those same lanes.
  EXPECT_EQ(Propose(withLanes), QStringLiteral("5-6/11-30"));

  // Lanes over all programs carrying the highest number.
  AddProgram(withLanes, 4, 31, 32);
  EXPECT_EQ(Propose(withLanes), QStringLiteral("5-6/11-32"));

  const int withoutLanes = NewCompetition();
  AddProgram(withoutLanes, 4, 1, 0);
  // A highest program without lanes still moves the numbers on, but the lanes fall back to 1 to
  // 20.
  EXPECT_EQ(Propose(withoutLanes), QStringLiteral("5-6/1-20"));
}

TEST_F(PrepareProgramsDatabase, PreparingCreatesNumberedProgramsWithEmptyLanesAndReportsProgress)
{
  const int competition = NewCompetition();
  AddProgram(competition, 2, 1, 1);
  // Programs 2 to 3, each with lanes 4 to 6.
  TPrepareProgramsSettings settings{2, 3, 4, 6};
  QStringList progress;
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        PreparePrograms(t, competition, settings,
                        [&](int done, int total)
                        { progress << QStringLiteral("%1/%2").arg(done).arg(total); });
      });
  // Number 2 exists already: a second one is made.
  EXPECT_EQ(Programs(competition), QStringLiteral("2:NULL:NULL:1:- 2:2::3:- 3:3::3:-"));
  // One progress call is expected per program made, each with the total of two.
  EXPECT_EQ(progress, (QStringList{QStringLiteral("1/2"), QStringLiteral("2/2")}));
  // Six lanes in all, three for each new program, with no club, no participant and an empty
  // comment.
  EXPECT_EQ(Count(QStringLiteral("FROM Lanes l JOIN Programs p ON (p.ProgramID = l.ProgramID) WHERE "
                                 "p.CompetitionID = %1 AND l.LaneNumber BETWEEN 4 AND 6 AND l.ClubID IS NULL "
                                 "AND l.ParticipantID IS NULL AND l.Comment = ''")
                      .arg(competition)),
            6);
  // Both new programs carry a code and a creation stamp, with the modification stamp equal to it.
  EXPECT_EQ(Count(QStringLiteral("FROM Programs WHERE CompetitionID = %1 AND ProgramCode IS NOT NULL AND "
                                 "Created IS NOT NULL AND Modified = Created")
                      .arg(competition)),
            2);

  // Ranges the wrong way round make nothing.
  const int other = NewCompetition();
  Action([&](TFwCustomSQLTransaction &t) { PreparePrograms(t, other, {3, 2, 1, 20}); });
  Action([&](TFwCustomSQLTransaction &t) { PreparePrograms(t, other, {1, 1, 5, 4}); });
  // The reversed program range adds nothing. The reversed lane range still gives program 1, but
  // with no lanes.
  EXPECT_EQ(Programs(other), QStringLiteral("1:1::0:-"));
}

TEST_F(PrepareProgramsDatabase, WomanFirstInPairsOfTwo)
{
  const int competition = NewCompetition();
  const int discipline = NewCompetitionDiscipline(competition);
  // Makes a participant and sets the sex on its shooter. A null sex leaves that column untouched,
  // so the member's sex stays unknown.
  const auto member = [&](const char *sex)
  {
    const int participant = NewParticipant(competition, discipline);
    if (sex)
      Exec(QStringLiteral("UPDATE Shooters SET Sex = '%1' WHERE ShooterID = (SELECT ShooterID FROM "
                          "Participants WHERE ParticipantID = %2)")
               .arg(QLatin1String(sex))
               .arg(participant));
    return participant;
  };
  struct Case
  {
    const char *What;
    std::vector<const char *> Sexes;
    // Order holds indexes into the members as they were created. For example, {1, 0} means the
    // second member created is expected first.
    std::vector<int> Order; // positions of the members after the rule
  };
  // Every two-member team whose first member is not a woman is expected to swap, two men included.
  // Three members stay as they are.
  const Case cases[] = {
      {"man then woman", {"M", "F"}, {1, 0}},
      {"two men", {"M", "M"}, {1, 0}},
      {"unknown sex counts as not a woman", {nullptr, "F"}, {1, 0}},
      {"woman first stays", {"F", "M"}, {0, 1}},
      {"three members stay", {"M", "F", "F"}, {0, 1, 2}},
  };
  TProgramTeams teams;
  std::vector<std::vector<int>> members;
  for (const Case &c : cases)
  {
    TProgramTeam *team = teams.AddNew();
    members.emplace_back();
    for (const char *sex : c.Sexes)
    {
      const int id = member(sex);
      members.back().push_back(id);
      TParticipantBO *participant = team->GetParticipants().AddAs<TParticipantBO>();
      participant->SetParticipantID(id);
      // Each participant is loaded from the database after the sex update, so the rule works on
      // stored data.
      ASSERT_TRUE(Load(*participant));
    }
  }
  Action([&](TFwCustomSQLTransaction &t) { teams.PutWomanFirst(t); });
  for (size_t i = 0; i < std::size(cases); ++i)
  {
    SCOPED_TRACE(cases[i].What);
    // Teams were added in case order, so index i pairs each team with its case.
    const TProgramTeam &team = *teams.Items(static_cast<int>(i));
    for (size_t k = 0; k < cases[i].Order.size(); ++k)
      EXPECT_EQ(team.GetParticipant(static_cast<int>(k))->GetParticipantID(),
                members[i][static_cast<size_t>(cases[i].Order[k])]);
  }
}

TEST_F(PrepareProgramsDatabase, ATeamLoadsWithItsMembersInEntryOrder)
{
  const int competition = NewCompetition();
  const int discipline = NewCompetitionDiscipline(competition);
  const int first = NewParticipant(competition, discipline);
  const int second = NewParticipant(competition, discipline);
  // The team is inserted directly with a NULL club, and the two participants are then tied to it
  // by TeamID.
  Exec(
      QStringLiteral(
          "INSERT INTO Teams (TeamID, CompetitionID, ClubID, TeamNumber, TeamName) VALUES (700, %1, NULL, 1, "
          "'Team 1')")
          .arg(competition));
  Exec(QStringLiteral("UPDATE Participants SET TeamID = 700 WHERE ParticipantID IN (%1, %2)")
           .arg(first)
           .arg(second));
  TProgramTeam team;
  team.SetTeamID(700);
  // Loading by TeamID alone must bring both members, in the order the participants were created.
  ASSERT_TRUE(Load(team));
  ASSERT_EQ(team.GetParticipantCount(), 2);
  EXPECT_EQ(team.GetParticipant(0)->GetParticipantID(), first);
  EXPECT_EQ(team.GetParticipant(1)->GetParticipantID(), second);
}

} // namespace

} // namespace prepare_programs_test
