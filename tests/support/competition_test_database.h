#pragma once

// A test connected through the Firebird layer to its own copy of the
// template database (the latest schema version), with one action per
// transaction and helpers that create the competition, discipline, shooter
// and participant rows that result and settings rows hang from. Header only:
// include it from test folders that link the model library.

#include <gtest/gtest.h>

#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/participant_bo.h"
#include "support/test_database.h"

#include <memory>

class CompetitionTestDatabase : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    FConnection = VinterTemplateCopyConnection();
    ASSERT_TRUE(FConnection->Open());
  }

  void TearDown() override { FConnection.reset(); }

  TFwCustomSQLConnection &ActionConnection() override { return *FConnection; }

  int Count(const QString &fromWhere)
  {
    return Value(QStringLiteral("SELECT COUNT(*) ") + fromWhere).toInt();
  }

  int NewCompetition()
  {
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Clubkampioenschap"));
    EXPECT_TRUE(Store(competition));
    return competition.GetCompetitionID();
  }

  // With the columns the discipline editor always fills.
  int NewCompetitionDiscipline(int competition)
  {
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(competition);
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    EXPECT_TRUE(Store(discipline));
    return discipline.GetCompetitionDisciplineID();
  }

  int NewShooter()
  {
    const int id = ++FShooters;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'Schutter %1')").arg(id));
    return id;
  }

  int NewParticipant(int competition, int discipline)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(competition);
    participant.SetCompetitionDisciplineID(discipline);
    participant.SetShooterID(NewShooter());
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  // A participant in a new competition of its own.
  int NewParticipant()
  {
    const int competition = NewCompetition();
    return NewParticipant(competition, NewCompetitionDiscipline(competition));
  }

  std::unique_ptr<TFwUIBConnection> FConnection;
  int FShooters = 0;
};
