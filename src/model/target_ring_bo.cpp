#include "model/target_ring_bo.h"

#include "model/table_conventions.h"

TTargetRingWrapper::TTargetRingWrapper()
{
  SetTableName(*this, QStringLiteral("TargetRings"));
}

void TTargetRingWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("RingID"), true);
  AddIntegerField(fields, QStringLiteral("TargetID"));
  AddIntegerField(fields, QStringLiteral("RingNumber"));
  AddBooleanField(fields, QStringLiteral("TextVisible"));
  AddBooleanField(fields, QStringLiteral("RingVisible"));
  AddNumberField(fields, QStringLiteral("RingWidth"));
  AddBooleanField(fields, QStringLiteral("Filled"));
  AddIntegerField(fields, QStringLiteral("RingColor"));
  AddIntegerField(fields, QStringLiteral("TextColor"));
  AddNumberField(fields, QStringLiteral("TextOffset"));
}

TTargetRingBO::TTargetRingBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("RingID"));
}
