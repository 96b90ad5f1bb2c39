#pragma once

// The queue tables that outside software fills with results (one row per
// delivered shot, one per finished total), and the labels of imported
// classification lists. The system never inserts queue rows itself; the
// import-queue window reads them and deletes what it processed.

#include "framework/container.h"
#include "framework/custom_object.h"

// Table ImportShotQueue: read accessors only, the sender writes the rows.
class TImportShotQueueWrapper : public TFwCustomObject
{
  FW_CLASS(TImportShotQueueWrapper)

public:
  TImportShotQueueWrapper();

  int GetImportShotQueueID() const { return FW_FIELD(u"ImportShotQueueID").GetAsInteger(); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  int GetTotalNumber() const { return FW_FIELD(u"TotalNumber").GetAsInteger(); }
  int GetShotNumber() const { return FW_FIELD(u"ShotNumber").GetAsInteger(); }
  double GetShot() const { return FW_FIELD(u"Shot").GetAsFloat(); }
  double GetXoffset() const { return FW_FIELD(u"Xoffset").GetAsFloat(); }
  double GetYoffset() const { return FW_FIELD(u"Yoffset").GetAsFloat(); }
  bool GetInnerTen() const { return FW_FIELD(u"InnerTen").GetAsBoolean(); }
  TDateTime GetDuration() const { return FW_FIELD(u"Duration").GetAsDateTime(); }
  int GetEventType() const { return FW_FIELD(u"EventType").GetAsInteger(); }
  // 0 when null (event types 0 and 1 have no final).
  int GetFinalID() const { return FW_FIELD(u"FinalID").GetAsInteger(); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TImportShotQueueBO : public TImportShotQueueWrapper
{
  FW_CLASS(TImportShotQueueBO)

public:
  TImportShotQueueBO();

  bool IsDurationNull() const { return FW_FIELD(u"Duration").IsNull(); }
  bool IsInnerTenNull() const { return FW_FIELD(u"InnerTen").IsNull(); }
  // A position needs both offsets.
  bool HasNoPosition() const { return FW_FIELD(u"Xoffset").IsNull() || FW_FIELD(u"Yoffset").IsNull(); }
};

// Every queued shot in arrival order.
class TImportShotsQueue : public TFwCustomContainer
{
  FW_CLASS(TImportShotsQueue)

public:
  TImportShotsQueue();

  TImportShotQueueBO *GetItem(int index) const { return ItemAs<TImportShotQueueBO>(index); }
};

// Table ImportTotalQueue. The sender's Total is never read: the system
// computes totals itself.
class TImportTotalQueueWrapper : public TFwCustomObject
{
  FW_CLASS(TImportTotalQueueWrapper)

public:
  TImportTotalQueueWrapper();

  int GetImportTotalQueueID() const { return FW_FIELD(u"ImportTotalQueueID").GetAsInteger(); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  int GetTotalNumber() const { return FW_FIELD(u"TotalNumber").GetAsInteger(); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TImportTotalQueueBO : public TImportTotalQueueWrapper
{
  FW_CLASS(TImportTotalQueueBO)

public:
  TImportTotalQueueBO();
};

// Every queued total in arrival order.
class TImportTotalsQueue : public TFwCustomContainer
{
  FW_CLASS(TImportTotalsQueue)

public:
  TImportTotalsQueue();

  TImportTotalQueueBO *GetItem(int index) const { return ItemAs<TImportTotalQueueBO>(index); }
};

// Table ImportLabels: the label the user gives an imported list.
class TImportLabelWrapper : public TFwCustomObject
{
  FW_CLASS(TImportLabelWrapper)

public:
  TImportLabelWrapper();

  int GetImportLabelID() const { return FW_FIELD(u"ImportLabelID").GetAsInteger(); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  void SetImportFileName(const QString &value) { FW_FIELD(u"ImportFileName").SetAsString(value); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TImportLabelBO : public TImportLabelWrapper
{
  FW_CLASS(TImportLabelBO)

public:
  TImportLabelBO();
};
