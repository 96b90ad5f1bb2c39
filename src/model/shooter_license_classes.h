#pragma once

// The classification lines of one licence number and licence type, as the
// participant editor picks a participant's class from them. An empty
// licence or type does not restrict the lines: with both empty the
// container loads every line.

#include "framework/container.h"

class TShooterLicenseClassBO;

class TShooterLicenseClassesBO : public TFwCustomContainer
{
  FW_CLASS(TShooterLicenseClassesBO)

public:
  TShooterLicenseClassesBO();

  const QString &GetLicense() const { return FLicense; }
  const QString &GetLicenseType() const { return FLicenseType; }
  // An equal text changes nothing; another one is kept and the filter
  // rebuilt.
  void SetLicense(const QString &value);
  void SetLicenseType(const QString &value);
  // The filter from the held licence and type: an equality on each that is
  // not empty.
  virtual void UpdateFilter();
  // The loaded lines in memory by discipline code, category code and class
  // code.
  void SortByCodes();

  TShooterLicenseClassBO *GetItem(int index) const;

private:
  QString FLicenseType;
  QString FLicense;
};
