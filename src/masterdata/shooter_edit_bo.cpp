/*
 * Joins a shooter to its licences through a ShooterLicenses relation keyed on ShooterID. The
 * licence accessors read that relation's container, and BeforeStore passes the shooter's key on to
 * the licences before they are stored.
 */
#include "masterdata/shooter_edit_bo.h"

#include "framework/container.h"
#include "model/shooter_license_bo.h"

namespace
{
const QString LicensesRelation = QStringLiteral("ShooterLicenses");
} // namespace

TShooterEditBO::TShooterEditBO()
{
  GetRelations().AddRelation(LicensesRelation, FwClassOf<TShooterLicenseBO>(), {QStringLiteral("ShooterID")},
                             {QStringLiteral("ShooterID")}, QString());
}

TFwCustomContainer &TShooterEditBO::GetShooterLicenses() const
{
  return *GetRelations().RelationByName(LicensesRelation)->GetContainer();
}

TShooterLicenseBO *TShooterEditBO::AddShooterLicense()
{
  return GetShooterLicenses().AddAs<TShooterLicenseBO>();
}

TShooterLicenseBO *TShooterEditBO::GetShooterLicense(int index) const
{
  return GetShooterLicenses().ItemAs<TShooterLicenseBO>(index);
}

int TShooterEditBO::GetShooterLicenseCount() const
{
  return GetShooterLicenses().GetCount();
}

void TShooterEditBO::BeforeStore()
{
  TShooterBO::BeforeStore();
  const int id = GetShooterID();
  // Deleted licences are skipped and keep the key they were loaded with.
  for (int i = 0; i < GetShooterLicenseCount(); ++i)
    if (!GetShooterLicense(i)->IsDeleted())
      GetShooterLicense(i)->SetShooterID(id);
}
