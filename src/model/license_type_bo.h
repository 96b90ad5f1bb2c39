#pragma once

// A licence type (table Licensetypes): the body that issues sport licences,
// with the prefix put before a licence number of this type when a
// competition licence falls back to it.

#include "framework/custom_object.h"

class TLicenseTypeWrapper : public TFwCustomObject
{
  FW_CLASS(TLicenseTypeWrapper)

public:
  TLicenseTypeWrapper();

  QString GetLicenseType() const { return FW_FIELD(u"LicenseType").GetAsString(); }
  void SetLicenseType(const QString &value) { FW_FIELD(u"LicenseType").SetAsString(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  QString GetLicensePrefix() const { return FW_FIELD(u"LicensePrefix").GetAsString(); }
  void SetLicensePrefix(const QString &value) { FW_FIELD(u"LicensePrefix").SetAsString(value); }
  bool GetSystem() const { return FW_FIELD(u"System").GetAsBoolean(); }
  void SetSystem(bool value) { FW_FIELD(u"System").SetAsBoolean(value); }
  bool GetIsVisible() const { return FW_FIELD(u"IsVisible").GetAsBoolean(); }
  void SetIsVisible(bool value) { FW_FIELD(u"IsVisible").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The code is the user's (or the seeding's); a new type is visible.
class TLicenseTypeBO : public TLicenseTypeWrapper
{
  FW_CLASS(TLicenseTypeBO)

public:
  TLicenseTypeBO();
};
