/*
 * Keeps the list of shooters chosen for a merge and runs the merge as SQL statements in one
 * transaction handed in by the caller. Each statement is created once and rebound for each
 * duplicate. baseTypes and basePhotos grow as licences and photos move, so a kind already taken
 * from an earlier duplicate is not taken again from a later one.
 */
#include "masterdata/shooter_merge.h"

#include <QSet>

#include <memory>

#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "masterdata/shooter_edit_bo.h"
#include "model/shooter_license_bo.h"

void TShooterMergeList::Add(int shooterID)
{
  const QString id = QString::number(shooterID);
  if (shooterID > 0 && !FIDs.contains(id))
    FIDs << id;
}

void TShooterMergeList::Remove(int shooterID)
{
  // removeAll drops every matching entry; an id not in the list changes nothing.
  FIDs.removeAll(QString::number(shooterID));
}

int TShooterMergeList::GetShooterID(int index) const
{
  bool ok = false;
  // QStringList::value gives an empty string for an index out of range, so such an index also
  // returns -1.
  const int id = FIDs.value(index).toInt(&ok);
  return ok ? id : -1;
}

namespace
{
QSet<int> PhotoTypes(TFwCustomSQLTransaction &transaction, TFwQuery &query, int shooterID)
{
  QSet<int> types;
  // Closing first lets the one prepared query be rebound and reopened for each shooter.
  query.Close();
  transaction.SetParamAsInteger(query, QStringLiteral("ShooterID"), shooterID);
  for (query.Open(); !query.Eof(); query.Next())
    types << query.AsInteger(QStringLiteral("ShooterPhotoType"));
  query.Close();
  return types;
}
} // namespace

void StoreShooterMerge(TFwCustomSQLTransaction &transaction, int baseShooterID, const TShooterMergeList &list)
{
  TShooterEditBO base;
  base.SetShooterID(baseShooterID);
  // A missing base stops the merge before any statement runs.
  if (!transaction.Load(base))
    throw Exception(QStringLiteral("Shooter %1 not found.").arg(baseShooterID));

  QSet<QString> baseTypes;
  // Every base licence type counts, with or without a number, and is trimmed the same way the
  // duplicates' types are when they are compared.
  for (int i = 0; i < base.GetShooterLicenseCount(); ++i)
    baseTypes << base.GetShooterLicense(i)->GetLicenseType().trimmed();

  const auto query = [&](const char *sql) { return transaction.CreateQuery(QLatin1String(sql)); };
  // The duplicate's rows that must outlive it change owner first; the
  // cascades of its delete would take them otherwise.
  const auto moveLicense = query("UPDATE ShooterLicenses SET ShooterID = :NewShooterID WHERE ShooterID = "
                                 ":OldShooterID and LicenseType = :LicenseType and License = :License");
  const auto deleteLicenses = query("DELETE FROM ShooterLicenses WHERE ShooterID = :OldShooterID");
  const auto photoTypes = query("SELECT ShooterPhotoType FROM ShooterPhotos WHERE ShooterID = :ShooterID");
  const auto movePhoto = query("UPDATE ShooterPhotos SET ShooterID = :NewShooterID WHERE ShooterID = "
                               ":OldShooterID and ShooterPhotoType = :ShooterPhotoType");
  const auto moveRows = {
      query("UPDATE Participants SET ShooterID = :NewShooterID WHERE ShooterID = :OldShooterID"),
      query("UPDATE Contacts SET ShooterID = :NewShooterID WHERE ShooterID = :OldShooterID"),
      query("UPDATE ShooterWeapons SET ShooterID = :NewShooterID WHERE ShooterID = :OldShooterID")};
  const auto deleteShooter = query("DELETE FROM Shooters WHERE ShooterID = :OldShooterID");

  QSet<int> basePhotos = PhotoTypes(transaction, *photoTypes, baseShooterID);
  for (int index = 0; index < list.GetCount(); ++index)
  {
    const int id = list.GetShooterID(index);
    // Invalid entries and the base itself are skipped, as are ids the load no longer finds.
    if (id <= 0 || id == baseShooterID)
      continue;
    TShooterEditBO merged;
    merged.SetShooterID(id);
    if (!transaction.Load(merged))
      continue;
    const auto setIDs = [&](TFwQuery &statement)
    {
      transaction.SetParamAsInteger(statement, QStringLiteral("NewShooterID"), baseShooterID);
      transaction.SetParamAsInteger(statement, QStringLiteral("OldShooterID"), id);
    };

    for (int i = 0; i < merged.GetShooterLicenseCount(); ++i)
    {
      const TShooterLicenseBO *license = merged.GetShooterLicense(i);
      const QString type = license->GetLicenseType().trimmed();
      // A licence moves only if it has a number and its type is not yet in the base; the type then
      // joins baseTypes. Say the base has A, and duplicate 1 has B 123 and A 9: B moves and A 9 is
      // deleted. Duplicate 2's B 456 is then deleted too.
      if (license->GetLicense().trimmed().isEmpty() || baseTypes.contains(type))
        continue;
      setIDs(*moveLicense);
      // The untrimmed values are bound, so the WHERE clause matches the row as stored.
      transaction.SetParamAsString(*moveLicense, QStringLiteral("LicenseType"), license->GetLicenseType());
      transaction.SetParamAsString(*moveLicense, QStringLiteral("License"), license->GetLicense());
      transaction.ExecQuery(*moveLicense);
      baseTypes << type;
    }
    // Whatever licences did not move are removed here.
    transaction.SetParamAsInteger(*deleteLicenses, QStringLiteral("OldShooterID"), id);
    transaction.ExecQuery(*deleteLicenses);

    // Photo kinds follow the same rule as licence types: the first one to reach the base wins.
    for (const int type : PhotoTypes(transaction, *photoTypes, id))
      if (!basePhotos.contains(type))
      {
        setIDs(*movePhoto);
        transaction.SetParamAsInteger(*movePhoto, QStringLiteral("ShooterPhotoType"), type);
        transaction.ExecQuery(*movePhoto);
        basePhotos << type;
      }

    for (const auto &statement : moveRows)
    {
      setIDs(*statement);
      transaction.ExecQuery(*statement);
    }
    transaction.SetParamAsInteger(*deleteShooter, QStringLiteral("OldShooterID"), id);
    transaction.ExecQuery(*deleteShooter);
  }
  // Only the base is stored; the loaded duplicates are never stored.
  transaction.Store(base);
}
