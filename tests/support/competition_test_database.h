#pragma once

// A test connected through the Firebird layer to its own copy of the
// template database (the latest schema version), with one action per
// transaction and helpers that create the competition, discipline, shooter
// and participant rows that result and settings rows hang from. Header only:
// include it from test folders that link the model library.

#include <gtest/gtest.h>

#include "framework/query.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"
#include "framework/variants.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/participant_bo.h"
#include "support/template_database.h"

#include <functional>
#include <memory>

class CompetitionTestDatabase : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FConnection = std::make_unique<TFwUIBConnection>();
    FConnection->SetUserName(QStringLiteral("SYSDBA"));
    FConnection->SetCharacterSet(QStringLiteral("NONE"));
    FConnection->SetDatabaseName(VinterCopyTemplateDatabase());
    ASSERT_TRUE(FConnection->Open());
  }

  void TearDown() override { FConnection.reset(); }

  // One action: start, work, commit; on any exception roll back and raise
  // again.
  void Action(const std::function<void(TFwCustomSQLTransaction &)> &work)
  {
    const auto transaction = FConnection->CreateTransaction();
    transaction->Start();
    try
    {
      work(*transaction);
      transaction->Commit();
    }
    catch (...)
    {
      transaction->Rollback();
      throw;
    }
  }

  bool Store(TFwCustomTransactionObject &object)
  {
    bool result = false;
    Action([&](TFwCustomSQLTransaction &t) { result = t.Store(object); });
    return result;
  }

  bool Load(TFwCustomTransactionObject &object)
  {
    bool result = false;
    Action([&](TFwCustomSQLTransaction &t) { result = t.Load(object); });
    return result;
  }

  void Exec(const QString &sql)
  {
    Action([&](TFwCustomSQLTransaction &t) { t.ExecSQL(sql); });
  }

  // The first column of the first row (a Null variant without a row).
  QVariant Value(const QString &sql)
  {
    QVariant value = VarNull();
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          query->Open();
          if (!query->Eof())
            value = query->AsVariant(query->GetFieldName(0));
          query->Close();
        });
    return value;
  }

  bool IsNull(const QString &sql) { return VarIsNullOrEmpty(Value(sql)); }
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
