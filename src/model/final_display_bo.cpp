#include "model/final_display_bo.h"

#include "model/table_conventions.h"

TFinalDisplayWrapper::TFinalDisplayWrapper()
{
  SetTableName(*this, QStringLiteral("FinalDisplays"));
}

void TFinalDisplayWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddIntegerField(fields, QStringLiteral("FinalID"));
  AddIntegerField(fields, QStringLiteral("FinalNumber"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("DisplayType"));
  AddIntegerField(fields, QStringLiteral("ZoomType"));
  AddIntegerField(fields, QStringLiteral("ZoomNumber"));
  AddIntegerField(fields, QStringLiteral("ShootOffNumber"));
  AddIntegerField(fields, QStringLiteral("ShotColorMax"));
  AddIntegerField(fields, QStringLiteral("ShotColorBeforeMax"));
  AddIntegerField(fields, QStringLiteral("ShotColorNormal"));
  AddIntegerField(fields, QStringLiteral("ShotNumber"));
  AddBooleanField(fields, QStringLiteral("ShowCounter"));
  AddIntegerField(fields, QStringLiteral("CountdownDuration"));
  AddDateTimeField(fields, QStringLiteral("CounterStartTime"));
  AddIntegerField(fields, QStringLiteral("FinalDisplayID"), true);
  AddIntegerField(fields, QStringLiteral("CountdownDurationPreparation"));
  AddIntegerField(fields, QStringLiteral("CountdownDurationShot"));
  AddIntegerField(fields, QStringLiteral("CountdownDurationSighters"));
  AddIntegerField(fields, QStringLiteral("CountdownDurationSighters2"));
  AddIntegerField(fields, QStringLiteral("CountdownDurationSighters3"));
  AddIntegerField(fields, QStringLiteral("CountdownDurationSeries"));
}

TFinalDisplayBO::TFinalDisplayBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("FinalDisplayID"));
  SetFinalNumber(0);
  SetDisplayType(fdtNone);
  SetZoomType(fztPerParticipant);
  SetZoomNumber(0);
  SetShootOffNumber(1);
  SetShotColorMax(65280);
  SetShotColorBeforeMax(16744448);
  SetShotColorNormal(33023);
  SetShotNumber(1);
  SetShowCounter(false);
  SetCountdownDuration(50);
  SetCounterStartTime(0.0);
  SetCountdownDurationPreparation(180);
  SetCountdownDurationShot(50);
  SetCountdownDurationSighters(300);
  SetCountdownDurationSighters2(480);
  SetCountdownDurationSighters3(120);
  SetCountdownDurationSeries(150);
}

void TFinalDisplayBO::AssignDisplayState(const TFinalDisplayBO &source)
{
  FCounterStartPending = source.FCounterStartPending;
  SetDisplayType(source.GetDisplayType());
  SetZoomType(source.GetZoomType());
  SetCounterStartTime(source.GetCounterStartTime());
  SetCountdownDuration(source.GetCountdownDuration());
  SetFinalNumber(source.GetFinalNumber());
  SetShotColorBeforeMax(source.GetShotColorBeforeMax());
  SetShotColorMax(source.GetShotColorMax());
  SetShotColorNormal(source.GetShotColorNormal());
  SetShotNumber(source.GetShotNumber());
  SetShowCounter(source.GetShowCounter());
  SetZoomNumber(source.GetZoomNumber());
}

void TFinalDisplayBO::Assign(const TFwCustomObject &other)
{
  TFinalDisplayWrapper::Assign(other);
  if (const auto *source = dynamic_cast<const TFinalDisplayBO *>(&other))
    FCounterStartPending = source->FCounterStartPending;
}
