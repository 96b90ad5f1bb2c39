/*
 * Gives each test its own database, copied from the template, that holds one stored competition.
 * SetUp connects to it, sets Dutch as the start language and routes message boxes to a recorder
 * that returns Answer. It then writes the target, discipline and club with SQL and stores the
 * competition, discipline, categories and classes. Finally it loads the competition and refreshes
 * both caches. The helpers create participants, store or load a participant's total 0 and read
 * back the rows. AnswerModal, TypeKey and TypeText drive the dialogs through the event loop, and
 * TearDown undoes SetUp.
 */
#pragma once

// The program's database object on this test's own copy of the template
// database with one open competition: a discipline on a target whose rings
// 0 to 10 are 5 mm apart, a personal category of 40 shots and a team
// category of 60, in series of 10, a club, and participants made on
// request. Every message box is recorded and answered with Answer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "framework/number_format.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/model_types.h"
#include "model/participant_bo.h"
#include "model/shot_bo.h"
#include "model/team_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/participant_result.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

// Runs answer on the modal dialog of type T once it shows.
template <class T> void AnswerModal(std::function<void(T &)> answer, int attempts = 0)
{
  // Polls with zero-delay single-shot timers, one check per event-loop pass. The lambda copies
  // answer, so it outlives this call. It rearms itself until the active modal widget casts to T.
  QTimer::singleShot(0,
                     [answer, attempts]
                     {
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         // Checks stop once attempts reaches 2000, which makes 2001 checks in all.
                         // After that answer is never called and the test goes on without the
                         // dialog being answered.
                         if (attempts < 2000)
                           AnswerModal<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*dialog);
                     });
}

// Sends a key as the user types it, through the application object.
inline void TypeKey(QWidget *widget, int key, const QString &text = QString(),
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  // sendEvent delivers synchronously, so the widget has handled both press and release before this
  // returns. The text carries the typed character for handlers that read it.
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

inline void TypeText(QWidget *widget, const QString &text)
{
  // Each character becomes one press and release pair, with the character as the event text.
  for (const QChar ch : text)
  {
    int key = ch.unicode();
    if (ch == u'-')
      key = Qt::Key_Minus;
    else if (ch == u'*')
      key = Qt::Key_Asterisk;
    else if (ch == u',')
      key = Qt::Key_Comma;
    else if (ch == u'.')
      key = Qt::Key_Period;
    TypeKey(widget, key, QString(ch));
  }
}

class ResultEntryTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // An empty ini path fails the assertion, and every later SetUp step is skipped. Both globals
    // are freed before Connect so that nothing left from an earlier test is reused.
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    // The handler appends every box text in order and returns whatever Answer holds at that
    // moment. A test therefore sets Answer before the action that raises the box.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return Answer;
        });
    Exec(QStringLiteral("INSERT INTO Targets (TargetID, Description, TargetSize) VALUES (901, 'Kaart', 60)"));
    // Ring IDs run from 90100 to 90110, and widths shrink by 5 per ring: ring 0 is (11-0)*5 = 55,
    // ring 10 is (11-10)*5 = 5.
    for (int ring = 0; ring <= 10; ++ring)
      Exec(
          QStringLiteral("INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (%1, 901, "
                         "%2, %3)")
              .arg(90100 + ring)
              .arg(ring)
              .arg((11 - ring) * 5));
    Exec(QStringLiteral(
        "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, MinScore, "
        "MaxScore, Caliber) VALUES (801, 'LG', 'Luchtgeweer', 901, 0, 10, 4.5)"));
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Clubkampioenschap"));
    competition.SetCompetitionType(ctSimpleMatch);
    ASSERT_TRUE(Store(competition));
    Competition = competition.GetCompetitionID();
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(Competition);
    discipline.SetDisciplineID(801);
    discipline.SetDisciplineCode(QStringLiteral("LG"));
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(4);
    ASSERT_TRUE(Store(discipline));
    Discipline = discipline.GetCompetitionDisciplineID();
    // The personal category has 40 personal shots and no team shots. The team category has 60 team
    // shots and no personal ones. Each category gets one class.
    PersonalClass = NewClass(NewCategory(QStringLiteral("Senioren"), 40, 0));
    TeamClass = NewClass(NewCategory(QStringLiteral("Teams"), 0, 60));
    // Loading comes after every row is stored. The refresh makes the caches see the rows inserted
    // through raw SQL.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    RefreshCaches();
  }

  void TearDown() override
  {
    // Restores the handler saved in SetUp and frees management before the database, the reverse of
    // SetUp's order.
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // Supplies the connection that the TTestActions base runs its actions on.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  static void RefreshCaches()
  {
    VnCache().Refresh();
    VnCompetitionCache().Refresh();
  }

  // Uses EXPECT rather than ASSERT so that a category ID is still returned, and SetUp goes on,
  // even when Store fails.
  int NewCategory(const QString &description, int personalShots, int teamShots, int serieSize = 10)
  {
    TCategoryBO category;
    category.SetCompetitionDisciplineID(Discipline);
    category.SetDescription(description);
    category.SetPersonalShots(personalShots);
    category.SetTeamShots(teamShots);
    category.SetSerieSize(serieSize);
    category.SetShootersInTeam(3);
    category.SetExcludeWorstShots(0);
    EXPECT_TRUE(Store(category));
    return category.GetCategoryID();
  }

  int NewClass(int category)
  {
    TClassesBO cls;
    cls.SetCategoryID(category);
    cls.SetDescription(QStringLiteral("A"));
    EXPECT_TRUE(Store(cls));
    return cls.GetClassID();
  }

  // A participant in the personal class, in a team of the team class when
  // asked.
  int NewParticipant(bool withTeam, const QString &lastName = QStringLiteral("Jansen"))
  {
    // Shooter IDs start at 601 in every test, because the fixture object and FShooters are new
    // each time. The second call gives 602, and its team is named "Team 602".
    const int shooter = ++FShooters + 600;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', 'Piet')")
             .arg(shooter)
             .arg(lastName));
    TParticipantBO participant;
    participant.SetCompetitionID(Competition);
    participant.SetCompetitionDisciplineID(Discipline);
    participant.SetShooterID(shooter);
    participant.SetClubID(701);
    participant.SetClassID(PersonalClass);
    if (withTeam)
    {
      TTeamBO team;
      team.SetCompetitionID(Competition);
      team.SetTeamName(QStringLiteral("Team %1").arg(shooter));
      team.SetClassID(TeamClass);
      EXPECT_TRUE(Store(team));
      participant.SetTeamID(team.GetTeamID());
    }
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  void UpdateCategories(const QString &assignments)
  {
    // The assignments text becomes the whole SET clause with no WHERE, so it changes every
    // category. The caches are refreshed so that entries see the change.
    Exec(QStringLiteral("UPDATE Categories SET %1").arg(assignments));
    RefreshCaches();
  }

  // Stored shots (number:value) of the participant's total 0.
  QStringList StoredShots(int participant)
  {
    // Filters only on ParticipantID and orders by ShotNumber. A shot number 1 with value 9 reads
    // back as "1:9".
    QStringList shots;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(
              QStringLiteral(
                  "SELECT ShotNumber, Shot FROM Shots WHERE ParticipantID = %1 ORDER BY ShotNumber")
                  .arg(participant));
          for (query->Open(); !query->Eof(); query->Next())
            shots << QStringLiteral("%1:%2")
                         .arg(query->AsInteger(QStringLiteral("ShotNumber")))
                         .arg(query->AsFloat(QStringLiteral("Shot")));
          query->Close();
        });
    return shots;
  }

  int TotalsRows(int participant)
  {
    return Value(QStringLiteral("SELECT COUNT(*) FROM Totals WHERE ParticipantID = %1").arg(participant))
        .toInt();
  }

  // Stores a total 0 with these whole shots in place of the one there.
  void StoreShots(int participant, const std::vector<double> &values, bool completed = false)
  {
    // Every Totals row of the participant is deleted first, so this total 0 is the only one left.
    // Shots are numbered from 1 in vector order: {9, 10} gives shots 1 and 2.
    Exec(QStringLiteral("DELETE FROM Totals WHERE ParticipantID = %1").arg(participant));
    TParticipantResult result;
    result.SetParticipantID(participant);
    result.SetTotalNumber(0);
    result.SetCompleted(completed);
    for (size_t i = 0; i < values.size(); ++i)
    {
      TShotBO *row = result.AddShotRow();
      row->SetParticipantID(participant);
      row->SetTotalNumber(0);
      row->SetShotNumber(static_cast<int>(i) + 1);
      row->SetShot(values[i]);
    }
    ASSERT_TRUE(Store(result));
  }

  // The total 0 as a caller hands it to the form: loaded with its rows
  // when it exists.
  std::unique_ptr<TParticipantResult> LoadResult(int participant)
  {
    // Only the participant and total number are set before Load. A participant without a stored
    // total gets back an object that holds just these keys.
    auto result = std::make_unique<TParticipantResult>();
    result->SetParticipantID(participant);
    result->SetTotalNumber(0);
    Load(*result);
    return result;
  }

  // IDs written by SetUp. They stay 0 if SetUp stops early.
  int Competition = 0;
  int Discipline = 0;
  int PersonalClass = 0;
  int TeamClass = 0;
  QStringList Messages;
  // Returned for every message box until a test changes it, so boxes are answered Yes by default.
  int Answer = mrYes;

private:
  // The handler that was active before SetUp, put back by TearDown.
  TMessageBoxHandler FPrevious;
  // Counts the shooters this test has made, used to derive each new shooter ID.
  int FShooters = 0;
};
