#include "model/shooter_license_classes.h"

#include "model/shooter_license_class_bo.h"

TShooterLicenseClassesBO::TShooterLicenseClassesBO() : TFwCustomContainer(FwClassOf<TShooterLicenseClassBO>())
{
  SetName(QStringLiteral("ShooterLicenseClasses"));
}

void TShooterLicenseClassesBO::SetLicense(const QString &value)
{
  if (value == FLicense)
    return;
  FLicense = value;
  UpdateFilter();
}

void TShooterLicenseClassesBO::SetLicenseType(const QString &value)
{
  if (value == FLicenseType)
    return;
  FLicenseType = value;
  UpdateFilter();
}

void TShooterLicenseClassesBO::UpdateFilter()
{
  TFwFilter &filter = GetFilter();
  filter.GetRoot().Clear();
  if (!FLicense.isEmpty())
    filter.GetRoot().AddColumnEquals(QStringLiteral("License"), FLicense);
  if (!FLicenseType.isEmpty())
    filter.GetRoot().AddColumnEquals(QStringLiteral("LicenseType"), FLicenseType);
  filter.SetActive(true);
  filter.Changed();
}

void TShooterLicenseClassesBO::SortByCodes()
{
  Sort(QStringLiteral("DisciplineCode, CategoryCode, ClassCode"));
}

TShooterLicenseClassBO *TShooterLicenseClassesBO::GetItem(int index) const
{
  return ItemAs<TShooterLicenseClassBO>(index);
}
