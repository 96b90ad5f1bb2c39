/*
 * Sets up the program's own database, competition management and message-box handler for the
 * lane-link tests, then undoes them afterwards. SetUp copies the template database and writes the
 * program ini for it. It frees any database and competition management still held, connects, picks
 * the start language, installs a recording message-box handler and only then builds the
 * competition. TearDown restores the earlier handler first and deletes the ini last. NewProgram,
 * NewFinal and NewLigaLineUp need the participant ids that MakeCompetition fills in, and
 * NewProgram and NewLigaLineUp insert fixed ids, so each of those two can run once per test.
 */
#pragma once

// The program's database object on this test's own copy of the template
// database, with a competition made for the lane links: a single discipline
// whose code carries trailing blanks, a three-position discipline with its
// linked disciplines, a team class of 60 shots, four participants (one
// with ";" and quotes in the name), a program, a final, a league line-up
// and rows in the three code tables. Message boxes are recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <functional>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/final_bo.h"
#include "model/participant_bo.h"
#include "model/team_bo.h"
#include "model/vn_competition_cache.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"
#include "support/test_env.h"

// Runs answer on the modal dialog of type T once it shows.
template <class T> void AnswerLinkModal(std::function<void(T &)> answer, int attempts = 0)
{
  // The zero-delay timer fires only once an event loop runs, which is the dialog's own loop when
  // the code under test opens it modally. Binding the timer to the object VinterTestScope returns
  // drops the timer together with that object.
  QTimer::singleShot(0, VinterTestScope(),
                     [answer, attempts]
                     {
                       // qobject_cast gives null both when no modal widget is up yet and when the
                       // modal widget is of another type; either way the lookup is tried again.
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         // Each retry is a fresh zero-delay timer, so there are 2001 looks in all
                         // (attempts 0 to 2000). After the last one the answer is dropped without
                         // any failure being reported.
                         if (attempts < 2000)
                           AnswerLinkModal<T>(answer, attempts + 1);
                         return;
                       }
                       // answer gets the dialog while it is still modal, so it can fill in fields
                       // and close it.
                       answer(*dialog);
                     });
}

// The actions inherited from TTestActions reach the database through ActionConnection, which is
// pointed at the program's own connection below.
class LaneLinksTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // The copy must exist before the ini that names it is written; an empty file name from
    // WriteEmbeddedProgramIni stops SetUp.
    const QString database = VinterCopyTemplateDatabase();
    ASSERT_FALSE(WriteEmbeddedProgramIni(database).isEmpty());
    // Both are freed before Connect, so nothing an earlier test loaded is reused.
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    // The earlier handler is kept to be put back in TearDown. Until then every message box text is
    // appended to Messages and answered with Answer, which a test may change before the box
    // appears.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return Answer;
        });
    MakeCompetition();
  }

  void TearDown() override
  {
    // The handler is restored first, so any box raised while the rest is torn down goes to the
    // earlier handler and not to this fixture.
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    // The cache is refreshed after competition management is freed and before the database goes.
    VnCompetitionCache().Refresh();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // The type is changed with SQL and the competition reloaded, so the loaded copy carries the new
  // type.
  void SetCompetitionType(int kind)
  {
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = %1 WHERE CompetitionID = %2")
             .arg(kind)
             .arg(Competition));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
  }

  // Description and rule settings go through the business object. Code, target type and
  // MultiDiscipline are then set with SQL on the new row.
  int NewDiscipline(const QString &description, const QString &code, int targetType)
  {
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(Competition);
    discipline.SetDescription(description);
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    EXPECT_TRUE(Store(discipline));
    const int id = discipline.GetCompetitionDisciplineID();
    // The code as stored, trailing blanks included.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineCode = '%1', TargetReaderTargetID = %2, "
                        "MultiDiscipline = 0 WHERE CompetitionDisciplineID = %3")
             .arg(code)
             .arg(targetType)
             .arg(id));
    // Returns the competition discipline's id, which callers pass on as the discipline of classes
    // and participants.
    return id;
  }

  // Adds a category with series of 10 and three shooters per team, plus one class "A" under it.
  // PersonalTenth is set by SQL after the category is stored. The class id is returned, not the
  // category id.
  int NewClass(int discipline, int personalShots, int teamShots, bool personalTenth = false)
  {
    TCategoryBO category;
    category.SetCompetitionDisciplineID(discipline);
    category.SetDescription(QStringLiteral("Senioren"));
    category.SetPersonalShots(personalShots);
    category.SetTeamShots(teamShots);
    category.SetSerieSize(10);
    category.SetShootersInTeam(3);
    category.SetExcludeWorstShots(0);
    EXPECT_TRUE(Store(category));
    Exec(QStringLiteral("UPDATE Categories SET PersonalTenth = %1 WHERE CategoryID = %2")
             .arg(personalTenth ? 1 : 0)
             .arg(category.GetCategoryID()));
    TClassesBO cls;
    cls.SetCategoryID(category.GetCategoryID());
    cls.SetDescription(QStringLiteral("A"));
    EXPECT_TRUE(Store(cls));
    return cls.GetClassID();
  }

  // The shooter row is inserted with the id given, so each shooter id can be used once per
  // database copy.
  int NewParticipant(int shooter, const QString &lastName, const QString &firstName, int discipline,
                     int classID, int club, int registerID, int team = 0)
  {
    // Single quotes are doubled for the SQL literal, so a first name starting with an apostrophe
    // is written with two.
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', '%3')")
             .arg(shooter)
             .arg(QString(lastName).replace(QLatin1Char('\''), QStringLiteral("''")))
             .arg(QString(firstName).replace(QLatin1Char('\''), QStringLiteral("''"))));
    TParticipantBO participant;
    participant.SetCompetitionID(Competition);
    participant.SetCompetitionDisciplineID(discipline);
    participant.SetShooterID(shooter);
    EXPECT_TRUE(Store(participant));
    const int id = participant.GetParticipantID();
    // A team of 0 or less leaves TeamID NULL; only the participant given a team id is a team
    // member.
    Exec(QStringLiteral(
             "UPDATE Participants SET ClassID = %1, ClubID = %2, RegisterID = %3, TeamID = %4 WHERE "
             "ParticipantID = %5")
             .arg(classID)
             .arg(club)
             .arg(registerID)
             .arg(team > 0 ? QString::number(team) : QStringLiteral("NULL"))
             .arg(id));
    return id;
  }

  void MakeCompetition()
  {
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Baankoppelingen"));
    ASSERT_TRUE(Store(competition));
    Competition = competition.GetCompetitionID();

    // Clubs 801 and 802 are the club ids passed to the participants below.
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (801, 'De Roos', 'Ede')"));
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (802, 'Schutterij Oost', "
                        "'Zwolle')"));

    // Each discipline gets a target type of its own, so the target links below can match one
    // discipline each.
    Single = NewDiscipline(QStringLiteral("Luchtgeweer"), QStringLiteral("LG10   "), 5);
    ThreePositions = NewDiscipline(QStringLiteral("Driehouding"), QStringLiteral("3P"), 10);
    const int kneeling = NewDiscipline(QStringLiteral("Knielend"), QStringLiteral("KN"), 11);
    const int prone = NewDiscipline(QStringLiteral("Liggend"), QStringLiteral("LI"), 12);
    const int standing = NewDiscipline(QStringLiteral("Staand"), QStringLiteral("ST"), 13);
    // The three-position discipline is given its three links last, once the ids of the kneeling,
    // prone and standing parts exist.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET MultiDiscipline = 2, LinkDisciplineID1 = %1, "
                        "LinkDisciplineID2 = %2, LinkDisciplineID3 = %3 WHERE CompetitionDisciplineID = %4")
             .arg(kneeling)
             .arg(prone)
             .arg(standing)
             .arg(ThreePositions));

    // The single discipline's first class counts tenths; its id is kept for NewFinal and for the
    // three individual participants.
    SingleClass = NewClass(Single, 40, 40, true);
    const int singleClass = SingleClass;
    const int threeClass = NewClass(ThreePositions, 40, 40);
    // A second class of the same discipline that differs only in its 60 team shots, the shot count
    // of the first detail row below.
    const int teamClass = NewClass(Single, 40, 60);
    TTeamBO team;
    team.SetCompetitionID(Competition);
    team.SetTeamName(QStringLiteral("Team Oost"));
    team.SetClassID(teamClass);
    ASSERT_TRUE(Store(team));

    Jansen =
        NewParticipant(9001, QStringLiteral("Jansen"), QStringLiteral("Piet"), Single, singleClass, 801, 17);
    Bakker = NewParticipant(9002, QStringLiteral("Bakker"), QStringLiteral("Kees"), ThreePositions,
                            threeClass, 802, 18);
    DeVries = NewParticipant(9003, QStringLiteral("De Vries"), QStringLiteral("Jan"), Single, singleClass,
                             802, 19, team.GetTeamID());
    Quoted = NewParticipant(9004, QStringLiteral("O\"Neil;x"), QStringLiteral("'t Hart"), Single, singleClass,
                            801, 20);

    // Target links by type, a discipline link stored without the blanks
    // of the discipline's code, and detail links by code and shots.
    Exec(QStringLiteral("INSERT INTO HaeringTRTLink (TargetReaderTargetID, HaeringDisciplineCode) VALUES (5, "
                        "'TRT5')"));
    Exec(
        QStringLiteral("INSERT INTO HaeringTRTLink (TargetReaderTargetID, HaeringDisciplineCode) VALUES (12, "
                       "'TRT12')"));
    // Besides lacking the blanks, this code is lower case, while the discipline's stored code is
    // upper case.
    Exec(QStringLiteral("INSERT INTO HaeringCDLink (DisciplineCode, HaeringDisciplineCode) VALUES ('lg10', "
                        "'CD-LG10')"));
    // The first detail row leaves ShootingTime NULL and the second leaves SerieSize NULL, so each
    // has one optional field empty.
    Exec(QStringLiteral("INSERT INTO HaeringItemSettings (DisciplineCode, Shots, HaeringDisciplineCode, "
                        "ShootingTime, SerieSize) VALUES ('LG10', 60, 'DET60', NULL, 5)"));
    Exec(QStringLiteral("INSERT INTO HaeringItemSettings (DisciplineCode, Shots, HaeringDisciplineCode, "
                        "ShootingTime, SerieSize) VALUES ('KN', 40, 'DETKN', 90, NULL)"));

    // The competition is loaded only after every row exists, and the cache is refreshed after
    // that.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    VnCompetitionCache().Refresh();
  }

  // Program 1 with Jansen on lane 3, De Vries on lane 4 and an empty lane 5.
  int NewProgram()
  {
    // The program and its lanes use fixed ids; lane 5's NULL participant makes it the empty lane.
    Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES (901, %1, 1)")
             .arg(Competition));
    Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (901, 3, %1)")
             .arg(Jansen));
    Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (901, 4, %1)")
             .arg(DeVries));
    Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (901, 5, NULL)"));
    return 901;
  }

  // A final of that type with Jansen as finalist 1 and De Vries as 2
  // (round 3).
  int NewFinal(int type)
  {
    // Eight places and 24 shots; only the two FinalTotals rows below give the final its finalists.
    TFinalBO final;
    final.SetCompetitionID(Competition);
    final.SetFinalType(type);
    final.SetDescription(QStringLiteral("Finale"));
    final.SetParticipants(8);
    final.SetShots(24);
    // The finals list shows finals of a class only.
    final.SetClassID(SingleClass);
    final.SetCompleted(false);
    final.SetPrinted(false);
    EXPECT_TRUE(Store(final));
    const int id = final.GetFinalID();
    Exec(QStringLiteral(
             "INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES (%1, 1, "
             "%2, 0)")
             .arg(id)
             .arg(Jansen));
    Exec(QStringLiteral(
             "INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES (%1, 2, "
             "%2, 3)")
             .arg(id)
             .arg(DeVries));
    return id;
  }

  // Four league participants, entered out of order.
  void NewLigaLineUp()
  {
    // One row per call with an explicit id, in the competition built by MakeCompetition.
    const auto add = [this](int id, int teamNumber, int teamPosition, int participant)
    {
      Exec(QStringLiteral("INSERT INTO LigaParticipants (LigaParticipantID, CompetitionID, TeamNumber, "
                          "TeamPosition, ParticipantID) VALUES (%1, %2, %3, %4, %5)")
               .arg(id)
               .arg(Competition)
               .arg(teamNumber)
               .arg(teamPosition)
               .arg(participant));
    };
    // Ordered by team and position, the rows come as id 3 (1,1), id 2 (1,2), id 1 (2,1) and id 4
    // (2,2). Anything that sorts by team and position therefore differs from the id order.
    add(1, 2, 1, Jansen);
    add(2, 1, 2, Bakker);
    add(3, 1, 1, DeVries);
    add(4, 2, 2, Quoted);
  }

  // Texts of every message box shown since SetUp, in order.
  QStringList Messages;
  // The answer every box gets: mrOk unless a test sets another before the box shows.
  int Answer = mrOk;
  // These ids stay 0 until MakeCompetition fills them.
  int Competition = 0;
  int Single = 0;
  int ThreePositions = 0;
  int SingleClass = 0;
  int Jansen = 0;
  int Bakker = 0;
  int DeVries = 0;
  int Quoted = 0;

private:
  // The handler that was active before SetUp, put back in TearDown.
  TMessageBoxHandler FPrevious;
};
