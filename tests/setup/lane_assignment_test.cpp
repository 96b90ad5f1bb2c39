// Placing participants and teams on lanes in memory: the club grouping, the
// stride, the order of the first tried lanes, the neighbour test, random
// mode, and the team orderings.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/container.h"
#include "setup/lane_assignment.h"
#include "setup/lane_list.h"
#include "setup/program_edit_bo.h"
#include "setup/program_teams.h"
#include "setup/random_source.h"

#include <vector>

namespace lane_assignment_test
{

namespace
{

// Answers from a script (0 when it runs out) and records every range asked.
class TScriptedRandom : public TVnRandomSource
{
public:
  explicit TScriptedRandom(std::vector<int> answers = {}) : FAnswers(std::move(answers)) {}
  int Random(int range) override
  {
    Ranges.push_back(range);
    if (FNext < FAnswers.size())
      return FAnswers[FNext++];
    return 0;
  }
  std::vector<int> Ranges;

private:
  std::vector<int> FAnswers;
  size_t FNext = 0;
};

// A program with live lanes first..last, all free.
void AddLanes(TProgramEditBO &program, int first, int last)
{
  for (int number = first; number <= last; ++number)
    program.GetOrAddLane(number);
}

// The program's lanes first..last as the selection (not owned).
void Select(TProgramEditBO &program, TLaneList &lanes, const QList<int> &numbers)
{
  for (int number : numbers)
    lanes.Add(program.FindLaneByNumber(number));
}

QList<int> Range(int first, int last)
{
  QList<int> numbers;
  for (int number = first; number <= last; ++number)
    numbers << number;
  return numbers;
}

// Participants from a text such as "A1 B1 A2": letter = club (A = 1),
// number = the participant within its club (participant id club * 100 +
// number).
void AddParticipants(TLaneList &participants, const QString &text)
{
  for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
  {
    TLaneBO *lane = participants.AddNew();
    const int club = item.at(0).unicode() - 'A' + 1;
    lane->SetClubID(club);
    lane->SetParticipantID(club * 100 + item.mid(1).toInt());
  }
}

QString Names(const TLaneList &participants)
{
  QStringList names;
  for (int i = 0; i < participants.Count(); ++i)
  {
    const TLaneBO *lane = participants.Items(i);
    names << QString(QChar('A' + lane->GetClubID() - 1)) + QString::number(lane->GetParticipantID() % 100);
  }
  return names.join(QLatin1Char(' '));
}

// "lane:participant" for every lane of the program that holds one.
QString Placed(const TProgramEditBO &program)
{
  QStringList placed;
  for (int i = 0; i < program.GetLaneCount(); ++i)
  {
    const TLaneBO *lane = program.GetLane(i);
    if (!lane->IsParticipantIDNull())
      placed << QStringLiteral("%1:%2").arg(lane->GetLaneNumber()).arg(lane->GetParticipantID());
  }
  return placed.join(QLatin1Char(' '));
}

TEST(LaneList, GroupByClubPutsTheLargestClubFirstAndRotatesWithinAClub)
{
  const struct
  {
    const char *Before;
    const char *After;
  } cases[] = {
      {"A1 B1 A2 C1 A3 B2", "A2 A3 A1 B2 B1 C1"},
      // Equal counts keep the order of their first participant.
      {"B1 A1 B2 A2", "B2 B1 A2 A1"},
      {"C1 B1 A1", "C1 B1 A1"},
      {"A1", "A1"},
      {"", ""},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Before);
    TLaneList participants;
    AddParticipants(participants, QLatin1String(c.Before));
    participants.GroupByClub();
    EXPECT_EQ(Names(participants), QLatin1String(c.After));
  }
}

TEST(LaneList, LookupsExtractAndMoveClub)
{
  TLaneList list;
  AddParticipants(list, QStringLiteral("A1 B1 A2"));
  for (int i = 0; i < list.Count(); ++i)
    list.Items(i)->SetLaneNumber(10 + i);
  EXPECT_EQ(list.IndexOfLaneNumber(11), 1);
  EXPECT_EQ(list.IndexOfLaneNumber(9), -1);
  TLaneList target(false);
  EXPECT_EQ(list.MoveClub(target, 1), 2);
  // Walked from the last item: the target gets them in reverse order.
  EXPECT_EQ(Names(target), QStringLiteral("A2 A1"));
  EXPECT_EQ(Names(list), QStringLiteral("B1"));
  // Back to the owning list, which frees them.
  target.MoveClub(list, 1);
  EXPECT_EQ(list.Count(), 3);
}

TEST(LaneAssignment, TheStrideDependsOnTheLastLaneOnly)
{
  const std::pair<int, int> cases[] = {{-3, 1},  {0, 1},   {1, 1},   {2, 1},   {3, 2},  {5, 4},
                                       {17, 16}, {18, 16}, {20, 16}, {33, 32}, {40, 32}};
  for (const auto &[last, stride] : cases)
  {
    SCOPED_TRACE(last);
    EXPECT_EQ(LaneStride(last), stride);
  }
}

TEST(LaneAssignment, OneClubOfFiveOnTwentyLanesTakesTheHalvingLanesBeforeChance)
{
  TProgramEditBO program;
  AddLanes(program, 1, 20);
  TLaneList lanes(false);
  Select(program, lanes, Range(1, 20));
  TLaneList participants;
  AddParticipants(participants, QStringLiteral("A1 A2 A3 A4 A5"));
  TScriptedRandom random;
  AutoAssignParticipants(program, lanes, participants, random);
  // Grouped as A2 A3 A4 A5 A1, tried on 1, 17, 9, 5, 13; no lane beside
  // another of the club, so chance never had a say.
  EXPECT_EQ(Placed(program), QStringLiteral("1:102 5:105 9:104 13:101 17:103"));
  EXPECT_TRUE(random.Ranges.empty());
  EXPECT_EQ(participants.Count(), 0);
  EXPECT_EQ(lanes.Count(), 15);
}

TEST(LaneAssignment, FortyLanesAreTriedInHalvingOrder)
{
  TProgramEditBO program;
  AddLanes(program, 1, 40);
  TLaneList lanes(false);
  Select(program, lanes, Range(1, 40));
  TLaneList participants;
  // Ten clubs of one: the grouping keeps their order.
  AddParticipants(participants, QStringLiteral("A1 B1 C1 D1 E1 F1 G1 H1 I1 J1"));
  TScriptedRandom random;
  AutoAssignParticipants(program, lanes, participants, random);
  const int order[] = {1, 33, 17, 9, 25, 5, 13, 21, 29, 37};
  for (int i = 0; i < 10; ++i)
  {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(program.FindLaneByNumber(order[i])->GetParticipantID(), (i + 1) * 100 + 1);
  }
  EXPECT_TRUE(random.Ranges.empty());
}

TEST(LaneAssignment, LanesOneAndTwoGoRandomAfterTheFirst)
{
  TProgramEditBO program;
  AddLanes(program, 1, 2);
  TLaneList lanes(false);
  Select(program, lanes, {1, 2});
  TLaneList participants;
  AddParticipants(participants, QStringLiteral("A1 B1"));
  TScriptedRandom random;
  AutoAssignParticipants(program, lanes, participants, random);
  EXPECT_EQ(Placed(program), QStringLiteral("1:101 2:201"));
  // One lane and one participant left: the range min(1, 1) - 1.
  EXPECT_EQ(random.Ranges, std::vector<int>{0});
}

TEST(LaneAssignment, RandomModeDrawsBelowTheSmallerCountLessOne)
{
  // Twenty lanes, eight participants of eight clubs: five by halving, then
  // three by chance over min(|lanes|, |participants|) - 1.
  TProgramEditBO program;
  AddLanes(program, 1, 20);
  TLaneList lanes(false);
  Select(program, lanes, Range(1, 20));
  TLaneList participants;
  AddParticipants(participants, QStringLiteral("A1 B1 C1 D1 E1 F1 G1 H1"));
  TScriptedRandom random({1, 0, 0});
  AutoAssignParticipants(program, lanes, participants, random);
  EXPECT_EQ(random.Ranges, (std::vector<int>{2, 1, 0}));
  // Left after 1, 17, 9, 5, 13: 2 3 4 6 7 ...; position 1 is lane 3, then
  // position 0 is lane 2, then lane 4.
  EXPECT_EQ(program.FindLaneByNumber(3)->GetParticipantID(), 601);
  EXPECT_EQ(program.FindLaneByNumber(2)->GetParticipantID(), 701);
  EXPECT_EQ(program.FindLaneByNumber(4)->GetParticipantID(), 801);
}

TEST(LaneAssignment, MoreParticipantsThanLanesPlacesOnePerLaneAndOverwrites)
{
  TProgramEditBO program;
  AddLanes(program, 1, 3);
  // Occupied selected lanes are overwritten.
  program.FindLaneByNumber(2)->SetParticipantID(999);
  program.FindLaneByNumber(2)->SetClubID(9);
  program.FindLaneByNumber(2)->SetComment(QStringLiteral("bezet"));
  TLaneList lanes(false);
  Select(program, lanes, {1, 2, 3});
  TLaneList participants;
  AddParticipants(participants, QStringLiteral("A1 B1 C1 D1 E1"));
  TScriptedRandom random;
  AutoAssignParticipants(program, lanes, participants, random);
  EXPECT_EQ(lanes.Count(), 0);
  EXPECT_EQ(participants.Count(), 2);
  EXPECT_EQ(program.FindLaneByNumber(1)->GetParticipantID() / 100 +
                program.FindLaneByNumber(2)->GetParticipantID() / 100 +
                program.FindLaneByNumber(3)->GetParticipantID() / 100,
            1 + 2 + 3);
  EXPECT_NE(program.FindLaneByNumber(2)->GetParticipantID(), 999);
  EXPECT_NE(program.FindLaneByNumber(2)->GetClubID(), 9);
}

TEST(LaneAssignment, TheNeighbourTestKeepsAClubApartAndIgnoresDeletedLanes)
{
  TProgramEditBO program;
  AddLanes(program, 1, 5);
  // Lane 1 (not selected) holds club A; lane 3, deleted in the editor, too.
  program.FindLaneByNumber(1)->SetClubID(1);
  program.FindLaneByNumber(3)->SetClubID(1);
  program.FindLaneByNumber(3)->MarkDeleted();
  TLaneList lanes(false);
  Select(program, lanes, {2, 4});
  TLaneList participants;
  AddParticipants(participants, QStringLiteral("A1"));
  TScriptedRandom random;
  AutoAssignParticipants(program, lanes, participants, random);
  // Lane 2 lies beside lane 1 of the club; lane 4 only beside the deleted
  // lane 3.
  EXPECT_EQ(Placed(program), QStringLiteral("4:101"));

  // With no lane passing, the first selected lane takes the participant.
  TProgramEditBO crowded;
  AddLanes(crowded, 1, 3);
  crowded.FindLaneByNumber(1)->SetClubID(1);
  crowded.FindLaneByNumber(3)->SetClubID(1);
  TLaneList middle(false);
  Select(crowded, middle, {2});
  TLaneList one;
  AddParticipants(one, QStringLiteral("A1"));
  AutoAssignParticipants(crowded, middle, one, random);
  EXPECT_EQ(Placed(crowded), QStringLiteral("2:101"));
}

TEST(LaneAssignment, ManualAssignmentFillsTheLanesInOrder)
{
  TProgramEditBO program;
  AddLanes(program, 1, 4);
  TLaneList lanes(false);
  Select(program, lanes, {3, 1, 4});
  TLaneList participants;
  AddParticipants(participants, QStringLiteral("B1 A1"));
  AssignParticipants(lanes, participants);
  EXPECT_EQ(Placed(program), QStringLiteral("1:101 3:201"));
  EXPECT_EQ(program.FindLaneByNumber(3)->GetClubID(), 2);
  EXPECT_TRUE(program.FindLaneByNumber(4)->IsFree());
}

// A team of the club with members of these ids.
TProgramTeam *AddTeam(TProgramTeams &teams, int teamID, int club, const QList<int> &members)
{
  TProgramTeam *team = teams.AddNew();
  team->SetTeamID(teamID);
  team->SetClubID(club);
  for (int member : members)
    team->GetParticipants().AddAs<TParticipantBO>()->SetParticipantID(member);
  return team;
}

QList<int> TeamIDs(const TProgramTeams &teams)
{
  QList<int> ids;
  for (int i = 0; i < teams.Count(); ++i)
    ids << teams.Items(i)->GetTeamID();
  return ids;
}

TEST(ProgramTeams, ATeamTooLargeForTheLanesLeftIsSkippedAndASmallerOnePlaced)
{
  TProgramEditBO program;
  AddLanes(program, 1, 5);
  TLaneList lanes(false);
  Select(program, lanes, {1, 2, 3, 4, 5});
  TProgramTeams teams;
  AddTeam(teams, 1, 7, {11, 12, 13});
  AddTeam(teams, 2, 8, {21, 22, 23});
  AddTeam(teams, 3, 9, {31, 32});
  AssignTeams(lanes, teams);
  EXPECT_EQ(Placed(program), QStringLiteral("1:11 2:12 3:13 4:31 5:32"));
  EXPECT_EQ(program.FindLaneByNumber(4)->GetClubID(), 9);
  EXPECT_EQ(teams.Count(), 0);
}

TEST(ProgramTeams, ShufflePassesOverTheSameClubExceptForTheLastTwo)
{
  struct Case
  {
    const char *What;
    QList<int> Clubs;       // team i + 1 has club Clubs[i]
    std::vector<int> Draws; // the random permutation's draws
    QList<int> Order;       // the team ids after the shuffle
  };
  const Case cases[] = {
      // Draws of 0 keep the order 1 2 3 4: team 2 shares club 5 with team 1
      // and is passed over for team 3.
      {"passed over", {5, 5, 6, 7}, {0, 0, 0, 0}, {1, 3, 2, 4}},
      // Two candidates left: the first is taken even when it shares the
      // previous club.
      {"two left", {5, 6, 6, 7}, {0, 0, 0, 0}, {1, 2, 3, 4}},
      // The draws pick teams 3, 1, 4, 2.
      {"random order", {5, 6, 7, 8}, {2, 0, 1, 0}, {3, 1, 4, 2}},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.What);
    TProgramTeams teams;
    for (int i = 0; i < c.Clubs.size(); ++i)
      AddTeam(teams, i + 1, c.Clubs[i], {i + 1});
    TScriptedRandom random(c.Draws);
    teams.Shuffle(random);
    EXPECT_EQ(TeamIDs(teams), c.Order);
    // Each draw is below the count of teams still to draw.
    EXPECT_EQ(random.Ranges, (std::vector<int>{4, 3, 2, 1}));
  }
}

TEST(RandomSource, ASeededSourceRepeatsAndStaysInRange)
{
  TVnSeededRandomSource first(42);
  TVnSeededRandomSource second(42);
  for (int i = 0; i < 50; ++i)
  {
    const int value = first.Random(7);
    EXPECT_EQ(value, second.Random(7));
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 7);
  }
  EXPECT_EQ(first.Random(0), 0);
  EXPECT_EQ(first.Random(1), 0);
  EXPECT_EQ(first.Random(-2), 0);
}

} // namespace

} // namespace lane_assignment_test
