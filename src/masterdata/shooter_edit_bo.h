#pragma once

// A shooter with the sport licences: loading the shooter loads its
// licences, storing it stores them in the same transaction.

#include "model/shooter_bo.h"

class TShooterLicenseBO;
class TFwCustomContainer;

class TShooterEditBO : public TShooterBO
{
  FW_CLASS(TShooterEditBO)

public:
  TShooterEditBO();

  TFwCustomContainer &GetShooterLicenses() const;
  TShooterLicenseBO *AddShooterLicense();
  TShooterLicenseBO *GetShooterLicense(int index) const;
  int GetShooterLicenseCount() const;

  // After the shooter's own stamps: every licence still kept carries the
  // shooter's key, which a new shooter has drawn by now.
  void BeforeStore() override;
};
