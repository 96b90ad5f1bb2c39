#include "model/import_queue_bo.h"

#include "model/table_conventions.h"

TImportShotQueueWrapper::TImportShotQueueWrapper()
{
  SetTableName(*this, QStringLiteral("ImportShotQueue"));
}

void TImportShotQueueWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ImportShotQueueID"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddIntegerField(fields, QStringLiteral("TotalNumber"));
  AddIntegerField(fields, QStringLiteral("ShotNumber"));
  AddNumberField(fields, QStringLiteral("Shot"));
  AddNumberField(fields, QStringLiteral("Xoffset"));
  AddNumberField(fields, QStringLiteral("Yoffset"));
  AddBooleanField(fields, QStringLiteral("InnerTen"));
  AddDateTimeField(fields, QStringLiteral("Duration"));
  AddIntegerField(fields, QStringLiteral("EventType"));
  AddIntegerField(fields, QStringLiteral("FinalID"));
}

TImportShotQueueBO::TImportShotQueueBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ImportShotQueueID"));
}

TImportShotsQueue::TImportShotsQueue() : TFwCustomContainer(FwClassOf<TImportShotQueueBO>())
{
  GetSort().SetText(QStringLiteral("ImportShotQueueID ASC"));
  GetSort().SetActive(true);
}

TImportTotalQueueWrapper::TImportTotalQueueWrapper()
{
  SetTableName(*this, QStringLiteral("ImportTotalQueue"));
}

void TImportTotalQueueWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ImportTotalQueueID"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddIntegerField(fields, QStringLiteral("TotalNumber"));
  AddNumberField(fields, QStringLiteral("Total"));
}

TImportTotalQueueBO::TImportTotalQueueBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ImportTotalQueueID"));
}

TImportTotalsQueue::TImportTotalsQueue() : TFwCustomContainer(FwClassOf<TImportTotalQueueBO>())
{
  GetSort().SetText(QStringLiteral("ImportTotalQueueID ASC"));
  GetSort().SetActive(true);
}

TImportLabelWrapper::TImportLabelWrapper()
{
  SetTableName(*this, QStringLiteral("ImportLabels"));
}

void TImportLabelWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ImportLabelID"), true);
  AddStringField(fields, QStringLiteral("ImportFileName"));
  AddStringField(fields, QStringLiteral("Description"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
}

TImportLabelBO::TImportLabelBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ImportLabelID"));
}
