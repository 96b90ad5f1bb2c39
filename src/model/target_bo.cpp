#include "model/target_bo.h"

#include "model/table_conventions.h"

TTargetWrapper::TTargetWrapper()
{
  SetTableName(*this, QStringLiteral("Targets"));
}

void TTargetWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TargetID"), true);
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("BackgroundColor"));
  AddIntegerField(fields, QStringLiteral("BlackColor"));
  AddNumberField(fields, QStringLiteral("BlackSize"));
  AddNumberField(fields, QStringLiteral("TargetSize"));
  AddNumberField(fields, QStringLiteral("RingThickness"));
  AddBooleanField(fields, QStringLiteral("TextDiagonal"));
  AddStringField(fields, QStringLiteral("FontName"));
  AddIntegerField(fields, QStringLiteral("FontSizePercent"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
  AddBooleanField(fields, QStringLiteral("HorizontalBlocks"));
}

TTargetBO::TTargetBO()
{
  SetHorizontalBlocks(false);
}
