#pragma once

// A club with its club licences, as the club editor, the start-list import
// and the competition transport handle it: loading the club loads its
// licences, storing it stores them in the same transaction.

#include "model/club_bo.h"

class TClubLicenseBO;
class TFwCustomContainer;

class TClubEditBO : public TClubBO
{
  FW_CLASS(TClubEditBO)

public:
  TClubEditBO();

  TFwCustomContainer &GetClubLicenses() const;
  TClubLicenseBO *AddClubLicense();
  TClubLicenseBO *GetClubLicense(int index) const;
  int GetClubLicenseCount() const;

  // After the club's own hook: every licence still kept carries the club's
  // key, which a new club has drawn by now.
  void BeforeStore() override;
};
