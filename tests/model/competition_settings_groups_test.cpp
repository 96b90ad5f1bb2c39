// Every settings group (those of the open-match collection and those of
// league, period and team-match competitions) holds, when new, one row
// per key with a created value, of the key's type and in the key's value
// column only; a group without rows reads every getter default.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/back_number_form_settings.h"
#include "model/divisor_settings.h"
#include "model/input_settings.h"
#include "model/interval_settings.h"
#include "model/liga_settings.h"
#include "model/long_competition_settings.h"
#include "model/output_settings.h"
#include "model/packet_setting.h"
#include "model/packet_settings.h"
#include "model/score_form_settings.h"
#include "model/start_card_settings.h"
#include "model/team_competition_settings.h"
#include "model/unlimited_series_settings.h"

#include <functional>

namespace competition_settings_groups_test
{

namespace
{

using TGetter = std::function<QVariant(const TCustomCompetitionSettings &)>;

// One key of a group: its setting name, type, created value, getter default and typed getter.
struct TKey
{
  // Both the SettingName looked up and, through the KEY macro, the Get suffix of the getter.
  const char *Name;
  TSettingType Type;
  QVariant Created;       // invalid: a new group holds no row for the key
  QVariant GetterDefault; // invalid: the key has no getter
  // Reads the key through the group's own typed getter; null for keys without one.
  TGetter Getter;
};

// Stringizes Key into the name and builds a getter that static_casts the group to Group and calls
// Get##Key, so Group must be the concrete type that Create returns. For example,
// KEY(TInputSettings, Personal, stInteger, 1, 1) gives name "Personal" and a getter returning
// QVariant(GetPersonal()).
#define KEY(Group, Key, Type, Created, Default)                                                              \
  TKey                                                                                                       \
  {                                                                                                          \
#Key, Type, QVariant(Created), QVariant(Default),                                                        \
        [](const TCustomCompetitionSettings &g)                                                              \
    { return QVariant(static_cast<const Group &>(g).Get##Key()); }                                           \
  }
// A key whose row exists but has no getter. GetterDefault stays invalid and Getter null, so both
// tests skip the getter check for it.
#define UNREAD_KEY(Key, Type, Created)                                                                       \
  TKey                                                                                                       \
  {                                                                                                          \
#Key, Type, QVariant(Created), QVariant(), nullptr                                                       \
  }
#define TEXT(s) QStringLiteral(s)

// One group: its expected setting-group name, a factory and the expected keys.
struct TGroupCase
{
  const char *Group;
  // A factory, so each test and each loop pass starts from a freshly created group.
  std::function<std::unique_ptr<TCustomCompetitionSettings>()> Create;
  std::vector<TKey> Keys;
};

// Created values and getter defaults differ for several keys. For example, StartCard's ShowAddress
// is created true but reads false without a row, and Liga's DisplayType is created 4 but defaults
// to 0.
std::vector<TGroupCase> Groups()
{
  return {
      {"Input",
       [] { return std::make_unique<TInputSettings>(); },
       {
           KEY(TInputSettings, CheckParticipantUniqueness, stBoolean, true, true),
           KEY(TInputSettings, Personal, stInteger, 1, 1),
           KEY(TInputSettings, ChampionShip, stInteger, 2, 0),
           KEY(TInputSettings, RecMed, stInteger, 2, 2),
           KEY(TInputSettings, Performance, stInteger, 2, 2),
           KEY(TInputSettings, Interval, stInteger, 2, 2),
           KEY(TInputSettings, RecMedNeverOnTenth, stBoolean, false, false),
           KEY(TInputSettings, UseCardNumbers, stBoolean, false, false),
           KEY(TInputSettings, UseDisciplineLinks, stBoolean, false, false),
           KEY(TInputSettings, UseDivisor, stBoolean, false, false),
           KEY(TInputSettings, UsePersonalPricePreference, stBoolean, false, false),
           KEY(TInputSettings, UseRegisterCode, stBoolean, false, false),
           KEY(TInputSettings, UseRegisterID, stBoolean, false, false),
           KEY(TInputSettings, UseUnlimitedSeries, stBoolean, false, false),
           KEY(TInputSettings, UseWeaponInfo, stBoolean, false, false),
           UNREAD_KEY(UseLaneNumber, stBoolean, false),
           UNREAD_KEY(UseSerieNumber, stBoolean, false),
       }},
      {"Output",
       [] { return std::make_unique<TOutputSettings>(); },
       {
           KEY(TOutputSettings, CompetitionShortTitle, stText, TEXT("."), TEXT(".")),
           KEY(TOutputSettings, IncludingFinal, stBoolean, true, true),
           KEY(TOutputSettings, PresentationLanguageCode, stText, TEXT(""), TEXT("")),
           KEY(TOutputSettings, SortingType, stInteger, 0, 0),
           KEY(TOutputSettings, ShotColorNormal, stInteger, 255, 255),
           KEY(TOutputSettings, ShotColorBeforeMax, stInteger, 65535, 65535),
           KEY(TOutputSettings, ShotColorMax, stInteger, 65280, 65280),
           UNREAD_KEY(ShooterDisplayFormat, stText, TEXT("[LASTNAME], [FIRSTNAME]")),
       }},
      {"Interval",
       [] { return std::make_unique<TIntervalSettings>(); },
       {
           KEY(TIntervalSettings, IntervalNumber, stInteger, 5, 5),
           KEY(TIntervalSettings, IntervalPriceType, stInteger, 2, 2),
           KEY(TIntervalSettings, StartNumber, stInteger, 1, 1),
           KEY(TIntervalSettings, MarkAlwaysFirst, stBoolean, true, true),
       }},
      {"UnlimitedSeries",
       [] { return std::make_unique<TUnlimitedSeriesSettings>(); },
       {
           KEY(TUnlimitedSeriesSettings, Shots, stInteger, 10, 10),
           KEY(TUnlimitedSeriesSettings, CalculationType, stInteger, 0, 0),
           KEY(TUnlimitedSeriesSettings, MaximumSeries, stInteger, 10, 10),
       }},
      {"Divisor",
       [] { return std::make_unique<TDivisorSettings>(); },
       {
           KEY(TDivisorSettings, Shots, stInteger, 10, 10),
           KEY(TDivisorSettings, CalculationType, stInteger, 2, 2),
           KEY(TDivisorSettings, MaximumScore, stInteger, 0, 0),
       }},
      {"StartCard",
       [] { return std::make_unique<TStartCardSettings>(); },
       {
           KEY(TStartCardSettings, AutoPrint, stBoolean, false, false),
           KEY(TStartCardSettings, ShowAddress, stBoolean, true, false),
           KEY(TStartCardSettings, ShowZipCodePlace, stBoolean, true, false),
           KEY(TStartCardSettings, ShowPhone, stBoolean, true, false),
           KEY(TStartCardSettings, ShowBankAccount, stBoolean, false, false),
           KEY(TStartCardSettings, ShowUS, stBoolean, false, false),
           KEY(TStartCardSettings, ShowChampionship, stBoolean, false, false),
           KEY(TStartCardSettings, ShowPerformance, stBoolean, false, false),
           KEY(TStartCardSettings, ShowRecMed, stBoolean, false, false),
           KEY(TStartCardSettings, ShowLane, stBoolean, true, false),
           KEY(TStartCardSettings, ShowSerie, stBoolean, true, false),
           KEY(TStartCardSettings, ShowSign, stBoolean, true, false),
           KEY(TStartCardSettings, TopText1, stText, TEXT(""), TEXT("")),
           KEY(TStartCardSettings, TopText2, stText, TEXT(""), TEXT("")),
           KEY(TStartCardSettings, BottomText1, stText, TEXT(""), TEXT("")),
           KEY(TStartCardSettings, BottomText2, stText, TEXT(""), TEXT("")),
           KEY(TStartCardSettings, ExtraText, stText, TEXT(""), TEXT("")),
       }},
      {"ScoreForm",
       [] { return std::make_unique<TScoreFormSettings>(); },
       {
           KEY(TScoreFormSettings, AutoPrintShooter, stBoolean, true, true),
           KEY(TScoreFormSettings, AutoPrintTeam, stBoolean, true, true),
           KEY(TScoreFormSettings, AutoPrintTelburo, stBoolean, true, true),
           KEY(TScoreFormSettings, ShowUS, stBoolean, false, false),
           KEY(TScoreFormSettings, ShowChampionship, stBoolean, false, false),
           KEY(TScoreFormSettings, ShowPerformance, stBoolean, false, false),
           KEY(TScoreFormSettings, ShowRecMed, stBoolean, false, false),
           KEY(TScoreFormSettings, ShowDivisor, stBoolean, false, false),
           KEY(TScoreFormSettings, ShowSign, stBoolean, false, false),
           KEY(TScoreFormSettings, ShowYearResults, stBoolean, false, false),
           KEY(TScoreFormSettings, ShowLane, stBoolean, true, true),
           KEY(TScoreFormSettings, ShowSerie, stBoolean, true, true),
           KEY(TScoreFormSettings, ShotOutput, stInteger, 1, 1),
           KEY(TScoreFormSettings, PrintHighGraphic, stBoolean, true, true),
           KEY(TScoreFormSettings, PrintLowColor, stInteger, 8421504, 8421504),
           KEY(TScoreFormSettings, ZoomType, stInteger, 1, 1),
           KEY(TScoreFormSettings, MaxZoom, stInteger, 6, 6),
           KEY(TScoreFormSettings, TopTextPersonal, stText, TEXT(""), TEXT("")),
           KEY(TScoreFormSettings, TopTextTeam, stText, TEXT(""), TEXT("")),
           KEY(TScoreFormSettings, TopTextUS, stText, TEXT(""), TEXT("")),
           KEY(TScoreFormSettings, TopTextDivisor, stText, TEXT(""), TEXT("")),
           KEY(TScoreFormSettings, TopTextAll, stText, TEXT(""), TEXT("")),
           KEY(TScoreFormSettings, BottomText1, stText, TEXT(""), TEXT("")),
           KEY(TScoreFormSettings, BottomText2, stText, TEXT(""), TEXT("")),
           KEY(TScoreFormSettings, DesignImage, stText, TEXT(""), TEXT("")),
           UNREAD_KEY(SerieGraph, stInteger, 1),
       }},
      {"BackNumberForm",
       [] { return std::make_unique<TBackNumberFormSettings>(); },
       {
           KEY(TBackNumberFormSettings, TopText1, stText, TEXT(""), TEXT("")),
           KEY(TBackNumberFormSettings, BottomText1, stText, TEXT(""), TEXT("")),
           KEY(TBackNumberFormSettings, BottomText2, stText, TEXT(""), TEXT("")),
           UNREAD_KEY(TopText2, stText, TEXT("")),
           UNREAD_KEY(PictureLeft, stPicture, TEXT("NONE")),
           UNREAD_KEY(PictureRight, stPicture, TEXT("NONE")),
       }},
      {"Liga",
       [] { return std::make_unique<TLigaSettings>(); },
       {
           KEY(TLigaSettings, ParticipantNumber, stInteger, 5, 0),
           KEY(TLigaSettings, PointsByWin, stInteger, 1, 0),
           KEY(TLigaSettings, PointsByEqual, stInteger, 0, 0),
           KEY(TLigaSettings, PointsByLose, stInteger, 0, 0),
           KEY(TLigaSettings, PointsByWinSerie, stInteger, 0, 0),
           KEY(TLigaSettings, PointsByEqualSerie, stInteger, 0, 0),
           KEY(TLigaSettings, PointsByLoseSerie, stInteger, 0, 0),
           KEY(TLigaSettings, DisplayType, stInteger, 4, 0),
           KEY(TLigaSettings, TeamClubID1, stInteger, 0, 0),
           KEY(TLigaSettings, TeamClubID2, stInteger, 0, 0),
           KEY(TLigaSettings, TeamDescription1, stText, TEXT(""), TEXT("")),
           KEY(TLigaSettings, TeamDescription2, stText, TEXT(""), TEXT("")),
           KEY(TLigaSettings, ColorBackground, stInteger, 6291456, 0),
           KEY(TLigaSettings, ColorTeam1, stInteger, 65535, 0),
           KEY(TLigaSettings, ColorTeam2, stInteger, 65280, 0),
           KEY(TLigaSettings, ColorAverage, stInteger, 8421504, 8421504),
           KEY(TLigaSettings, ColorHighlight, stInteger, 16777215, 16777215),
           KEY(TLigaSettings, ShotColorNormal, stInteger, 33023, 33023),
           KEY(TLigaSettings, ShotColorBeforeMax, stInteger, 16744448, 16744448),
           KEY(TLigaSettings, ShotColorMax, stInteger, 65280, 65280),
       }},
      {"LongCompetition",
       [] { return std::make_unique<TLongCompetitionSettings>(); },
       {
           KEY(TLongCompetitionSettings, RoundDescription, stText, TEXT("Ronde"), TEXT("")),
           KEY(TLongCompetitionSettings, CalculationType, stInteger, 0, 0),
           KEY(TLongCompetitionSettings, RoundType, stInteger, 0, 0),
           KEY(TLongCompetitionSettings, StartRound, stInteger, 1, 0),
           KEY(TLongCompetitionSettings, MinimumRounds, stInteger, 0, 0),
           KEY(TLongCompetitionSettings, MaximumRounds, stInteger, 0, 0),
           KEY(TLongCompetitionSettings, CalculateRounds, stInteger, 0, 0),
           UNREAD_KEY(Formula, stText, TEXT("")),
       }},
      {"TeamCompetition",
       [] { return std::make_unique<TTeamCompetitionSettings>(); },
       {
           KEY(TTeamCompetitionSettings, MaxTeamParticipants, stInteger, 4, 4),
           KEY(TTeamCompetitionSettings, NonCompetitiveParticipants, stInteger, 1, 1),
           KEY(TTeamCompetitionSettings, ParticipantsInTeam, stInteger, 3, 3),
           KEY(TTeamCompetitionSettings, ClassCode, stText, TEXT(""), TEXT("")),
           KEY(TTeamCompetitionSettings, TeamClubID1, stInteger, 0, 0),
           KEY(TTeamCompetitionSettings, TeamClubID2, stInteger, 0, 0),
           KEY(TTeamCompetitionSettings, TeamDescription1, stText, TEXT(""), TEXT("")),
           KEY(TTeamCompetitionSettings, TeamDescription2, stText, TEXT(""), TEXT("")),
       }},
      {"Packet1",
       [] { return std::make_unique<TPacketSetting>(1); },
       {
           // The packet settings write Enabled into each packet they create;
           // a packet on its own writes nothing.
           KEY(TPacketSetting, Enabled, stBoolean, QVariant(), false),
           KEY(TPacketSetting, Personal, stBoolean, QVariant(), false),
           KEY(TPacketSetting, Championship, stBoolean, QVariant(), false),
           KEY(TPacketSetting, RecMed, stBoolean, QVariant(), false),
           KEY(TPacketSetting, Performance, stBoolean, QVariant(), false),
           KEY(TPacketSetting, Interval, stBoolean, QVariant(), false),
           KEY(TPacketSetting, USPersonal, stInteger, QVariant(), 0),
           KEY(TPacketSetting, USExtra, stInteger, QVariant(), 0),
           KEY(TPacketSetting, DivisorPersonal, stInteger, QVariant(), 0),
           KEY(TPacketSetting, DivisorExtra, stInteger, QVariant(), 0),
       }},
  };
}

// The value of the row in the column of its type.
QVariant RowValue(const TCompetitionSettingBO &row)
{
  // Picks the value column by the row's type; every type other than integer and boolean is read
  // from ValueChar, so a picture row gives its kind text such as "NONE".
  switch (row.GetSettingType())
  {
  case stInteger:
    // Narrowed to int so it compares equal to the int QVariants of the table, such as 255.
    return QVariant(static_cast<int>(row.GetValueInt()));
  case stBoolean:
    return QVariant(row.GetValueBool());
  default:
    return QVariant(row.GetValueChar());
  }
}

TEST(CompetitionSettingsGroups, ANewGroupHoldsOneRowOfItsTypePerCreatedKey)
{
  for (const TGroupCase &group : Groups())
  {
    SCOPED_TRACE(group.Group);
    const auto settings = group.Create();
    // A new group already knows its setting-group name.
    EXPECT_EQ(settings->GetSettingGroup(), QString::fromLatin1(group.Group));
    // A new group has competition 0 until SetCompetitionID is called.
    EXPECT_EQ(settings->GetCompetitionID(), 0);
    int created = 0;
    for (const TKey &key : group.Keys)
    {
      SCOPED_TRACE(key.Name);
      const TCompetitionSettingBO *row = settings->FindSetting(QString::fromLatin1(key.Name));
      // An invalid created value means the group must not create that row.
      if (!key.Created.isValid())
      {
        EXPECT_EQ(row, nullptr);
        continue;
      }
      ++created;
      ASSERT_NE(row, nullptr);
      // Created rows are new, so a first store inserts them.
      EXPECT_TRUE(row->IsNew());
      EXPECT_EQ(row->GetSettingName(), QString::fromLatin1(key.Name));
      EXPECT_EQ(row->GetSettingGroup(), QString::fromLatin1(group.Group));
      EXPECT_EQ(row->GetSettingType(), key.Type);
      // The created value must match, read from the column of the row's type.
      EXPECT_EQ(RowValue(*row), key.Created);
      // Only the column of the setting's type holds a value.
      EXPECT_EQ(row->FieldByName(u"ValueInt").IsNull(), key.Type != stInteger);
      // Each value column other than the type's own must stay NULL: ValueBool is set only for
      // booleans, and ValueChar is shared by text and picture rows.
      EXPECT_EQ(row->FieldByName(u"ValueBool").IsNull(), key.Type != stBoolean);
      EXPECT_EQ(row->FieldByName(u"ValueChar").IsNull(), key.Type != stText && key.Type != stPicture);
      // ValueFloat and the blob are NULL for every created row, pictures included.
      EXPECT_TRUE(row->FieldByName(u"ValueFloat").IsNull());
      EXPECT_TRUE(row->IsValueBlobNull());
      if (key.Getter)
      {
        // With the row present, the getter reads the created value rather than its default.
        EXPECT_EQ(key.Getter(*settings), key.Created);
      }
    }
    // No rows exist beyond those the table lists as created.
    EXPECT_EQ(settings->GetCount(), created);
  }
}

TEST(CompetitionSettingsGroups, AGroupWithoutRowsReadsEveryGetterDefault)
{
  for (const TGroupCase &group : Groups())
  {
    SCOPED_TRACE(group.Group);
    const auto settings = group.Create();
    settings->Clear(); // as a load that finds no stored row leaves it
    for (const TKey &key : group.Keys)
    {
      if (key.Getter)
      {
        // With no rows, every getter falls back to its own default.
        EXPECT_EQ(key.Getter(*settings), key.GetterDefault) << key.Name;
      }
    }
  }
}

TEST(CompetitionSettingsGroups, NewInputGroupHoldsSeventeenRows)
{
  TInputSettings input;
  // Of the 17 rows, 12 are booleans and the other 5 are integers.
  ASSERT_EQ(input.GetCount(), 17);
  int booleans = 0;
  int trueBooleans = 0;
  for (int i = 0; i < input.GetCount(); ++i)
  {
    const TCompetitionSettingBO *row = input.GetSetting(i);
    if (row->GetSettingType() == stBoolean)
    {
      ++booleans;
      // A boolean adds 1 when true, so trueBooleans counts the set flags.
      trueBooleans += row->GetValueBool();
    }
  }
  EXPECT_EQ(booleans, 12);
  // CheckParticipantUniqueness is the only boolean created true.
  EXPECT_EQ(trueBooleans, 1);
  EXPECT_TRUE(input.GetCheckParticipantUniqueness());
  EXPECT_EQ(input.GetPersonal(), tssAlwaysOn);
  // ChampionShip, RecMed, Performance and Interval are created as 2, which reads tssAlwaysOff.
  for (int value : {input.GetChampionShip(), input.GetRecMed(), input.GetPerformance(), input.GetInterval()})
    EXPECT_EQ(value, tssAlwaysOff);
}

TEST(CompetitionSettingsGroups, PacketSettingsHoldFourPacketsWithEnabledOff)
{
  TPacketSettings packets;
  EXPECT_EQ(packets.GetName(), QStringLiteral("PacketSettings"));
  // The packet settings hold no fields of their own; their content is the four packet relations.
  EXPECT_EQ(packets.GetFieldList().GetCount(), 0);
  ASSERT_EQ(packets.GetRelations().GetCount(), 4);
  for (int n = 1; n <= 4; ++n)
  {
    TPacketSetting *packet = packets.GetPacket(n);
    // Each packet returned is the same object as the container of the relation named "Packet"
    // followed by its number.
    EXPECT_EQ(packet,
              packets.GetRelations().RelationByName(QStringLiteral("Packet%1").arg(n))->GetContainer());
    EXPECT_EQ(packet->GetPacketNumber(), n);
    EXPECT_EQ(packet->GetSettingGroup(), QStringLiteral("Packet%1").arg(n));
    EXPECT_EQ(packet->GetKeySuffix(), QString());
    // Exactly one row, Enabled, created by the packet settings and not by the packet itself.
    ASSERT_EQ(packet->GetCount(), 1);
    EXPECT_EQ(packet->GetSetting(0)->GetSettingName(), QStringLiteral("Enabled"));
    EXPECT_EQ(packet->GetSetting(0)->GetSettingType(), stBoolean);
    EXPECT_FALSE(packet->GetEnabled());
  }
  EXPECT_EQ(packets.GetPacket(4)->GetSettingGroup(), QStringLiteral("Packet4"));
}

TEST(CompetitionSettingsGroups, PacketNumbersOutsideOneToFourRaiseTheIndexError)
{
  TPacketSettings packets;
  // 0 and 5 lie just outside 1 to 4, and -1 is a negative index.
  for (int number : {0, 5, -1})
  {
    try
    {
      packets.GetPacket(number);
      // Reached only when GetPacket did not throw.
      ADD_FAILURE() << number;
    }
    catch (const Exception &e)
    {
      // The message includes the rejected number, such as "Index 5 out of bounds for packets".
      EXPECT_EQ(e.Message(), QStringLiteral("Index %1 out of bounds for packets").arg(number));
    }
  }
}

} // namespace

} // namespace competition_settings_groups_test
