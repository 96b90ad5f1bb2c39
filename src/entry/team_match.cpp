/*
 * Turns typed keys into handicap text and that text into a value, sums the team total, looks up a
 * shooter's handicap, and maps shots and team positions to cells of the result sheet. Only
 * LookupTeamHandicap touches the database, through the caller's transaction.
 */
#include "entry/team_match.h"

#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "scoring/total_list.h"

#include <algorithm>
#include <memory>

namespace
{
// The classification rows of the licence ranked by how closely they fit the
// participant: discipline code, then category code, then class code.
const char *const KHandicapSQL =
    "SELECT  slc.HandicapScore AS HandicapScore,  CASE WHEN cd.DisciplineCode = slc.DisciplineCode THEN 1 "
    "ELSE 2 END AS DIS,  CASE WHEN cat.CategoryCode = slc.CategoryCode THEN 1 ELSE 2 END AS CAT,  CASE WHEN "
    "c.ClassCode = slc.ClassCode THEN 1 ELSE 2 END AS CLA FROM  Participants p  JOIN CompetitionLicenseType "
    "clt ON (clt.CompetitionID = p.CompetitionID)  JOIN Shooters s ON (s.ShooterID = p.ShooterID)  JOIN "
    "ShooterLicenses sl ON (sl.ShooterID = s.ShooterID and sl.LicenseType = clt.LicenseType)  JOIN "
    "ShooterLicenseClasses slc ON (slc.License = sl.License and slc.LicenseType = sl.LicenseType)  LEFT "
    "JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN "
    "Classes c ON (c.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = c.CategoryID) "
    "WHERE  p.ParticipantID = :ParticipantID ORDER BY  2, 3, 4 ";
} // namespace

TTeamHandicapKeyResult TeamHandicapKey(const QString &current, QChar key, QString &text)
{
  if (key == u'\b')
  {
    text = current;
    if (!text.isEmpty())
      text.chop(1);
    return TTeamHandicapKeyResult::NewText;
  }
  if (key == u'-')
  {
    // The minus toggles: "12" becomes "-12", and "-12" becomes "12" again.
    text = current.startsWith(u'-') ? current.mid(1) : QStringLiteral("-") + current;
    return TTeamHandicapKeyResult::NewText;
  }
  // Only ASCII digits count, because QChar::isDigit alone would also let digits of other scripts
  // into the text.
  if (key.isDigit() && key.unicode() < 128)
  {
    text = current + key;
    return TTeamHandicapKeyResult::NewText;
  }
  return TTeamHandicapKeyResult::Ignored;
}

bool TeamHandicapValue(const QString &text, QChar decimalSeparator, double &value)
{
  if (text.isEmpty())
    return false;
  const int at = text.indexOf(decimalSeparator);
  QString whole = at >= 0 ? text.left(at) : text;
  // Only the first digit after the separator counts. With "," as separator, "-12,37" gives whole
  // "-12" and tenth "3", so (12 + 0.3) * -1 = -12.3, and "1,29" gives 1.2.
  const QString tenth = at >= 0 ? text.mid(at + 1, 1) : QString();
  const bool negative = whole.startsWith(u'-');
  if (negative)
    whole.remove(0, 1);
  bool ok = true;
  // Long digit runs are far beyond the limit; they read as such.
  const double integer = whole.isEmpty() ? 0 : whole.toDouble(&ok);
  if (!ok)
    return false;
  for (const QChar ch : whole)
    if (!ch.isDigit())
      return false;
  double tenths = 0;
  if (!tenth.isEmpty())
  {
    if (!tenth.at(0).isDigit())
      return false;
    tenths = tenth.at(0).digitValue() / 10.0;
  }
  value = (integer + tenths) * (negative ? -1 : 1);
  return true;
}

int TeamMatchTotal(const std::vector<double> &values, int participantsInTeam)
{
  TTotalList totals;
  for (const double value : values)
    totals.Add(value);
  return totals.SumOfBest(std::max(0, participantsInTeam));
}

bool LookupTeamHandicap(TFwCustomSQLTransaction &transaction, int participantID, double &handicap)
{
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QString::fromLatin1(KHandicapSQL));
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  // Only the first row is read. ORDER BY 2, 3, 4 sorts on the DIS, CAT and CLA flags, each 1 on a
  // match and 2 otherwise, so a discipline match outranks any category or class match. A missing
  // discipline or class leaves its flag at 2.
  query->Open();
  // A row without a value gives nothing to take.
  const bool found = !query->Eof() && !query->IsNull(QStringLiteral("HandicapScore"));
  if (found)
    handicap = query->AsFloat(QStringLiteral("HandicapScore"));
  query->Close();
  return found;
}

QString SpreadsheetColumnName(int column)
{
  // Column 27 gives (27-1)%26 = 0, "A", with the prefix (27-1)/26 - 1 = 0, "A", so "AA"; column 53
  // gives "BA".
  QString name(QChar(u'A' + (column - 1) % 26));
  if (column > 26)
    name.prepend(QChar(u'A' + (column - 1) / 26 - 1));
  return name;
}

int GebShotColumn(int shot)
{
  // Every five shots skip two columns: shot 6 gives 7 + 5 + 2 = 14 (N), and shot 20 gives 7 + 19 +
  // 6 = 32 (AF).
  return 7 + (shot - 1) + 2 * ((shot - 1) / 5);
}

int GebRow(int team, int position)
{
  // Any team other than 1 uses the second block.
  return team == 1 ? position + 10 : position + 24;
}
