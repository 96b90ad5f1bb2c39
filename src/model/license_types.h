#pragma once

// Every licence type, as the master-data cache keeps them: no filter and no
// order of its own.

#include "framework/container.h"

class TLicenseTypeBO;

class TLicenseTypesBO : public TFwCustomContainer
{
  FW_CLASS(TLicenseTypesBO)

public:
  TLicenseTypesBO();

  TLicenseTypeBO *GetItem(int index) const;
  // The licence types whose IsVisible is set: the club and shooter editors
  // show one licence row for each of them.
  int GetVisibleCount() const;
};
