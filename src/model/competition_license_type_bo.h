#pragma once

// The licence type a competition uses by default (table
// CompetitionLicenseType; at most one row per competition, keyed by the
// competition).

#include "framework/custom_object.h"

class TCompetitionLicenseTypeWrapper : public TFwCustomObject
{
  FW_CLASS(TCompetitionLicenseTypeWrapper)

public:
  TCompetitionLicenseTypeWrapper();

  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  QString GetLicenseType() const { return FW_FIELD(u"LicenseType").GetAsString(); }
  void SetLicenseType(const QString &value) { FW_FIELD(u"LicenseType").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The caller fills the key; no trigger, no defaults.
class TCompetitionLicenseTypeBO : public TCompetitionLicenseTypeWrapper
{
  FW_CLASS(TCompetitionLicenseTypeBO)
};
