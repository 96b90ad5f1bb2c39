#pragma once

// A competition in a copy of the template database, ready for the
// recalculation: one competition discipline with one category and class,
// the competition's settings stored as a new competition gets them, a
// current-competition holder of its own holding the competition, a program
// database object on the same database with a competition cache of its own,
// and helpers that enter participants, teams and shots and read the derived
// rows back. The cache is refreshed before every recalculation, as the
// editors that change what it holds refresh it.

#include "support/competition_test_database.h"

#include <QFile>
#include <QTemporaryDir>

#include "app/database.h"

#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/open_match_competition_settings.h"
#include "model/shot_bo.h"
#include "model/team_bo.h"
#include "model/vn_competition_cache.h"
#include "scoring/calculate_links.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"

#include <optional>
#include <vector>

// One shot to enter: its value, inner ten, and a position when it has one.
struct TTestShot
{
  double Value = 0.0;
  bool InnerTen = false;
  std::optional<std::pair<double, double>> Position;
};

class RecalculationTest : public CompetitionTestDatabase
{
protected:
  void SetUp() override
  {
    CompetitionTestDatabase::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(FDir.isValid());
    const QString ini = FDir.filePath(QStringLiteral("vinter.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Database]\r\nServerName=\r\nDatabaseName=" + FConnection->GetDatabaseName().toUtf8() +
               "\r\n");
    file.close();
    FDatabase = std::make_unique<TVnDatabase>(ini);
    ASSERT_TRUE(FDatabase->Connect(false));
    FCache = std::make_unique<TVnCompetitionCache>(FHolder, *FDatabase);
    FCompetition = NewCompetition();
    FDiscipline = NewCompetitionDiscipline(FCompetition);
    FCategory = NewCategory(FDiscipline);
    FClass = NewClass(FCategory);
    TOpenMatchCompetitionSettings settings;
    settings.SetCompetitionID(FCompetition);
    // A collection stores true only when every member stored a row; the
    // groups that start empty store none.
    Store(settings);
    OpenCompetition();
  }

  // The holder reads the competition's stored row (its kind and dates).
  void OpenCompetition()
  {
    TCompetitionBO &competition = FHolder.GetCompetition();
    competition.Assign(TCompetitionBO());
    competition.SetCompetitionID(FCompetition);
    ASSERT_TRUE(Load(competition));
  }

  void SetCompetitionType(int kind)
  {
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = %1 WHERE CompetitionID = %2")
             .arg(kind)
             .arg(FCompetition));
    OpenCompetition();
  }

  // A category of 40 shots in series of 10 for personal and team results,
  // three shooters in a team, whole points.
  int NewCategory(int discipline)
  {
    TCategoryBO category;
    category.SetCompetitionDisciplineID(discipline);
    category.SetDescription(QStringLiteral("Senioren"));
    category.SetPersonalShots(40);
    category.SetTeamShots(40);
    category.SetSerieSize(10);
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

  // Sets columns of the category ("PersonalShots = 20, SerieSize = 5").
  void UpdateCategory(const QString &assignments, int category = 0)
  {
    Exec(QStringLiteral("UPDATE Categories SET %1 WHERE CategoryID = %2")
             .arg(assignments)
             .arg(category ? category : FCategory));
  }

  void UpdateDiscipline(const QString &assignments)
  {
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET %1 WHERE CompetitionDisciplineID = %2")
             .arg(assignments)
             .arg(FDiscipline));
  }

  void UpdateParticipant(int participant, const QString &assignments)
  {
    Exec(QStringLiteral("UPDATE Participants SET %1 WHERE ParticipantID = %2")
             .arg(assignments)
             .arg(participant));
  }

  // Changes the competition's stored settings through its settings groups.
  void ChangeSettings(const std::function<void(TOpenMatchCompetitionSettings &)> &change)
  {
    TOpenMatchCompetitionSettings settings;
    settings.SetCompetitionID(FCompetition);
    Load(settings);
    change(settings);
    Store(settings);
  }

  // A participant of the fixture's competition discipline in a class (the
  // fixture's class unless given; 0 for none).
  int NewClassParticipant(std::optional<int> cls = std::nullopt)
  {
    const int participant = NewParticipant(FCompetition, FDiscipline);
    const int classID = cls.value_or(FClass);
    if (classID > 0)
      UpdateParticipant(participant, QStringLiteral("ClassID = %1").arg(classID));
    return participant;
  }

  int NewTeam(std::optional<int> cls = std::nullopt)
  {
    TTeamBO team;
    team.SetCompetitionID(FCompetition);
    team.SetTeamName(QStringLiteral("Team %1").arg(++FTeams));
    const int classID = cls.value_or(FClass);
    if (classID > 0)
      team.SetClassID(classID);
    EXPECT_TRUE(Store(team));
    return team.GetTeamID();
  }

  // Whole-point shots 1 .. values.size() with these values.
  static std::vector<TTestShot> Shots(const std::vector<double> &values)
  {
    std::vector<TTestShot> shots;
    for (double v : values)
      shots.push_back(TTestShot{v, false, std::nullopt});
    return shots;
  }

  // n shots of the same value.
  static std::vector<TTestShot> Same(int n, double value) { return Shots(std::vector<double>(n, value)); }

  // Replaces the participant's totals row `totalNumber` and its shots: shot
  // i + 1 is shots[i]; a value below 0 leaves that number without a shot.
  void EnterShots(int participant, const std::vector<TTestShot> &shots, bool completed = false,
                  int totalNumber = 0, int totalState = 0)
  {
    Exec(QStringLiteral("DELETE FROM Totals WHERE ParticipantID = %1 AND TotalNumber = %2")
             .arg(participant)
             .arg(totalNumber));
    TParticipantResult result;
    result.SetParticipantID(participant);
    result.SetTotalNumber(totalNumber);
    result.SetCompleted(completed);
    result.SetTotalState(totalState);
    for (size_t i = 0; i < shots.size(); ++i)
    {
      if (shots[i].Value < 0)
        continue;
      TShotBO *row = result.AddShotRow();
      row->SetParticipantID(participant);
      row->SetTotalNumber(totalNumber);
      row->SetShotNumber(static_cast<int>(i) + 1);
      row->SetShot(shots[i].Value);
      row->SetInnerTen(shots[i].InnerTen);
      if (shots[i].Position)
      {
        row->SetXOffset(shots[i].Position->first);
        row->SetYOffset(shots[i].Position->second);
      }
    }
    ASSERT_TRUE(Store(result));
  }

  void TearDown() override
  {
    FCache.reset();
    FDatabase.reset();
    CompetitionTestDatabase::TearDown();
  }

  // The participant's recalculation as the result-entry forms run it: its
  // own totals, then its links, in one transaction.
  void Recalculate(int participant, int totalNumber = 0)
  {
    FCache->Refresh();
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          TParticipantCalculateTotals calculation(&FHolder, FCache.get());
          calculation.OnChampionshipFormulaError = [this](int id, const QString &message)
          { FFormulaErrors.push_back(QStringLiteral("%1: %2").arg(id).arg(message)); };
          calculation.Execute(t, participant, totalNumber);
          TCalculateLinks links(&FHolder, FCache.get());
          links.Execute(t, participant, totalNumber);
        });
  }

  QVariantList Column(const QString &sql)
  {
    QVariantList values;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          for (query->Open(); !query->Eof(); query->Next())
            values.append(query->AsVariant(query->GetFieldName(0)));
          query->Close();
        });
    return values;
  }

  // Every column of every row, each row as "a|b|c", in query order.
  QStringList Rows(const QString &sql)
  {
    QStringList rows;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          for (query->Open(); !query->Eof(); query->Next())
          {
            QStringList columns;
            for (int i = 0; i < query->GetFieldCount(); ++i)
            {
              const QVariant v = query->AsVariant(query->GetFieldName(i));
              columns.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            rows.append(columns.join(QLatin1Char('|')));
          }
          query->Close();
        });
    return rows;
  }

  // The serie values of a participant's personal total, in serie order.
  QVariantList PersonalSeries(int participant)
  {
    return Column(
        QStringLiteral("SELECT Serie FROM PersonalSeries WHERE ParticipantID = %1 ORDER BY SerieNumber")
            .arg(participant));
  }

  QVariant PersonalTotal(int participant)
  {
    return Value(
        QStringLiteral("SELECT Total FROM PersonalTotals WHERE ParticipantID = %1").arg(participant));
  }

  TCompetitionManagement FHolder;
  QTemporaryDir FDir;
  std::unique_ptr<TVnDatabase> FDatabase;
  std::unique_ptr<TVnCompetitionCache> FCache;
  int FCompetition = 0;
  int FDiscipline = 0;
  int FCategory = 0;
  int FClass = 0;
  int FTeams = 0;
  QStringList FFormulaErrors;
};
