#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/participant_bo.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/totals_bo.h"

namespace participant_tables_test
{

namespace
{

TEST(ParticipantBO, NewParticipantIsNullButForTheDivisorSeriesCounts)
{
  TParticipantBO participant;
  const TFwFieldList &fields = participant.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    const bool divisor = field.GetName() == QLatin1String("PersonalDivisorSeries") ||
                         field.GetName() == QLatin1String("ExtraDivisorSeries");
    EXPECT_EQ(field.IsNull(), !divisor) << field.GetName().toStdString();
  }
  EXPECT_EQ(participant.GetPersonalDivisorSeries(), 0);
  EXPECT_EQ(participant.GetExtraDivisorSeries(), 0);
  EXPECT_FALSE(participant.GetUsePersonal());
  EXPECT_TRUE(participant.IsRegisterNull());
  EXPECT_TRUE(participant.IsClassIDNull());
  EXPECT_TRUE(participant.IsTeamIDNull());
  EXPECT_EQ(participant.GetName(), QStringLiteral("Participants"));
}

TEST(ParticipantBO, RegisterCodeSetsTheNumberOnlyWhenItIsAPositiveNumber)
{
  struct Case
  {
    const char *code;
    bool numberNull;
    int number;
  };
  const Case cases[] = {
      {"12", false, 12}, {"12A", true, 0},  {"0", true, 0},   {"-3", true, 0},
      {"", true, 0},     {"007", false, 7}, {"A12", true, 0}, {"1.5", true, 0},
  };
  for (const Case &c : cases)
  {
    TParticipantBO participant;
    participant.SetRegisterID(99); // a previous number must not survive an unreadable code
    participant.SetRegisterCode(QString::fromLatin1(c.code));
    EXPECT_EQ(participant.GetRegisterCode(), QString::fromLatin1(c.code)) << c.code;
    EXPECT_FALSE(participant.FieldByName(u"RegisterCode").IsNull()) << c.code;
    EXPECT_EQ(participant.IsRegisterIDNull(), c.numberNull) << c.code;
    EXPECT_EQ(participant.GetRegisterID(), c.number) << c.code;
  }
}

TEST(ParticipantBO, RegisterIDWritesTheCode)
{
  TParticipantBO participant;
  participant.SetRegisterID(7);
  EXPECT_EQ(participant.GetRegisterCode(), QStringLiteral("7"));
  EXPECT_EQ(participant.GetRegisterID(), 7);
  participant.SetRegisterID(-12);
  EXPECT_EQ(participant.GetRegisterCode(), QStringLiteral("-12"));
}

TEST(ParticipantBO, RegisterIsNullOnlyWhenBothColumnsAre)
{
  TParticipantBO participant;
  participant.SetRegisterCode(QStringLiteral("A1"));
  EXPECT_TRUE(participant.IsRegisterIDNull());
  EXPECT_FALSE(participant.IsRegisterNull());

  participant.ClearRegister();
  EXPECT_TRUE(participant.IsRegisterNull());
  participant.FieldByName(u"RegisterID").SetAsInteger(3);
  EXPECT_FALSE(participant.IsRegisterNull());

  participant.SetRegisterID(4);
  participant.ClearRegister();
  EXPECT_TRUE(participant.FieldByName(u"RegisterCode").IsNull());
  EXPECT_TRUE(participant.IsRegisterIDNull());
}

TEST(ParticipantBO, PricePreferenceNoneIsNull)
{
  TParticipantBO participant;
  EXPECT_EQ(participant.GetPricePreference(), pprNone);
  participant.SetPricePreference(pprGiftCard);
  EXPECT_EQ(participant.GetPersonalPricePreference(), 2);
  EXPECT_EQ(participant.GetPricePreference(), pprGiftCard);
  participant.SetPricePreference(pprNone);
  EXPECT_TRUE(participant.IsPersonalPricePreferenceNull());
  EXPECT_EQ(participant.GetPricePreference(), pprNone);
}

TEST(ParticipantBO, ClearsMakeTheColumnsNull)
{
  TParticipantBO participant;
  const std::pair<const char16_t *, std::function<void(TParticipantBO &)>> clears[] = {
      {u"ClassID", [](TParticipantBO &p) { p.ClearClassID(); }},
      {u"FirstCardNumber", [](TParticipantBO &p) { p.ClearFirstCardNumber(); }},
      {u"LinkParticipantID1", [](TParticipantBO &p) { p.ClearLinkParticipantID1(); }},
      {u"LinkParticipantID2", [](TParticipantBO &p) { p.ClearLinkParticipantID2(); }},
      {u"LinkParticipantID3", [](TParticipantBO &p) { p.ClearLinkParticipantID3(); }},
      {u"ParticipantID", [](TParticipantBO &p) { p.ClearParticipantID(); }},
      {u"ShooterWeaponID", [](TParticipantBO &p) { p.ClearShooterWeaponID(); }},
      {u"ShooterWeaponSpareID", [](TParticipantBO &p) { p.ClearShooterWeaponSpareID(); }},
      {u"TeamID", [](TParticipantBO &p) { p.ClearTeamID(); }},
  };
  for (const auto &[column, clear] : clears)
  {
    participant.FieldByName(column).SetAsInteger(5);
    clear(participant);
    EXPECT_TRUE(participant.FieldByName(column).IsNull()) << QString::fromUtf16(column).toStdString();
  }
}

TEST(TotalsBO, NewTotalsRowHasItsDefaultsAndNoModifiedField)
{
  TTotalsBO totals;
  EXPECT_FALSE(totals.IsModified());
  EXPECT_EQ(totals.GetTotalState(), tstNormal);
  EXPECT_FALSE(totals.FieldByName(u"TotalState").IsNull());
  EXPECT_FALSE(totals.FieldByName(u"Remarks").IsNull());
  EXPECT_EQ(totals.GetRemarks(), QString());
  EXPECT_TRUE(totals.IsShootOffNull());
  EXPECT_FALSE(totals.GetCompleted());
  EXPECT_TRUE(totals.FieldByName(u"Completed").IsNull());
  EXPECT_TRUE(totals.IsNew());
  EXPECT_EQ(totals.GetTriggers().GetCount(), 0);

  totals.SetParticipantID(1);
  EXPECT_TRUE(totals.IsModified());
}

TEST(TotalsBO, StateAndShootOff)
{
  TTotalsBO totals;
  totals.SetTotalState(tstDisqualified);
  EXPECT_EQ(totals.FieldByName(u"TotalState").GetAsInteger(), 1);
  totals.FieldByName(u"TotalState").SetAsInteger(0);
  EXPECT_EQ(totals.GetTotalState(), tstNormal);

  totals.SetShootOff(10.3);
  EXPECT_FALSE(totals.IsShootOffNull());
  EXPECT_DOUBLE_EQ(totals.GetShootOff(), 10.3);
  totals.ClearShootOff();
  EXPECT_TRUE(totals.IsShootOffNull());
  EXPECT_EQ(totals.GetShootOff(), 0.0);
}

template <class Shot> void CheckNewShot(const QString &table)
{
  Shot shot;
  EXPECT_EQ(shot.GetName(), table);
  EXPECT_TRUE(shot.FieldByName(u"Shot").IsNull());
  EXPECT_TRUE(shot.IsXOffsetNull());
  EXPECT_TRUE(shot.IsYOffsetNull());
  EXPECT_TRUE(shot.IsDurationNull());
  EXPECT_FALSE(shot.FieldByName(u"InnerTen").IsNull());
  EXPECT_FALSE(shot.GetInnerTen());
  EXPECT_FALSE(shot.HasPosition());
  EXPECT_EQ(shot.GetTriggers().GetCount(), 0);
  EXPECT_EQ(shot.FieldByName(u"Duration").GetFormat(), QStringLiteral("hh:nn:ss.zzz"));
  for (const char16_t *key : {u"ParticipantID", u"TotalNumber", u"ShotNumber"})
    EXPECT_TRUE(shot.FieldByName(key).IsKey());

  // The offsets are declared "Xoffset" and "Yoffset"; their accessors spell
  // them "XOffset" and "YOffset".
  shot.SetXOffset(1.25);
  EXPECT_FALSE(shot.HasPosition());
  shot.SetYOffset(-2.5);
  EXPECT_TRUE(shot.HasPosition());
  EXPECT_EQ(shot.FieldByName(u"Xoffset").GetAsFloat(), 1.25);
  EXPECT_EQ(shot.GetYOffset(), -2.5);
  shot.ClearXOffset();
  EXPECT_FALSE(shot.HasPosition());

  shot.SetDuration(EncodeTime(0, 1, 2, 345));
  EXPECT_EQ(shot.FieldByName(u"Duration").GetAsString(), QStringLiteral("00:01:02.345"));
  shot.ClearDuration();
  EXPECT_TRUE(shot.IsDurationNull());
}

TEST(ShotBO, NewShotHasNoValueNoPositionAndNoInnerTen)
{
  CheckNewShot<TShotBO>(QStringLiteral("Shots"));
}

TEST(SighterShotBO, HasTheColumnsOfAMatchShot)
{
  CheckNewShot<TSighterShotBO>(QStringLiteral("SighterShots"));
  TShotBO shot;
  TSighterShotBO sighter;
  ASSERT_EQ(shot.GetFieldList().GetCount(), sighter.GetFieldList().GetCount());
  for (int i = 0; i < shot.GetFieldList().GetCount(); ++i)
  {
    const TFwCustomField &a = shot.GetFieldList().GetField(i);
    const TFwCustomField &b = sighter.GetFieldList().GetField(i);
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetFieldType(), b.GetFieldType());
    EXPECT_EQ(a.IsKey(), b.IsKey());
  }
}

} // namespace

} // namespace participant_tables_test
