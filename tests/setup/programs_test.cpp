// Programs with their lanes and the lane occupation: the free-lane rule, the
// lane lookups, the program container's filter, and storing, loading and
// deleting against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QDateTime>

#include "framework/container.h"
#include "framework/sql_transaction.h"
#include "setup/lane_occupation_bo.h"
#include "setup/programs.h"
#include "support/competition_test_database.h"

namespace programs_test
{

namespace
{

// Lookup by lane number returns the first lane in the program's list with that number, even when a
// later lane shares the number or the first one is marked deleted. GetOrAddLane reuses such a lane
// and appends only for a number not yet present. SortLanes then orders the list by lane number.
TEST(ProgramLanes, FindLaneByNumberTakesTheFirstWhateverItsState)
{
  TProgramEditBO program;
  // An empty program has no lanes, so the lookup yields nullptr rather than failing.
  EXPECT_EQ(program.FindLaneByNumber(1), nullptr);
  // The program key is set before any lane exists so the test can check that AddLane copies it
  // into each new lane.
  program.SetProgramID(7);
  TLaneBO *first = program.AddLane();
  first->SetLaneNumber(3);
  TLaneBO *second = program.AddLane();
  // AddLane accepts a second lane with the same number; nothing here rejects the duplicate.
  second->SetLaneNumber(3);
  EXPECT_EQ(first->GetProgramID(), 7);
  EXPECT_EQ(first->GetComment(), QString());
  // A new lane's comment reads as an empty string, yet its Comment field is not null, so a lane
  // stored without a comment is written as an empty comment rather than NULL.
  EXPECT_FALSE(first->FieldByName(u"Comment").IsNull());
  EXPECT_EQ(program.FindLaneByNumber(3), first);
  // Marking a lane deleted keeps it in the list and in lookup results; the lane only leaves the
  // list when the program is stored.
  first->MarkDeleted();
  EXPECT_EQ(program.FindLaneByNumber(3), first);
  EXPECT_EQ(program.GetLaneCount(), 2);

  // Lane 3 already exists, so GetOrAddLane returns it unchanged. Lane 1 is new, so it is appended
  // and the count grows from 2 to 3.
  EXPECT_EQ(program.GetOrAddLane(3), first);
  TLaneBO *added = program.GetOrAddLane(1);
  EXPECT_EQ(added->GetLaneNumber(), 1);
  EXPECT_EQ(program.GetLaneCount(), 3);
  // After the sort, lane 1 comes first although it was added last. The earlier of the two lanes
  // numbered 3 stays ahead of the later one.
  program.SortLanes();
  EXPECT_EQ(program.GetLane(0), added);
  EXPECT_EQ(program.GetLane(1), first);
}

// A lane counts as free only when participant, club and comment are all empty. Any non-empty
// comment occupies the lane, even a single blank.
TEST(ProgramLanes, AFreeLaneHasNoParticipantNoClubAndNoComment)
{
  struct Case
  {
    const char *what;
    // Zero in the table means the setter is never called, so the ID stays null rather than being
    // set to 0.
    int participant; // 0 NULL
    int club;        // 0 NULL
    QString comment;
    bool free;
  };
  const Case cases[] = {
      {"nothing", 0, 0, QString(), true},
      {"a comment only", 0, 0, QStringLiteral("x"), false},
      {"a blank comment", 0, 0, QStringLiteral(" "), false},
      {"a club only", 0, 4, QString(), false},
      {"a participant only", 9, 0, QString(), false},
  };
  // Each case builds a fresh lane, and SCOPED_TRACE labels any failure with the case name.
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.what);
    TLaneBO lane;
    lane.SetComment(c.comment);
    if (c.participant)
      lane.SetParticipantID(c.participant);
    if (c.club)
      lane.SetClubID(c.club);
    EXPECT_EQ(lane.IsFree(), c.free);
  }
  // Setting both IDs and then clearing them must give back the nulls and a free lane, so clearing
  // has the same effect as never setting.
  TLaneBO lane;
  lane.SetClubID(4);
  lane.SetParticipantID(9);
  lane.ClearClubID();
  lane.ClearParticipantID();
  EXPECT_TRUE(lane.IsClubIDNull());
  EXPECT_TRUE(lane.IsParticipantIDNull());
  EXPECT_TRUE(lane.IsFree());
}

// Setting a competition activates the filter with one condition. Setting the same value again
// leaves an already prepared filter prepared. Setting 0 removes the condition and unprepares the
// filter, but the filter stays active.
TEST(Programs, TheCompetitionDrivesTheFilterAndTheSameValueLeavesIt)
{
  TPrograms programs;
  EXPECT_EQ(programs.GetName(), QStringLiteral("Programs"));
  EXPECT_EQ(programs.GetCompetitionID(), 0);
  programs.SetCompetitionID(5);
  TFwFilter &filter = programs.GetFilter();
  EXPECT_TRUE(filter.GetActive());
  EXPECT_EQ(filter.GetRoot().GetCount(), 1);
  // The filter is prepared here so the next step can show that an unchanged competition does not
  // reset it.
  filter.Prepare();
  programs.SetCompetitionID(5);
  EXPECT_TRUE(filter.IsPrepared());
  // With competition 0 the root holds no condition. ProgramsOfOneCompetitionOrOfAll shows that
  // such a load returns every program.
  programs.SetCompetitionID(0);
  EXPECT_FALSE(filter.IsPrepared());
  EXPECT_EQ(filter.GetRoot().GetCount(), 0);
  EXPECT_TRUE(filter.GetActive());
}

// Adds club creation and a one-line text dump of a program's lanes to the competition database
// fixture.
class ProgramsDatabase : public CompetitionTestDatabase
{
protected:
  int NewClub()
  {
    // Club keys count up from 900000 within one fixture instance, so the first call inserts club
    // 900001 named "Club 900001".
    const int id = 900000 + ++FClubs;
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName) VALUES (%1, 'Club %1')").arg(id));
    return id;
  }

  // Returns the lanes as space-separated "lane:participant:club:comment" entries in lane-number
  // order. A null ID shows as '-' and a null comment as the word NULL. For example, "1:-:-:
  // 3:12:900001:" is a free lane 1 with an empty comment next to an occupied lane 3.
  QString Lanes(int program)
  {
    QStringList rows;
    for (const QVariant &row :
         Column(QStringLiteral(
                    "SELECT LaneNumber || ':' || COALESCE(CAST(ParticipantID AS VARCHAR(12)), '-') || "
                    "':' || COALESCE(CAST(ClubID AS VARCHAR(12)), '-') || ':' || "
                    "COALESCE(Comment, 'NULL') FROM Lanes "
                    "WHERE ProgramID = %1 ORDER BY LaneNumber")
                    .arg(program)))
      rows << row.toString();
    return rows.join(u' ');
  }

  // Counter behind NewClub. gtest builds a new fixture for each test, so it restarts at zero in
  // every test.
  int FClubs = 0;
};

// Storing a new program assigns its key, writes its lanes and sets Created and Modified to the
// same stamp. Storing an unchanged loaded copy leaves Modified alone. A real change stamps
// Modified again.
TEST_F(ProgramsDatabase, ANewProgramIsStoredWithItsLanesAndStampedOnce)
{
  const int competition = NewCompetition();
  const int participant = NewParticipant(competition, NewCompetitionDiscipline(competition));
  const int club = NewClub();
  TProgramEditBO program;
  program.SetCompetitionID(competition);
  program.SetProgramNumber(2);
  program.SetProgramCode(QStringLiteral("2"));
  program.SetDescription(QStringLiteral("Zaterdag"));
  program.SetProgramDate(EncodeDate(2026, 12, 12));
  program.SetBeginTime(EncodeTime(9, 30, 0, 0));
  program.SetEndTime(EncodeTime(11, 15, 30, 250));
  // Lanes added before the program has its key.
  TLaneBO *three = program.AddLane();
  // Lane 3 takes both a participant and a club, so its row shows both keys.
  three->SetLaneNumber(3);
  three->SetParticipantID(participant);
  three->SetClubID(club);
  // Lane 1 gets only a number, so it is stored free with an empty comment.
  program.AddLane()->SetLaneNumber(1);
  TLaneBO *two = program.AddLane();
  two->SetLaneNumber(2);
  two->SetComment(QStringLiteral("gereserveerd"));
  // Store gives the program its key and carries it into the three lanes added earlier, because
  // Lanes(id) finds all of them under the new key.
  ASSERT_TRUE(Store(program));
  const int id = program.GetProgramID();
  EXPECT_GT(id, 0);
  // The lanes were added as 3, 1, 2 and come back ordered 1, 2, 3. Lane 3's comment is empty, not
  // NULL.
  EXPECT_EQ(Lanes(id), QStringLiteral("1:-:-: 2:-:-:gereserveerd 3:%1:%2:").arg(participant).arg(club));

  const QString row = QStringLiteral(" FROM Programs WHERE ProgramID = %1").arg(id);
  // On the first store, Created and Modified carry one and the same stamp, and it is not null.
  EXPECT_EQ(Value(QStringLiteral("SELECT Created") + row), Value(QStringLiteral("SELECT Modified") + row));
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT Created") + row));
  // The date and each time of day are added in SQL to rebuild full moments. This shows that date,
  // begin time and end time are kept apart, and that the end time keeps its 250 milliseconds.
  EXPECT_EQ(Value(QStringLiteral("SELECT CAST(ProgramDate + BeginTime AS TIMESTAMP)") + row).toDateTime(),
            QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
  EXPECT_EQ(Value(QStringLiteral("SELECT CAST(ProgramDate + EndTime AS TIMESTAMP)") + row).toDateTime(),
            QDateTime(QDate(2026, 12, 12), QTime(11, 15, 30, 250)));

  // Stored again unchanged: Modified stays.
  const QVariant modified = Value(QStringLiteral("SELECT Modified") + row);
  // Modified is overwritten with a fixed older stamp so that any later restamp can be seen.
  // Storing the unchanged copy must leave this stamp in place.
  Exec(QStringLiteral("UPDATE Programs SET Modified = '2000-01-01 10:00:00' WHERE ProgramID = %1").arg(id));
  TProgramEditBO loaded;
  loaded.SetProgramID(id);
  ASSERT_TRUE(Load(loaded));
  ASSERT_TRUE(Store(loaded));
  EXPECT_EQ(Value(QStringLiteral("SELECT Modified") + row).toDateTime(),
            QDateTime(QDate(2000, 1, 1), QTime(10, 0)));
  // The stamp written by the first store differed from the planted one, so the equality check
  // above cannot pass by coincidence.
  EXPECT_NE(modified.toDateTime(), QDateTime(QDate(2000, 1, 1), QTime(10, 0)));

  // Loaded with its lanes in lane order, times of day and the date as stored.
  ASSERT_EQ(loaded.GetLaneCount(), 3);
  // Loaded lanes come back in lane-number order. Lane 2 holds only a comment, which is enough to
  // make it not free.
  EXPECT_EQ(loaded.GetLane(0)->GetLaneNumber(), 1);
  EXPECT_TRUE(loaded.GetLane(0)->IsFree());
  EXPECT_FALSE(loaded.GetLane(1)->IsFree());
  EXPECT_EQ(loaded.GetLane(2)->GetParticipantID(), participant);
  EXPECT_EQ(loaded.GetProgramDate(), EncodeDate(2026, 12, 12));
  // In the format string, "nn" is minutes and "zzz" milliseconds, so the 250 milliseconds survive
  // the round trip.
  EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), loaded.GetEndTime()),
            QStringLiteral("11:15:30.250"));
  EXPECT_FALSE(loaded.IsBeginTimeNull());
  EXPECT_EQ(loaded.GetDescription(), QStringLiteral("Zaterdag"));

  // A change stamps Modified again.
  loaded.SetDescription(QStringLiteral("Zondag"));
  ASSERT_TRUE(Store(loaded));
  // After the description change, Modified is later than the planted stamp.
  EXPECT_GT(Value(QStringLiteral("SELECT Modified") + row).toDateTime(),
            QDateTime(QDate(2000, 1, 1), QTime(10, 0)));
}

// A null lane comment written by SQL loads as a free lane, while 'x' does not. A program stored
// without a date or times loads with all three null.
TEST_F(ProgramsDatabase, NullCommentsAndNullTimesReadAsNothing)
{
  const int competition = NewCompetition();
  TProgramEditBO program;
  program.SetCompetitionID(competition);
  program.SetProgramNumber(1);
  // Only competition and number are set, so date, begin time and end time are stored null.
  ASSERT_TRUE(Store(program));
  const int id = program.GetProgramID();
  // Rows written by other writers may leave the comment NULL.
  Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, Comment) VALUES (%1, 4, NULL)").arg(id));
  Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, Comment) VALUES (%1, 5, 'x')").arg(id));
  TProgramEditBO loaded;
  loaded.SetProgramID(id);
  ASSERT_TRUE(Load(loaded));
  EXPECT_TRUE(loaded.IsProgramDateNull());
  EXPECT_TRUE(loaded.IsBeginTimeNull());
  EXPECT_TRUE(loaded.IsEndTimeNull());
  // The count is asserted first, so both lookups below find a lane before they are dereferenced.
  ASSERT_EQ(loaded.GetLaneCount(), 2);
  EXPECT_TRUE(loaded.FindLaneByNumber(4)->IsFree());
  EXPECT_FALSE(loaded.FindLaneByNumber(5)->IsFree());
}

TEST_F(ProgramsDatabase, DeletedLanesProgramsParticipantsAndClubs)
{
  const int competition = NewCompetition();
  const int discipline = NewCompetitionDiscipline(competition);
  const int participant = NewParticipant(competition, discipline);
  const int club = NewClub();
  TProgramEditBO program;
  program.SetCompetitionID(competition);
  // Four lanes numbered 1 to 4. The first gets the participant and the second the club.
  for (int number = 1; number <= 4; ++number)
    program.AddLane()->SetLaneNumber(number);
  program.GetLane(0)->SetParticipantID(participant);
  program.GetLane(1)->SetClubID(club);
  ASSERT_TRUE(Store(program));
  const int id = program.GetProgramID();

  // A lane marked deleted stays until the store, then goes.
  program.GetLane(3)->MarkDeleted();
  EXPECT_EQ(program.GetLaneCount(), 4);
  ASSERT_TRUE(Store(program));
  // After the store, the deleted lane is gone from the list as well, so the count drops from 4 to
  // 3, matching the three database rows.
  EXPECT_EQ(program.GetLaneCount(), 3);
  EXPECT_EQ(Count(QStringLiteral("FROM Lanes WHERE ProgramID = %1").arg(id)), 3);

  // A deleted participant or club frees its lanes.
  Exec(QStringLiteral("DELETE FROM Participants WHERE ParticipantID = %1").arg(participant));
  Exec(QStringLiteral("DELETE FROM Clubs WHERE ClubID = %1").arg(club));
  // Lanes 1 and 2 remain but show '-' for both keys. The database clears the links rather than
  // refusing the deletes or removing the lanes.
  EXPECT_EQ(Lanes(id), QStringLiteral("1:-:-: 2:-:-: 3:-:-:"));

  // The program list deletes a program by its key alone; its lanes go with it.
  TProgramEditBO doomed;
  doomed.SetProgramID(id);
  // Only the key is set and nothing is loaded first; marking that object deleted is enough for
  // Store to remove the row.
  doomed.MarkDeleted();
  ASSERT_TRUE(Store(doomed));
  EXPECT_EQ(Count(QStringLiteral("FROM Programs WHERE ProgramID = %1").arg(id)), 0);
  // Removing the program also removes all of its lane rows.
  EXPECT_EQ(Count(QStringLiteral("FROM Lanes WHERE ProgramID = %1").arg(id)), 0);
}

TEST_F(ProgramsDatabase, ProgramsOfOneCompetitionOrOfAll)
{
  const int first = NewCompetition();
  const int second = NewCompetition();
  // The first competition gets two programs and the second gets one. Every program's lanes are
  // added in the order 2, 1.
  for (int competition : {first, second, first})
  {
    TProgramEditBO program;
    program.SetCompetitionID(competition);
    // Both programs of the first competition get number 1, and both stores succeed, so a repeated
    // number within one competition is accepted.
    program.SetProgramNumber(competition == first ? 1 : 9);
    program.AddLane()->SetLaneNumber(2);
    program.AddLane()->SetLaneNumber(1);
    ASSERT_TRUE(Store(program));
  }
  TPrograms programs;
  programs.SetCompetitionID(first);
  ASSERT_TRUE(Load(programs));
  // Only the first competition's two programs load.
  ASSERT_EQ(programs.GetCount(), 2);
  for (int i = 0; i < programs.GetCount(); ++i)
  {
    EXPECT_EQ(programs.GetProgram(i)->GetCompetitionID(), first);
    ASSERT_EQ(programs.GetProgram(i)->GetLaneCount(), 2);
    // Lane 1 comes first in each loaded program, although it was added second.
    EXPECT_EQ(programs.GetProgram(i)->GetLane(0)->GetLaneNumber(), 1);
  }
  TPrograms all;
  // Competition 0 clears the filter, so every program in the table loads. The count is compared
  // with the whole table because the database may also hold programs from other tests.
  all.SetCompetitionID(0);
  ASSERT_TRUE(Load(all));
  EXPECT_EQ(all.GetCount(), Count(QStringLiteral("FROM Programs")));
  EXPECT_GE(all.GetCount(), 3);
}

// A participant of 0 or -1 stores a NULL participant and a total of 0, whatever total is passed,
// and a final of 0 stores NULL. A real participant keeps its total. Every write lands on the one
// row for department 0, lane 7.
TEST_F(ProgramsDatabase, LaneOccupationWithoutAParticipantHasNoneAndTotalZero)
{
  const int participant = NewParticipant();
  const QString row = QStringLiteral(" FROM LaneOccupation WHERE DepartmentNumber = 0 AND LaneNumber = 7");
  // As the lane windows write it: load (new when missing), set, store.
  const auto write = [&](int participantID, int total, int finalID)
  {
    TLaneOccupationBO occupation;
    occupation.SetDepartmentNumber(0);
    occupation.SetLaneNumber(7);
    Load(occupation);
    occupation.SetLink(participantID, total, finalID);
    ASSERT_TRUE(Store(occupation));
  };
  // Total 3 is passed with no participant, yet 0 is stored.
  write(0, 3, 0);
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ParticipantID") + row));
  EXPECT_EQ(Value(QStringLiteral("SELECT TotalNumber") + row).toInt(), 0);
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT FinalID") + row));
  write(participant, 2, 0);
  EXPECT_EQ(Value(QStringLiteral("SELECT ParticipantID") + row).toInt(), participant);
  EXPECT_EQ(Value(QStringLiteral("SELECT TotalNumber") + row).toInt(), 2);
  // -1 is treated like 0: the participant becomes NULL and the total drops from 2 to 0.
  write(-1, 2, 0);
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ParticipantID") + row));
  EXPECT_EQ(Value(QStringLiteral("SELECT TotalNumber") + row).toInt(), 0);
  EXPECT_EQ(Count(row), 1);
}

} // namespace

} // namespace programs_test
