#include "model/shooter_license_classes.h"

#include "model/shooter_license_class_bo.h"

namespace
{
void AddEquality(TFwFilter &filter, const QString &column, const QString &value)
{
  TFwFilterComparison *comparison = filter.GetRoot().AddComparison(TFwComparisonOperator::Equal);
  comparison->GetLeft().SetKind(TFwExpressionKind::Text);
  comparison->GetLeft().SetValue(column);
  comparison->GetRight().SetKind(TFwExpressionKind::Param);
  comparison->GetRight().SetValue(value);
}
} // namespace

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
    AddEquality(filter, QStringLiteral("License"), FLicense);
  if (!FLicenseType.isEmpty())
    AddEquality(filter, QStringLiteral("LicenseType"), FLicenseType);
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
