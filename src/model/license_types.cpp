#include "model/license_types.h"

#include "model/license_type_bo.h"

TLicenseTypesBO::TLicenseTypesBO() : TFwCustomContainer(FwClassOf<TLicenseTypeBO>())
{
}

TLicenseTypeBO *TLicenseTypesBO::GetItem(int index) const
{
  return ItemAs<TLicenseTypeBO>(index);
}

int TLicenseTypesBO::GetVisibleCount() const
{
  int count = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetIsVisible())
      ++count;
  return count;
}
