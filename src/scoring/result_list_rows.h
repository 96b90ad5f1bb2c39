#pragma once

// Row columns and query pieces that several list families share: the
// shooter columns of a ranked row and the common select of the extra lists.

#include "framework/query.h"
#include "scoring/result_list_model.h"
#include "scoring/result_texts.h"

// A column that may hold anything; 0 when it is not an integer.
inline int IntegerOrZero(const TFwQuery &query, const QString &name)
{
  if (query.IsNull(name))
    return 0;
  bool ok = false;
  const int value = query.AsString(name).trimmed().toInt(&ok);
  return ok ? value : 0;
}

inline int ClubIDOf(const TFwQuery &query)
{
  return query.IsNull(QStringLiteral("ClubID")) ? 0 : query.AsInteger(QStringLiteral("ClubID"));
}

// Licence, name and club of a personal row.
inline void FillPersonalShooter(TPersonalItem &row, const TFwQuery &query)
{
  row.License = query.AsString(QStringLiteral("CompetitionLicense"));
  row.Name =
      ResultNameText(query.AsString(QStringLiteral("LastName")), query.AsString(QStringLiteral("FirstName")));
  row.ClubLicense = query.AsString(QStringLiteral("ClubLicense"));
  row.ClubName =
      ResultClubText(query.AsString(QStringLiteral("ClubName")), query.AsString(QStringLiteral("ClubCity")));
  row.ClubID = ClubIDOf(query);
}

// The leading columns of the unlimited-serie, divisor, championship and
// interval queries; the list's own columns follow.
inline QString ExtraListSelect()
{
  return QStringLiteral("SELECT p.ParticipantID,  p.RegisterCode,  s.LastName, s.FirstName,  c.ClubName, "
                        "c.ClubCity,  csl.CompetitionLicense, ccl.CompetitionLicense AS ClubLicense, ");
}

// FROM the list's table, joined to the shooter, the grouping's joins, the
// club and the licences, up to WHERE.
inline QString ExtraListFrom(const QString &table, const QString &alias, const QString &groupJoins)
{
  return QStringLiteral(" FROM %1 %2 JOIN Participants p ON (p.ParticipantID = %2.ParticipantID)  JOIN "
                        "Shooters s ON (s.ShooterID = p.ShooterID) ")
             .arg(table, alias) +
         groupJoins +
         QStringLiteral(
             " LEFT JOIN Clubs c ON (c.ClubID = p.ClubID)  LEFT JOIN "
             "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN "
             "SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1) WHERE ");
}

// The shooter columns of a row of an extra list, ranked `rank`.
template <class TRow> void FillExtraListRow(TRow &row, const TFwQuery &query, int rank)
{
  row.ParticipantID = query.AsInteger(QStringLiteral("ParticipantID"));
  row.Rank = QString::number(rank);
  row.RegisterCode = query.AsString(QStringLiteral("RegisterCode"));
  row.License = query.AsString(QStringLiteral("CompetitionLicense"));
  row.Name =
      ResultNameText(query.AsString(QStringLiteral("LastName")), query.AsString(QStringLiteral("FirstName")));
  row.ClubLicense = query.AsString(QStringLiteral("ClubLicense"));
  row.ClubName =
      ResultClubText(query.AsString(QStringLiteral("ClubName")), query.AsString(QStringLiteral("ClubCity")));
}
