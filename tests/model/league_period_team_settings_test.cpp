// The settings groups of league, period and team-match competitions fill
// themselves with the values of a new group when a load finds no row at
// all; the printed-form groups do not. Against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/competition_bo.h"
#include "model/competition_setting_bo.h"
#include "model/liga_settings.h"
#include "model/long_competition_settings.h"
#include "model/start_card_settings.h"
#include "model/team_competition_settings.h"
#include "vn_database_fixture.h"

namespace league_period_team_settings_test
{

namespace
{

// The competition editor's reset writes the values of a new group over the
// rows the group holds, without adding rows.
TEST(LeaguePeriodTeamSettings, SetDefaultsRewritesTheRowsHeld)
{
  TLigaSettings liga;
  liga.SetDisplayType(2);
  liga.SetTeamDescription1(QStringLiteral("Team A"));
  liga.SetDefaults();
  EXPECT_EQ(liga.GetCount(), 20);
  EXPECT_EQ(liga.GetDisplayType(), 4);
  EXPECT_EQ(liga.GetTeamDescription1(), QString());

  TLongCompetitionSettings period;
  period.SetStartRound(7);
  period.SetRoundDescription(QStringLiteral("Week"));
  period.SetDefaults();
  EXPECT_EQ(period.GetCount(), 8);
  EXPECT_EQ(period.GetStartRound(), 1);
  EXPECT_EQ(period.GetRoundDescription(), QStringLiteral("Ronde"));

  TTeamCompetitionSettings team;
  team.SetParticipantsInTeam(5);
  team.SetDefaults();
  EXPECT_EQ(team.GetCount(), 8);
  EXPECT_EQ(team.GetParticipantsInTeam(), 3);
}

class LeaguePeriodTeamSettingsDatabase : public VnDatabaseTest
{
protected:
  int NewCompetition()
  {
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Competitie"));
    EXPECT_TRUE(Store(competition));
    return competition.GetCompetitionID();
  }

  int Rows(int competition, const QString &group)
  {
    return Value(QStringLiteral("SELECT COUNT(*) FROM CompetitionSettings WHERE CompetitionID = %1 AND "
                                "SettingGroup = '%2'")
                     .arg(competition)
                     .arg(group))
        .toInt();
  }
};

// A printed-form group stays empty after a load that finds nothing and reads
// its getter defaults; a period group is filled with the values of a new
// one, as new rows that its next store inserts.
TEST_F(LeaguePeriodTeamSettingsDatabase, EmptyLoadFillsOnlyLeaguePeriodAndTeamGroups)
{
  const int competition = NewCompetition();

  TStartCardSettings startCard;
  EXPECT_TRUE(startCard.GetShowAddress());
  startCard.SetCompetitionID(competition);
  Load(startCard);
  EXPECT_EQ(startCard.GetCount(), 0);
  EXPECT_FALSE(startCard.GetShowAddress());
  EXPECT_FALSE(startCard.GetShowSign());

  TLongCompetitionSettings period;
  period.SetCompetitionID(competition);
  period.SetRoundDescription(QStringLiteral("Week"));
  Load(period);
  EXPECT_EQ(period.GetCount(), 8);
  EXPECT_EQ(period.GetRoundDescription(), QStringLiteral("Ronde"));
  EXPECT_EQ(period.GetStartRound(), 1);
  for (int i = 0; i < period.GetCount(); ++i)
  {
    EXPECT_TRUE(period.GetSetting(i)->IsNew());
    EXPECT_EQ(period.GetSetting(i)->GetCompetitionID(), competition);
  }
  EXPECT_EQ(Rows(competition, QStringLiteral("LongCompetition")), 0);
  ASSERT_TRUE(Store(period));
  EXPECT_EQ(Rows(competition, QStringLiteral("LongCompetition")), 8);
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueInt FROM CompetitionSettings WHERE CompetitionID = %1 AND "
                                 "SettingGroup = 'LongCompetition' AND SettingName = 'StartRound'")
                      .arg(competition))
                .toInt(),
            1);

  TLigaSettings liga;
  liga.SetCompetitionID(competition);
  Load(liga);
  EXPECT_EQ(liga.GetCount(), 20);
  EXPECT_EQ(liga.GetParticipantNumber(), 5);
  EXPECT_EQ(liga.GetColorBackground(), 6291456);

  TTeamCompetitionSettings team;
  team.SetCompetitionID(competition);
  team.SetParticipantsInTeam(6);
  Load(team);
  EXPECT_EQ(team.GetCount(), 8);
  EXPECT_EQ(team.GetParticipantsInTeam(), 3);
}

// The fill happens only when no row at all was found.
TEST_F(LeaguePeriodTeamSettingsDatabase, LigaGroupWithOneRowKeepsThatRowAlone)
{
  const int competition = NewCompetition();
  Exec(QStringLiteral(
           "INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, SettingName, SettingType, "
           "ValueInt) VALUES (%1, 'Liga', 'DisplayType', 0, 2)")
           .arg(competition));
  TLigaSettings liga;
  liga.SetCompetitionID(competition);
  Load(liga);
  EXPECT_EQ(liga.GetCount(), 1);
  EXPECT_EQ(liga.GetDisplayType(), 2);
  EXPECT_EQ(liga.GetParticipantNumber(), 0);
  EXPECT_EQ(liga.GetPointsByWin(), 0);
  EXPECT_EQ(liga.GetColorBackground(), 0);
  EXPECT_EQ(liga.GetColorAverage(), 8421504);
}

// What a team-match group holds is stored for its competition and loaded
// back for that competition only.
TEST_F(LeaguePeriodTeamSettingsDatabase, StoredTeamGroupLoadsBackForItsCompetitionOnly)
{
  const int first = NewCompetition();
  const int second = NewCompetition();

  TTeamCompetitionSettings team;
  team.SetCompetitionID(second);
  team.SetClassCode(QStringLiteral("A"));
  team.SetTeamClubID2(12);
  ASSERT_TRUE(Store(team));
  EXPECT_EQ(Rows(second, QStringLiteral("TeamCompetition")), 8);

  TTeamCompetitionSettings loaded;
  loaded.SetCompetitionID(second);
  Load(loaded);
  EXPECT_EQ(loaded.GetCount(), 8);
  EXPECT_EQ(loaded.GetClassCode(), QStringLiteral("A"));
  EXPECT_EQ(loaded.GetTeamClubID2(), 12);
  EXPECT_EQ(loaded.GetParticipantsInTeam(), 3);
  for (int i = 0; i < loaded.GetCount(); ++i)
    EXPECT_TRUE(loaded.GetSetting(i)->IsExisting());

  loaded.SetCompetitionID(first);
  Load(loaded);
  EXPECT_EQ(loaded.GetClassCode(), QString());
  EXPECT_EQ(loaded.GetTeamClubID2(), 0);
  EXPECT_TRUE(loaded.GetSetting(0)->IsNew());
  EXPECT_EQ(loaded.GetSetting(0)->GetCompetitionID(), first);
}

} // namespace

} // namespace league_period_team_settings_test
