/*
 * A club business object with a ClubLicenses relation joined on ClubID. The accessors read the
 * licences through that relation's container. Before storing, the club's ID is stamped onto each
 * licence that is not marked deleted.
 */
#include "masterdata/club_edit_bo.h"

#include "framework/container.h"
#include "model/club_license_bo.h"

namespace
{
const QString LicensesRelation = QStringLiteral("ClubLicenses");
} // namespace

TClubEditBO::TClubEditBO()
{
  GetRelations().AddRelation(LicensesRelation, FwClassOf<TClubLicenseBO>(), {QStringLiteral("ClubID")},
                             {QStringLiteral("ClubID")}, QString());
}

TFwCustomContainer &TClubEditBO::GetClubLicenses() const
{
  // Every accessor below goes through this container, so adding, counting and indexing all see the
  // same licences.
  return *GetRelations().RelationByName(LicensesRelation)->GetContainer();
}

TClubLicenseBO *TClubEditBO::AddClubLicense()
{
  return GetClubLicenses().AddAs<TClubLicenseBO>();
}

TClubLicenseBO *TClubEditBO::GetClubLicense(int index) const
{
  return GetClubLicenses().ItemAs<TClubLicenseBO>(index);
}

int TClubEditBO::GetClubLicenseCount() const
{
  return GetClubLicenses().GetCount();
}

void TClubEditBO::BeforeStore()
{
  TClubBO::BeforeStore();
  const int id = GetClubID();
  for (int i = 0; i < GetClubLicenseCount(); ++i)
    if (!GetClubLicense(i)->IsDeleted())
      GetClubLicense(i)->SetClubID(id);
}
